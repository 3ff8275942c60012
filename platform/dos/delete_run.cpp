#include "platform/dos/delete_run.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dos/disk_kind.h"
#include "platform/dos/errors.h"
#include "platform/dos/examine.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/objects.h"
#include "platform/dos/unlink_pool.h"

namespace dos {

using namespace detail;

namespace {

// Enough to keep a solid-state disk's discards overlapped, few enough not
// to crowd a small machine.
constexpr unsigned kUnlinksAtOnce = 4;
// A lane's unlinks given ahead: about a drawer's worth, so that the next
// drawer is given to another lane while this one's still run.
constexpr unsigned kLaneDepth = 128;

unsigned UnlinksAtOnceOnDisk(dev_t device) { return IsSolidStateDisk(device) ? kUnlinksAtOnce : 1; }

// In memory an unlink waits for nothing but the processor, and unlinks in
// one drawer wait for each other: drawers go on a lane each. One lane more
// than the cores keeps them busy while the caller checks the next files.
unsigned LanesInMemory(int dirFd) {
    struct statfs fs {};
    if (::fstatfs(dirFd, &fs) != 0 || (fs.f_type != TMPFS_MAGIC && fs.f_type != RAMFS_MAGIC)) return 1;
    return HostCores() > 1 ? std::min(HostCores() + 1, kUnlinksAtOnce) : 1;
}

struct FdCloser {
    int fd;
    explicit FdCloser(int f) : fd(f) {}
    ~FdCloser() { ::close(fd); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
};

}  // namespace

unsigned (*UnlinksAtOnce)(dev_t device) = UnlinksAtOnceOnDisk;
unsigned (*DrawerLanes)(int dirFd) = LanesInMemory;

struct DeleteRun {
    struct Drawer {
        std::string amiga;  // as the entries' names spell it: "Vol:" or "Vol:a/b"
        std::string host;
        int fd = -1;
        dev_t dev = 0;
        std::shared_ptr<FdCloser> holds;  // shared with the unlinks running in it
    };
    struct Unlinks {
        unsigned threads = 1;
        bool byDrawer = false;
    };
    std::vector<Drawer> open;  // each inside the one before it
    std::vector<std::pair<dev_t, Unlinks>> devices;  // met so far
    std::unique_ptr<UnlinkPool> pool;  // made for the first unlink left running
    bool byDrawer = false;             // the pool's lanes are given a drawer each
    bool noPool = false;               // its threads could not be made
    // By drawer: the lanes given unlinks in each drawer since all last ended.
    std::unordered_map<std::string, unsigned> lanesOf;
    std::string lastDrawer;
    unsigned lastLane = 0;
};

namespace {

using Drawer = DeleteRun::Drawer;

bool IsInside(std::string_view drawer, std::string_view path) {
    return path.size() > drawer.size() && path.substr(0, drawer.size()) == drawer &&
           (drawer.back() == ':' || path[drawer.size()] == '/');
}

// The drawer part and the last name of a full name; false for a name the
// walk would not give (no volume, parent steps, an empty last name).
bool Split(std::string_view name, std::string_view& drawer, std::string_view& last) {
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos || name.find("//") != std::string_view::npos ||
        name.find(":/") != std::string_view::npos)
        return false;
    const size_t slash = name.find_last_of('/');
    if (slash == std::string_view::npos || slash < colon) {
        drawer = name.substr(0, colon + 1);
        last = name.substr(colon + 1);
    } else {
        drawer = name.substr(0, slash);
        last = name.substr(slash + 1);
    }
    return !last.empty();
}

// A drawer closes once no unlink runs in it: those running hold it open.
void CloseDrawersBeyond(DeleteRun* run, size_t keep) {
    auto& open = run->open;
    if (open.size() > keep) open.resize(keep);
}

bool Push(std::vector<Drawer>& open, std::string amiga, std::string host, int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    open.push_back({std::move(amiga), std::move(host), fd, st.st_dev, std::make_shared<FdCloser>(fd)});
    return true;
}

enum class Descent { Opened, LookUpWhole, ThroughLink };

// A step that failed: a link where the walk saw a drawer (one swapped in
// meanwhile) is never followed, by this step nor by the whole look-up,
// which would follow it and delete outside the tree.
Descent StepFailed(const Drawer& in, const std::string& hostName) {
    struct stat st {};
    const bool link = ::fstatat(in.fd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    return link ? Descent::ThroughLink : Descent::LookUpWhole;
}

// Down from the innermost open drawer, one name at a time, never through a
// link; LookUpWhole where a step fails otherwise (another spelling, gone).
Descent Descend(std::vector<Drawer>& open, std::string_view drawer) {
    const Drawer& from = open.back();
    std::string_view rest = drawer.substr(from.amiga.size() + (from.amiga.back() == ':' ? 0 : 1));
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        const Drawer& in = open.back();
        const std::string hostName = AmigaToHostName(step);
        const int fd = ::openat(in.fd, hostName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return StepFailed(in, hostName);
        std::string amiga = in.amiga + (in.amiga.back() == ':' ? "" : "/") + std::string(step);
        std::string host = in.host == "/" ? "/" + hostName : in.host + "/" + hostName;
        if (!Push(open, std::move(amiga), std::move(host), fd)) return Descent::LookUpWhole;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return Descent::Opened;
}

// The open drawer of that name, opened as needed; nullptr when it cannot be,
// with throughLink set where it lies beyond a link that is not followed.
const Drawer* DrawerOf(DeleteRun* run, std::string_view drawer, bool& throughLink) {
    auto& open = run->open;
    size_t keep = open.size();
    while (keep > 0 && open[keep - 1].amiga != drawer && !IsInside(open[keep - 1].amiga, drawer)) --keep;
    CloseDrawersBeyond(run, keep);
    throughLink = false;
    if (!open.empty()) {
        if (open.back().amiga == drawer) return &open.back();
        const Descent descent = Descend(open, drawer);
        if (descent == Descent::Opened) return &open.back();
        throughLink = descent == Descent::ThroughLink;
        if (throughLink) return nullptr;
    }
    CloseDrawersBeyond(run, 0);
    std::string host;
    const std::string name(drawer);
    if (!ResolveName(name.c_str(), Want::Existing, host)) return nullptr;
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return Push(open, name, std::move(host), fd) ? &open.back() : nullptr;
}

enum class Outcome { Deleted, Failed, NotHere, Free };

// Only an object of ours held open or locked stops a delete, so the
// entry's inode is read only while such an object is on the file system.
Outcome CheckNotInUse(const Drawer& in, const std::string& hostName) {
    struct stat st {};
    if (::fstatat(in.fd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return Outcome::NotHere;
        FailErrno(errno, ERROR_DELETE_PROTECTED);
        return Outcome::Failed;
    }
    if (IsObjectInUse(st.st_dev, st.st_ino)) return Fail(ERROR_OBJECT_IN_USE), Outcome::Failed;
    return Outcome::Free;
}

// The checks DeleteFile makes before it unlinks an entry; Free when it may.
Outcome CheckEntry(const Drawer& in, const std::string& hostName) {
    ULONG stored = 0;
    if (StoredProtectionBitsAt(in.fd, in.host, hostName.c_str(), stored) < 0 && errno == ENOENT)
        return Outcome::NotHere;
    if (stored & FIBF_DELETE) return Fail(ERROR_DELETE_PROTECTED), Outcome::Failed;
    // Files are held far less often than drawers: a drawer is looked at
    // when the unlink tells it is one.
    if (IsAnyFileHeldOn(in.dev)) return CheckNotInUse(in, hostName);
    return Outcome::Free;
}

// An unlink's end (error: its errno, 0 when the entry went). A kept name
// index of the drawer sees its changed times and is read anew.
Outcome Ended(int error) {
    if (error == 0) return SetIoErr(0), Outcome::Deleted;
    if (error == ENOENT) return Outcome::NotHere;
    FailErrno(error == EEXIST ? ENOTEMPTY : error, ERROR_DELETE_PROTECTED);
    return Outcome::Failed;
}

// The entry of the drawer by its host name, checked as DeleteFile checks it.
// NotHere when the name is not spelt as the drawer spells it (or is gone).
Outcome DeleteEntry(const Drawer& in, const std::string& hostName) {
    if (const Outcome checked = CheckEntry(in, hostName); checked != Outcome::Free) return checked;
    int error = ::unlinkat(in.fd, hostName.c_str(), 0) == 0 ? 0 : errno;
    if (error == EISDIR) {
        if (IsAnyObjectHeldOn(in.dev))
            if (const Outcome use = CheckNotInUse(in, hostName); use != Outcome::Free) return use;
        error = ::unlinkat(in.fd, hostName.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
    }
    return Ended(error);
}

// Another spelling of the name, or gone: the whole look-up settles it.
BOOL Settle(Outcome outcome, CONST_STRPTR name) {
    switch (outcome) {
        case Outcome::Deleted: return TRUE;
        case Outcome::Failed: return FALSE;
        case Outcome::NotHere:
        case Outcome::Free: break;
    }
    return DeleteFile(name);
}

DeleteRun::Unlinks UnlinksOn(DeleteRun* run, const Drawer& in) {
    for (const auto& [dev, unlinks] : run->devices)
        if (dev == in.dev) return unlinks;
    DeleteRun::Unlinks unlinks;
    if (const unsigned atOnce = UnlinksAtOnce(in.dev); atOnce > 1) unlinks.threads = atOnce;
    else if (const unsigned lanes = DrawerLanes(in.fd); lanes > 1) unlinks = {lanes, true};
    run->devices.emplace_back(in.dev, unlinks);
    return unlinks;
}

// The pool where unlinks of the drawer's device run at once; nullptr when
// they do not, or when its threads cannot be made (each unlink then ends as
// it is begun). The first device that runs them sets the pool's way.
UnlinkPool* PoolOf(DeleteRun* run, const Drawer& in) {
    const DeleteRun::Unlinks unlinks = UnlinksOn(run, in);
    if (unlinks.threads <= 1 || run->noPool) return nullptr;
    if (!run->pool) try {
            run->pool = std::make_unique<UnlinkPool>(unlinks.threads, unlinks.byDrawer ? kLaneDepth : 1);
            run->byDrawer = unlinks.byDrawer;
        } catch (const std::system_error&) {
            run->noPool = true;
        }
    return run->pool.get();
}

// By drawer: the lane of the drawer's unlinks, the least busy one for a
// drawer met anew; kAnyLane when any lane will do.
unsigned LaneOf(DeleteRun* run, std::string_view drawer) {
    if (!run->byDrawer) return UnlinkPool::kAnyLane;
    if (drawer == run->lastDrawer) return run->lastLane;
    auto found = run->lanesOf.find(std::string(drawer));
    const unsigned lane = found != run->lanesOf.end() ? static_cast<unsigned>(std::countr_zero(found->second))
                                                       : run->pool->LeastBusyLane();
    run->lanesOf[std::string(drawer)] |= 1u << lane;
    run->lastDrawer = drawer;
    run->lastLane = lane;
    return lane;
}

// The lanes given unlinks inside the drawer since all last ended, taken
// out of the record.
unsigned TakeLanesInside(DeleteRun* run, std::string_view drawer) {
    unsigned lanes = 0;
    for (auto it = run->lanesOf.begin(); it != run->lanesOf.end();) {
        if (it->first == drawer || IsInside(drawer, it->first)) {
            lanes |= it->second;
            it = run->lanesOf.erase(it);
        } else {
            ++it;
        }
    }
    run->lastDrawer.clear();
    return lanes;
}

Begun BegunAs(BOOL deleted) { return deleted ? Begun::Deleted : Begun::Failed; }

}  // namespace

DeleteRun* ObtainDeleteRun() { return new DeleteRun; }

BOOL DeleteInRun(DeleteRun* run, CONST_STRPTR name) {
    std::string_view drawer, last;
    if (!run || !name || IsFtpMountName(name) || !Split(name, drawer, last)) return DeleteFile(name);
    bool throughLink = false;
    const Drawer* in = DrawerOf(run, drawer, throughLink);
    if (throughLink) return Fail(ERROR_OBJECT_WRONG_TYPE);
    if (!in) return DeleteFile(name);
    return Settle(DeleteEntry(*in, AmigaToHostName(last)), name);
}

Begun BeginDeleteInRun(DeleteRun* run, CONST_STRPTR name, void* tag) {
    std::string_view drawer, last;
    if (!run || !name || IsFtpMountName(name) || !Split(name, drawer, last)) return BegunAs(DeleteFile(name));
    bool throughLink = false;
    const Drawer* in = DrawerOf(run, drawer, throughLink);
    if (throughLink) return BegunAs(Fail(ERROR_OBJECT_WRONG_TYPE));
    if (!in) return BegunAs(DeleteFile(name));
    std::string hostName = AmigaToHostName(last);
    UnlinkPool* pool = PoolOf(run, *in);
    if (!pool) return BegunAs(Settle(DeleteEntry(*in, hostName), name));
    if (const Outcome checked = CheckEntry(*in, hostName); checked != Outcome::Free)
        return BegunAs(Settle(checked, name));
    const unsigned lane = LaneOf(run, drawer);
    return pool->Start({in->fd, std::move(hostName), tag, false, in->holds}, lane) ? Begun::Running : Begun::Held;
}

Begun BeginDeleteDrawerInRun(DeleteRun* run, CONST_STRPTR name, void* tag) {
    std::string_view drawer, last;
    if (!run || !run->pool || !run->byDrawer || !name || IsFtpMountName(name) || !Split(name, drawer, last))
        return Begun::AfterOthers;
    // Behind its contents on their lane; where they ran on several, or
    // none ran (an empty drawer, or one spelt unlike its contents), they
    // end first and it goes as before.
    const unsigned inside = TakeLanesInside(run, name);
    if (std::popcount(inside) != 1) return Begun::AfterOthers;
    bool throughLink = false;
    const Drawer* in = DrawerOf(run, drawer, throughLink);
    if (!in || throughLink || PoolOf(run, *in) != run->pool.get()) return Begun::AfterOthers;
    std::string hostName = AmigaToHostName(last);
    if (CheckEntry(*in, hostName) != Outcome::Free) return Begun::AfterOthers;
    if (IsAnyObjectHeldOn(in->dev) && CheckNotInUse(*in, hostName) != Outcome::Free) return Begun::AfterOthers;
    const unsigned lane = static_cast<unsigned>(std::countr_zero(inside));
    if (!run->pool->Start({in->fd, std::move(hostName), tag, true, in->holds}, lane)) return Begun::Held;
    run->lanesOf[std::string(drawer)] |= 1u << lane;
    return Begun::Running;
}

std::vector<EndedDelete> EndedInRun(DeleteRun* run, bool all) {
    std::vector<EndedDelete> ended;
    if (!run || !run->pool) return ended;
    for (const auto& e : run->pool->Take(all)) ended.push_back({e.tag, e.error});
    if (all) {
        run->lanesOf.clear();
        run->lastDrawer.clear();
    }
    return ended;
}

void StopDeletesInRun(DeleteRun* run) {
    if (run && run->pool) run->pool->Drop();
}

BOOL ResumeDeletesInRun(DeleteRun* run) { return run && run->pool && run->pool->Resume(); }

BOOL FinishDeleteInRun(CONST_STRPTR name, int hostError) {
    // A drawer after all: DeleteFile makes its own checks for one.
    if (hostError == EISDIR) return DeleteFile(name);
    return Settle(Ended(hostError), name);
}

void ReleaseDeleteRun(DeleteRun* run) {
    if (!run) return;
    CloseDrawersBeyond(run, 0);
    delete run;
}

}  // namespace dos
