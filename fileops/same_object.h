// Objects compared as objects (device and inode, through locks), never as
// path texts, so that an assign, a device name and a volume name that reach
// one object count as one.
#pragma once

#include "platform/exec/types.h"

// TRUE when both paths reach one existing object (hard links to one file
// included); FALSE when either does not exist.
BOOL SameObject(CONST_STRPTR path1, CONST_STRPTR path2);

// TRUE when the existing drawer `inner` is the drawer `outer` or lies
// anywhere below it.
BOOL IsSameOrBelow(CONST_STRPTR outer, CONST_STRPTR inner);
