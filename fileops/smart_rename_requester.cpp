// The smart rename requester (fileops/smart_rename.h): one page of settings
// per operation, and the example of the rule on a sample name.
#include <string>
#include <vector>

#include "fileops/fileops_messages.h"
#include "fileops/new_names.h"
#include "fileops/requester_frame.h"
#include "fileops/smart_names.h"
#include "fileops/smart_rename.h"
#include "listing/selection.h"
#include "platform/dos/dos.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

namespace {

constexpr LONG MSG_HEADING = 455, MSG_SAMPLE_NAME = 513, MSG_EXAMPLE = 512;
// Ids run on from 5, so ID_OK is 24 and ID_CANCEL 25. Labels are numbered from 100 upwards, which
// keeps them clear of these; a new gadget id belongs before ID_LABELS.
enum : LONG {
    ID_OPERATION = 5, ID_DATE_TIME, ID_DATE_WHERE, ID_DATE_SEPARATOR, ID_DATE_FORMAT, ID_ADD, ID_ADD_WHERE,
    ID_CASE_PART, ID_CASE_TO, ID_BASENAME, ID_NUMBER_PLACE, ID_NUMBER_SEPARATOR, ID_START, ID_DIGITS, ID_FIND,
    ID_FIND_IN, ID_CASE_SENSITIVE, ID_REPLACE, ID_EXAMPLE, ID_OK, ID_CANCEL, ID_LABELS = 100,
};

// The sample date of the example: 22 November 2014 13:20:53.
constexpr struct dos::DateStamp kSampleDate{13474, 800, 2666};

// Ties a gadget id to the global it edits. One of the two pointers is set and the other is null;
// Store tests text first and takes number for the rest.
struct Setting {
    LONG id;
    LONG* number;     // choosers and integer fields
    char* text;       // text fields (128 bytes)
};
// Built on the first call and kept. It holds the addresses of the settings, not their values, so
// it stays valid while they change. A gadget missing from this table is shown but its value is
// never stored.
const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings = {
        {ID_OPERATION, &SR_Operation, nullptr},       {ID_DATE_TIME, &SR_P0_DateTime, nullptr},
        {ID_DATE_WHERE, &SR_P0_Where, nullptr},       {ID_DATE_SEPARATOR, &SR_P0_SeparatedBy, nullptr},
        {ID_DATE_FORMAT, &SR_P0_Format, nullptr},     {ID_ADD, nullptr, SR_P1_Add},
        {ID_ADD_WHERE, &SR_P1_Where, nullptr},        {ID_CASE_PART, &SR_P2_NamePart, nullptr},
        {ID_CASE_TO, &SR_P2_To, nullptr},             {ID_BASENAME, nullptr, SR_P3_BaseName},
        {ID_NUMBER_PLACE, &SR_P3_PlaceNumber, nullptr}, {ID_NUMBER_SEPARATOR, &SR_P3_SeparatedBy, nullptr},
        {ID_START, &SR_P3_StartAt, nullptr},          {ID_DIGITS, &SR_P3_NumDigits, nullptr},
        {ID_FIND, nullptr, SR_P4_FindThis},           {ID_FIND_IN, &SR_P4_In, nullptr},
        {ID_CASE_SENSITIVE, &SR_P4_CaseSensitive, nullptr}, {ID_REPLACE, nullptr, SR_P4_ReplaceWith},
    };
    return settings;
}

// The counter is never reset, so each label gets a fresh id even after Layout has rebuilt the
// fields several times.
FrameField Label(LONG message, LONG row) {
    static LONG next = ID_LABELS;
    FrameField f{FrameField::INFO, next++, 0, Vek_LocaleString(message)};
    f.row = row;
    return f;
}

// The choices are catalog message numbers, and value is the position of the chosen one, counted
// from 0.
FrameField Chooser(LONG id, std::vector<LONG> choices, LONG value, LONG row) {
    FrameField f{FrameField::CHOOSER, id};
    f.choices = std::move(choices);
    f.number = value;
    f.row = row;
    return f;
}

