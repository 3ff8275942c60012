// Delete on disk (declared in fileops/delete_files.h): the selected entries
// and, for drawers, everything inside them, contents first.
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/app_services.h"
#include "listing/content_fill.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "fileops/delete_files.h"
#include "fileops/delete_members.h"
#include "fileops/fileops_messages.h"
#include "fileops/list_records.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "fileops/selection_walk.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/discovery.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/selection.h"
#include "online/online_services.h"
#include "platform/dos/delete_run.h"
#include "platform/dos/dos.h"
#include "platform/dos/examine.h"
#include "platform/dos/mount_points.h"
#include "platform/dos/paths.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr ULONG kInfoImage = 1;

enum class Walk { Go, Stop };

bool IsLink(ULONG type) { return type >= ET_SOFTLINK_DRAWER; }

// ---- discovery -------------------------------------------------------------------

struct DOSNode* AddRecord(CONST_STRPTR path, ULONG type) {
    auto* r = reinterpret_cast<struct DOSNode*>(Vek_CreateGenericListNode(sizeof(struct DOSNode), ""));
    if (!r) return nullptr;
    Vek_AddGenericListNode(DOSList, r, GL_ADD_HEAD);
    char drawer[1024];
    Vek_SplitFilename(path, drawer, r->dn_Name);
    BoundedCopy(r->dn_Path, path, sizeof r->dn_Path);
    DeviceNameToVolumeName(r->dn_Path);
    r->dn_EntryType = type;
    return r;
}

// A drawer and everything below it, contents first (the list is walked from
// its head). A mount point is left whole, the selected drawer as well as
// one inside: what is mounted there lies on another file system.
bool AddDrawer(CONST_STRPTR path) {
    if (dos::IsMountPoint(path)) {
        MountPointsLeft.emplace_back(path);
        return true;
    }
    if (!AddRecord(path, ET_DRAWER)) return false;
    DDFList = DOSList;
    // Names and types only: nothing else of an entry is needed to delete
    // it, and the rest costs a status and an attribute read apiece.
    DiscoverSettings namesAndTypes;
    namesAndTypes.factsOnly = true;
    namesAndTypes.fields = 0;
    return DiscoverDrawersFiles(path, GL_ADD_HEAD, namesAndTypes);
}

bool AddObject(CONST_STRPTR path) {
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, path}});
    if (!d) return AddRecord(path, ET_FILE) != nullptr;
    const bool drawer = (d->Type & dos::FSO_TYPE_MASK) == dos::FSO_TYPE_DIRECTORY;
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    return drawer ? AddDrawer(path) : AddRecord(path, ET_FILE) != nullptr;
}

// The link record of the entry, found by the link's own path.
const struct LinksNode* LinkRecordOf(CONST_STRPTR ownPath) {
    if (!LinksList) return nullptr;
    for (auto* n = LinksList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* l = reinterpret_cast<const struct LinksNode*>(n);
        if (!strcasecmp(l->ln_LinkPath, ownPath)) return l;
    }
    return nullptr;
}

Walk AddLink(const struct ContentNode* entry, bool* failed) {
    const struct LinksNode* link = LinkRecordOf(ContentPath(entry));
    if (!link) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kInfoImage, 0, "%s",
                        Vek_LocaleString(MSG_FO_CONTINUE), Vek_LocaleString(MSG_FO_ENTRY_NOT_FOUND));
        return Walk::Stop;
    }
    // The progress window stays awake while the question is asked: its
    // Cancel or close gadget cancels the question and the walk.
    const LONG answer = DeleteFilesLinkReq(link->ln_LinkPath, link->ln_Target);
    if (answer <= 0) return Walk::Stop;
    if (answer == 3) return Walk::Go;
    // Both: the target goes after the link (the list is walked from its head).
    if (answer == 2 && !AddObject(link->ln_Target)) *failed = true;
    if (!*failed && !AddRecord(link->ln_LinkPath, link->ln_EntryType)) *failed = true;
    return Walk::Go;
}

