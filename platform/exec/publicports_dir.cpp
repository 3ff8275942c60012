// The private directory of public ports, the file names of a port and the
// directory lock that makes find-then-claim one step across processes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/exec/publicports_internal.h"
#include "platform/exec/runtime_dir.h"
#include "platform/exec/task_internal.h"

namespace exec::detail {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Makes dir (one level) with mode 0700 unless it exists; accepts it only as
// a real directory of ours that nobody else can reach. A directory we did not
// make is never changed (an override naming /tmp must not close it to others).
bool MakeOwnPrivateDir(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    return (st.st_mode & 077) == 0;
}

// The fallback below the home may lack its parents; they are made private.
bool MakeOwnPrivateParents(const std::string& dir) {
    const size_t slash = dir.rfind('/');
    if (slash == std::string::npos || slash == 0) return true;
    const std::string parent = dir.substr(0, slash);
    struct stat st {};
    if (::stat(parent.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    return MakeOwnPrivateParents(parent) && MakeOwnPrivateDir(parent);
}

std::string ComputePortsDir() {
    std::string dir = Env("ORVANE_PORTS_DIR");
    if (!dir.empty()) return MakeOwnPrivateDir(dir) ? dir : std::string();
    return PrivateRuntimeSubdir("ports");
}

bool KeepsInName(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct DirLockState {
    std::mutex threadLock;  // one holder per process: flock is per open file, not per thread
    int fd = -1;
    bool heldByForbid = false;  // threadLock is held by the Forbid thread until Permit
    bool flockOfForbid = false;
};

DirLockState& LockState() {
    static auto* s = new DirLockState;
    return *s;
}

// A stopped process may sit on the lock; after this long the caller goes
// on without it rather than hang.
constexpr auto DIR_LOCK_PATIENCE = std::chrono::seconds(3);

bool TakeDirFlock(DirLockState& s) {
    if (s.fd < 0) {
        const std::string dir = PortsDir();
        if (dir.empty()) return false;
        s.fd = ::open((dir + "/.ports.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (s.fd < 0) return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + DIR_LOCK_PATIENCE;
    while (::flock(s.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

}  // namespace exec::detail

namespace exec {

std::string PrivateRuntimeSubdir(const std::string& leaf) {
    const std::string runtime = RuntimeDirFromEnvironment();
    if (runtime.empty() || !detail::MakeOwnPrivateParents(runtime) || !detail::MakeOwnPrivateDir(runtime)) return {};
    const std::string dir = runtime + "/" + leaf;
    return detail::MakeOwnPrivateDir(dir) ? dir : std::string();
}

}  // namespace exec

namespace exec::detail {

const std::string& PortsDir() {
    static const std::string* dir = new std::string(ComputePortsDir());
    return *dir;
}

std::string EncodePortName(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (KeepsInName(c) && !(i == 0 && c == '.')) {
            out += c;
        } else {
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

bool DecodePortName(const std::string& file, std::string& name) {
    name.clear();
    for (size_t i = 0; i < file.size(); ++i) {
        if (file[i] != '%') {
            name += file[i];
            continue;
        }
        if (i + 2 >= file.size()) return false;
        const int hi = HexValue(file[i + 1]), lo = HexValue(file[i + 2]);
        if (hi < 0 || lo < 0) return false;
        name += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return !name.empty();
}

std::string PortFile(const std::string& name, const char* suffix) {
    return PortsDir() + "/" + EncodePortName(name) + suffix;
}

PortsDirLock::PortsDirLock() {
    DirLockState& s = LockState();
    if (ForbidDepth() > 0) {
        // Forbid already serialises the process's threads; the directory
        // stays locked until the outermost Permit.
        if (!s.heldByForbid) {
            s.threadLock.lock();
            s.heldByForbid = true;
            s.flockOfForbid = TakeDirFlock(s);
        }
        held_ = s.flockOfForbid;
        return;
    }
    s.threadLock.lock();
    ownsThreadLock_ = true;
    held_ = TakeDirFlock(s);
    releaseOnExit_ = held_;
}

PortsDirLock::~PortsDirLock() {
    DirLockState& s = LockState();
    if (releaseOnExit_) ::flock(s.fd, LOCK_UN);
    if (ownsThreadLock_) s.threadLock.unlock();
}

void ReleasePortsDirLockOfForbid() {
    DirLockState& s = LockState();
    if (!s.heldByForbid) return;
    s.heldByForbid = false;
    if (s.flockOfForbid) ::flock(s.fd, LOCK_UN);
    s.flockOfForbid = false;
    s.threadLock.unlock();
}

}  // namespace exec::detail
