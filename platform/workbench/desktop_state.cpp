/*
 * Keeps the open drawers and the left-out icons in a text file with one entry per line. Changes go
 * through ChangeDesktopStateWith, which locks a side file, parses the whole state, lets a callback
 * edit it in memory and writes the result to a new file that is renamed into place.
 * ReadDesktopState takes no lock and relies on that rename to find a whole file. LeaveOut and
 * PutAway first try to bring a name into volume form, because entries are compared as plain
 * strings.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos/dos.h"
#include "platform/workbench/desktop.h"

namespace workbench {

namespace {

constexpr const char* kHeader = "# Orvane desktop: \"window <drawer>\" and \"leftout <object>\" lines, Amiga names";

// A variable that is set but empty reads like an unset one, so callers need only test for empty.
std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : "";
}

// A file descriptor that closes itself; closing also drops the flock.
struct Fd {
    // -1 means nothing is open, so a failed open leaves the destructor nothing to close.
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool parse(const std::string& text, DesktopState& state) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Comment lines are dropped here and only kHeader is written back, so other comments do
        // not survive a change.
        if (line.empty() || line[0] == '#') continue;
        // 7 and 8 are the keyword lengths with their space: "window Work:My Files" gives "Work:My
        // Files", inner spaces kept.
        if (line.starts_with("window ")) state.windows.push_back(line.substr(7));
        else if (line.starts_with("leftout ")) state.leftOut.push_back(line.substr(8));
        else state.unknown.push_back(line);
    }
    return true;
}

// Entries are grouped by kind; order is kept within each list, not between lists.
std::string format(const DesktopState& state) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& w : state.windows) out += "window " + w + "\n";
    for (const auto& l : state.leftOut) out += "leftout " + l + "\n";
    for (const auto& u : state.unknown) out += u + "\n";
    return out;
}

BOOL readFile(const std::string& path, DesktopState& state) {
    state = {};
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return TRUE;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        dos::SetIoErr(dos::ERROR_READ_PROTECTED);
        return FALSE;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        dos::SetIoErr(dos::ERROR_SEEK_ERROR);
        return FALSE;
    }
    return parse(text.str(), state);
}

BOOL writeFile(const std::string& path, const DesktopState& state) {
    // The new file lies beside the old one, so the rename stays within one file system and
    // replaces it in a single step.
    std::string tmp = path + ".new." + std::to_string(::getpid());
    std::string text = format(state);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        dos::SetIoErrFromErrno(errno);
        return FALSE;
    }
    // A short write counts as a failure, so a truncated text is not renamed over the state.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    int err = errno;
    // close comes first in the expression so that it also runs after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return TRUE;
    err = err ? err : errno;
    ::unlink(tmp.c_str());
    dos::SetIoErrFromErrno(err ? err : EIO);
    return FALSE;
}

// The volume form of an existing object; FALSE with IoErr when it cannot
// be locked.
BOOL fullName(CONST_STRPTR name, std::string& out) {
    BPTR lock = dos::Lock(name, dos::SHARED_LOCK);
    if (!lock) return FALSE;
    char buf[1100];
    BOOL ok = dos::NameFromLock(lock, buf, sizeof buf);
    dos::UnLock(lock);
    if (ok) out = buf;
    return ok;
}

// A line break inside a name would make the next parse see two entries.
bool fitsOneLine(const std::string& name) {
    if (name.find_first_of("\r\n") == std::string::npos) return true;
    dos::SetIoErr(dos::ERROR_INVALID_COMPONENT_NAME);
    return false;
}

}  // namespace

std::string DesktopDirectory() {
    std::string dir = envOr("ORVANE_DESKTOP_DIR");
    if (!dir.empty()) return dir;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
}

std::string DesktopStateFile() {
    std::string file = envOr("ORVANE_DESKTOP_STATE");
    if (!file.empty()) return file;
    std::string envarc;
    if (!dos::AmigaToHostPath("ENVARC:", envarc)) return "";
    return envarc + "/Sys/Desktop.state";
}

BOOL ReadDesktopState(DesktopState& state) {
    std::string path = DesktopStateFile();
    if (path.empty()) return FALSE;
    return readFile(path, state);
}

BOOL ChangeDesktopStateWith(BOOL (*change)(DesktopState&, void*), void* data) {
    std::string path = DesktopStateFile();
    if (path.empty()) return FALSE;
    std::error_code ec;
    // The error is not looked at: without the directory, opening the lock file below fails and
    // reports why.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    Fd lock;
    // The lock needs a file of its own, since the rename replaces the state file and a lock on it
    // would stay with the old one.
    lock.fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock.fd < 0 || ::flock(lock.fd, LOCK_EX) != 0) {
        dos::SetIoErrFromErrno(errno);
        return FALSE;
    }
    DesktopState state;
    if (!readFile(path, state)) return FALSE;
    // A callback returning FALSE drops the change before anything is written; PutAway uses this
    // for an object that is not listed.
    if (!change(state, data)) return FALSE;
    return writeFile(path, state);
}

BOOL LeaveOut(CONST_STRPTR name) {
    std::string full;
    if (!name || !fullName(name, full)) return FALSE;
    if (!fitsOneLine(full)) return FALSE;
    return ChangeDesktopState([&](DesktopState& s) -> BOOL {
        if (std::find(s.leftOut.begin(), s.leftOut.end(), full) == s.leftOut.end()) s.leftOut.push_back(full);
        return TRUE;
    });
}

BOOL PutAway(CONST_STRPTR name) {
    if (!name) {
        dos::SetIoErr(dos::ERROR_REQUIRED_ARG_MISSING);
        return FALSE;
    }
    // An object deleted since it was left out is put away by the name it was kept under.
    std::string full;
    if (!fullName(name, full)) full = name;
    return ChangeDesktopState([&](DesktopState& s) -> BOOL {
        auto it = std::find(s.leftOut.begin(), s.leftOut.end(), full);
        if (it == s.leftOut.end()) {
            dos::SetIoErr(dos::ERROR_OBJECT_NOT_FOUND);
            return FALSE;
        }
        s.leftOut.erase(it);
        return TRUE;
    });
}

}  // namespace workbench
