#include "platform/intuition/diskchange.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/dos/doslist.h"
#include "platform/dos/namespace.h"
#include "platform/intuition/diskchange_internal.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/intuitext.h"

namespace intuition {

namespace {

std::atomic<detail::DiskEventSink> gSink{nullptr};
std::mutex gLock;
// Never destroyed: a watcher still running at exit must not end the process.
std::thread* gThread = nullptr;
int gStopFd = -1;

void send(ULONG cls) {
    if (detail::DiskEventSink sink = gSink.load()) sink(cls);
    else BroadcastIdcmp(cls, 0);
}

std::set<std::string> volumes() {
    std::set<std::string> out;
    constexpr ULONG flags = dos::LDF_VOLUMES | dos::LDF_READ;
    dos::DosList* dl = dos::LockDosList(flags);
    while ((dl = dos::NextDosEntry(dl, flags)))
        out.insert(dl->dol_Name + "@" + dl->dol_HostPath);
    dos::UnLockDosList(flags);
    return out;
}

// One change of the table: the namespace is read again and the volumes
// that came and went are told, removals first.
void tableChanged() {
    std::set<std::string> before = volumes();
    if (!dos::RefreshMounts()) return;
    std::set<std::string> after = volumes();
    for (const std::string& v : before)
        if (!after.count(v)) send(IDCMP_DISKREMOVED);
    for (const std::string& v : after)
        if (!before.count(v)) send(IDCMP_DISKINSERTED);
}

bool waitStop(int stopFd, pollfd& watched) {
    pollfd fds[2] = {watched, {stopFd, POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0)
        if (errno != EINTR) return true;
    watched.revents = fds[0].revents;
    return fds[1].revents != 0;
}

// The kernel marks /proc's mount tables with a priority event per change.
void watchProc(int tableFd, int stopFd) {
    pollfd p{tableFd, POLLPRI, 0};
    while (!waitStop(stopFd, p))
        if (p.revents & (POLLPRI | POLLERR)) tableChanged();
    ::close(tableFd);
}

// A fixture table counts as changed when it is written anew or replaced.
void watchFile(int inotifyFd, std::string name, int stopFd) {
    pollfd p{inotifyFd, POLLIN, 0};
    alignas(inotify_event) char buf[4096];
    while (!waitStop(stopFd, p)) {
        ssize_t n = ::read(inotifyFd, buf, sizeof buf);
        bool changed = false;
        for (ssize_t off = 0; off < n;) {
            auto* ev = reinterpret_cast<inotify_event*>(buf + off);
            if (ev->len && name == ev->name) changed = true;
            off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        }
        if (changed) tableChanged();
    }
    ::close(inotifyFd);
}

}  // namespace

namespace detail {
void SetDiskEventSink(DiskEventSink sink) { gSink = sink; }
}  // namespace detail

BOOL StartDiskChangeWatcher(CONST_STRPTR mountTable) {
    StopDiskChangeWatcher();
    std::string table = mountTable ? mountTable : dos::HostConfigFromEnvironment().mountInfo;
    std::lock_guard guard(gLock);
    int stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (stopFd < 0) return FALSE;
    if (table.rfind("/proc/", 0) == 0) {
        int fd = ::open(table.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return ::close(stopFd), FALSE;
        gThread = new std::thread(watchProc, fd, stopFd);
    } else {
        size_t slash = table.find_last_of('/');
        std::string dir = slash == std::string::npos ? "." : table.substr(0, std::max<size_t>(slash, 1));
        int fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd < 0 || ::inotify_add_watch(fd, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
            if (fd >= 0) ::close(fd);
            ::close(stopFd);
            return FALSE;
        }
        gThread = new std::thread(watchFile, fd, table.substr(slash + 1), stopFd);
    }
    gStopFd = stopFd;
    return TRUE;
}

void StopDiskChangeWatcher() {
    std::lock_guard guard(gLock);
    if (!gThread) return;
    uint64_t one = 1;
    (void)!::write(gStopFd, &one, sizeof one);
    gThread->join();
    delete gThread;
    gThread = nullptr;
    ::close(gStopFd);
    gStopFd = -1;
}

}  // namespace intuition
