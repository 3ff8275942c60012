#include "platform/intuition/pubscreen_registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <QGuiApplication>

#include "platform/exec/publicports_internal.h"
#include "platform/exec/runtime_dir.h"
#include "platform/intuition/x11_ties.h"

namespace intuition::detail {

namespace {

constexpr size_t kMaxEntry = 256;

// Screens of one name on different displays are different screens.
std::string EntryPath(const std::string& name) {
    const std::string dir = exec::PrivateRuntimeSubdir("screens");
    if (dir.empty()) return {};
    std::string display = XDisplayName();
    if (display.empty() && QGuiApplication::instance()) display = QGuiApplication::platformName().toStdString();
    return dir + "/" + exec::detail::EncodePortName(name) + "@" + exec::detail::EncodePortName(display);
}

// A visitor's mark: the entry's file name, this separator (never in an
// encoded name), the visitor's pid.
constexpr char kVisitorMark = '+';

// The text of a regular file of this user (never through a link), or "".
std::string ReadOwnFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    char text[kMaxEntry + 1];
    ssize_t length = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        length = ::read(fd, text, kMaxEntry);
    ::close(fd);
    return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

// Written aside and renamed over, so a reader never sees half a file.
bool WriteWhole(const std::string& path, const std::string& text) {
    const std::string aside = path + ".new" + std::to_string(::getpid());
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written || ::rename(aside.c_str(), path.c_str()) != 0) {
        ::unlink(aside.c_str());
        return false;
    }
    return true;
}

// The entry as written, when the file is a regular one of this user.
std::optional<PublishedScreen> ReadEntry(const std::string& path) {
    const std::string text = ReadOwnFile(path);
    if (text.empty()) return std::nullopt;
    std::istringstream in(text);
    PublishedScreen s;
    if (!(in >> s.pid >> s.xWindow >> s.left >> s.top >> s.width >> s.height) || s.pid <= 0 || s.width <= 0 ||
        s.height <= 0)
        return std::nullopt;
    return s;
}

bool ProcessLives(pid_t pid) { return ::kill(pid, 0) == 0; }

// When the process started (clock ticks after boot), so that a pid used
// again is told apart; 0 when unknown.
unsigned long long StartTimeOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return 0;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    // Field 22 of the line; the fields after the name start at the third.
    for (int at = 3; at <= 22 && fields >> field; ++at) {
        if (at == 22) return std::strtoull(field.c_str(), nullptr, 10);
    }
    return 0;
}

std::string VisitorPath(const std::string& name, pid_t visitor) {
    const std::string entry = EntryPath(name);
    return entry.empty() ? entry : entry + kVisitorMark + std::to_string(visitor);
}

// Whether the visitor file at path names that live process.
bool LiveVisitor(const std::string& path, pid_t visitor) {
    std::istringstream in(ReadOwnFile(path));
    long pid = 0;
    unsigned long long started = 0;
    if (!(in >> pid >> started) || pid != visitor || !ProcessLives(visitor)) return false;
    return started == 0 || started == StartTimeOf(visitor);
}

// A live entry of another process; on X its window must still be that
// process's (a window id may be reused, a pid too).
bool LiveElsewhere(const PublishedScreen& s) {
    if (s.pid == ::getpid() || !ProcessLives(s.pid)) return false;
    if (OnXDisplay()) return XWindowOfProcess(s.xWindow, s.pid);
    return s.xWindow == 0;
}

}  // namespace

bool PublishScreen(const std::string& name, const PublishedScreen& screen) {
    const std::string path = EntryPath(name);
    if (path.empty()) return false;
    if (std::optional<PublishedScreen> held = ReadEntry(path); held && LiveElsewhere(*held)) return false;
    char text[kMaxEntry];
    const int length = std::snprintf(text, sizeof text, "%ld %lu %d %d %d %d\n", static_cast<long>(screen.pid),
                                     screen.xWindow, screen.left, screen.top, screen.width, screen.height);
    return length > 0 && WriteWhole(path, std::string(text, static_cast<size_t>(length)));
}

void WithdrawScreen(const std::string& name) {
    const std::string path = EntryPath(name);
    if (path.empty()) return;
    if (std::optional<PublishedScreen> held = ReadEntry(path); held && held->pid == ::getpid())
        ::unlink(path.c_str());
}

std::optional<PublishedScreen> FindPublishedScreen(const std::string& name) {
    const std::string path = EntryPath(name);
    if (path.empty()) return std::nullopt;
    std::optional<PublishedScreen> held = ReadEntry(path);
    if (held && LiveElsewhere(*held)) return held;
    return std::nullopt;
}

bool AddVisitor(const std::string& name, pid_t visitor) {
    const std::string path = VisitorPath(name, visitor);
    return !path.empty() &&
           WriteWhole(path, std::to_string(visitor) + " " + std::to_string(StartTimeOf(visitor)) + "\n");
}

void RemoveVisitor(const std::string& name, pid_t visitor) {
    const std::string path = VisitorPath(name, visitor);
    if (!path.empty()) ::unlink(path.c_str());
}

int CountVisitors(const std::string& name) {
    const std::string entry = EntryPath(name);
    if (entry.empty()) return 0;
    const size_t slash = entry.rfind('/');
    const std::string dir = entry.substr(0, slash), prefix = entry.substr(slash + 1) + kVisitorMark;
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return 0;
    int visitors = 0;
    while (const dirent* e = ::readdir(listing)) {
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        const char* digits = e->d_name + prefix.size();
        char* end = nullptr;
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || *end != '\0' || pid <= 0) continue;  // an aside file, or not ours
        const std::string path = dir + "/" + e->d_name;
        if (LiveVisitor(path, static_cast<pid_t>(pid))) {
            if (pid != ::getpid()) ++visitors;
        } else if (!ProcessLives(static_cast<pid_t>(pid))) {
            ::unlink(path.c_str());  // left by a process that ended
        }
    }
    ::closedir(listing);
    return visitors;
}

}  // namespace intuition::detail
