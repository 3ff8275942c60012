// CON:x/y/w/h/title/options: a console window, run as the host program
// Console from the host command drawer. The handle is one end of a socket
// pair and the console's standard input and output the other, so a command
// given the handle writes straight into the window and reads what the user
// types there, while the program itself may be waiting for the command.
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos/commands.h"
#include "platform/dos/errors.h"
#include "platform/dos/handlers.h"
#include "platform/dos/hostnames.h"

extern char** environ;

namespace dos::detail {

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

bool isNumber(const std::string& s) {
    return !s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The Console program's arguments for a CON: name; false when malformed.
bool consoleArguments(const std::string& name, std::vector<std::string>& args) {
    std::vector<std::string> parts = split(name, '/');
    static const char* const kBox[] = {"--x", "--y", "--width", "--height"};
    for (size_t i = 0; i < 4 && i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        if (!isNumber(parts[i])) return false;
        args.insert(args.end(), {kBox[i], parts[i]});
    }
    if (parts.size() > 4) args.insert(args.end(), {"--title", parts[4]});
    for (size_t i = 5; i < parts.size(); ++i)
        if (NameEqualsNoCase(parts[i], "AUTO")) args.push_back("--auto");
    return true;
}

pid_t spawnConsole(const std::string& program, const std::vector<std::string>& args, int stream) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stream, 0);
    posix_spawn_file_actions_adddup2(&actions, stream, 1);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err) {
        SetIoErrFromErrno(err);
        return -1;
    }
    return pid;
}

}  // namespace

int OpenConsoleStream(const std::string& rest, LONG /*mode*/) {
    std::vector<std::string> args;
    if (!consoleArguments(rest, args)) {
        SetIoErr(ERROR_BAD_STREAM_NAME);
        return -1;
    }
    std::string program = HostCommandDrawer() + "/Console";
    if (::access(program.c_str(), X_OK) != 0) {
        SetIoErr(ERROR_OBJECT_NOT_FOUND);
        return -1;
    }
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        SetIoErrFromErrno(errno);
        return -1;
    }
    pid_t pid = spawnConsole(program, args, pair[1]);
    ::close(pair[1]);
    if (pid < 0) {
        ::close(pair[0]);
        return -1;
    }
    // The window stays until every holder of the stream has closed it.
    ReapInBackground(pid);
    SetIoErr(0);
    return pair[0];
}

}  // namespace dos::detail
