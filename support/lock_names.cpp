#include "support/lock_names.h"

#include <cstring>

#include "fileops/fileops_services.h"
#include "platform/dos/locks.h"
#include "support/bounded_copy.h"
#include "support/paths.h"

BOOL Vek_SaferNameFromLockVolumeFromDevice(BPTR lock, STRPTR buffer, LONG size) {
    if (!dos::NameFromLock(lock, buffer, size)) return FALSE;
    BPTR again = dos::Lock(buffer, dos::SHARED_LOCK);
    if (!again) return TRUE;
    LONG same = dos::SameLock(again, lock);
    dos::UnLock(again);
    if (same == dos::LOCK_SAME) return TRUE;
    return dos::DevNameFromLock(lock, buffer, size, dos::DN_FULLPATH);
}

BOOL Vek_SaferNameFromLockDeviceFromVolume(BPTR lock, STRPTR buffer, LONG size) {
    return dos::DevNameFromLock(lock, buffer, size, dos::DN_DEVICEONLY);
}

BOOL Vek_GetNameFromLock(CONST_STRPTR path, STRPTR destination) {
    BPTR lock = dos::Lock(path, dos::SHARED_LOCK);
    if (!lock) return FALSE;
    char name[VEK_PATH_SIZE];
    BOOL ok = Vek_SaferNameFromLockVolumeFromDevice(lock, name, sizeof name);
    dos::UnLock(lock);
    if (!ok) return FALSE;
    // The name of the volume the object lies on, with its ':' (for a root,
    // its whole name); never a drawer's name with a ':' glued on.
    char* colon = std::strchr(name, ':');
    if (!colon) return FALSE;
    colon[1] = '\0';
    if (std::strlen(name) >= VEK_NAME_SIZE) return FALSE;  // a cut name would lose its ':'
    BoundedCopy(destination, name, VEK_NAME_SIZE);
    return TRUE;
}

BOOL Vek_SaferSameVolume() {
    char linkRoot[VEK_PATH_SIZE], destinationRoot[VEK_PATH_SIZE];
    Vek_GetDeviceRoot(MakeLinkName, linkRoot, sizeof linkRoot);
    Vek_GetDeviceRoot(MakeLinkDestination, destinationRoot, sizeof destinationRoot);
    BPTR first = dos::Lock(linkRoot, dos::SHARED_LOCK);
    BPTR second = dos::Lock(destinationRoot, dos::SHARED_LOCK);
    BOOL same = TRUE;
    // Roots of one volume reached through an assign are other objects of
    // the same volume: a hard link between them works.
    if (first && second) same = dos::SameLock(first, second) != dos::LOCK_DIFFERENT ? TRUE : FALSE;
    dos::UnLock(first);
    dos::UnLock(second);
    return same;
}
