#include "platform/intuition/diskchange.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/dos/doslist.h"
#include "platform/dos/namespace.h"
#include "platform/dos/volume_labels.h"
#include "platform/intuition/diskchange_internal.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/intuitext.h"

namespace intuition {

namespace {

std::atomic<detail::DiskEventSink> gSink{nullptr};
std::mutex gWatcherLock;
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

// A volume renamed by any copy of the program: it comes anew under its new
// name, nothing went away (tabs on it are not closed).
void labelsChanged() {
    dos::RefreshMounts();
    send(IDCMP_DISKINSERTED);
}

// What the watcher thread waits on; -1 for a part not watched.
struct Watched {
    int table = -1;
    bool tableIsProc = false;
    std::string tableName;  // the fixture table's name in its watched drawer
    int labels = -1;
    std::string labelsName;
    int stop = -1;
};

// Whether the inotify events waiting on fd name the file.
bool namesFile(int fd, const std::string& name) {
    alignas(inotify_event) char buf[4096];
    bool named = false;
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        for (ssize_t off = 0; off < n;) {
            auto* ev = reinterpret_cast<inotify_event*>(buf + off);
            if (ev->len && name == ev->name) named = true;
            off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        }
    return named;
}

// The kernel marks /proc's mount tables with a priority event per change; a
// fixture table counts as changed when it is written anew or replaced; so
// does the table of volume labels.
void watch(Watched w) {
    for (;;) {
        pollfd fds[3] = {{w.table, static_cast<short>(w.tableIsProc ? POLLPRI : POLLIN), 0},
                         {w.labels, POLLIN, 0},
                         {w.stop, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[2].revents) break;
        if (w.tableIsProc ? (fds[0].revents & (POLLPRI | POLLERR)) != 0
                          : fds[0].revents && namesFile(w.table, w.tableName))
            tableChanged();
        if (fds[1].revents && namesFile(w.labels, w.labelsName)) labelsChanged();
    }
    for (int fd : {w.table, w.labels})
        if (fd >= 0) ::close(fd);
}

// An inotify descriptor on the drawer of path; the file's name in name.
int watchDrawerOf(const std::string& path, std::string& name) {
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, std::max<size_t>(slash, 1));
    name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    int fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd >= 0 && ::inotify_add_watch(fd, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

}  // namespace

namespace detail {
void SetDiskEventSink(DiskEventSink sink) { gSink = sink; }
}  // namespace detail

BOOL StartDiskChangeWatcher(CONST_STRPTR mountTable, CONST_STRPTR labelsFile) {
    StopDiskChangeWatcher();
    const std::string table = mountTable ? mountTable : dos::HostConfigFromEnvironment().mountInfo;
    const std::string labels = labelsFile ? labelsFile : dos::VolumeLabelsFile();
    std::lock_guard guard(gWatcherLock);
    Watched w;
    w.stop = ::eventfd(0, EFD_CLOEXEC);
    if (w.stop < 0) return FALSE;
    w.tableIsProc = table.rfind("/proc/", 0) == 0;
    w.table = w.tableIsProc ? ::open(table.c_str(), O_RDONLY | O_CLOEXEC) : watchDrawerOf(table, w.tableName);
    if (w.table < 0) return ::close(w.stop), FALSE;
    // The labels' drawer is made on the first relabel; it is made now so that
    // the first one is seen.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(labels).parent_path(), ignored);
    w.labels = watchDrawerOf(labels, w.labelsName);
    gStopFd = w.stop;
    gThread = new std::thread(watch, std::move(w));
    return TRUE;
}

void StopDiskChangeWatcher() {
    std::lock_guard guard(gWatcherLock);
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
