#include "platform/iffparse/clipdir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/namespace.h"

namespace iffparse {

namespace {

bool OwnDirectory(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// Makes each missing component with mode 0700. Every component past the
// first `trusted` bytes must be a real directory of ours, and the last one
// must be closed to everybody else, unless its parent (our private RAM:)
// already is: one that is not is refused, never changed (it may be a shared
// directory such as /tmp).
bool MakePrivateDir(const std::string& path, size_t trusted, bool parentPrivate) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (i > trusted && !OwnDirectory(part)) return false;
    }
    struct stat st{};
    return OwnDirectory(path) && ::lstat(path.c_str(), &st) == 0 && (parentPrivate || (st.st_mode & 077) == 0);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string ClipboardDirectory() {
    std::string dir = Env("ORVANE_CLIPS");
    size_t trusted = 0;
    const bool insideRam = dir.empty();
    if (insideRam) {
        // The units are the files of RAM:Clipboards, where the program looks for them.
        std::string ram;
        if (!dos::AmigaToHostPath("RAM:", ram) || ram.empty() || ram[0] != '/') return {};
        while (ram.size() > 1 && ram.back() == '/') ram.pop_back();
        trusted = ram.size();
        dir = ram + "/Clipboards";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty() || dir[0] != '/') return {};
    if (trusted == 0) trusted = dir.rfind('/');
    return MakePrivateDir(dir, trusted, insideRam) ? dir : std::string();
}

}  // namespace iffparse