FrameField Text(LONG id, const char* value, LONG row) {
    FrameField f{FrameField::TEXT, id, 0, value};
    f.row = row;
    return f;
}

FrameField Integer(LONG id, LONG value, LONG minimum, LONG maximum, LONG row) {
    FrameField f{FrameField::INTEGER, id};
    f.number = value;
    f.minimum = minimum;
    f.maximum = maximum;
    f.row = row;
    return f;
}

// Fields of one operation, filled from the current settings. Row 1 belongs to the operation
// chooser and row 9 to the example, so a page has rows 2 to 8. The order of each choices list
// fixes the number that lands in the setting, so reordering one changes what the rule does.
std::vector<FrameField> Page(LONG operation) {
    switch (operation) {
    case 0:
        return {Label(462, 2), Chooser(ID_DATE_TIME, {463, 464}, SR_P0_DateTime, 2),
                Label(465, 3), Chooser(ID_DATE_WHERE, {466, 467}, SR_P0_Where, 3),
                Label(468, 4), Chooser(ID_DATE_SEPARATOR, {469, 470, 471, 472, 473}, SR_P0_SeparatedBy, 4),
                Label(474, 5), Chooser(ID_DATE_FORMAT, {475, 476, 477, 478, 479, 480, 481}, SR_P0_Format, 5)};
    case 1:
        return {Label(482, 2), Text(ID_ADD, SR_P1_Add, 2), Chooser(ID_ADD_WHERE, {483, 484, 485}, SR_P1_Where, 2)};
    case 2:
        return {Chooser(ID_CASE_PART, {487, 488, 489}, SR_P2_NamePart, 2), Label(486, 2),
                Chooser(ID_CASE_TO, {490, 491, 492, 493}, SR_P2_To, 2)};
    case 3:
        // The start number goes up to 9999999, the largest number that fits the limit of 7 digits.
        return {Label(494, 2), Text(ID_BASENAME, SR_P3_BaseName, 2),
                Label(495, 3), Chooser(ID_NUMBER_PLACE, {496, 497}, SR_P3_PlaceNumber, 3),
                Label(498, 4), Chooser(ID_NUMBER_SEPARATOR, {499, 500, 501, 502, 503}, SR_P3_SeparatedBy, 4),
                Label(504, 5), Integer(ID_START, SR_P3_StartAt, 0, 9999999, 5),
                Label(505, 6), Integer(ID_DIGITS, SR_P3_NumDigits, 1, 7, 6)};
    // Operation 4, Replace text, and also the page for a number outside 0 to 3.
    default: {
        FrameField caseBox{FrameField::CHECK, ID_CASE_SENSITIVE, 380, "", 0, SR_P4_CaseSensitive != 0};
        caseBox.row = 3;
        return {Label(506, 2), Text(ID_FIND, SR_P4_FindThis, 2),
                Label(507, 3), Chooser(ID_FIND_IN, {508, 509, 510}, SR_P4_In, 3), caseBox,
                Label(511, 4), Text(ID_REPLACE, SR_P4_ReplaceWith, 4)};
    }
    }
}

// Replaces all fields with ones made from the settings. Values that are still only in the gadgets
// are lost here, so Store has to run before a rebuild.
void Layout(RequesterFrame& frame) {
    frame.fields = {Label(MSG_HEADING, 1), Chooser(ID_OPERATION, {457, 458, 459, 460, 461}, SR_Operation, 1)};
    for (FrameField& f : Page(SR_Operation)) frame.fields.push_back(f);
    frame.fields.push_back(Label(MSG_EXAMPLE, 9));
    FrameField example{FrameField::INFO, ID_EXAMPLE, 0, SmartRenameExample()};
    example.row = 9;
    frame.fields.push_back(example);
}