// FALSE when nothing is to be deleted (a failure, Cancel or a stopped walk).
bool Discover() {
    DDFList = DOSList;
    MountPointsLeft.clear();
    for (auto* n = Vek_FirstGenericListNode(ContentList); n; n = Vek_NextGenericListNode(ContentList)) {
        auto* entry = static_cast<struct ContentNode*>(n);
        if (!entry->cn_Selected) continue;
        GenericNode* cursor = ContentList->gl_Cursor;
        bool failed = false;
        Walk walk = Walk::Go;
        if (entry->cn_EntryType == ET_DRAWER) failed = !AddDrawer(ContentPath(entry));
        else if (entry->cn_EntryType == ET_FILE) failed = !AddRecord(ContentPath(entry), ET_FILE);
        else walk = AddLink(entry, &failed);
        ContentList->gl_Cursor = cursor;
        if (failed) {
            ProgramRequest(Vek_LocaleString(MSG_FO_NO_LIST_NODE), Vek_LocaleString(MSG_FO_CONTINUE));
            return false;
        }
        if (walk == Walk::Stop) ProgDone = 1;
        if (ProgDone) return false;
    }
    return ReportMountPointsLeft();
}

// ---- deleting ------------------------------------------------------------------

// Ends of unlinks left running are taken every so many begun: a failure
// among them holds the next one begun, so none is passed over meanwhile.
constexpr int kTakeEndsEvery = 32;

struct Run {
    bool forceAll = false;
    LONG counted = 0;
    int begunSinceTaken = 0;
    // Drawers above a record that stayed, the delete going on: they cannot go.
    std::unordered_set<std::string> keptSomething;
    // The drawers of the tree stay open from one record to the next.
    dos::DeleteRun* deletes = dos::ObtainDeleteRun();
    Run() = default;
    ~Run() { dos::ReleaseDeleteRun(deletes); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
};

bool Exists(CONST_STRPTR path) {
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, path}});
    if (d) dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    return d != nullptr;
}

void Deleted(Run& run, struct DOSNode* r, bool count) {
    r->dn_Deleted = 1;
    Changes = 1;
    if (count) ++run.counted;
}

// Gone by a plain delete: an icon file is not counted as an item of its own.
void DeletedPlainly(Run& run, struct DOSNode* r) { Deleted(run, r, !Vek_IsInfoFile(r->dn_Path)); }

// FALSE on Abort.
bool AskContinue(LONG error) {
    return ProgramIOError(error, Vek_LocaleString(MSG_FO_DOS_ERROR), Vek_LocaleString(MSG_FO_CONTINUE_ABORT)) != 0;
}

// A protected file or a link that would not go; FALSE to stop.
bool Force(Run& run, struct DOSNode* r) {
    if (!run.forceAll) {
        const LONG answer = DeleteFilesProtectedReq(r->dn_Name);
        if (answer <= 0) {
            ProgressWindowClose();
            return false;
        }
        if (answer == 3) return true;
        if (answer == 2) run.forceAll = true;
    }
    // Protection is the object's own: a link's bits would be its target's.
    if (!IsLink(r->dn_EntryType) && !dos::SetProtection(r->dn_Path, 0)) return AskContinue(dos::IoErr());
    if (!dos::DeleteFile(r->dn_Path)) return AskContinue(dos::IoErr());
    Deleted(run, r, true);
    return true;
}

// A record that would not go (error: why); FALSE to stop.
bool AnswerNotDeleted(Run& run, struct DOSNode* r, LONG error) {
    Vek_IOErr = error;
    if (!Exists(r->dn_Path)) {
        // Gone already: nothing is left to delete.
        r->dn_Deleted = 1;
        if (r->dn_EntryType == ET_FILE) Changes = 1;
        return true;
    }
    if (r->dn_EntryType == ET_DRAWER || error != dos::ERROR_DELETE_PROTECTED) return AskContinue(error);
    return Force(run, r);
}

