// Rename (declared in fileops_services.h and fileops/rename_files.h).
#include "fileops/rename_files.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/fileops_messages.h"
#include "fileops/fileops_services.h"
#include "fileops/list_records.h"
#include "fileops/new_names.h"
#include "fileops/progress_window.h"
#include "fileops/requester_frame.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "platform/dos/dos.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

// Renames entries of the shown list on disk and then brings their records into line with the new
// path and name. RenameFiles is the way in: without names it walks the selected records and asks
// about each through RenameFilesReq, with both names it renames the one record found, and record
// lists go to RenameRecords. Walk and direct call meet in RenameEntry, which also takes the icon
// along when the preference says so. Run carries the count and the wish to stop, while
// RenameNewName carries the accepted name from the requester to the walk.
UWORD InlineRename = 0;
// Holds at most 127 characters and the closing zero. Each accepted question overwrites it, so
// Interactive uses it before asking the next one.
char RenameNewName[128] = "";

namespace {

constexpr LONG IMG_RENAME_PICTURE = IMG_REQ_RENAME;
constexpr LONG MSG_ENTER_NEW_NAME = 452, MSG_RENAMING = 454, MSG_RENAMED = 780;
enum : LONG { ID_OLD = 4, ID_FIELD = 5, ID_OK = 6, ID_SKIP = 7, ID_CANCEL = 8 };

struct Run {
    // Entries renamed; an icon that follows its entry is not counted.
    LONG counted = 0;
    // Set when the user declines to go on after an error; Interactive tests it before the next
    // record.
    bool stop = false;
};

bool IsRenameKind(LONG kind) { return kind == LBL_SEARCH || kind == LBL_DUPLICATES || kind == LBL_CONTENT; }

// The drawer in which a record is renamed.
void DrawerOf(const struct ContentNode* r, STRPTR drawer) {
    // In a content list every entry lies in CurrentPath. The other kinds gather entries from
    // different drawers, so there the drawer is cut from the record's own path. The caller's
    // buffer must hold 1024 bytes, the bound used here.
    if (LBLocation == LBL_CONTENT) {
        BoundedCopy(drawer, CurrentPath, 1024);
        return;
    }
    char name[128];
    Vek_SplitFilename(ContentPath(r), drawer, name);
}

// Search and duplicate rows are keyed by a tag and the full path, so "Work:a/b" in a search gives
// "[Sea]Work:a/b". The path is read from the record, which must already hold the new one.
void SetRowKey(struct ContentNode* r, CONST_STRPTR name) {
    if (LBLocation == LBL_SEARCH || LBLocation == LBL_DUPLICATES) {
        const std::string key = std::string(LBLocation == LBL_SEARCH ? "[Sea]" : "[Dup]") + ContentPath(r);
        SetContentKey(r, key.c_str());
    } else {
        SetContentKey(r, name);  // the name key follows the name
    }
}

// The path goes in before the key, because SetRowKey builds the key from it. Taking the selection
// away here means that only entries really renamed lose it.
void Renamed(struct ContentNode* r, CONST_STRPTR target, CONST_STRPTR name) {
    SetContentPath(r, target);
    SetContentName(r, name);
    SetRowKey(r, name);
    r->cn_Selected = 0;
}

// The icon's record still bears the old name when this runs, so it is looked up by that: by name
// in a content list, by full path in the other two.
struct ContentNode* IconRecordOf(CONST_STRPTR oldName, CONST_STRPTR oldPath) {
    switch (LBLocation) {
    case LBL_CONTENT: return FindContentNode((std::string(oldName) + ".info").c_str(), ET_FILE);
    case LBL_SEARCH: return FindSearchNode((std::string(oldPath) + ".info").c_str(), ET_FILE);
    default: return FindDuplicateFileNode((std::string(oldPath) + ".info").c_str());
    }
}

// The icon follows its entry unless a file already has the icon's new name.
void RenameIcon(Run& run, CONST_STRPTR oldName, CONST_STRPTR oldPath, CONST_STRPTR target, CONST_STRPTR newName) {
    // The cursor is kept and put back, so the search for the icon leaves the list's position as it
    // was.
    GenericNode* cursor = ContentList->gl_Cursor;
    struct ContentNode* icon = IconRecordOf(oldName, oldPath);
    ContentList->gl_Cursor = cursor;
    char iconTarget[1024], iconName[128];
    // snprintf returns the length it needed, so a path that would be cut is refused: a target of
    // 1018 characters just fits with ".info", one of 1019 does not. An icon without a record in
    // the list stays as it is.
    if (!icon || std::snprintf(iconTarget, sizeof iconTarget, "%s.info", target) >= int(sizeof iconTarget)) return;
    // A change of case alone finds the icon itself under its new name.
    if (Vek_FileExists(iconTarget) && strcasecmp(iconTarget, ContentPath(icon))) return;
    // A failure here does not undo the entry's own rename; it can only end the walk.
    if (!dos::Rename(ContentPath(icon), iconTarget)) {
        run.stop = !ContinueAfterDosError(dos::IoErr());
        return;
    }
    std::snprintf(iconName, sizeof iconName, "%s.info", newName);
    Renamed(icon, iconTarget, iconName);
}

// One entry; FALSE when it was not renamed.
bool RenameEntry(Run& run, struct ContentNode* r, CONST_STRPTR newName) {
    if (NumConSel == 1) SetPreviewPaneNone();
    char drawer[1024], target[1024];
    DrawerOf(r, drawer);
    // A faulty name and a path that cannot be joined are reported alike, before the disk is
    // touched.
    if (NewNameFault(newName, kContentNameWidth - 1) || !Vek_JoinFilename(target, drawer, newName)) {
        run.stop = !ContinueAfterDosError(dos::ERROR_INVALID_COMPONENT_NAME);
        return false;
    }
    // The record is changed only after the disk rename succeeded, so after a failure it still
    // names the existing entry.
    if (!dos::Rename(ContentPath(r), target)) {
        run.stop = !ContinueAfterDosError(dos::IoErr());
        return false;
    }
    // Old name and path are copied now, because Renamed replaces both in the record and RenameIcon
    // needs them to find the icon.
    const std::string oldName = EntryName(r);
    char oldPath[1024];
    BoundedCopy(oldPath, ContentPath(r), sizeof oldPath);
    Renamed(r, target, newName);
    Changes = 1;
    ++run.counted;
    if (Prefs && Prefs->ProcessInfoFiles) RenameIcon(run, oldName.c_str(), oldPath, target, newName);
    return true;
}

void Interactive(Run& run) {
    if (!TakeSelection()) return;
    const LONG rows = SelectedRows();
    // When icons follow their entries, selected .info files get no question of their own, and the
    // walk's total is taken from SelectedRows instead of NumConSel.
    const bool icons = Prefs && Prefs->ProcessInfoFiles;
    if (!OpenWalk("", Vek_LocaleString(MSG_RENAMING), icons ? rows : NumConSel)) return;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ && !run.stop && !ProgDone; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (!r->cn_Selected || (icons && Vek_IsInfoFile(ContentPath(r)))) continue;
        char drawer[1024];
        DrawerOf(r, drawer);
        // The progress window stays awake while the question is asked: its
        // Cancel or close gadget cancels the question and the walk.
        const LONG answer = RenameFilesReq(EntryName(r), r->cn_EntryType, drawer);
        // Both Cancel (0) and a window that did not open (-1) end the walk; CloseWalk below still
        // runs.
        if (answer <= 0) break;
        // Skip (3) passes this line and counts as progress, a failed rename does not.
        if (answer == 1 && !RenameEntry(run, r, RenameNewName)) continue;
        CountProgress();
    }
    CloseWalk();
}

