#include "fileops/same_object.h"

#include "platform/dos/locks.h"

namespace {

struct HeldLock {
    explicit HeldLock(CONST_STRPTR path) : lock(path ? dos::Lock(path, dos::SHARED_LOCK) : ZERO) {}
    ~HeldLock() {
        if (lock) dos::UnLock(lock);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    BPTR lock;
};

}  // namespace

BOOL SameObject(CONST_STRPTR path1, CONST_STRPTR path2) {
    // The second is mostly a destination not there yet: it goes first, so
    // that the other is not locked for nothing.
    HeldLock b(path2);
    if (!b.lock) return FALSE;
    HeldLock a(path1);
    return a.lock && dos::SameLock(a.lock, b.lock) == dos::LOCK_SAME;
}

BOOL IsSameOrBelow(CONST_STRPTR outer, CONST_STRPTR inner) {
    HeldLock top(outer);
    if (!top.lock) return FALSE;
    BPTR walk = inner ? dos::Lock(inner, dos::SHARED_LOCK) : ZERO;
    BOOL found = FALSE;
    while (walk && !found) {
        found = dos::SameLock(top.lock, walk) == dos::LOCK_SAME;
        BPTR parent = dos::ParentDir(walk);
        dos::UnLock(walk);
        walk = parent;
    }
    if (walk) dos::UnLock(walk);
    return found;
}
