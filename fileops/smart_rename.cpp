// Smart rename (SmartRenameFiles is declared in fileops_services.h): every
// new name is planned first; a batch whose names collide with each other or
// with entries that stay is refused before anything moves, and a batch whose
// new names take old ones moves through temporary names kept in a journal.
#include <strings.h>

#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "browse/tabs_node.h"
#include "fileops/fileops_messages.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "listing/entry_names.h"
#include "support/rename_journal.h"
#include "fileops/selection_walk.h"
#include "fileops/date_text.h"
#include "fileops/smart_names.h"
#include "fileops/smart_rename.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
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

namespace {

constexpr LONG MSG_RENAMING = 454, MSG_RENAMED = 780;
constexpr ULONG kWarningImage = 2;

struct Move {
    struct ContentNode* record;  // nullptr for an icon
    std::string drawer, oldName, newName, temporary;
};

std::string DrawerOf(const struct ContentNode* r) {
    if (LBLocation == LBL_CONTENT) return CurrentPath;
    char drawer[1024], name[128];
    Vek_SplitFilename(ContentPath(r), drawer, name);
    return drawer;
}

std::string PathIn(const std::string& drawer, const std::string& name) {
    char path[1024];
    return Vek_JoinFilename(path, drawer.c_str(), name.c_str()) ? path : "";
}

std::vector<std::string> NamesIn(const std::string& drawer) {
    std::vector<std::string> names;
    dos::DirContext* context = dos::ObtainDirContextTags({{dos::EX_StringNameInput, drawer.c_str()}});
    if (!context) return names;
    while (dos::ExamineData* entry = dos::ExamineDir(context)) names.push_back(entry->Name);
    dos::ReleaseDirContext(context);
    return names;
}

// The paths of the selected files, case-folded: each entry's icon is looked
// up at once, not searched for through the whole list.
std::unordered_set<std::string> SelectedFilePaths() {
    std::unordered_set<std::string> paths;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* c = reinterpret_cast<const struct ContentNode*>(n);
        if (c->cn_Selected && IsFileLike(c->cn_EntryType)) paths.insert(CaseFolded(ContentPath(c)));
    }
    return paths;
}

bool HasSelectedIcon(const struct ContentNode* r, const std::unordered_set<std::string>& selectedFiles) {
    return selectedFiles.count(CaseFolded(std::string(ContentPath(r)) + ".info")) > 0;
}

struct dos::DateStamp DateFor(const struct ContentNode* r) {
    struct dos::DateStamp now;
    if (SR_P0_DateTime == 1) return *dos::DateStamp(&now);
    return DateStampOfSeconds(Vek_GetFileDate(ContentPath(r), "%d"));
}

// The renames of the selection; *stopped when Abort answered an entry the
// rule leaves without a name.
std::vector<Move> Plan(bool* stopped) {
    const bool icons = Prefs && Prefs->ProcessInfoFiles;
    const std::unordered_set<std::string> selectedFiles = icons ? SelectedFilePaths() : std::unordered_set<std::string>{};
    std::vector<Move> moves;
    LONG counter = SR_P3_StartAt;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (!r->cn_Selected || (icons && Vek_IsInfoFile(EntryName(r)))) continue;
        const std::string name = EntryName(r);
        const std::string newName = SmartNewName(name, counter++, DateFor(r));
        if (newName.empty() && !ContinueAfterDosErrorOn(r->cn_Name, dos::ERROR_INVALID_COMPONENT_NAME)) {
            *stopped = true;
            return {};
        }
        if (newName.empty() || newName == name) continue;
        moves.push_back({r, DrawerOf(r), name, newName, ""});
        if (icons && HasSelectedIcon(r, selectedFiles)) moves.push_back({nullptr, DrawerOf(r), name + ".info", newName + ".info", ""});
    }
    return moves;
}

// The moves of each drawer, in the order of the plan.
std::map<std::string, std::vector<Move*>> ByDrawer(std::vector<Move>& moves) {
    std::map<std::string, std::vector<Move*>> byDrawer;
    for (Move& m : moves) byDrawer[m.drawer].push_back(&m);
    return byDrawer;
}

std::vector<SmartRenameStep> StepsOf(const std::vector<Move*>& group) {
    std::vector<SmartRenameStep> steps;
    for (const Move* m : group) steps.push_back({m->oldName, m->newName});
    return steps;
}

// "" or the name that stops the batch.
std::string Collision(std::vector<Move>& moves) {
    for (auto& [drawer, group] : ByDrawer(moves)) {
        const std::string name = SmartRenameCollision(StepsOf(group), NamesIn(drawer));
        if (!name.empty()) return name;
    }
    return "";
}

