// Deleting a drawer tree entry by entry, contents first, as DeleteFile does
// each (the same checks, results and IoErr), but by name in the drawer
// holding it: the drawers stay open from one entry to the next, so an entry
// costs no look-up of its whole path. Entries come in any order; those of
// one drawer in a row, and a drawer's after its contents, cost least.
//
// A file's delete may also be begun and ended later: it is checked at once,
// and where it gains its unlink runs while the next ones are checked: on a
// solid-state disk a few at once, on a file system held in memory a drawer
// per thread, the drawer itself removed behind its files.
#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/exec/types.h"

namespace dos {

struct DeleteRun;
DeleteRun* ObtainDeleteRun();
// As DeleteFile(name), but for a link in the place of a drawer below one the
// run holds open: it is not followed (ERROR_OBJECT_WRONG_TYPE), since the
// walk that named the entries saw a drawer there.
BOOL DeleteInRun(DeleteRun* run, CONST_STRPTR name);
// Waits for the unlinks still running; what they did is not told.
void ReleaseDeleteRun(DeleteRun* run);

enum class Begun {
    Deleted,  // as DeleteFile(name) giving TRUE
    Failed,   // as DeleteFile(name) giving FALSE, IoErr telling why
    Running,  // its checks passed and its unlink runs: EndedInRun tells its end
    Held,     // nothing done: one running before it failed; take the ends first, then begin it again
    AfterOthers,  // nothing done: take every end first, then delete it with DeleteInRun
};
// The delete of name, which is not a drawer, under tag (a link as above fails).
Begun BeginDeleteInRun(DeleteRun* run, CONST_STRPTR name, void* tag);
// The delete of the drawer name, whose contents were begun before it,
// behind them where they run.
Begun BeginDeleteDrawerInRun(DeleteRun* run, CONST_STRPTR name, void* tag);
struct EndedDelete {
    void* tag;
    int hostError;  // the unlink's errno; 0 when the entry went
};
// The running deletes that ended, in the order they were begun, up to the
// first one still running; all: waits for every one to end first. Those
// begun after a failure wait until the next begun after it was taken.
std::vector<EndedDelete> EndedInRun(DeleteRun* run, bool all);
// Those begun and not yet running end unrun (hostError ECANCELED).
void StopDeletesInRun(DeleteRun* run);
// The failures taken were answered and the run goes on: those begun after
// them run now. FALSE when none waited.
BOOL ResumeDeletesInRun(DeleteRun* run);
// The rest of DeleteFile(name) for one that ended with hostError: TRUE when
// the entry is gone, else FALSE with IoErr telling why.
BOOL FinishDeleteInRun(CONST_STRPTR name, int hostError);

// How a running delete unlinks (0 or errno) and removes an empty drawer, how
// many unlinks run at once on a device (1: none runs, each ends as it is
// begun), and else on how many threads the drawers of the file system of
// the open drawer are unlinked, a drawer on one (1: none). Tests put their
// own in place.
extern int (*RunUnlink)(int dirFd, const char* hostName);
extern int (*RunRemoveDrawer)(int dirFd, const char* hostName);
extern unsigned (*UnlinksAtOnce)(dev_t device);
extern unsigned (*DrawerLanes)(int dirFd);

}  // namespace dos
