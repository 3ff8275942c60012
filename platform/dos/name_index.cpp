// The case-folded name index of drawers, so that a name not spelt exactly is
// found without reading the whole drawer at every lookup. An index is kept
// while its drawer is unchanged (same inode, modification and change times)
// and read anew when it changed.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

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

struct DrawerIndex {
    std::string dir;
    Stamp stamp;
    std::unordered_map<std::string, std::string> byFoldedName;  // -> the lowest host name
};

struct Indexes {
    std::mutex mutex;
    std::list<DrawerIndex> kept;  // most recently used first
};

Indexes& All() {
    static Indexes* all = new Indexes;
    return *all;
}

bool StampOf(const std::string& dir, Stamp& out) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return false;
    out = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    return true;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

void Add(DrawerIndex& index, const std::string& hostName) {
    auto [it, added] = index.byFoldedName.try_emplace(FoldedName(HostToAmigaName(hostName)), hostName);
    if (!added && hostName < it->second) it->second = hostName;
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

int LookUpFolded(const std::string& dir, const std::string& amigaName, std::string& hostName) {
    Stamp stamp;
    if (!StampOf(dir, stamp)) return errno;
    const std::string key = FoldedName(amigaName);
    Indexes& all = All();
    std::lock_guard guard(all.mutex);
    for (auto it = all.kept.begin(); it != all.kept.end(); ++it) {
        if (it->dir != dir) continue;
        if (!(it->stamp == stamp)) {
            all.kept.erase(it);
            break;
        }
        all.kept.splice(all.kept.begin(), all.kept, it);
        auto found = it->byFoldedName.find(key);
        if (found == it->byFoldedName.end()) return ENOENT;
        hostName = found->second;
        return 0;
    }
    DrawerIndex index{dir, stamp, {}};
    bool keep = false;
    if (int err = Read(dir, index, keep)) return err;
    auto found = index.byFoldedName.find(key);
    int result = found == index.byFoldedName.end() ? ENOENT : 0;
    if (!result) hostName = found->second;
    if (keep) {
        all.kept.push_front(std::move(index));
        if (all.kept.size() > kKeptDrawers) all.kept.pop_back();
    }
    return result;
}

void NoteCreatedIn(const std::string& dir, const std::string& hostName, const struct stat& dirBefore) {
    Stamp before{dirBefore.st_dev, dirBefore.st_ino, dirBefore.st_mtim, dirBefore.st_ctim};
    Stamp after;
    if (!StampOf(dir, after)) return;
    Indexes& all = All();
    std::lock_guard guard(all.mutex);
    for (auto it = all.kept.begin(); it != all.kept.end(); ++it) {
        if (it->dir != dir) continue;
        // Only an index that was current right before our own change is
        // brought up to date; any other is read anew when next needed.
        if (it->stamp == before) {
            Add(*it, hostName);
            it->stamp = after;
        } else {
            all.kept.erase(it);
        }
        return;
    }
}

}  // namespace dos::detail
