#include "online/archive_add_requester.h"

#include "fileops/requester_frame.h"
#include "online/archive_command_lines.h"
#include "online/archive_path_picks.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "window/window_services.h"

LONG AA_CompressionLevel = 2;
LONG AA_UpdateMode = 1;

namespace {

enum : LONG {
    ID_ARCHIVE_LABEL = 3, ID_ARCHIVE = 4, ID_PICK_ARCHIVE = 5, ID_LEVEL_LABEL = 6, ID_LEVEL = 7, ID_MODE_LABEL = 8, ID_MODE = 9,
    ID_PARAMS_LABEL = 10, ID_PARAMS = 11, ID_OK = 12, ID_CANCEL = 13,
};
constexpr LONG MSG_ARCHIVE = 550, MSG_LEVEL = 551, MSG_MODE = 555, MSG_PARAMETERS = 560, MSG_OK = 26,
               MSG_CANCEL = 30, MSG_EMPTY_VALUE = 55;

template <size_t N>
std::vector<LONG> labels(const LhaChoice (&choices)[N]) {
    std::vector<LONG> out;
    for (const LhaChoice& c : choices) out.push_back(c.label);
    return out;
}

}  // namespace

BOOL AddToArchiveReq(std::string& archive) {
    AA_CompressionLevel = 2;
    AA_UpdateMode = 1;
    RequesterFrame frame;
    frame.picture = IMG_REQ_ARCHIVE;
    frame.fields = {{FrameField::INFO, ID_ARCHIVE_LABEL, 0, Vek_LocaleString(MSG_ARCHIVE)},
                    {FrameField::TEXT, ID_ARCHIVE, 0, archive},
                    {FrameField::BUTTON, ID_PICK_ARCHIVE},
                    {FrameField::INFO, ID_LEVEL_LABEL, 0, Vek_LocaleString(MSG_LEVEL)},
                    {FrameField::CHOOSER, ID_LEVEL, 0, "", AA_CompressionLevel},
                    {FrameField::INFO, ID_MODE_LABEL, 0, Vek_LocaleString(MSG_MODE)},
                    {FrameField::CHOOSER, ID_MODE, 0, "", AA_UpdateMode},
                    {FrameField::INFO, ID_PARAMS_LABEL, 0, Vek_LocaleString(MSG_PARAMETERS)},
                    {FrameField::TEXT, ID_PARAMS, 0, Prefs->LhAAddOptions}};
    frame.fields[1].maxChars = 1021;
    frame.fields[1].row = frame.fields[2].row = 1;
    frame.fields[2].image = IMG_POP_DRAWER;
    frame.fields[4].choices = labels(kLhaCompressionLevels);
    frame.fields[6].choices = labels(kLhaUpdateModes);
    frame.fields[8].maxChars = 50;
    frame.buttons = {{ID_OK, MSG_OK, FRAME_OK}, {ID_CANCEL, MSG_CANCEL, FRAME_CANCEL}};
    frame.returnKey = RequesterFrame::ReturnKey::ACCEPT_UNLESS_FIELD_LEFT;
    frame.returnButton = ID_OK;
    frame.onGadget = [&archive](RequesterFrame& f, LONG id) -> LONG {
        if (id == ID_PICK_ARCHIVE) {
            if (auto path = PickArchivePath(f.IntuitionWindow(), f.Text(ID_ARCHIVE))) f.SetText(ID_ARCHIVE, *path);
            return RequesterFrame::STAY_OPEN;
        }
        if (id != ID_OK) return f.ButtonResult(id);
        if (f.Text(ID_ARCHIVE).empty())
            return f.Warn(Vek_LocaleString(MSG_EMPTY_VALUE), ID_ARCHIVE), RequesterFrame::STAY_OPEN;
        archive = f.Text(ID_ARCHIVE);
        AA_CompressionLevel = f.Field(ID_LEVEL)->number;
        AA_UpdateMode = f.Field(ID_MODE)->number;
        BoundedCopy(AX_Parameters, f.Text(ID_PARAMS).c_str(), sizeof AX_Parameters);
        return FRAME_OK;
    };
    return frame.Run() == FRAME_OK ? TRUE : FALSE;
}