// Every drawer above the path, up to its volume's root, as kept something.
void KeepDrawersAbove(Run& run, std::string path) {
    while (!path.empty() && path.back() != ':') {
        const size_t drawerEnd = static_cast<size_t>(dos::PathPart(path.c_str()) - path.c_str());
        if (drawerEnd == 0 || drawerEnd == path.size()) return;  // no drawer above, or only parent slashes
        path.resize(drawerEnd);
        if (!run.keptSomething.insert(path).second) return;  // the rest is there already
    }
}

bool NotDeleted(Run& run, struct DOSNode* r, LONG error) {
    const bool go = AnswerNotDeleted(run, r, error);
    if (go && !r->dn_Deleted) KeepDrawersAbove(run, r->dn_Path);
    return go;
}

// Something inside the drawer stayed (skipped, or it would not go).
bool LeftInside(const Run& run, const char* drawer) { return run.keptSomething.contains(drawer); }

// One record; FALSE to stop.
bool DeleteRecord(Run& run, struct DOSNode* r) {
    if (dos::DeleteInRun(run.deletes, r->dn_Path)) {
        DeletedPlainly(run, r);
        return true;
    }
    return NotDeleted(run, r, dos::IoErr());
}

// The files whose unlinks ended, in record order: those gone are counted;
// one that failed is asked about as before, once every unlink still running
// ended, so that nothing runs behind a question. all: waits for every one.
// FALSE to stop; after that nothing is tried again.
bool TakeEnded(Run& run, bool all) {
    std::vector<dos::EndedDelete> ended = dos::EndedInRun(run.deletes, all);
    const auto failed = [](const dos::EndedDelete& e) { return e.hostError != 0; };
    if (!all && std::any_of(ended.begin(), ended.end(), failed)) {
        const auto rest = dos::EndedInRun(run.deletes, true);
        ended.insert(ended.end(), rest.begin(), rest.end());
    }
    bool go = true;
    for (const dos::EndedDelete& e : ended) {
        auto* r = static_cast<struct DOSNode*>(e.tag);
        if (e.hostError == ECANCELED) continue;  // never ran: a stop came first
        if (!e.hostError) DeletedPlainly(run, r);
        else if (!go) continue;
        else if (dos::FinishDeleteInRun(r->dn_Path, e.hostError)) DeletedPlainly(run, r);
        else go = NotDeleted(run, r, dos::IoErr());
    }
    // Those begun behind a failure wait for its answer: with nothing more to
    // begin (a drawer that goes after its contents, the end of the run) they
    // would never run.
    if (all && go && dos::ResumeDeletesInRun(run.deletes)) return TakeEnded(run, true);
    return go;
}

// After a stop, unlinks waiting behind the failure that stopped it never
// run; those that ran beside it count, and no more questions are asked.
void TakeEndsAfterStop(Run& run) {
    dos::StopDeletesInRun(run.deletes);
    for (const dos::EndedDelete& e : dos::EndedInRun(run.deletes, true))
        if (!e.hostError) DeletedPlainly(run, static_cast<struct DOSNode*>(e.tag));
}

// One more left running: its end and those before it are taken in turn.
bool LeftRunning(Run& run) {
    if (++run.begunSinceTaken < kTakeEndsEvery) return true;
    run.begunSinceTaken = 0;
    return TakeEnded(run, false);
}

// A file, whose unlink may go on running while the next records are begun;
// FALSE to stop.
bool BeginFileRecord(Run& run, struct DOSNode* r) {
    for (;;) {
        switch (dos::BeginDeleteInRun(run.deletes, r->dn_Path, r)) {
            case dos::Begun::Running: return LeftRunning(run);
            case dos::Begun::Deleted: DeletedPlainly(run, r); return true;
            case dos::Begun::Failed: {
                const LONG error = dos::IoErr();
                return TakeEnded(run, true) && NotDeleted(run, r, error);
            }
            case dos::Begun::Held:
                if (!TakeEnded(run, true)) return false;
                break;
            case dos::Begun::AfterOthers: return TakeEnded(run, true) && DeleteRecord(run, r);
        }
    }
}

