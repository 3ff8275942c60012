// The case-folded name index of drawers, so that a name not spelt exactly is
// found without reading the whole drawer at every lookup. An index is kept
// while its drawer is unchanged (same inode, modification and change times)
// or changed only by us (it follows our own changes), and read anew when it
// changed otherwise.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"

namespace dos::detail {

namespace {

// Big drawers are the point; a few indexes of them is plenty.
constexpr size_t kKeptDrawers = 8;

struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{}, ctime{};
    bool operator==(const Stamp& o) const {
        return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

struct Names {
    std::string lowest;               // the lowest host name with this key
    std::vector<std::string> others;  // the rest, rarely any
};

struct DrawerIndex {
    std::string dir;
    Stamp stamp;
    std::unordered_map<std::string, Names> byFoldedName;
};

struct Indexes {
    std::mutex mutex;
    std::list<DrawerIndex> kept;  // most recently used first
};

Indexes& All() {
    static Indexes* all = new Indexes;
    return *all;
}

Stamp StampOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim}; }

bool StampOf(const std::string& dir, Stamp& out) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return false;
    out = StampOf(st);
    return true;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

void Add(DrawerIndex& index, const std::string& hostName) {
    auto [it, added] = index.byFoldedName.try_emplace(FoldedName(HostToAmigaName(hostName)), Names{hostName, {}});
    if (added) return;
    Names& names = it->second;
    if (names.lowest == hostName || std::find(names.others.begin(), names.others.end(), hostName) != names.others.end())
        return;
    if (hostName < names.lowest) std::swap(names.lowest, names.others.emplace_back(hostName));
    else names.others.push_back(hostName);
}

void Remove(DrawerIndex& index, const std::string& hostName) {
    auto it = index.byFoldedName.find(FoldedName(HostToAmigaName(hostName)));
    if (it == index.byFoldedName.end()) return;
    Names& names = it->second;
    if (names.lowest != hostName) {
        std::erase(names.others, hostName);
        return;
    }
    if (names.others.empty()) {
        index.byFoldedName.erase(it);
        return;
    }
    auto next = std::min_element(names.others.begin(), names.others.end());
    names.lowest = std::move(*next);
    names.others.erase(next);
}

std::list<DrawerIndex>::iterator Find(Indexes& all, const std::string& dir) {
    for (auto it = all.kept.begin(); it != all.kept.end(); ++it)
        if (it->dir == dir) return it;
    return all.kept.end();
}

void Keep(Indexes& all, DrawerIndex&& index) {
    all.kept.push_front(std::move(index));
    if (all.kept.size() > kKeptDrawers) all.kept.pop_back();
}

// Reads dir into index; errno on failure. Whether it may be kept: a change
// made in the same clock tick as the one before the read would leave the
// times as they were, so a drawer changed that recently is not trusted.
int Read(const std::string& dir, DrawerIndex& index, bool& keep) {
    timespec started{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &started);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return errno;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") Add(index, n);
    }
    ::closedir(d);
    keep = Before(index.stamp.mtime, started) && Before(index.stamp.ctime, started);
    return 0;
}

}  // namespace

int LookUpFolded(const std::string& dir, const struct stat& dirStat, const std::string& amigaName,
                 std::string& hostName) {
    const Stamp stamp = StampOf(dirStat);
    const std::string key = FoldedName(amigaName);
    Indexes& all = All();
    std::lock_guard guard(all.mutex);
    auto kept = Find(all, dir);
    if (kept != all.kept.end() && kept->stamp == stamp) {
        all.kept.splice(all.kept.begin(), all.kept, kept);
        auto found = kept->byFoldedName.find(key);
        if (found == kept->byFoldedName.end()) return ENOENT;
        hostName = found->second.lowest;
        return 0;
    }
    if (kept != all.kept.end()) all.kept.erase(kept);
    DrawerIndex index{dir, stamp, {}};
    bool keep = false;
    if (int err = Read(dir, index, keep)) return err;
    auto found = index.byFoldedName.find(key);
    int result = found == index.byFoldedName.end() ? ENOENT : 0;
    if (!result) hostName = found->second.lowest;
    if (keep) Keep(all, std::move(index));
    return result;
}

int LookUpKept(const std::string& dir, const struct stat& dirStat, const std::string& amigaName, std::string& hostName) {
    const Stamp stamp = StampOf(dirStat);
    Indexes& all = All();
    std::lock_guard guard(all.mutex);
    auto kept = Find(all, dir);
    if (kept == all.kept.end() || !(kept->stamp == stamp)) return EAGAIN;
    all.kept.splice(all.kept.begin(), all.kept, kept);
    auto found = kept->byFoldedName.find(FoldedName(amigaName));
    if (found == kept->byFoldedName.end()) return ENOENT;
    hostName = found->second.lowest;
    return 0;
}

std::string DrawerChange::DrawerOf(const std::string& host) {
    const size_t slash = host.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : host.substr(0, slash);
}

DrawerChange::DrawerChange(const std::string& host) : dir_(DrawerOf(host)) {
    tracked_ = IndexKept(host) && ::stat(dir_.c_str(), &before_) == 0;
}

DrawerChange::DrawerChange(const std::string& host, const struct stat& drawerBefore) : dir_(DrawerOf(host)) {
    tracked_ = IndexKept(host);
    before_ = drawerBefore;
}

bool DrawerChange::IndexKept(const std::string& host) {
    if (dir_.empty()) return false;
    name_ = host.substr(host.find_last_of('/') + 1);
    Indexes& all = All();
    std::lock_guard guard(all.mutex);
    return Find(all, dir_) != all.kept.end();
}

void DrawerChange::Note(bool added, bool removed, const std::string& otherRemoved) {
    if (!tracked_) return;
    tracked_ = false;
    Stamp after;
    const bool stamped = StampOf(dir_, after);
    Indexes& all = All();
    std::lock_guard guard(all.mutex);
    auto it = Find(all, dir_);
    if (it == all.kept.end()) return;
    // Only an index that was current right before our own change is brought
    // up to date; any other is read anew when next needed.
    if (!stamped || !(it->stamp == StampOf(before_))) {
        all.kept.erase(it);
        return;
    }
    if (removed) Remove(*it, name_);
    if (!otherRemoved.empty()) Remove(*it, otherRemoved);
    if (added) Add(*it, name_);
    it->stamp = after;
}

RenameChange::RenameChange(const std::string& from, const std::string& to)
    : from_(from), sameDrawer_(DrawerChange::DrawerOf(from) == DrawerChange::DrawerOf(to)), to_(to) {
    if (!sameDrawer_) fromChange_.emplace(from);
}

void RenameChange::Done() {
    if (sameDrawer_) {
        to_.RenamedFrom(from_);
        return;
    }
    fromChange_->Gone();
    to_.Made();
}

void NoteNewDrawer(const std::string& host) {
    // Read at once, while nothing but us is likely to have touched it; kept
    // on the same terms as an index brought up to date after our own change.
    DrawerIndex index{host, {}, {}};
    bool keep = false;
    if (!StampOf(host, index.stamp) || Read(host, index, keep)) return;
    Indexes& all = All();
    std::lock_guard guard(all.mutex);
    auto it = Find(all, host);
    if (it != all.kept.end()) all.kept.erase(it);
    Keep(all, std::move(index));
}

}  // namespace dos::detail
