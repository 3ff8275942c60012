// New windows are new copies of the program, started from the program file
// with each path as one argument of its own after the PATH keyword (quoted
// for the command line, never through a shell). A list too long for a command line is refused,
// never cut.
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/copies.h"
#include "app/copy_messages.h"
#include "app/program_paths.h"
#include "browse/bookmark_records.h"
#include "browse/tabs.h"
#include "listing/assigns.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "platform/dos/cmdline.h"
#include "support/command_runner.h"
#include "support/requesters.h"
#include "window/window_services.h"

// Each path follows the PATH keyword, so that the new copy takes it as a path
// even when it reads like one of its start-up keywords (ICONIFY, WIN_X=5):
// the copy gets its words without their quotes.
std::string NewCopyLine(const std::vector<std::string>& paths) {
    std::string line = dos::QuoteArgument(ProgramComplete);
    for (const std::string& path : paths) line += " PATH " + dos::QuoteArgument(path);
    return line;
}

BOOL StartNewCopy(const std::vector<std::string>& paths) {
    const std::string line = NewCopyLine(paths);
    if (line.size() > NEW_COPY_LINE_LIMIT) {
        ShowCopyMessage(REQ_IMAGE_ERROR,
                        "The paths do not fit on the command line of a new window (2047 characters).\n"
                        "No new window was opened.");
        return FALSE;
    }
    return Vek_SystemTags(line.c_str(), TRUE) == 0;
}

void OpenNewOrvaneWindow(CONST_STRPTR path) { StartNewCopy({path ? path : ""}); }

void CloneWindow() {
    BeforeSwitchTabs(FALSE);
    std::vector<std::string> paths;
    if (TabsList)
        for (exec::MinNode* node = exec::GetHead(&TabsList->gl_List); node; node = exec::GetSucc(node)) {
            auto* tab = reinterpret_cast<struct TabsNode*>(node);
            if (tab->TabUserData != PLUS_TAB_USERDATA) paths.push_back(tab->CurrentPath);
        }
    StartNewCopy(paths);
}

namespace {

// The drawer of the selected assign, asking which one for a multi-assign;
// empty when the user cancels.
std::string AssignPath(const struct AssignsNode* assign) {
    if (!assign->an_Multi) return assign->an_Name;
    if (!GetMultiAssign(assign->an_Name)) return {};
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    const LONG pick = GetMultiAssignReq(assign->an_Name);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    auto* directory = static_cast<struct MultiAssignNode*>(Vek_GetGenericListNode(MultiAssignList, pick));
    return pick < 0 || !directory ? std::string() : std::string(directory->ma_Path);
}

// The path a selected record opens in a new window; FALSE for a record that
// opens none.
bool PathOfRecord(LONG listKind, GenericNode* record, std::string& path) {
    switch (listKind) {
        case LBL_BOOKMARKS: {
            auto* bookmark = static_cast<struct BookmarksNode*>(record);
            path = bookmark->bn_Path;
            return bookmark->bn_Selected;
        }
        case LBL_FAVORITES: {
            auto* favorite = static_cast<struct FavoritesNode*>(record);
            path = favorite->fn_Path;
            return favorite->fn_Selected;
        }
        case LBL_COMPUTER: {
            auto* device = static_cast<struct DevicesNode*>(record);
            path = device->dn_Volume;
            return device->dn_Selected && device->dn_HasMedia;
        }
        case LBL_ASSIGNS: {
            auto* assign = static_cast<struct AssignsNode*>(record);
            if (!assign->an_Selected) return false;
            path = AssignPath(assign);
            return !path.empty();
        }
        case LBL_WORKBENCH:
        case LBL_SEARCH:
        case LBL_DUPLICATES:
        case LBL_CONTENT: {
            auto* entry = static_cast<struct ContentNode*>(record);
            path = ContentPath(entry);
            return entry->cn_Selected && (listKind == LBL_WORKBENCH || IsDrawerLike(entry->cn_EntryType));
        }
        default:
            return false;
    }
}

}  // namespace

void OpenMultipleNewOrvaneWindows() {
    if (lblist2) SelectContentListItems(lblist2);
    if (!ContentList) return;
    const LONG listKind = LBLocation;
    for (exec::MinNode* node = exec::GetHead(&ContentList->gl_List); node; node = exec::GetSucc(node)) {
        std::string path;
        if (PathOfRecord(listKind, reinterpret_cast<GenericNode*>(node), path)) OpenNewOrvaneWindow(path.c_str());
    }
}
