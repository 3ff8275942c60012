/*
 * Gathers the selected records, runs a command on each under the progress window, and does the
 * follow-up work of reporting, rescanning and opening the destination. SelectedItems copies names
 * and paths into strings, so RunOverItems does not depend on the list nodes while a command runs.
 * LBLocation decides both how a node is read and how the shown list is refreshed.
 */
#include "online/archive_runs.h"

#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "browse/tabs_node.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "online/archive_messages.h"
#include "platform/dos/locks.h"
#include "platform/dos/objects.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "window/window_services.h"

std::vector<SelectedItem> SelectedItems() {
    std::vector<SelectedItem> items;
    // The node without a successor is the list's tail marker, not a record, so an empty list gives
    // no items.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        if (LBLocation == LBL_ARCHIVE) {
            auto* r = reinterpret_cast<struct ArchiveNode*>(n);
            if (r->ar_Selected) items.push_back({r->ar_Name, r->ar_Path, r->ar_EntryType, {}});
        } else {
            auto* r = reinterpret_cast<struct ContentNode*>(n);
            if (r->cn_Selected) items.push_back({r->cn_Name, ContentPath(r), r->cn_EntryType, r->cn_TypeText});
        }
    }
    return items;
}

// The command's false only adds the name to failed; the walk goes on. A command that reports its
// own failures returns true to stay out of that list.
RunResult RunOverItems(LONG label, const std::vector<SelectedItem>& items,
                       const std::function<bool(const SelectedItem&)>& command) {
    RunResult result;
    if (!OpenWalk(Vek_LocaleString(label), "", LONG(items.size()))) return result;
    result.opened = true;
    for (const SelectedItem& item : items) {
        ProgressWindowText(2, item.name.c_str());
        if (!command(item)) result.failed.push_back(item.name);
        ++result.ran;
        CountProgress();
        ProgressWindowCheckCancel();
        // Tested after the item is counted, so ran includes the item during which Cancel was
        // pressed, and items after it appear in neither ran nor failed.
        if (ProgDone) break;
    }
    CloseWalk();
    // The callers report or ask next, which comes after the full gauge.
    FinishProgressClose();
    return result;
}

// Shows up to twelve names: with 13 failures the first 12 are listed and "..." stands for the
// last.
void ReportFailedItems(LONG message, const std::vector<std::string>& failed) {
    std::string text = Vek_LocaleString(message);
    text += "\n";
    constexpr size_t kShown = 12;
    for (size_t i = 0; i < failed.size() && i < kShown; ++i) text += "\n" + failed[i];
    if (failed.size() > kShown) text += "\n...";
    TellUser(AR_IMAGE_ERROR, text.c_str());
}

void RescanShownList() {
    if (LBLocation != LBL_CONTENT) return RefreshShownList();
    SetRescanAllTabsByPath(CurrentPath, TabsNode ? TabsNode->TabID : 0);
    FreeContentList(TRUE);
    ScanDrawer();
    DetailsPane2();
}

void AnnounceDone(LONG message) {
    RinghioMessage(RequesterTitle, "%s", "FRONT", RinghioImageBuffer, "", Vek_LocaleString(message));
}

// Walks the path one part at a time, since a drawer can only be made inside an existing one:
// "RAM:a/b" tries "RAM:a", then "RAM:a/b". The search starts after the colon, so "RAM:" alone
// returns true with nothing locked or made.
bool MakeDestination(const std::string& destination) {
    const size_t colon = destination.find(':');
    size_t at = colon == std::string::npos ? 0 : colon + 1;
    while (at < destination.size()) {
        size_t slash = destination.find('/', at);
        if (slash == std::string::npos) slash = destination.size();
        // A doubled slash gives an empty part, which is skipped.
        if (slash > at) {
            const std::string drawer = destination.substr(0, slash);
            BPTR lock = dos::Lock(drawer.c_str(), dos::SHARED_LOCK);
            if (!lock) lock = dos::CreateDir(drawer.c_str());
            if (!lock) return false;
            // CreateDir also returns a lock, so both ways end in this one UnLock; a lock kept here
            // would leave the drawer in use.
            dos::UnLock(lock);
        }
        at = slash + 1;
    }
    return true;
}

std::string DrawerOf(CONST_STRPTR path) {
    char drawer[VEK_PATH_SIZE];
    char file[VEK_NAME_SIZE];
    Vek_SplitFilename(path, drawer, file);
    return drawer;
}

std::string DestinationTabLabel(const std::string& path) {
    std::string trimmed = path;
    // Gives "Work:Extract/" the same label as "Work:Extract".
    if (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    char drawer[VEK_PATH_SIZE];
    char file[VEK_NAME_SIZE];
    Vek_SplitFilename(trimmed.c_str(), drawer, file);
    return file[0] ? file : trimmed;
}

void OpenDestinationTab(const std::string& path) {
    OpenNewTab(1);
    PopulateContent2(DestinationTabLabel(path).c_str(), path.c_str());
    SetMenuState();
    SetToolbarState();
}
