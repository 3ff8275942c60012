/*
 * Finds a program on the host's PATH and either replaces the current process with it or spawns it
 * as a child and waits. A bare name goes through FindHostProgram, which turns down a result that
 * is the running executable, so that a command with the same name as the host program does not
 * start itself again. No state is kept between calls.
 */
#include "platform/commands/support/host_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/commands/support/command_args.h"
#include "platform/dos/commands.h"

extern char** environ;

namespace cmd {

namespace {

// Compares device and inode, so a link under another name still counts as the same file. A failing
// stat counts as different.
bool sameFile(const std::string& a, const char* b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

std::string FindHostProgram(const std::string& name) {
    std::string program = dos::FindOnHostPath(name);
    return sameFile(program, "/proc/self/exe") ? std::string() : program;
}

int ExecHostProgram(const std::string& command, const std::string& name, char** argv) {
    std::string program = FindHostProgram(name);
    if (program.empty()) {
        Complain(command, name + " is not installed on this host");
        return kFail;
    }
    argv[0] = program.data();
    execv(program.c_str(), argv);
    Complain(command, program + ": " + std::strerror(errno));
    return kFail;
}

int RunAndWait(const std::vector<std::string>& argv, bool quiet) {
    std::string program = FindHostProgram(argv.at(0));
    // A name with a slash is taken as a path as it stands, in place of what the PATH search gave.
    if (argv[0].find('/') != std::string::npos)
        program = argv[0];
    if (program.empty())
        return -1;
    std::vector<char*> raw;
    for (const std::string& word : argv)
        raw.push_back(const_cast<char*>(word.c_str()));
    // posix_spawn finds the end of the words by this null pointer.
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0)
        return -1;
    int status;
    // A signal may interrupt the wait, which is then taken up again so that the child is still
    // reaped.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cmd
