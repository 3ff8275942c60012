/*
 * Chooses the per-user runtime directory from the environment and tests who owns a directory and
 * who can get at it. RuntimeDirFromEnvironment takes the first source that is set, and runs
 * RuntimeRootRefusal on the XDG root before building a path in it. Both refusal functions only
 * inspect and return a message, with an empty string meaning no objection.
 */
#include "platform/exec/runtime_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace exec {

namespace {

// An unset variable and an empty one look the same to callers.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeDir() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::geteuid())) return pw->pw_dir ? pw->pw_dir : "";
    return {};
}

// Said once per process: every caller of the refused root meets it.
void Report(const std::string& refusal) {
    static std::once_flag once;
    std::call_once(once, [&] { std::fprintf(stderr, "orvane: %s\n", refusal.c_str()); });
}

}  // namespace

std::string RuntimeRootRefusal(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};  // made later, as the user's own
    if (st.st_uid != ::geteuid())
        return "the runtime directory " + dir + " belongs to another user; it is not used";
    if ((st.st_mode & S_IWOTH) && !(st.st_mode & S_ISVTX))
        return "the runtime directory " + dir + " can be changed by every user; it is not used";
    return {};
}

std::string RuntimeDirRefusal(const std::string& dir) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link is refused as no directory even when its
    // target would pass.
    if (::lstat(dir.c_str(), &st) != 0) return {};
    if (!S_ISDIR(st.st_mode)) return "the runtime directory " + dir + " is not a directory; it is not used";
    if (st.st_uid != ::geteuid())
        return "the runtime directory " + dir + " belongs to another user; it is not used";
    // One group or other bit is enough to refuse: 0750 & 077 is 050, while 0700 gives 0.
    if (st.st_mode & 077)
        return "the runtime directory " + dir + " can be entered by other users; it is not used";
    return {};
}

std::string RuntimeDirFromEnvironment(std::string* refusal) {
    std::string dir = Env("ORVANE_RUNTIME_DIR");
    if (!dir.empty()) return dir;
    const std::string xdg = Env("XDG_RUNTIME_DIR");
    if (!xdg.empty()) {
        const std::string why = RuntimeRootRefusal(xdg);
        if (!why.empty()) {
            Report(why);
            if (refusal) *refusal = why;
            // A refused root ends the search; the home directory is not tried instead.
            return {};
        }
        return xdg + "/orvane";
    }
    const std::string home = HomeDir();
    if (home.empty()) return {};
    return home + "/.local/state/orvane/runtime-" + std::to_string(::geteuid());
}

}  // namespace exec
