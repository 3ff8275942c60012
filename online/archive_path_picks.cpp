/*
 * Opens the shared file requester in save mode, for a drawer alone or for a drawer and file, and
 * turns the answer into a path. Both pickers go through ask() and then read the same FileReq
 * through answer(). They return a std::string copy, so the next use of the requester cannot change
 * a result.
 */
#include "online/archive_path_picks.h"

#include "app/app_services.h"
#include "platform/asl/asl.h"
#include "support/catalog.h"
#include "support/paths.h"

namespace {

constexpr LONG MSG_SELECT_DESTINATION = 561, MSG_SELECT_ARCHIVE = 562;

// Without a FileReq this yields false before any call, which the pickers pass on as nullopt like a
// cancel.
bool ask(intuition::Window* over, LONG title, BOOL drawersOnly, CONST_STRPTR drawer, CONST_STRPTR file) {
    return FileReq && asl::AslRequestTags(FileReq, asl::ASLFR_Window, over, asl::ASLFR_TitleText,
                                          Vek_LocaleString(title), asl::ASLFR_DoSaveMode, TRUE,
                                          asl::ASLFR_DrawersOnly, drawersOnly, asl::ASLFR_InitialDrawer, drawer,
                                          asl::ASLFR_InitialFile, file, utility::TAG_END);
}

// Call it only after ask() returned true, which proves that FileReq is set.
const asl::FileRequester& answer() { return *static_cast<const asl::FileRequester*>(FileReq); }

}  // namespace

std::optional<std::string> PickDestinationDrawer(intuition::Window* over, const std::string& initial) {
    if (!ask(over, MSG_SELECT_DESTINATION, TRUE, initial.c_str(), "")) return std::nullopt;
    return std::string(answer().fr_Drawer ? answer().fr_Drawer : "");
}

std::optional<std::string> PickArchivePath(intuition::Window* over, const std::string& initial) {
    char drawer[VEK_PATH_SIZE];
    char file[VEK_NAME_SIZE];
    Vek_SplitFilename(initial.c_str(), drawer, file);
    if (!ask(over, MSG_SELECT_ARCHIVE, FALSE, drawer, file)) return std::nullopt;
    char joined[VEK_PATH_SIZE];
    // A path that cannot be joined also comes back as nullopt.
    if (!Vek_JoinFilename(joined, answer().fr_Drawer ? answer().fr_Drawer : "", answer().fr_File ? answer().fr_File : ""))
        return std::nullopt;
    return std::string(joined);
}
