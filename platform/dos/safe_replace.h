// Putting a finished file in the place of another without a moment in which
// neither exists, writing a file out to the disk, telling whether two
// objects lie on one file system and what a drawer moved whole holds
// (mount points: mount_points.h).
#pragma once

#include "platform/exec/types.h"

namespace dos {

// Writes what the system still holds of the open file out to the disk.
// FALSE with IoErr (221 when the disk is full, 223 otherwise).
BOOL SyncFile(BPTR file);
// The same for a drawer's own entries (names made, renamed or deleted in it).
// FALSE with IoErr when it cannot be opened or written out.
BOOL SyncDrawer(CONST_STRPTR name);

// Copies up to length bytes from one open file to another, from and to
// their positions, inside the system where it can (copy_file_range) and
// through a buffer where it cannot. The bytes copied (0 at the end of the
// source), or -1 with IoErr (221 when the disk is full).
LONG CopyFileBytes(BPTR from, BPTR to, LONG length);

// Puts the file newName in the place of target in one step: target, when it
// exists, is replaced whole and never lost. Refuses a target that is a
// drawer or a link (212), delete-protected (222) or write-protected (223),
// and a target on another file system than newName (215). newName itself is
// never a drawer (212).
BOOL ReplaceFile(CONST_STRPTR newName, CONST_STRPTR target);

// TRUE when both objects (links not followed) lie on one host file system,
// so a walk from one to the other crosses no mount.
BOOL OnSameFileSystem(CONST_STRPTR name1, CONST_STRPTR name2);

// How many objects lie below the drawer (links are counted, not entered);
// -1 with IoErr when a drawer inside cannot be read.
LONG CountObjectsInside(CONST_STRPTR name);

// A drawer opened at once and counted as CountObjectsInside counts, later
// and on any thread, wherever it has been moved meanwhile: a count started
// just before a move renames the drawer away.
class DrawerToCount {
public:
    explicit DrawerToCount(CONST_STRPTR name);
    ~DrawerToCount();
    DrawerToCount(const DrawerToCount&) = delete;
    DrawerToCount& operator=(const DrawerToCount&) = delete;
    // Once only; -1 with IoErr as CountObjectsInside.
    LONG Count();

private:
    int fd_ = -1;
    LONG error_ = 0;  // why it could not be opened
};

}  // namespace dos
