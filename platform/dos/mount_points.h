// Where another file system is mounted: the walks over drawers stop there,
// and a drawer holding one is never moved in one rename.
#pragma once

#include "platform/exec/types.h"

namespace dos {

// TRUE when the object (links not followed) is where a mount is attached:
// told by the mount's identity, so a bind mount of the same file system
// counts as well as another device. FALSE with IoErr when the object
// cannot be looked at.
BOOL IsMountPoint(CONST_STRPTR name);

// TRUE when a mount point lies below the drawer, so that renaming it would
// carry another file system along; TRUE too when that cannot be told.
BOOL MountPointInside(CONST_STRPTR name);

}  // namespace dos
