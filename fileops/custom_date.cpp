/*
 * Runs a requester in which a date format is typed or put together from a list of codes, with an
 * example that follows each change. The global buffers carry the state: the format comes back to
 * the caller in CustomDateBuffer, while the return value tells how the requester ended. Each
 * handled event copies the field into that buffer and formats CustomDateMoment with it. The buffer
 * also holds the edits after Cancel, so only FRAME_OK makes it an answer.
 */
#include "fileops/custom_date.h"

#include "fileops/date_text.h"
#include "fileops/fileops_messages.h"
#include "fileops/requester_frame.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

char CustomDateBuffer[35] = "";
char CustomDateExampleBuffer[35] = "";
// Only read here, so it must be set before the requester opens for the example to show a chosen
// moment.
struct dos::DateStamp CustomDateMoment;

namespace {

// Both ends are included, which gives 50 rows.
constexpr LONG MSG_FIRST_CODE = 1022, MSG_LAST_CODE = 1071;
constexpr size_t kMaxCode = 4;
enum : LONG { ID_HEADER = 2, ID_EXAMPLE = 5, ID_TEMPLATE = 6, ID_CODES = 7, ID_OK = 8, ID_CANCEL = 9 };

// Refreshes both buffers from the field, so code that reads CustomDateBuffer afterwards sees the
// current text.
void ShowExample(RequesterFrame& f) {
    BoundedCopy(CustomDateBuffer, f.Text(ID_TEMPLATE).c_str(), sizeof CustomDateBuffer);
    BoundedCopy(CustomDateExampleBuffer, CustomDateExample(CustomDateBuffer).c_str(), sizeof CustomDateExampleBuffer);
    f.SetInfo(ID_EXAMPLE, CustomDateExampleBuffer);
}

}  // namespace

std::vector<CustomDateCode> CustomDateCodes() {
    std::vector<CustomDateCode> codes;
    for (LONG id = MSG_FIRST_CODE; id <= MSG_LAST_CODE; ++id) {
        const std::string text = Vek_LocaleString(id);
        // The first space parts code from description. Without one, the code is the first four
        // characters at most and the description stays empty.
        const size_t space = text.find(' ');
        codes.push_back({text.substr(0, std::min(space, kMaxCode)),
                         space == std::string::npos ? "" : text.substr(space + 1, 249)});
    }
    return codes;
}

std::string CustomDateExample(const std::string& format) {
    std::string text = FormatDateText(CustomDateMoment, format.c_str());
    if (text.size() > sizeof CustomDateExampleBuffer - 1) text.resize(sizeof CustomDateExampleBuffer - 1);
    return text;
}

LONG CustomDateReq(CONST_STRPTR header, CONST_STRPTR format) {
    BoundedCopy(CustomDateBuffer, format ? format : "", sizeof CustomDateBuffer);
    BoundedCopy(CustomDateExampleBuffer, CustomDateExample(CustomDateBuffer).c_str(), sizeof CustomDateExampleBuffer);
    const std::vector<CustomDateCode> codes = CustomDateCodes();
    RequesterFrame frame;
    frame.picture = IMG_REQ_SETFILEDATE;
    FrameField list{FrameField::LIST, ID_CODES};
    for (const CustomDateCode& c : codes) list.rows.push_back(c.code + "   " + c.description);
    // No row is chosen at first; the handler's row >= 0 test relies on this.
    list.number = -1;
    FrameField field{FrameField::TEXT, ID_TEMPLATE, 0, CustomDateBuffer};
    field.maxChars = sizeof CustomDateBuffer;
    frame.fields = {{FrameField::INFO, ID_HEADER, 0, header ? header : ""},
                    {FrameField::INFO, ID_EXAMPLE, 0, CustomDateExampleBuffer}, field, list};
    frame.buttons = {{ID_OK, MSG_FO_OK, FRAME_OK}, {ID_CANCEL, MSG_FO_CANCEL, FRAME_CANCEL}};
    frame.returnKey = RequesterFrame::ReturnKey::ACCEPT_UNLESS_FIELD_LEFT;
    frame.returnButton = ID_OK;
    frame.onGadget = [&codes](RequesterFrame& f, LONG id) -> LONG {
        if (id == ID_CODES) {
            (void)f.Text(ID_CODES);  // reads the clicked row
            // Rows were added in the order of codes, so the row number is also the index there.
            const LONG row = f.Field(ID_CODES)->number;
            if (row >= 0 && size_t(row) < codes.size()) {
                std::string text = f.Text(ID_TEMPLATE) + codes[size_t(row)].code;
                // Keeps 34 characters and the terminator: 33 typed plus a three-character code
                // leaves just the code's first character.
                if (text.size() > sizeof CustomDateBuffer - 1) text.resize(sizeof CustomDateBuffer - 1);
                f.SetText(ID_TEMPLATE, text);
            }
            ShowExample(f);
            return RequesterFrame::STAY_OPEN;
        }
        if (id == ID_TEMPLATE) return ShowExample(f), RequesterFrame::STAY_OPEN;
        if (id != ID_OK) return f.ButtonResult(id);
        // Must precede the empty check, which reads the buffer and not the field.
        ShowExample(f);
        if (!CustomDateBuffer[0])
            return f.Warn(Vek_LocaleString(MSG_FO_EMPTY_VALUE), ID_TEMPLATE), RequesterFrame::STAY_OPEN;
        return FRAME_OK;
    };
    return frame.Run();
}

LONG CustomDate(CONST_STRPTR header, CONST_STRPTR format) { return CustomDateReq(header, format); }
