// The target of a download (declared in online/download_target.h).
#include "online/download_target.h"

#include "app/app_services.h"
#include "online/http_get.h"
#include "online/online_messages.h"
#include "online/version_file.h"
#include "platform/asl/asl.h"
#include "platform/dos/examine.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

// Turns a drawer and a proposed file name into one full path by way of the shared file requester,
// and shows the download errors. ChooseDownloadTarget checks the name, then the drawer, then
// whether the file exists, and a refusal or Cancel at one of these steps ends it with FALSE.
// AskFile runs the file requester for each function that needs one, and Join builds the path in a
// fixed buffer before it touches the caller's string.
constexpr ULONG kErrorImage = 3, kQuestionImage = 4;

// Both results are copied out because FileReq is one requester used again by later calls. A null
// drawer or file field comes back as an empty string, so callers test for empty. The outputs stay
// untouched when this returns false.
bool AskFile(LONG titleId, BOOL drawersOnly, CONST_STRPTR drawer, CONST_STRPTR file, std::string& drawerOut,
             std::string& fileOut) {
    if (!FileReq || !asl::AslRequestTags(FileReq, asl::ASLFR_TitleText, Vek_LocaleString(titleId),
                                         asl::ASLFR_DoSaveMode, TRUE, asl::ASLFR_DrawersOnly, drawersOnly,
                                         asl::ASLFR_InitialDrawer, drawer, asl::ASLFR_InitialFile, file,
                                         utility::TAG_END))
        return false;
    const auto* request = static_cast<asl::FileRequester*>(FileReq);
    drawerOut = request->fr_Drawer ? request->fr_Drawer : "";
    fileOut = request->fr_File ? request->fr_File : "";
    return true;
}

bool Join(const std::string& drawer, CONST_STRPTR name, std::string& target) {
    char joined[VEK_PATH_SIZE];
    if (!Vek_JoinFilename(joined, drawer.c_str(), name)) return false;
    target = joined;
    return true;
}

}  // namespace

void ShowHttpFailure(LONG messageId) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s\n\n%s",
                    Vek_LocaleString(MSG_ON_CONTINUE), Vek_LocaleString(messageId), HTTPGetErrorMessage);
}

void ShowOnlineError(LONG messageId) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s",
                    Vek_LocaleString(MSG_ON_CONTINUE), Vek_LocaleString(messageId));
}

BOOL AskDownloadTarget(CONST_STRPTR drawer, CONST_STRPTR name, std::string& target) {
    std::string chosenDrawer, chosenFile;
    // The requester can be confirmed with an empty file field; without a name there is nothing to
    // join, so that counts as Cancel.
    if (!AskFile(MSG_ON_SELECT_DOWNLOAD_PATH, FALSE, drawer ? drawer : "", name ? name : "", chosenDrawer, chosenFile) ||
        chosenFile.empty())
        return FALSE;
    return Join(chosenDrawer, chosenFile.c_str(), target) ? TRUE : FALSE;
}

BOOL PickMissingDownloadDrawer(ULONG image, std::string& drawer) {
    // Only answer 1 goes on to the requester; any other answer leaves drawer as it was.
    if (Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, image, 0, "%s",
                        Vek_LocaleString(MSG_ON_PICK_NEW_CANCEL), Vek_LocaleString(MSG_ON_NO_DOWNLOAD_DRAWER)) != 1)
        return FALSE;
    std::string ignored;
    return AskFile(MSG_ON_SELECT_DOWNLOAD_PATH, TRUE, "", "", drawer, ignored) ? TRUE : FALSE;
}

BOOL ChooseDownloadTarget(CONST_STRPTR drawer, CONST_STRPTR name, LONG refusalId, std::string& target) {
    // Tested before any question or Join, so a refused name never gets into target.
    if (!online::IsSafeDownloadName(name ? name : "")) {
        ShowOnlineError(refusalId);
        return FALSE;
    }
    std::string folder = drawer ? drawer : "";
    // The picker runs only when the drawer is missing, and writes its choice into folder, which
    // the steps below then use.
    if (!Vek_DrawerExists(folder.c_str()) && !PickMissingDownloadDrawer(kQuestionImage, folder)) return FALSE;
    if (!Join(folder, name, target)) return FALSE;
    // From here target already holds the joined path, so it can be set even when the result is
    // FALSE.
    if (!Vek_FileExists(target.c_str())) return TRUE;
    const LONG answer = Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kQuestionImage, 0,
                                        Vek_LocaleString(MSG_ON_REPLACE_QUESTION),
                                        Vek_LocaleString(MSG_ON_REPLACE_RENAME_CANCEL), target.c_str());
    if (answer == 1) return TRUE;
    // Answer 1 keeps the existing path for replacing, 2 asks for another name, and anything else
    // is Cancel.
    if (answer != 2) return FALSE;
    std::string newDrawer, newFile;
    if (!AskFile(MSG_ON_NEW_NAME_TITLE, FALSE, folder.c_str(), name, newDrawer, newFile) || newFile.empty())
        return FALSE;
    return Join(newDrawer, newFile.c_str(), target) ? TRUE : FALSE;
}
