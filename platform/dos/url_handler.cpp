// URL:link hands the link to the desktop's opener (xdg-open, or the command
// named by ORVANE_OPENER), found through the host command table and started
// from an argument vector. The handle itself reads as empty.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dos/commands.h"
#include "platform/dos/errors.h"
#include "platform/dos/handlers.h"

extern char** environ;

namespace dos::detail {

namespace {

// "scheme:..." as links are written; anything else (a leading "-" that the
// opener would take for an option, a bare file name) is no link.
bool hasScheme(const std::string& link) {
    size_t colon = link.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(link[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = link[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return colon + 1 < link.size();
}

}  // namespace

int OpenUrlStream(const std::string& link, LONG /*mode*/) {
    if (!hasScheme(link)) {
        SetIoErr(ERROR_BAD_STREAM_NAME);
        return -1;
    }
    const char* configured = std::getenv("ORVANE_OPENER");
    ResolvedCommand opener;
    if (configured && configured[0] == '/') {  // a host setting may name the host program itself
        if (::access(configured, X_OK) != 0) {
            SetIoErr(ERROR_OBJECT_NOT_FOUND);
            return -1;
        }
        opener.hostProgram = configured;
    } else if (!ResolveCommand(configured && *configured ? configured : "xdg-open", opener)) {
        return -1;
    }
    int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) {
        SetIoErrFromErrno(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, null, 0);
    posix_spawn_file_actions_adddup2(&actions, null, 1);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    char* argv[] = {const_cast<char*>(opener.hostProgram.c_str()), const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = -1;
    int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err) {
        ::close(null);
        SetIoErrFromErrno(err);
        return -1;
    }
    ReapInBackground(pid);
    SetIoErr(0);
    return null;
}

}  // namespace dos::detail
