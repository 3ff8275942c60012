#include "platform/dos/system_tags.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "platform/dos/cmdline.h"
#include "platform/dos/commands.h"
#include "platform/dos/errors.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/files.h"
#include "platform/dos/ftp_internal.h"

extern char** environ;

namespace dos {

namespace {

struct Options {
    BPTR input = ZERO, output = ZERO, error = ZERO;
    bool haveError = false;
    bool async = false;
    bool closeInput = true, closeOutput = true, closeError = false;
    const char* const* environment = nullptr;
    void (*whileWaiting)() = nullptr;
};

Options readTags(const utility::TagItem* tags) {
    Options o;
    o.input = utility::GetTagData(SYS_Input, ZERO, tags);
    o.output = utility::GetTagData(SYS_Output, ZERO, tags);
    o.haveError = utility::FindTagItem(SYS_Error, tags) != nullptr;
    o.error = utility::GetTagData(SYS_Error, ZERO, tags);
    o.async = utility::GetTagData(SYS_Asynch, FALSE, tags) != 0;
    o.closeInput = utility::GetTagData(NP_CloseInput, TRUE, tags) != 0;
    o.closeOutput = utility::GetTagData(NP_CloseOutput, TRUE, tags) != 0;
    o.closeError = utility::GetTagData(NP_CloseError, FALSE, tags) != 0;
    o.environment = reinterpret_cast<const char* const*>(utility::GetTagData(SYS_HostEnvironment, 0, tags));
    o.whileWaiting = reinterpret_cast<void (*)()>(utility::GetTagData(SYS_HostWhileWaiting, 0, tags));
    return o;
}

// File descriptors owned by one start; closed when it is done with them.
class Fds {
public:
    ~Fds() {
        for (int fd : fds_)
            close(fd);
    }
    // Kept above the standard numbers, so that the child's dup2 calls can
    // never overwrite a source still to be used.
    int adopt(int fd) {
        if (fd >= 0 && fd < 3) {
            int high = fcntl(fd, F_DUPFD_CLOEXEC, 3);
            close(fd);
            fd = high;
        }
        if (fd >= 0)
            fds_.push_back(fd);
        return fd;
    }

private:
    std::vector<int> fds_;
};

int openNull(Fds& fds) { return fds.adopt(open("/dev/null", O_RDWR | O_CLOEXEC)); }

// A redirection target: NIL: or an Amiga path.
int openRedirection(const std::string& target, bool output, bool append, Fds& fds) {
    if (NameEqualsNoCase(target, "NIL:"))
        return openNull(fds);
    std::string host;
    // Output written over a file goes only to the file of its own name.
    const detail::Want want = !output ? detail::Want::Existing : append ? detail::Want::Creatable : detail::Want::AsSpelt;
    if (LONG err = detail::ResolveLocked(target, want, host)) {
        SetIoErr(err);
        return -1;
    }
    int flags = output ? (O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC)) : O_RDONLY;
    int fd = open(host.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetIoErrFromErrno(errno);
        return -1;
    }
    return fds.adopt(fd);
}

// The stream of a handle for the child: the handle's own file (a copy of
// its descriptor, sharing its position), so the command reads and writes
// where the handle is, even after the file was renamed. NIL:, ZERO and the
// console streams read as the null device.
int handleFd(BPTR handle, Fds& fds, bool writes) {
    int own = writes ? HostFileDescriptor(handle) : HostReadDescriptor(handle);
    if (own < 0)
        return openNull(fds);
    int fd = fcntl(own, F_DUPFD_CLOEXEC, 3);
    if (fd < 0) {
        SetIoErrFromErrno(errno);
        return -1;
    }
    return fds.adopt(fd);
}

bool openStreams(const ParsedCommandLine& line, const Options& o, int std[3], Fds& fds) {
    std[0] = line.input.empty() ? handleFd(o.input, fds, false) : openRedirection(line.input, false, false, fds);
    if (std[0] < 0)
        return false;
    if (!line.output.empty())
        std[1] = openRedirection(line.output, true, line.appendOutput, fds);
    else
        // Without an output handle the command writes where its input comes
        // from, as a command started on a console does.
        std[1] = handleFd(o.output ? o.output : o.input, fds, true);
    if (std[1] < 0)
        return false;
    std[2] = o.haveError ? handleFd(o.error, fds, true) : std[1];
    return std[2] >= 0;
}

// An Amiga path argument as the host program needs it. Relative names stay
// relative to the command's current directory; a name that would read as
// an option gets "./" in front.
bool hostArgument(const std::string& word, const std::string& cwd, std::string& out) {
    if (LONG err = detail::ResolveLocked(word, detail::Want::Creatable, out)) {
        SetIoErr(err);
        return false;
    }
    bool relative = word.find(':') == std::string::npos && !word.starts_with('/');
    if (relative) {
        if (out == cwd)
            out = '.';
        else if (out.starts_with(cwd + "/"))
            out = out.substr(cwd.size() + 1);
        if (out.starts_with('-'))
            out.insert(0, "./");
    }
    return true;
}

// KEY="value" where the command takes that value, quoted alone, as a path:
// the value as a host path, as a quoted path word gets it. A value that
// names no place (a link, a text) is kept as written.
std::string keyedArgument(std::vector<CommandWord> args, size_t index, const ResolvedCommand& cmd,
                          const std::string& cwd) {
    const std::string word = args[index].text;
    const size_t at = args[index].quotedValueAt;
    args[index] = CommandWord{word.substr(at), true};
    std::string value;
    if (!cmd.paths(args, index) || !hostArgument(args[index].text, cwd, value))
        return word;
    // After "KEY=" a value is never taken for an option.
    if (value.starts_with("./") && !args[index].text.starts_with("./"))
        value.erase(0, 2);
    return word.substr(0, at) + value;
}

// A path word: a host path, or for a program that only opens its files, a
// local copy of one on FTPMount.
bool pathArgument(const std::string& word, const ResolvedCommand& cmd, const std::string& cwd, std::string& out) {
    std::string remote;
    if (cmd.opensCopies && detail::FtpMountName(word, remote))
        return detail::FtpLocalCopy(remote, out);
    return hostArgument(word, cwd, out);
}

bool buildArgv(const ParsedCommandLine& line, const ResolvedCommand& cmd, const std::string& cwd,
               std::vector<std::string>& argv) {
    argv = {cmd.hostProgram};
    std::vector<CommandWord> args(line.words.begin() + 1, line.words.end());
    for (size_t i = 0; i < args.size(); ++i) {
        std::string word = args[i].text;
        if (cmd.paths && args[i].quotedValueAt != std::string::npos)
            word = keyedArgument(args, i, cmd, cwd);
        else if (cmd.paths && cmd.paths(args, i) && !pathArgument(args[i].text, cmd, cwd, word))
            return false;
        argv.push_back(std::move(word));
    }
    return true;
}

LONG returnCode(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return RETURN_FAIL;  // ended by a signal
}

LONG waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return RETURN_FAIL;
    }
    return returnCode(status);
}

