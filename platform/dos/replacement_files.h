// A new file written beside the file it is to become and put in its place
// only once it is complete, so that no half-written file ever stands under
// the name, and an old file of that name is lost to nothing but the finished
// new one. Everything after the open works on the handle: a copy of many
// small files spends its time copying, not finding the same names again.
#pragma once

#include <sys/types.h>

#include "platform/dos/dates.h"
#include "platform/exec/types.h"

namespace dos {

// Opens a new, empty file for writing in target's drawer: without any name
// when target does not exist and the file system allows it (a crash leaves
// nothing), else under a temporary name (".OVcopy-<pid>-<n>"). Before
// anything is made it refuses any existing target
// unless mayReplace (203), and else one that is a drawer or a link (212),
// delete-protected (222) or write-protected (223); *replacing
// tells whether target exists. Close on the handle takes the temporary away
// again; CommitReplacement puts it in place. A file that is to be given its
// protection (SetReplacementProtection) is made private (privateUntilGiven):
// what it is written with is nobody else's to read before its rights are given.
BPTR OpenReplacement(CONST_STRPTR target, BOOL mayReplace, BOOL* replacing, BOOL privateUntilGiven = FALSE);

// The comment (nullptr or "" for none), the date and the protection bits of a
// file opened by OpenReplacement; FALSE with IoErr. Protection comes last,
// as a write-protected file would refuse the other two.
BOOL SetReplacementComment(BPTR file, CONST_STRPTR comment);
BOOL SetReplacementDate(BPTR file, const struct DateStamp* date);
BOOL SetReplacementProtection(BPTR file, ULONG protection);

// Closes the handle and puts the file in its target's place in one step.
// A target that was missing at the open and has appeared since is left
// alone (203); one that was there is refused as OpenReplacement refuses it,
// and while it is open (202).
// The handle is gone whatever the outcome; on failure so is the temporary,
// and the target is as it was. FALSE with IoErr.
BOOL CommitReplacement(BPTR file);

// Makes a file without a name in drawer: a descriptor, or -1 with errno.
// Tests put a refusal in its place to take the temporary-name path.
extern int (*OpenUnnamedFile)(const char* drawer, mode_t mode);
// Names an unnamed file by its descriptor alone: 0, or -1 with errno. Tests
// put a refusal in its place to take the way through /proc.
extern int (*LinkUnnamedByDescriptor)(int fd, const char* target);

}  // namespace dos
