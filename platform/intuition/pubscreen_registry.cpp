#include "platform/intuition/pubscreen_registry.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// The entry as written, when the file is a regular one of this user.
std::optional<PublishedScreen> ReadEntry(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    char text[kMaxEntry + 1];
    ssize_t length = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        length = ::read(fd, text, kMaxEntry);
    ::close(fd);
    if (length <= 0) return std::nullopt;
    std::istringstream in(std::string(text, static_cast<size_t>(length)));
    PublishedScreen s;
    if (!(in >> s.pid >> s.xWindow >> s.left >> s.top >> s.width >> s.height) || s.pid <= 0 || s.width <= 0 ||
        s.height <= 0)
        return std::nullopt;
    return s;
}

bool ProcessLives(pid_t pid) { return ::kill(pid, 0) == 0; }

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
    // Written aside and renamed over, so a reader never sees half an entry.
    const std::string aside = path + ".new" + std::to_string(::getpid());
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    char text[kMaxEntry];
    const int length = std::snprintf(text, sizeof text, "%ld %lu %d %d %d %d\n", static_cast<long>(screen.pid),
                                     screen.xWindow, screen.left, screen.top, screen.width, screen.height);
    const bool written = length > 0 && ::write(fd, text, static_cast<size_t>(length)) == length;
    ::close(fd);
    if (!written || ::rename(aside.c_str(), path.c_str()) != 0) {
        ::unlink(aside.c_str());
        return false;
    }
    return true;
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

}  // namespace intuition::detail
