/*
 * Runs WBRun as a child process, waits for it to exit and turns its exit status into a BOOL and an
 * IoErr.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/workbench/launch_internal.h"

extern char** environ;

namespace workbench::detail {

BOOL RunWBRun(const std::vector<std::string>& args, const std::string& cwd) {
    dos::ResolvedCommand wbrun;
    if (!dos::ResolveCommand("WBRun", wbrun)) return FALSE;
    // argv only borrows the strings' memory, so wbrun and args must stay unchanged until the spawn
    // is done.
    std::vector<char*> argv{const_cast<char*>(wbrun.hostProgram.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The directory changes in the child only; the calling process keeps its own.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid;
    // posix_spawn returns its error code, so err is used here and not errno.
    int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err) {
        dos::SetIoErrFromErrno(err);
        return FALSE;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            dos::SetIoErrFromErrno(errno);
            return FALSE;
        }
    }
    // A WBRun ended by a signal has no exit code and is reported below as ERROR_OBJECT_NOT_FOUND.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return TRUE;
    // WBRun says 10 for bad arguments and 20 for a missing or unstartable object.
    dos::SetIoErr(WIFEXITED(status) && WEXITSTATUS(status) == 10 ? dos::ERROR_REQUIRED_ARG_MISSING
                                                                 : dos::ERROR_OBJECT_NOT_FOUND);
    return FALSE;
}

}  // namespace workbench::detail
