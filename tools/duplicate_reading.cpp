#include "tools/duplicate_reading.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/dos/files.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/namespace.h"

namespace {

// Drawers kept open at most: a share of the descriptors the process may
// have, so that the rest of the program keeps enough.
size_t MostOpenDrawers() {
    constexpr size_t kMost = 1024, kShareOfLimit = 4;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMost;
    return std::min<size_t>(kMost, size_t(limit.rlim_cur) / kShareOfLimit);
}

// The host's path of a candidate from its drawer's, which is looked up only
// when it differs from the one before (the walk gives a drawer's files one
// after another).
class HostPaths {
public:
    std::string Of(const DuplicateCandidate& c) {
        const std::string_view path(c.path), name(c.name);
        if (path.size() <= name.size() || !path.ends_with(name)) return "";
        std::string_view drawer = path.substr(0, path.size() - name.size());
        if (drawer.back() == '/') drawer.remove_suffix(1);
        else if (drawer.back() != ':') return "";
        if (drawer != drawer_) {
            drawer_ = drawer;
            if (!dos::AmigaToHostPath(drawer_.c_str(), host_)) host_.clear();
        }
        return host_.empty() ? "" : host_ + "/" + dos::AmigaToHostName(name);
    }

private:
    std::string drawer_, host_;
};

std::string_view DrawerPart(const std::string& host) {
    const size_t slash = host.rfind('/');
    return slash == std::string::npos ? std::string_view() : std::string_view(host).substr(0, slash);
}

}  // namespace

void FindHostPaths(std::vector<DuplicateCandidate>& candidates, const std::vector<char>& which) {
    HostPaths hostPaths;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (which[i]) candidates[i].host = hostPaths.Of(candidates[i]);
}

CandidateDrawers::CandidateDrawers(const std::vector<DuplicateCandidate>& candidates, const std::vector<char>& which)
    : drawerOf_(candidates.size(), -1) {
    const size_t most = MostOpenDrawers();
    std::unordered_map<std::string_view, int> known;
    std::string_view last;  // the walk gives a drawer's files one after another
    int lastFd = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!which[i]) continue;
        const std::string_view drawer = DrawerPart(candidates[i].host);
        if (drawer.empty()) continue;
        if (drawer != last) {
            auto found = known.find(drawer);
            if (found == known.end()) {
                const std::string path(drawer);
                const int fd = fds_.size() < most ? ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
                found = known.emplace(drawer, fd).first;
                if (fd >= 0) fds_.push_back(fd);
            }
            last = drawer;
            lastFd = found->second;
        }
        drawerOf_[i] = lastFd;
    }
}

CandidateDrawers::~CandidateDrawers() {
    for (int fd : fds_) ::close(fd);
}

int CandidateDrawers::DrawerOf(size_t i) const { return drawerOf_[i]; }

CandidateFile::CandidateFile(const DuplicateCandidate& c, int drawer) {
    if (c.host.empty()) {
        file_ = dos::Open(c.path.c_str(), dos::MODE_OLDFILE);
        return;
    }
    // The walk found a plain file there: O_NONBLOCK keeps a pipe put in its
    // place from holding the read.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const char* name = c.host.c_str() + c.host.rfind('/') + 1;
    fd_ = drawer >= 0 ? ::openat(drawer, name, kFlags) : ::open(c.host.c_str(), kFlags);
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
}

CandidateFile::~CandidateFile() {
    if (fd_ >= 0) ::close(fd_);
    if (file_) dos::Close(file_);
}

ssize_t CandidateFile::Read(UBYTE* into, size_t size) {
    size_t got = 0;
    while (got < size) {
        const size_t piece = std::min<size_t>(size - got, 1u << 30);
        const ssize_t n = fd_ >= 0 ? ::read(fd_, into + got, piece) : dos::Read(file_, into + got, LONG(piece));
        if (n < 0 && fd_ >= 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += size_t(n);
    }
    return ssize_t(got);
}
