// One watcher thread reads inotify and signals the tasks; it never runs
// program code.
#include "platform/dos/notify.h"

#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "platform/dos/errors.h"
#include "platform/dos/internal.h"
#include "platform/exec/exec.h"

namespace dos {

using namespace detail;

namespace {

struct Watch {
    NotifyRequest* request;
    std::string fileName;  // empty: every change in the drawer counts
    std::string fullName;
};

struct Watcher {
    std::mutex mutex;
    // Held while a watch is added or removed, which can take the kernel a
    // while: the tables behind `mutex` are answered meanwhile.
    std::mutex kernel;
    int fd = -1;
    std::map<int, std::list<Watch>> byWd;
    std::map<NotifyRequest*, int> wdOf;
    // Watches of large drawers being set on threads of their own.
    std::map<NotifyRequest*, std::shared_future<void>> setting;
};

// What a request watches: its drawer, or the drawer of the file it names.
struct Target {
    Watch watch;
    std::string dir;
    bool large = false;
};

// The kernel marks each entry of a drawer it starts to watch, a tenth of a
// second for a million; a drawer whose entries take this much room is
// watched on a thread of its own.
constexpr off_t kLargeDrawerBytes = 256 * 1024;
std::atomic<ULONG> setInBackground{0};

void Run(Watcher* w) {
    alignas(inotify_event) char buf[8192];
    for (;;) {
        pollfd p{w->fd, POLLIN, 0};
        if (::poll(&p, 1, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        ssize_t n = ::read(w->fd, buf, sizeof buf);
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return;
        }
        std::lock_guard guard(w->mutex);
        for (char* p2 = buf; p2 < buf + n;) {
            auto* ev = reinterpret_cast<inotify_event*>(p2);
            p2 += sizeof(inotify_event) + ev->len;
            auto it = w->byWd.find(ev->wd);
            if (it == w->byWd.end()) continue;
            std::string name = ev->len ? std::string(ev->name) : std::string();
            for (const Watch& watch : it->second) {
                if (!watch.fileName.empty() && name != watch.fileName) continue;
                NotifyRequest* r = watch.request;
                if (r->nr_Task) exec::Signal(r->nr_Task, 1u << r->nr_SignalNum);
            }
        }
    }
}

Watcher* TheWatcher() {
    static Watcher* w = [] {
        auto* watcher = new Watcher;  // lives as long as the process
        watcher->fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watcher->fd >= 0) std::thread(Run, watcher).detach();
        return watcher;
    }();
    return w;
}

constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                             IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

// The checks every start makes, and what the request watches.
BOOL FindTarget(NotifyRequest* r, Target& t) {
    if (!r || !r->nr_Name) return Fail(ERROR_REQUIRED_ARG_MISSING);
    if (!(r->nr_Flags & NRF_SEND_SIGNAL) || (r->nr_Flags & NRF_SEND_MESSAGE)) return Fail(ERROR_NOT_IMPLEMENTED);
    Watcher* w = TheWatcher();
    if (w->fd < 0) return Fail(ERROR_NOT_IMPLEMENTED);
    {
        std::lock_guard guard(w->mutex);
        if (w->wdOf.count(r) || w->setting.count(r)) return Fail(ERROR_OBJECT_IN_USE);
    }
    std::string host;
    {
        std::lock_guard guard(ListMutex());
        EnsureInitialised();
        if (LONG err = Resolve(r->nr_Name, Want::Creatable, host)) return Fail(err);
    }
    t.watch = {r, "", host};
    t.dir = host;
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // A file (which may not exist yet): watch its drawer for its name.
        size_t slash = host.find_last_of('/');
        t.dir = slash == 0 ? "/" : host.substr(0, slash);
        t.watch.fileName = host.substr(slash + 1);
    } else {
        t.large = st.st_size >= kLargeDrawerBytes;
    }
    // The task to signal is the caller's, whichever thread sets the watch.
    if (!r->nr_Task) r->nr_Task = exec::FindTask(nullptr);
    return TRUE;
}

BOOL AddWatch(Watcher* w, const Target& t) {
    std::lock_guard kernel(w->kernel);
    int wd = ::inotify_add_watch(w->fd, t.dir.c_str(), kEvents);
    if (wd < 0) return FailErrno(errno, ERROR_READ_PROTECTED), FALSE;
    std::lock_guard guard(w->mutex);
    auto& list = w->byWd[wd];
    list.push_back(t.watch);
    NotifyRequest* r = t.watch.request;
    r->nr_FullName = list.back().fullName.data();
    w->wdOf[r] = wd;
    if (r->nr_Flags & NRF_NOTIFY_INITIAL) exec::Signal(r->nr_Task, 1u << r->nr_SignalNum);
    SetIoErr(0);
    return TRUE;
}

// The kernel marks each entry of a drawer it starts to watch while holding
// the drawer's lock, and lets nothing else onto that processor meanwhile: a
// million entries keep it for a tenth of a second. Set on another processor
// than the caller's, the caller (the main loop) goes on answering.
void KeepOffProcessor(int processor) {
    cpu_set_t allowed;
    if (processor < 0 || ::pthread_getaffinity_np(::pthread_self(), sizeof allowed, &allowed) != 0) return;
    if (!CPU_ISSET(processor, &allowed) || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(processor, &allowed);
    ::pthread_setaffinity_np(::pthread_self(), sizeof allowed, &allowed);
}

// The watch being set for r, no longer counted as such.
std::shared_future<void> TakeSetting(Watcher* w, NotifyRequest* r) {
    std::lock_guard guard(w->mutex);
    auto it = w->setting.find(r);
    if (it == w->setting.end()) return {};
    std::shared_future<void> setting = std::move(it->second);
    w->setting.erase(it);
    return setting;
}

}  // namespace

BOOL StartNotify(NotifyRequest* r) {
    Target t;
    return FindTarget(r, t) && AddWatch(TheWatcher(), t);
}

BOOL StartNotifyInBackground(NotifyRequest* r) {
    Target t;
    if (!FindTarget(r, t)) return FALSE;
    Watcher* w = TheWatcher();
    if (!t.large) return AddWatch(w, t);
    std::shared_future<void> setting;
    try {
        setting = std::async(std::launch::async, [w, t, caller = ::sched_getcpu()] {
                      KeepOffProcessor(caller);
                      AddWatch(w, t);
                  }).share();
    } catch (const std::system_error&) {
        return AddWatch(w, t);  // no thread to be had
    }
    ++setInBackground;
    std::lock_guard guard(w->mutex);
    w->setting[r] = std::move(setting);
    SetIoErr(0);
    return TRUE;
}

BOOL NotifyInPlace(NotifyRequest* r, LONG ms) {
    Watcher* w = TheWatcher();
    std::shared_future<void> setting;
    {
        std::lock_guard guard(w->mutex);
        auto it = w->setting.find(r);
        if (it == w->setting.end()) return TRUE;
        setting = it->second;
    }
    if (setting.wait_for(std::chrono::milliseconds(ms)) != std::future_status::ready) return FALSE;
    TakeSetting(w, r);
    return TRUE;
}

ULONG WatchesSetInBackground() { return setInBackground; }

void EndNotify(NotifyRequest* r) {
    if (!r) return;
    Watcher* w = TheWatcher();
    // A watch still being set is waited for, then ended.
    if (std::shared_future<void> setting = TakeSetting(w, r); setting.valid()) setting.wait();
    std::lock_guard kernel(w->kernel);
    std::lock_guard guard(w->mutex);
    auto it = w->wdOf.find(r);
    if (it == w->wdOf.end()) return;
    int wd = it->second;
    w->wdOf.erase(it);
    auto& list = w->byWd[wd];
    std::erase_if(list, [r](const Watch& watch) { return watch.request == r; });
    if (list.empty()) {
        w->byWd.erase(wd);
        ::inotify_rm_watch(w->fd, wd);
    }
    r->nr_FullName = nullptr;
}

}  // namespace dos
