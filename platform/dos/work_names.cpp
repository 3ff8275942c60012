#include "platform/dos/work_names.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace dos {

namespace {

constexpr char kWorkPrefix[] = ".OVwork-";
// Inside the work drawer, beside the one drawer its work is done in, so no
// name the work makes can meet it.
constexpr char kMarkerName[] = "marker";
constexpr size_t kMostMarkerBytes = 4096;

// Digits up to the next '-'; the position after it, or nullptr.
const char* Number(const char* at, unsigned long long* value) {
    const char* p = at;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    if (p == at || p - at > 20 || *p != '-') return nullptr;
    *value = std::strtoull(at, nullptr, 10);
    return p + 1;
}

// The marker names the drawer and its inode as made: a drawer renamed, or
// copied with its marker, is no longer the one the program made.
std::string MarkerText(const struct stat& drawer, const std::string& hostPath) {
    std::string_view name(hostPath);
    while (name.size() > 1 && name.back() == '/') name.remove_suffix(1);
    name.remove_prefix(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
    return "work drawer " + std::to_string(drawer.st_ino) + " " + std::string(name) + "\n";
}

// The drawer itself (never through a link) when this user's; -1 else.
int OpenOwnDrawer(const std::string& hostPath, struct stat& st) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) == 0 && st.st_uid == ::getuid()) return fd;
    ::close(fd);
    return -1;
}

}  // namespace

unsigned long long ProcessStartTime(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    // The command name in parentheses may hold blanks; field 22 counts
    // from the first field, the fields after the name from field 3.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return std::strtoull(field.c_str(), nullptr, 10);
    return 0;
}

std::string WorkNamePrefix() {
    static const std::string prefix =
        kWorkPrefix + std::to_string(::getpid()) + "-" + std::to_string(ProcessStartTime(::getpid())) + "-";
    return prefix;
}

bool IsWorkName(CONST_STRPTR name, long* pid, unsigned long long* start) {
    if (!name || std::strncmp(name, kWorkPrefix, sizeof kWorkPrefix - 1) != 0) return false;
    unsigned long long id = 0, started = 0;
    const char* rest = Number(name + sizeof kWorkPrefix - 1, &id);
    if (!rest || !Number(rest, &started) || id == 0) return false;
    if (pid) *pid = long(id);
    if (start) *start = started;
    return true;
}

bool WorkMakerRuns(long pid, unsigned long long start) {
    const unsigned long long now = ProcessStartTime(pid);
    return now != 0 && now == start;
}

bool WorkLockHeld(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return true;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);  // gives the lock taken here up again
    return held;
}

bool MarkWorkDrawer(const std::string& hostPath) {
    struct stat drawer;
    const int drawerFd = OpenOwnDrawer(hostPath, drawer);
    if (drawerFd < 0) return false;
    const int fd = ::openat(drawerFd, kMarkerName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    ::close(drawerFd);
    if (fd < 0) return false;
    const std::string text = MarkerText(drawer, hostPath);
    const bool whole = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    return ::close(fd) == 0 && whole;
}

bool IsMarkedWorkDrawer(const std::string& hostPath) {
    struct stat drawer;
    const int drawerFd = OpenOwnDrawer(hostPath, drawer);
    if (drawerFd < 0) return false;
    const int fd = ::openat(drawerFd, kMarkerName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(drawerFd);
    if (fd < 0) return false;
    struct stat marker;
    char text[kMostMarkerBytes];
    ssize_t read = -1;
    if (::fstat(fd, &marker) == 0 && S_ISREG(marker.st_mode) && marker.st_uid == ::getuid())
        read = ::read(fd, text, sizeof text);
    ::close(fd);
    return read > 0 && std::string_view(text, size_t(read)) == MarkerText(drawer, hostPath);
}

WorkLock::WorkLock(const std::string& hostPath) : fd_(::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

WorkLock::~WorkLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace dos