// Whether some new name is another move's old name (moves of one drawer).
bool Permutes(const std::vector<Move*>& moves) { return SmartRenamePermutes(StepsOf(moves)); }

void Renamed(const Move& m) {
    if (!m.record) return;
    m.record->cn_Selected = 0;
    if (LBLocation == LBL_CONTENT) return;
    const std::string path = PathIn(m.drawer, m.newName);
    SetContentPath(m.record, path.c_str());
    SetEntryName(m.record, m.newName.c_str());
    const std::string key = std::string(LBLocation == LBL_SEARCH ? "[Sea]" : "[Dup]") + path;
    SetContentKey(m.record, key.c_str());
}

struct Run {
    LONG counted = 0;
    bool stop = false;
};

// FALSE on a failure (the user was asked whether to go on).
bool Step(Run& run, const std::string& drawer, const std::string& from, const std::string& to) {
    if (dos::Rename(PathIn(drawer, from).c_str(), PathIn(drawer, to).c_str())) return true;
    run.stop = !ContinueAfterDosError(dos::IoErr());
    return false;
}

void Finish(Run& run, Move& m, bool ok) {
    if (!ok) return;
    Renamed(m);
    Changes = 1;
    if (m.record) {
        ++run.counted;
        CountProgress();
    }
}

// No new name is an old one: each entry goes straight to its new name, so
// a copy stopped at any point leaves only names the user gave.
void Direct(Run& run, const std::vector<Move*>& moves) {
    for (Move* m : moves) {
        if (run.stop || ProgDone) break;
        Finish(run, *m, Step(run, m->drawer, m->oldName, m->newName));
    }
}

// Every name leaves first, so that no new name meets an old one. The plan
// is in a journal before the first rename: a copy killed half-way leaves
// it, and the next start or read of the drawer settles it.
void Parked(Run& run, const std::string& drawer, const std::vector<Move*>& moves) {
    std::vector<JournalStep> steps;
    for (size_t i = 0; i < moves.size(); ++i) {
        moves[i]->temporary = TemporaryRenameName(i);
        steps.push_back({moves[i]->oldName, moves[i]->temporary, moves[i]->newName});
    }
    const std::string journal = WriteRenameJournal(drawer, steps);
    if (journal.empty()) {
        run.stop = !ContinueAfterDosError(dos::IoErr());
        return;
    }
    size_t parked = 0;
    while (parked < moves.size() && Step(run, drawer, moves[parked]->oldName, moves[parked]->temporary)) ++parked;
    if (parked == moves.size() && !run.stop)
        for (Move* m : moves)
            if (Step(run, drawer, m->temporary, m->newName)) Finish(run, *m, true);
    // What a failure left at a temporary name goes back, or on when every
    // old name is free; the same rule as after a kill.
    if (!SettleRenameJournal(journal)) run.stop = !ContinueAfterDosError(dos::IoErr());
    Changes = 1;
}

void Execute(Run& run, std::vector<Move>& moves) {
    for (auto& [drawer, group] : ByDrawer(moves)) {
        if (run.stop || ProgDone) break;
        if (Permutes(group)) Parked(run, drawer, group);
        else Direct(run, group);
    }
}

void Refresh(LONG counted) {
    AnnounceCount(MSG_RENAMED, counted);
    if (LBLocation != LBL_CONTENT) return RefreshShownList();
    SetRescanAllTabsByPath(CurrentPath, TabsNode ? TabsNode->TabID : 0);
    FreeContentList(TRUE);
    ScanDrawer();
    DetailsPane2();
}

void RenameAll() {
    bool stopped = false;
    std::vector<Move> moves = Plan(&stopped);
    if (stopped) return;
    const std::string collision = Collision(moves);
    if (!collision.empty()) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kWarningImage, 0, "%s\n%s",
                        Vek_LocaleString(MSG_FO_CONTINUE), collision.c_str(), Vek_LocaleString(MSG_FO_FILE_EXISTS));
        return;
    }
    const LONG rows = SelectedRows();
    if (NumConSel == 1) SetPreviewPaneNone();
    ProgDone = 0;
    if (ProgressWindowReq("", "", "", "", FALSE, FALSE) != 1) return;
    ProgressWindowLabel(2, Vek_LocaleString(MSG_RENAMING));
    ProgComplete = 0;
    ProgTotal = Prefs && Prefs->ProcessInfoFiles ? rows : NumConSel;
    Run run;
    Execute(run, moves);
    CloseWalk();
    if (Changes) Refresh(run.counted);
}

}  // namespace

void SmartRenameFiles() {
    if (LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT) return;
    SetPreviewPanePause();
    if (!TakeSelection()) return;
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    Changes = 0;
    CheckLastCharPath();
    if (SmartRenameFilesReq() == 1) RenameAll();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