// Waits for pid, calling whileWaiting at least every 20 ms until it ends. The
// process's descriptor wakes the wait at the end, so a short command is not
// kept waiting for the next call.
LONG waitCalling(pid_t pid, void (*whileWaiting)()) {
    constexpr int kEveryMs = 20;
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 || (ended < 0 && errno == EINTR)) {
        if (ended == 0)
            whileWaiting();
        if (pidfd >= 0) {
            pollfd ready{pidfd, POLLIN, 0};
            poll(&ready, 1, kEveryMs);
        } else {
            usleep(kEveryMs * 1000 / 4);
        }
    }
    if (pidfd >= 0)
        close(pidfd);
    return ended == pid ? returnCode(status) : RETURN_FAIL;
}

// The program's environment with the command's own entries in place of
// those of the same names.
std::vector<char*> environmentOf(const char* const* extra) {
    std::vector<char*> env;
    auto nameOf = [](const char* entry) { return std::string_view(entry, std::strcspn(entry, "=")); };
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const char* const* x = extra; x && *x && !replaced; ++x) replaced = nameOf(*x) == nameOf(*e);
        if (!replaced) env.push_back(*e);
    }
    for (const char* const* x = extra; x && *x; ++x) env.push_back(const_cast<char*>(*x));
    env.push_back(nullptr);
    return env;
}

pid_t spawn(const std::vector<std::string>& argv, const std::string& cwd, const int std[3],
            const char* const* extraEnvironment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int i = 0; i < 3; ++i)
        posix_spawn_file_actions_adddup2(&actions, std[i], i);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    std::vector<char*> env = environmentOf(extraEnvironment);
    int err = posix_spawn(&pid, argv[0].c_str(), &actions, &attr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (err) {
        SetIoErrFromErrno(err);
        return -1;
    }
    return pid;
}

// Waits for an asynchronous command and then closes the handles it was given.
void reap(pid_t pid, std::vector<BPTR> handles) {
    std::thread([pid, handles = std::move(handles)] {
        waitFor(pid);
        for (BPTR h : handles)
            Close(h);
    }).detach();
}

LONG run(ParsedCommandLine& line, const Options& o) {
    bool startOnly = o.async;
    if (!line.words.empty() && !line.words[0].quoted &&
        (NameEqualsNoCase(line.words[0].text, "run") || NameEqualsNoCase(line.words[0].text, "C:Run"))) {
        line.words.erase(line.words.begin());
        startOnly = true;
    }
    if (line.words.empty()) {
        SetIoErr(ERROR_REQUIRED_ARG_MISSING);
        return -1;
    }
    ResolvedCommand cmd;
    if (!ResolveCommand(line.words[0].text, cmd))
        return -1;
    std::string cwd = detail::CurrentDirHost();
    std::vector<std::string> argv;
    if (!buildArgv(line, cmd, cwd, argv))
        return -1;
    Fds fds;
    int std[3];
    if (!openStreams(line, o, std, fds))
        return -1;
    pid_t pid = spawn(argv, cwd, std, o.environment);
    if (pid < 0)
        return -1;
    if (!startOnly)
        return o.whileWaiting ? waitCalling(pid, o.whileWaiting) : waitFor(pid);
    std::vector<BPTR> toClose;
    if (o.async) {
        if (o.closeInput && o.input)
            toClose.push_back(o.input);
        if (o.closeOutput && o.output && o.output != o.input)
            toClose.push_back(o.output);
        if (o.closeError && o.error && o.error != o.output && o.error != o.input)
            toClose.push_back(o.error);
    }
    reap(pid, std::move(toClose));
    return 0;
}

}  // namespace

LONG SystemTagList(CONST_STRPTR command, const utility::TagItem* tags) {
    ParsedCommandLine line;
    if (!command || !TokenizeCommandLine(command, line))
        return -1;
    if (line.words.empty()) {
        SetIoErr(ERROR_REQUIRED_ARG_MISSING);
        return -1;
    }
    return run(line, readTags(tags));
}

}  // namespace dos