// The shown page's values into the settings.
void Store(RequesterFrame& frame) {
    // Settings whose field is not on the shown page are skipped and keep their values, so
    // switching the operation back and forth does not lose what was entered on another page.
    for (const Setting& s : Settings()) {
        FrameField* f = frame.Field(s.id);
        if (!f) continue;
        // Texts are cut to the 128 bytes of their setting. For choosers and integers, frame.Text
        // is called first and its result dropped; the number is read from the field only after
        // that call.
        if (s.text) BoundedCopy(s.text, frame.Text(s.id).c_str(), 128);
        else if (f->kind == FrameField::CHECK) *s.number = frame.Checked(s.id) ? 1 : 0;
        else *s.number = (frame.Text(s.id), f->number);
    }
}

// The field whose text is refused, or 0.
LONG Refused(RequesterFrame& frame, std::string* why) {
    // Adding nothing or searching for nothing is refused. An empty base name or replacement
    // passes. Fields of other pages are absent from the frame and are not checked.
    for (LONG id : {ID_ADD, ID_FIND}) {
        if (!frame.Field(id)) continue;
        if (frame.Text(id).empty()) return *why = Vek_LocaleString(MSG_FO_EMPTY_VALUE), id;
    }
    // A colon ends a volume name and a slash separates drawers, so neither may become part of a
    // file name. The text to find is not tested, since it does not go into the new name.
    for (LONG id : {ID_ADD, ID_BASENAME, ID_REPLACE}) {
        if (!frame.Field(id)) continue;
        if (frame.Text(id).find_first_of(":/") != std::string::npos)
            return *why = NewNameFaultText(dos::ERROR_INVALID_COMPONENT_NAME), id;
    }
    return 0;
}

}  // namespace

std::string SmartRenameExample() {
    if (SR_Operation == 4) return "";
    struct dos::DateStamp now;
    // The system time is used only when the date setting is 1; otherwise the fixed sample date
    // keeps the example the same on each refresh. The start number is passed as the number, so the
    // example shows the first name of a numbered series.
    const struct dos::DateStamp date = SR_P0_DateTime == 1 ? *dos::DateStamp(&now) : kSampleDate;
    return SmartNewName(std::string(Vek_LocaleString(MSG_SAMPLE_NAME)) + ".xxx", SR_P3_StartAt, date);
}

LONG SmartRenameFilesReq() {
    // The settings must be reset before Layout, which copies them into the fields.
    ResetSmartRenameSettings(NumConSel);
    RequesterFrame frame;
    frame.picture = IMG_REQ_RENAME;
    Layout(frame);
    frame.buttons = {{ID_OK, MSG_FO_OK, FRAME_OK}, {ID_CANCEL, MSG_FO_CANCEL, FRAME_CANCEL}};
    frame.returnKey = RequesterFrame::ReturnKey::ACCEPT_UNLESS_FIELD_LEFT;
    frame.returnButton = ID_OK;
    frame.onGadget = [](RequesterFrame& f, LONG id) -> LONG {
        // Cancel leaves before Store, so the fields are not read once more. Every other gadget
        // stores the page first, because the steps below work from the settings.
        if (id == ID_CANCEL) return FRAME_CANCEL;
        Store(f);
        // Store has just put the new choice into SR_Operation, and Layout picks the page by it.
        // The example is made anew as part of the layout.
        if (id == ID_OPERATION) {
            Layout(f);
            return RequesterFrame::REBUILD;
        }
        if (id == ID_OK) {
            std::string why;
            // The fault is shown for the field that caused it and the requester stays open, so the
            // user can correct the text.
            if (const LONG field = Refused(f, &why)) return f.Warn(why, field), RequesterFrame::STAY_OPEN;
            return FRAME_OK;
        }
        // Any other change leaves the page as it is and only renews the example.
        f.SetInfo(ID_EXAMPLE, SmartRenameExample());
        return RequesterFrame::STAY_OPEN;
    };
    return frame.Run();
}
