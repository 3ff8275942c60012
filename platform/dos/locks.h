// Locks on files and drawers, the current directory and names from locks.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace dos {

constexpr LONG SHARED_LOCK = -2;
constexpr LONG ACCESS_READ = SHARED_LOCK;
constexpr LONG EXCLUSIVE_LOCK = -1;
constexpr LONG ACCESS_WRITE = EXCLUSIVE_LOCK;

// SameLock results.
constexpr LONG LOCK_SAME = 0;
constexpr LONG LOCK_SAME_VOLUME = 1;
constexpr LONG LOCK_DIFFERENT = -1;

// DevNameFromLock modes.
constexpr LONG DN_DEVICEONLY = 0;   // "DH0:"
constexpr LONG DN_FULLPATH = 1;     // "DH0:drawer/file"

// A lock on an existing object; a soft link is followed to its target.
// ZERO with IoErr on failure (205, 204, 218, 202 for an exclusive clash ...).
BPTR Lock(CONST_STRPTR name, LONG accessMode);
void UnLock(BPTR lock);
BPTR DupLock(BPTR lock);
// The drawer holding the object; ZERO for a volume root (IoErr 0).
BPTR ParentDir(BPTR lock);
LONG SameLock(BPTR lock1, BPTR lock2);

// Makes lock the calling task's current directory; returns the old one,
// which the caller now owns. ZERO stands for the system volume's root.
BPTR CurrentDir(BPTR lock);
BPTR SetCurrentDir(BPTR lock);
BPTR GetCurrentDir();
// PROGDIR: of the calling task (ZERO: the program's drawer).
BPTR GetProgramDir();
BPTR SetProgramDir(BPTR lock);

// The full name in volume form ("Work:a/b") / device form.
BOOL NameFromLock(BPTR lock, STRPTR buffer, LONG length);
BOOL DevNameFromLock(BPTR lock, STRPTR buffer, LONG length, LONG mode);
// The host path of a lock's object, as the lock found it: no walk of the
// name again. FALSE with IoErr for ZERO or a lock that is not live.
BOOL LockHostPath(BPTR lock, std::string& host);

}  // namespace dos
