// The shared file requester over the Preferences window choosing a program
// for a path field (pages.h).
#include "app/app_services.h"
#include "platform/asl/asl.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "tools/tools_services.h"

bool PickPrefsProgram(LONG titleMessage, STRPTR path, size_t size) {
    Vek_SplitFilename(path, AslReqDrawer, AslReqFile);
    if (!FileReq || !asl::AslRequestTags(FileReq, asl::ASLFR_Window, PrefsWindow, asl::ASLFR_TitleText,
                                         Vek_LocaleString(titleMessage), asl::ASLFR_DoSaveMode, FALSE,
                                         asl::ASLFR_DrawersOnly, FALSE, asl::ASLFR_InitialDrawer, AslReqDrawer,
                                         asl::ASLFR_InitialFile, AslReqFile, utility::TAG_END))
        return false;
    const auto* request = static_cast<asl::FileRequester*>(FileReq);
    char joined[VEK_PATH_SIZE];
    // A path that does not fit is not cut: the field keeps what it held.
    if (!Vek_JoinFilename(joined, request->fr_Drawer ? request->fr_Drawer : "",
                          request->fr_File ? request->fr_File : ""))
        return false;
    BoundedCopy(path, joined, size);
    return true;
}
