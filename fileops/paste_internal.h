// Shared state and steps of the paste engine (paste_*.cpp). Not for use
// outside the engine.
#pragma once

#include <future>
#include <string>
#include <utility>
#include <vector>

#include "listing/discovery.h"
#include "listing/lists_setup.h"
#include "platform/dos/examine.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

namespace paste {

// How the work loop ended.
enum class LoopEnd { Finished, Stopped };

// A drawer the paste made: its protection, the mode bits of its source's no
// protection word holds, and its date are given at the end, once its
// contents are in.
struct CreatedDrawer {
    std::string path;
    ULONG protection;
    ULONG date;
    ULONG modeBits;
};

// The objects inside a cut drawer expected to go whole, counted ahead.
struct CountAhead {
    const struct DOSNode* drawer;
    std::future<LONG> count;
    std::string movedTo;  // where it went whole; empty while it has not
};

struct State {
    std::string destination;                 // D, without a trailing '/'
    LONG fileAnswer = 0, drawerAnswer = 0;   // the last answers
    bool filesSettled = false, drawersSettled = false;
    bool forceAll = false;
    // Relative paths of drawers given a new name: old -> new.
    std::vector<std::pair<std::string, std::string>> renamedDrawers;
    std::vector<CreatedDrawer> createdDrawers;
    std::vector<std::string> movedSources;   // source paths (with marker) of entries really moved
    std::vector<std::string> vanishedSources; // clipboard records whose source is gone
    std::vector<std::string> movedWhole;     // source paths (with marker) of drawers moved in one rename
    std::vector<std::string> mergedDrawers;  // paths (with marker) of cut drawers merged into existing ones
    std::vector<std::string> refusedDrawers; // relative paths of drawers that met a file: left with their contents
    LONG linksPassedOver = 0;                // links inside copied drawers, which a copy does not make again
    std::vector<std::string> pathsTooLong;   // sources found too long for the paths, not yet told
    // Cut drawers whose contents were not looked at: they are expected to go
    // whole in one rename, and are discovered only when they cannot.
    std::vector<const struct DOSNode*> undiscovered;
    // What each of them holds, counted beside the paste while it gets ready:
    // the note of entries pasted counts them, and counting after the rename
    // would keep the user waiting longer than the move itself.
    std::vector<CountAhead> countsInside;
};

// ---- paths of an entry -----------------------------------------------------------
// path lies below dir (a "/" follows dir in it): "Foo" holds "Foo/x", not "Foobar".
bool StartsWithDir(const std::string& path, const std::string& dir);
// The text after the first marker; FALSE when the path has none.
bool RelativePath(const struct DOSNode* entry, std::string& relative);
// The path without its marker.
std::string SourcePath(const struct DOSNode* entry);
// Where the entry goes under the destination, after the renames of drawers.
bool DestinationPath(const State& state, const struct DOSNode* entry, std::string& path);
// D joined with a relative path.
std::string JoinDestination(const State& state, const std::string& relative);
// The object under this very name (free with FreeDosObject), nullptr when
// none. A name that differs only in case is another name, where the file
// system keeps such names apart: it is never taken for the target.
dos::ExamineData* ExamineTarget(const std::string& path);
bool TargetTaken(const std::string& path);

// ---- the work list ---------------------------------------------------------------
// Builds DOSList from ClipboardList; FALSE (after message 43) when a record
// cannot be made or a drawer cannot be read.
bool BuildWorkList(State& state);
void FreeWorkList();
// Discovers an undiscovered drawer's contents to the end of the work list
// (the progress total grows with them); FALSE when that failed.
bool DiscoverLater(State& state, struct DOSNode* drawer);
// Tells each source path found too long; FALSE on Abort.
bool ReportPathsTooLong(State& state);
bool IsUndiscovered(const State& state, const struct DOSNode* drawer);
// A drawer entry got a new name: entries inside follow it, its icon is renamed.
void DrawerRenamed(State& state, const struct DOSNode* drawer, CONST_STRPTR newName);
// A file entry got a new name: its icon entry follows.
void RenameIconOf(const struct DOSNode* entry, CONST_STRPTR newName);

// ---- the work loop ---------------------------------------------------------------
LoopEnd RunWorkLoop(State& state);
// Writes a file entry (rename, or copy and for a cut delete); Stopped on Abort.
// *written tells whether the entry arrived. asNew writes it only where no
// object of its name exists: finding one, it writes nothing, asks nothing
// and sets *exists.
LoopEnd WriteFileEntry(State& state, struct DOSNode* entry, const std::string& source, const std::string& target,
                       bool asNew, bool* written, bool* exists = nullptr);
// A cut drawer taken to target (which does not exist) in one rename with
// everything in it; FALSE, with nothing changed, when that cannot be done
// (another file system, a mount inside) and its entries go one by one.
bool MoveDrawerWhole(State& state, const struct DOSNode* drawer, const std::string& source, const std::string& target);
// Starts counting the objects inside a drawer expected to move whole.
void CountInsideAhead(State& state, const struct DOSNode* drawer);
// The drawer went whole to target: what it holds counts as pasted.
void NoteMovedWhole(State& state, const struct DOSNode* drawer, const std::string& target);
// Whether every count ahead is in, so that nothing would wait for one.
bool CountsAheadDone(const std::vector<CountAhead>& counts);
// The objects the drawers moved whole brought with them; waits for their counts.
LONG ObjectsInsideMovedWhole(std::vector<CountAhead>& counts);
// The entry lies in a drawer moved whole: it arrived with it.
bool InsideMovedDrawer(const State& state, const struct DOSNode* entry);
// Recreates a link entry; a cut moves the link itself where it can, else
// its source goes once the new one is there. A link that cannot be made is
// told by its name and the paste goes on; Stopped on Abort of a failed delete.
LoopEnd WriteLinkEntry(State& state, struct DOSNode* entry, const std::string& source, const std::string& target,
                       bool* written);

// ---- the end ---------------------------------------------------------------------
void RemoveEmptiedSourceDrawers(State& state);
void FinishCreatedDrawers(State& state);
// Drops from the stored clipboard the cut records whose entries were moved
// (and those whose source is gone), under the clipboard's lock.
void RemoveCutClipActions(const State& state);

// ---- requesters --------------------------------------------------------------------
// "DOS error message:" with the error's text; buttons "_Continue|_Abort" or others.
LONG DosErrorRequest(LONG error, LONG buttons);
// The copy failure question: message 64, the name, the error text and the reason.
LONG CopyFailureRequest(CONST_STRPTR name, LONG error, LONG reason, LONG buttons);
// A path too long for the paths: its beginning and its length, with
// "_Continue|_Abort"; 0 for Abort.
LONG PathTooLongRequest(const std::string& path);

}  // namespace paste