// A drawer, behind its contents where their unlinks run; FALSE to stop.
// One that kept something cannot go: its question comes after every
// unlink begun before it ended and before any after it begins.
bool BeginDrawerRecord(Run& run, struct DOSNode* r) {
    if (LeftInside(run, r->dn_Path)) return TakeEnded(run, true) && DeleteRecord(run, r);
    for (;;) {
        switch (dos::BeginDeleteDrawerInRun(run.deletes, r->dn_Path, r)) {
            case dos::Begun::Running: return LeftRunning(run);
            case dos::Begun::Held:
                if (!TakeEnded(run, true)) return false;
                break;
            case dos::Begun::Deleted:
            case dos::Begun::Failed:
            case dos::Begun::AfterOthers: return TakeEnded(run, true) && DeleteRecord(run, r);
        }
    }
}

// Files' unlinks overlap, and a drawer's removal with them where it can
// follow its contents; everything else waits until those running ended.
bool DeleteInOrder(Run& run, struct DOSNode* r) {
    if (r->dn_EntryType == ET_FILE) return BeginFileRecord(run, r);
    if (r->dn_EntryType == ET_DRAWER) return BeginDrawerRecord(run, r);
    return TakeEnded(run, true) && DeleteRecord(run, r);
}

LONG DeleteAll(Run& run) {
    ProgComplete = 0;
    ProgTotal = Vek_GenericListCount(DOSList);
    ProgressWindowLabel(2, Vek_LocaleString(MSG_FO_DELETING));
    for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        if (!DeleteInOrder(run, reinterpret_cast<struct DOSNode*>(n))) {
            TakeEndsAfterStop(run);
            return run.counted;
        }
        ++ProgComplete;
        ProgressWindowLevel(1, ProgTotal ? ProgComplete * 100 / ProgTotal : 100);
        if (ProgDone) {
            dos::StopDeletesInRun(run.deletes);
            break;
        }
    }
    TakeEnded(run, true);
    return run.counted;
}

// ---- the lists afterwards ------------------------------------------------------

bool WasDeleted(CONST_STRPTR path) {
    char volumeForm[1024];
    BoundedCopy(volumeForm, path, sizeof volumeForm);
    DeviceNameToVolumeName(volumeForm);
    for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct DOSNode*>(n);
        if (r->dn_Deleted && !strcasecmp(r->dn_Path, volumeForm)) return true;
    }
    return false;
}

// Search and duplicate results: only entries really deleted leave the list.
void RemoveDeletedResults() {
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* entry = reinterpret_cast<struct ContentNode*>(n);
        if (entry->cn_Selected && !WasDeleted(ContentPath(entry))) entry->cn_Selected = 0;
    }
    const bool search = LBLocation == LBL_SEARCH;
    if (search) DeleteSelectedSearchItems();
    else DeleteSelectedDuplicateFileItems();
    FreeContentList(FALSE);
    BuildContentList();
    if (search) DetailsPaneSearch();
    else DetailsPaneDuplicateFile();
}

// The drawers whose lists changed: each deleted entry's own drawer, and each
// deleted drawer (a tab inside it would show what is gone).
std::vector<std::string> DrawersOfDeleted() {
    std::vector<std::string> drawers;
    for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        const auto* r = reinterpret_cast<struct DOSNode*>(n);
        if (!r->dn_Deleted) continue;
        const std::string parent(r->dn_Path, static_cast<CONST_STRPTR>(dos::PathPart(r->dn_Path)));
        if (drawers.empty() || drawers.back() != parent) drawers.push_back(parent);
        if (IsDrawerLike(r->dn_EntryType)) drawers.emplace_back(r->dn_Path);
    }
    return drawers;
}

