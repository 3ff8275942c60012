// Archive each item separately, Archive this item and Add to archive: the
// selected files and drawers of the shown drawer packed into LhA archives.
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "online/archive_add_requester.h"
#include "online/archive_command_lines.h"
#include "online/archive_messages.h"
#include "online/archive_runs.h"
#include "online/archive_tool_run.h"
#include "online/online_services.h"
#include "platform/dos/errors.h"
#include "platform/dos/locks.h"
#include "platform/dos/paths.h"
#include "preview/preview_services.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_DOS_ERROR = 64;
constexpr LONG MSG_CANCEL = 30;

std::string joined(const std::string& drawer, const std::string& name) {
    char path[VEK_PATH_SIZE];
    return Vek_JoinFilename(path, drawer.c_str(), name.c_str()) ? path : std::string();
}

// The item's name on disk: the shown name of a long one is cut short.
std::string diskName(const SelectedItem& item) { return dos::FilePart(item.path.c_str()); }

// The archive of one item packed alone: notes.txt gives notes.lha.
std::string separateArchive(const SelectedItem& item) {
    char stem[VEK_NAME_SIZE];
    Vek_GetFileNoExtension(diskName(item).c_str(), stem);
    return joined(CurrentPath, std::string(stem) + ".lha");
}

// One entry gives "<name>.lha" beside it, several the drawer's own name
// inside the drawer (at a root the name without its colon).
std::string sharedArchive(const std::string& shown, const std::vector<SelectedItem>& items) {
    if (NumConSel == 1 && items.size() == 1) return joined(shown, diskName(items.front()) + ".lha");
    char drawer[VEK_PATH_SIZE];
    char file[VEK_NAME_SIZE];
    Vek_SplitFilename(shown.c_str(), drawer, file);
    std::string name = file;
    if (name.empty()) {
        name = shown;
        if (!name.empty() && name.back() == ':') name.pop_back();
    }
    if (name.size() > 127) name.resize(127);
    return joined(shown, name + ".lha");
}

// Only files and drawers are packed; links are passed over.
std::vector<SelectedItem> packable(const std::vector<SelectedItem>& items) {
    std::vector<SelectedItem> out;
    for (const SelectedItem& item : items)
        if (item.entryType == ET_DRAWER || item.entryType == ET_FILE) out.push_back(item);
    return out;
}

// The commands run inside the drawer that holds the items, so that the
// items keep their plain names in the archive.
class InDrawer {
public:
    explicit InDrawer(CONST_STRPTR drawer) {
        lock_ = dos::Lock(drawer, dos::SHARED_LOCK);
        if (lock_) old_ = dos::CurrentDir(lock_);
    }
    ~InDrawer() {
        if (lock_) {
            dos::CurrentDir(old_);
            dos::UnLock(lock_);
        }
    }
    bool ok() const { return lock_ != ZERO; }

private:
    BPTR lock_ = ZERO;
    BPTR old_ = ZERO;
};

enum class Packing { SEPARATELY, THIS_ITEM, ASKED };

// The desktop object types of Workbench list entries that can be packed.
constexpr ULONG WB_DRAWER = 2, WB_TOOL = 3, WB_PROJECT = 4;

void tellDosError() {
    Vek_IOError(Objects[OID_WINDOW], nullptr, RequesterTitle, AR_IMAGE_ERROR, 0, dos::IoErr(), "%s",
                Vek_LocaleString(MSG_CANCEL), Vek_LocaleString(MSG_DOS_ERROR));
}

// The failed items, or the notification when every item was packed.
void report(const RunResult& run) {
    if (!run.failed.empty())
        ReportFailedItems(MSG_AR_ADD_FAILED, run.failed);
    else if (run.ran)
        AnnounceDone(MSG_AR_ADD_COMPLETE);
}

std::string itemCommand(Packing how, const std::string& archive, const SelectedItem& item) {
    const bool drawer = item.entryType == ET_DRAWER;
    const std::string name = diskName(item);
    if (how == Packing::ASKED)
        return AddToArchiveCommand(AX_Parameters, AA_UpdateMode, AA_CompressionLevel, archive.c_str(), name.c_str(),
                                   drawer);
    return ArchiveItemCommand(Prefs->LhAAddOptions, archive.c_str(), name.c_str(), drawer);
}

void pack(Packing how) {
    if (LBLocation != LBL_CONTENT) return;
    const bool separately = how == Packing::SEPARATELY;
    if (how == Packing::ASKED)
        SetPreviewPanePause();
    else
        SetPreviewPaneNone();
    if (!TakeSelection(MSG_AR_NO_ITEMS_SELECTED)) return;
    CheckLastCharPath();
    const std::vector<SelectedItem> selected = SelectedItems();
    std::string shared = separately ? std::string() : sharedArchive(CurrentPath, selected);
    InDrawer inDrawer(CurrentPath);
    if (!inDrawer.ok()) {
        tellDosError();
        return;
    }
    if (how == Packing::ASKED && !AddToArchiveReq(shared)) return;
    const RunResult run = RunOverItems(MSG_AR_ARCHIVING, packable(selected), [&](const SelectedItem& item) {
        const std::string archive = separately ? separateArchive(item) : shared;
        return !archive.empty() && RunArchiveToolQuietly(itemCommand(how, archive, item)) == 0;
    });
    if (!run.opened) return;
    report(run);
    if (run.ran) {
        Changes = 1;
        RescanShownList();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

// The Workbench list shows items of many drawers: each is packed from its
// own drawer, and the archive is named from the first item's drawer (a
// relative path typed for it lies there too). Drawers, tools and projects
// are packed; disks and other objects are passed over.
void addWorkbenchItems() {
    SetPreviewPanePause();
    if (!TakeSelection(MSG_AR_NO_ITEMS_SELECTED)) return;
    std::vector<SelectedItem> items;
    for (const SelectedItem& item : SelectedItems())
        if (item.entryType == WB_DRAWER || item.entryType == WB_TOOL || item.entryType == WB_PROJECT)
            items.push_back(item);
    if (items.empty()) {
        TellUser(AR_IMAGE_INFO, Vek_LocaleString(MSG_AR_NO_ITEMS_SELECTED));
        return;
    }
    const std::string base = DrawerOf(items.front().path.c_str());
    std::string archive = sharedArchive(base, items);
    if (!AddToArchiveReq(archive)) return;
    if (archive.find(':') == std::string::npos) archive = joined(base, archive);
    const RunResult run = RunOverItems(MSG_AR_ARCHIVING, items, [&](const SelectedItem& item) {
        InDrawer inDrawer(DrawerOf(item.path.c_str()).c_str());
        if (!inDrawer.ok()) return false;
        char drawer[VEK_PATH_SIZE];
        char name[VEK_NAME_SIZE];
        Vek_SplitFilename(item.path.c_str(), drawer, name);
        const std::string command = AddToArchiveCommand(AX_Parameters, AA_UpdateMode, AA_CompressionLevel,
                                                        archive.c_str(), name, item.entryType == WB_DRAWER);
        return RunArchiveToolQuietly(command) == 0;
    });
    if (!run.opened) return;
    report(run);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

}  // namespace

void ArchiveEachItemSeparately() { pack(Packing::SEPARATELY); }
void ArchiveThisItem() { pack(Packing::THIS_ITEM); }
void AddToArchive() {
    if (LBLocation == LBL_WORKBENCH)
        addWorkbenchItems();
    else
        pack(Packing::ASKED);
}
