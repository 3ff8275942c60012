// The lock of a clipboard unit (declared in platform/iffparse/iffparse.h).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/iffparse/clipdir.h"
#include "platform/iffparse/iffparse.h"

namespace iffparse {

// Lets one holder at a time use a clipboard unit, by an exclusive flock on a lock file whose open
// descriptor is kept here from LockClipboardUnit to UnlockClipboardUnit.
struct ClipboardUnitLock {
    int fd = -1;
};

ClipboardUnitLock* LockClipboardUnit(LONG unitNumber) {
    if (unitNumber < 0 || unitNumber > 255) return nullptr;
    const std::string dir = ClipboardDirectory();
    if (dir.empty()) return nullptr;
    const std::string path = dir + "/" + std::to_string(unitNumber) + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    int rc;
    // flock blocks until the present holder lets go. A signal may interrupt the wait, which is
    // then simply resumed; any other error ends the loop with rc non-zero.
    while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    auto* lock = rc == 0 ? new (std::nothrow) ClipboardUnitLock : nullptr;
    if (!lock) {
        ::close(fd);
        return nullptr;
    }
    lock->fd = fd;
    return lock;
}

void UnlockClipboardUnit(ClipboardUnitLock* lock) {
    if (!lock) return;
    ::close(lock->fd);  // closing releases the flock
    delete lock;
}

}  // namespace iffparse