void Refresh(LONG counted) {
    if (!Changes) return;
    AnnounceCount(MSG_FO_NOTE_DELETED, counted);
    // Also from search and duplicate results: the drawers they lie in may be
    // shown in other tabs.
    SetRescanAllTabsByPaths(DrawersOfDeleted(), TabsNode ? TabsNode->TabID : 0);
    if (LBLocation != LBL_CONTENT) return RemoveDeletedResults();
    DeleteFromContentList();
    FreeContentList(FALSE);
    BuildContentList();
    RefreshBytes();
    DetailsPane2();
}

// The one selected entry as the confirmation describes it.
std::string OneItemText() {
    char text[256] = "";
    if (IsRecordListKind(LBLocation)) {
        std::snprintf(text, sizeof text, "%s\n", SelectedRecordName());
        return text;
    }
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        if (LBLocation == LBL_ARCHIVE) {
            auto* member = reinterpret_cast<struct ArchiveNode*>(n);
            if (!member->ar_Selected) continue;
            std::snprintf(text, sizeof text, "%s\n%s\n%s", member->ar_Name, member->ar_UnpackedSizeText,
                          member->ar_DateText);
            break;
        }
        auto* entry = reinterpret_cast<struct ContentNode*>(n);
        if (!entry->cn_Selected) continue;
        FillEntryNow(entry);
        std::snprintf(text, sizeof text, "%s\n%s\n%s\n%s", entry->cn_Name, entry->cn_TypeText, entry->cn_SizeText,
                      entry->cn_DateText);
        break;
    }
    return text;
}

bool Confirmed() {
    if (NumConSel == 1) return DeleteFilesReq(FALSE, Vek_LocaleString(MSG_FO_DELETE_ONE), OneItemText().c_str()) >= 1;
    char number[VEK_NUMBER_BUFFER_SIZE], text[256];
    Vek_LocalizeNumber(number, NumConSel);
    std::snprintf(text, sizeof text, Vek_LocaleString(MSG_FO_DELETE_MANY), number);
    return DeleteFilesReq(TRUE, text, "") >= 1;
}

// Disk entries: discovered first, then deleted contents first.
void DeleteOnDisk() {
    if (ProgressWindowReq(Vek_LocaleString(MSG_FO_DISCOVERING), "", "", "", FALSE, FALSE) != 1) return;
    if (!DOSList) DOSList = Vek_CreateGenericList();
    if (!DOSList) return ProgressWindowClose();
    DiscoverEmptyWorkList(DOSList);
    if (!Discover()) {
        ProgressWindowClose();
        return DiscoverEmptyWorkList(DOSList);
    }
    Run run;
    const LONG counted = DeleteAll(run);
    ProgressWindowCloseWhenSeen();
    Refresh(counted);
    DiscoverEmptyWorkList(DOSList);
}

// Bookmarks and favorites go without a progress window; FTP sites under one.
void DeleteRecords() {
    const bool sites = LBLocation == LBL_FTPSITES;
    if (sites && ProgressWindowReq(Vek_LocaleString(MSG_FO_DISCOVERING), "", "", "", FALSE, FALSE) != 1) return;
    ProgComplete = 0;
    ProgTotal = NumConSel;
    ProgressWindowLabel(2, Vek_LocaleString(MSG_FO_DELETING));
    const LONG counted = RemoveSelectedRecords();
    if (sites) ProgressWindowCloseWhenSeen();
    if (sites && !Changes) return;
    AnnounceCount(MSG_FO_NOTE_DELETED, counted);
    RefreshRecordList();
}

