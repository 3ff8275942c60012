/*
 * Resolves a script name to the path of a regular file, the first match winning. FindScript runs
 * two passes: one takes the name as a path, the other looks in the drawers, and each tries the
 * plain name before the one with ".rexx". ProgramDrawerOfRx supplies the drawer a caller can hand
 * to the second pass.
 */
#include "platform/rexx/script_find.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/dos/namespace.h"

namespace rexx {

namespace fs = std::filesystem;

namespace {

bool IsPlainFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes while a directory does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

bool FromAmigaPath(const std::string& amiga, std::string& host) {
    std::string resolved;
    if (!dos::AmigaToHostPath(amiga.c_str(), resolved) || !IsPlainFile(resolved)) return false;
    host = resolved;
    return true;
}

}  // namespace

std::string ProgramDrawerOfRx() {
    if (const char* dir = std::getenv("ORVANE_PROGDIR"); dir && *dir) return dir;
    std::error_code ec;
    // Two steps up from the executable: /opt/x/Tools/rx gives /opt/x.
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path().string();
}

std::string FindScript(const std::string& name, const std::string& programDrawer) {
    if (name.empty()) return {};
    for (const std::string& candidate : {name, name + ".rexx"}) {
        if (IsPlainFile(candidate)) return Absolute(candidate);
        std::string host;
        if (candidate.find(':') != std::string::npos && FromAmigaPath(candidate, host)) return host;
    }
    // A colon or slash already names a place, so the drawers are not searched for such a name.
    if (name.find(':') != std::string::npos || name.find('/') != std::string::npos) return {};
    // The plain name is tried in both places first, so "foo" in REXX: wins over "foo.rexx" in the
    // program's drawer.
    for (const std::string& candidate : {name, name + ".rexx"}) {
        const std::string inDrawer = programDrawer + "/ARexx/" + candidate;
        if (IsPlainFile(inDrawer)) return Absolute(inDrawer);
        std::string host;
        if (FromAmigaPath("REXX:" + candidate, host)) return host;
    }
    return {};
}

}  // namespace rexx