// oldName must suit the list: a full path for search and duplicates, the bare name for a content
// list, as in IconRecordOf.
struct ContentNode* DirectRecord(CONST_STRPTR oldName) {
    if (LBLocation == LBL_SEARCH) return FindSearchNode(oldName, ET_FILE);
    if (LBLocation == LBL_DUPLICATES) return FindDuplicateFileNode(oldName);
    return FindContentNode(oldName, 99);
}

// Bookmarks, favorites and FTP sites: each selected record through its own
// edit requester, then the lists built from them made again.
BOOL RenameRecords() {
    InlineRename = 0;
    SetPreviewPanePause();
    if (!TakeSelection()) return FALSE;
    LONG counted = 0;
    if (!RenameSelectedRecords(&counted)) return FALSE;
    if (Changes) {
        AnnounceCount(MSG_RENAMED, counted);
        RefreshRecordList();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    return Changes ? TRUE : FALSE;
}

}  // namespace

BOOL RenameFiles(CONST_STRPTR oldName, CONST_STRPTR newName) {
    const bool oldEmpty = !oldName || !oldName[0], newEmpty = !newName || !newName[0];
    if (IsRecordListKind(LBLocation) && oldEmpty && newEmpty && ContentList) return RenameRecords();
    // A null name counts as empty. One name without the other is refused, as is a list of any
    // other kind.
    if (!IsRenameKind(LBLocation) || oldEmpty != newEmpty || !ContentList) {
        InlineRename = 0;
        return FALSE;
    }
    SetPreviewPanePause();
    Run run;
    bool renamed = false;
    if (oldEmpty) {
        Interactive(run);
        renamed = run.counted > 0;
    } else if (struct ContentNode* r = DirectRecord(oldName)) {
        char name[128];
        BoundedCopy(name, newName, sizeof name);
        Vek_BlockWindow(Objects[OID_WINDOW], 1);
        renamed = RenameEntry(run, r, name);
    } else {
        return InlineRename = 0, FALSE;
    }
    // After an inline edit neither the announcement nor the refresh takes place. The flag is
    // cleared on each way out, so it holds for one call.
    if (InlineRename) {
        InlineRename = 0;
    } else if (Changes && run.counted) {
        AnnounceCount(MSG_RENAMED, run.counted);
        RefreshShownList();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    return renamed ? TRUE : FALSE;
}

LONG RenameFilesReq(CONST_STRPTR name, ULONG entryType, CONST_STRPTR drawer) {
    RequesterFrame frame;
    frame.heading = MSG_ENTER_NEW_NAME;
    frame.picture = IMG_RENAME_PICTURE;
    frame.fields = {{FrameField::INFO, ID_OLD, 0, name}, {FrameField::TEXT, ID_FIELD, 0, name}};
    // The field holds a longer old name whole: cut, it would be taken for a new one.
    frame.fields.back().maxChars = std::max<LONG>(sizeof RenameNewName, LONG(std::strlen(name) + 1));
    // Skip is disabled when a single entry is selected.
    frame.buttons = {{ID_OK, MSG_FO_OK, FRAME_OK}, {ID_SKIP, MSG_FO_SKIP, FRAME_SKIP, NumConSel == 1},
                     {ID_CANCEL, MSG_FO_CANCEL, FRAME_CANCEL}};
    frame.returnKey = RequesterFrame::ReturnKey::ACCEPT_UNLESS_FIELD_LEFT;
    frame.returnButton = ID_OK;
    // The handler refers to name, entryType and drawer by reference, which holds because
    // frame.Run() ends before this function returns. Only OK is checked; the other buttons give
    // their table result.
    frame.onGadget = [&](RequesterFrame& f, LONG id) -> LONG {
        if (id != ID_OK) return f.ButtonResult(id);
        const std::string text = f.Text(ID_FIELD);
        // A name longer than a new one may be is left as it is.
        if (text == name && text.size() >= sizeof RenameNewName) return FRAME_SKIP;
        if (const LONG fault = NewNameFault(text, sizeof RenameNewName - 1))
            return f.Warn(NewNameFaultText(fault), ID_FIELD), RequesterFrame::STAY_OPEN;
        // The text is stored before the checks on the disk, so after a warning the buffer holds a
        // refused name. It counts only when the result is OK.
        BoundedCopy(RenameNewName, text.c_str(), sizeof RenameNewName);
        // A change of case alone is a rename of the same entry.
        if (!strcasecmp(text.c_str(), name)) return FRAME_OK;
        char target[1024];
        if (!Vek_JoinFilename(target, drawer, text.c_str()))
            return f.Warn(dos::FaultText(dos::ERROR_INVALID_COMPONENT_NAME), ID_FIELD), RequesterFrame::STAY_OPEN;
        // The question stays open after the warning, with the typed text still in the field.
        if (IsDrawerLike(entryType) ? Vek_DrawerExists(target) : Vek_FileExists(target))
            return f.Warn(Vek_LocaleString(IsDrawerLike(entryType) ? MSG_FO_DRAWER_EXISTS : MSG_FO_FILE_EXISTS), ID_FIELD),
                   RequesterFrame::STAY_OPEN;
        return FRAME_OK;
    };
    return frame.Run();
}