void DeleteMembers() {
    ProgComplete = 0;
    ProgTotal = NumConSel;
    bool failed = false;
    const LONG counted = DeleteArchiveMembers(failed);
    if (Changes) AnnounceCount(MSG_FO_NOTE_DELETED, counted);
    // LhA fails on a member already gone, the archive having changed behind
    // the list: read again, the list stops showing what is not there.
    if (Changes || failed) RefreshArchiveAfterDelete();
}

bool DeletesHere(LONG kind) {
    return kind == LBL_CONTENT || kind == LBL_SEARCH || kind == LBL_DUPLICATES || IsRecordListKind(kind) ||
           (kind == LBL_ARCHIVE && IsLhAArchive);
}

}  // namespace

void DeleteFiles(BOOL ask) {
    if (!DeletesHere(LBLocation) || !ContentList) return;
    SetPreviewPanePause();
    SelectContentListItems(lblist2);
    if (NumConSel == 0) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kInfoImage, 0, "%s",
                        Vek_LocaleString(MSG_FO_CONTINUE), Vek_LocaleString(MSG_FO_NOTHING_SELECTED));
        return;
    }
    if (Prefs && Prefs->ProcessInfoFiles) NumConSel = SelectedRows();
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    Changes = 0;
    ProgDone = 0;
    if (!ask || Confirmed()) {
        SetPreviewPaneNone();
        if (IsRecordListKind(LBLocation)) DeleteRecords();
        else if (LBLocation == LBL_ARCHIVE) DeleteMembers();
        else DeleteOnDisk();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

namespace {

// Paths compared as strcasecmp compares them.
struct FoldedHash {
    size_t operator()(std::string_view path) const {
        size_t h = 14695981039346656037ull;
        for (unsigned char c : path) h = (h ^ (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)) * 1099511628211ull;
        return h;
    }
};
struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() == b.size() && !strncasecmp(a.data(), b.data(), a.size());
    }
};

using RowsByPath = std::unordered_multimap<std::string_view, struct ContentNode*, FoldedHash, FoldedEqual>;

// The row of a deleted record: of the same kind, spelt alike before spelt
// in another case (the host may hold both spellings).
RowsByPath::iterator RowOf(RowsByPath& rows, const struct DOSNode* r) {
    auto [first, end] = rows.equal_range(r->dn_Path);
    auto found = end;
    for (auto it = first; it != end; ++it) {
        if (IsDrawerLike(it->second->cn_EntryType) != IsDrawerLike(r->dn_EntryType)) continue;
        if (it->first == r->dn_Path) return it;
        if (found == end) found = it;
    }
    return found == end ? rows.end() : found;
}

}  // namespace

void DeleteFromContentList() {
    if (!ContentList || !DOSList) return;
    // The rows are found by path: a deleted tree has far more records than
    // the drawer has rows, and looking for each record among the rows took
    // their product.
    RowsByPath rows;
    for (auto* c = ContentList->gl_List.mlh_Head; c->mln_Succ; c = c->mln_Succ) {
        auto* entry = reinterpret_cast<struct ContentNode*>(c);
        rows.emplace(ContentPath(entry), entry);
    }
    for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct DOSNode*>(n);
        if (!r->dn_Deleted) continue;
        if (const auto row = RowOf(rows, r); row != rows.end()) {
            struct ContentNode* entry = row->second;
            rows.erase(row);  // before the row its key lies in goes
            FreeContentNode(entry, TRUE);
            Vek_DeleteGenericListNode(ContentList, entry);
        }
        // A link's own record, found by its own path.
        if (IsLink(r->dn_EntryType) && LinksList)
            for (auto* l = LinksList->gl_List.mlh_Head; l->mln_Succ; l = l->mln_Succ)
                if (!strcasecmp(reinterpret_cast<struct LinksNode*>(l)->ln_LinkPath, r->dn_Path)) {
                    Vek_DeleteGenericListNode(LinksList, reinterpret_cast<GenericNode*>(l));
                    break;
                }
    }
}
