// "Execute command": a command line asked for in a requester and started
// through Workbench, its first word the program and the others its
// arguments. File names the program puts into the line (the selected file,
// a file picked in the requester) go in quoted, so each stays one word.
#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "platform/asl/asl.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/dos.h"
#include "platform/workbench/control.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/images.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "support/text_requester.h"
#include "tools/command_words.h"
#include "tools/execute_command.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Builds a command line in GlobalStringBuffer and has Workbench open its first word with the rest
// as arguments. ExecuteCommand fills the buffer, empty or with the selected file, and blocks the
// main window while ExecuteCommandReq lets the user edit that same buffer. PickFile is handed to
// the requester as its callback for the file button. After an answer of 1 the buffer is split into
// words, and Start turns them into tags.
constexpr ULONG kWarningImage = 2, kErrorImage = 3;
constexpr LONG MSG_NO_FILES = 70, MSG_NOTHING_SELECTED = 71, MSG_CANNOT_EXECUTE = 724;
constexpr LONG MSG_HEADING = 723, MSG_SELECT_FILE = 934;
enum : LONG { GID_HEADING = 2, GID_PICTURE = 3, GID_LINE = 4, GID_PICK = 5, GID_OK = 6, GID_CANCEL = 7 };
constexpr LONG kLineChars = 1020;  // the terminator included

void Tell(ULONG image, LONG message) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, image, 0, "%s", Vek_LocaleString(32),
                    Vek_LocaleString(message));
}

bool InExecutableList() { return LBLocation == LBL_SEARCH || LBLocation == LBL_DUPLICATES || LBLocation == LBL_CONTENT; }

// The file requester over the command requester; the chosen file, quoted,
// goes after the line.
bool PickFile(intuition::Window* over, const std::string& line, std::string& newLine) {
    // A missing file requester and a cancelled one both return here, before AslReqDrawer or
    // newLine is touched.
    if (!FileReq ||
        !asl::AslRequestTags(FileReq, asl::ASLFR_Window, over, asl::ASLFR_TitleText, Vek_LocaleString(MSG_SELECT_FILE),
                             asl::ASLFR_DoSaveMode, FALSE, asl::ASLFR_DrawersOnly, FALSE, asl::ASLFR_InitialDrawer,
                             AslReqDrawer, asl::ASLFR_InitialFile, "", utility::TAG_END))
        return false;
    const auto* chosen = static_cast<asl::FileRequester*>(FileReq);
    // AslReqDrawer is also the initial drawer passed above, so the next request opens where this
    // one ended.
    BoundedCopy(AslReqDrawer, chosen->fr_Drawer ? chosen->fr_Drawer : "", sizeof AslReqDrawer);
    char path[1024];
    Vek_JoinFilename(path, AslReqDrawer, chosen->fr_File ? chosen->fr_File : "");
    newLine = line;
    AppendCommandWord(newLine, dos::QuoteArgument(path));
    return true;
}

// Starts the words; FALSE when Workbench could not start them.
bool Start(const std::vector<std::string>& words, BOOL fromSelection) {
    BPTR drawer = 0;
    // Only a command begun from a selection needs CurrentPath locked. A failed lock returns true
    // although nothing was started, because false would make ExecuteCommand show its error.
    if (fromSelection && !(drawer = dos::Lock(CurrentPath, dos::SHARED_LOCK))) return true;  // no message
    std::vector<utility::TagItem> tags;
    // The lock goes in before the names, as WBOPENA_ArgLock applies to the WBOPENA_ArgName tags
    // that follow it.
    if (drawer) tags.push_back({workbench::WBOPENA_ArgLock, static_cast<IPTR>(drawer)});
    // Word 0 is the program, so arguments begin at 1. The tags hold pointers into words, which
    // must stay unchanged until the call below returns.
    for (size_t i = 1; i < words.size(); ++i)
        tags.push_back({workbench::WBOPENA_ArgName, reinterpret_cast<IPTR>(words[i].c_str())});
    tags.push_back({utility::TAG_END, 0});
    const BOOL started = workbench::OpenWorkbenchObjectA(words[0].c_str(), tags.data());
    // The lock is given back whether or not the program started.
    if (drawer) dos::UnLock(drawer);
    return started;
}

}  // namespace

LONG ExecuteCommandReq(LONG allowEmpty) {
    TextRequester r;
    r.headingId = GID_HEADING;
    r.pictureId = GID_PICTURE;
    r.okId = GID_OK;
    r.cancelId = GID_CANCEL;
    r.heading = Vek_LocaleString(MSG_HEADING);
    r.drawerGlyph = ImgObjects[IMG_POP_FILE];
    r.blankGlyph = ImgObjects[IMG_BLANK];
    r.pickDrawer = PickFile;
    r.fields.push_back({.textId = GID_LINE, .drawerButtonId = GID_PICK, .text = GlobalStringBuffer,
                        .maxChars = kLineChars, .allowEmpty = allowEmpty != 0, .drawerButton = true});
    intuition::Object* picture =
        Vek_LoadImage("PROGDIR:Images/Req_ExecuteCommand.png", VEK_OWN_SIZE, VEK_OWN_SIZE, FALSE, FALSE, FALSE);
    r.picture = picture;
    const LONG result = RunTextRequester(r);
    // The picture is disposed of only after the requester has returned, since r refers to it until
    // then. It may be null if loading failed.
    if (picture) DisposeImage(picture);
    return result;
}

void ExecuteCommand(LONG fromSelection) {
    SetPreviewPanePause();
    GlobalStringBuffer[0] = '\0';
    if (fromSelection) {
        if (!InExecutableList()) return;
        if (NumSelected == 0) return Tell(kWarningImage, MSG_NOTHING_SELECTED);
        // NumSelected can be above zero with only drawers selected, so a missing file gets a
        // message of its own.
        const struct ContentNode* file = FindFirstSelectedFileContentNode();
        if (!file) return Tell(kWarningImage, MSG_NO_FILES);
        BoundedCopy(GlobalStringBuffer, dos::QuoteArgument(ContentPath(file)).c_str(), sizeof GlobalStringBuffer);
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    const LONG answer = ExecuteCommandReq(FALSE);
    // Unblocking comes before the answer is tested, so a cancelled or unopened requester does not
    // leave the window blocked.
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    if (answer != 1) return;
    std::vector<std::string> words;
    // Start runs only after a successful split, as it reads words[0] without a check.
    if (!SplitCommandWords(GlobalStringBuffer, words) || !Start(words, static_cast<BOOL>(fromSelection)))
        Tell(kErrorImage, MSG_CANNOT_EXECUTE);
}
