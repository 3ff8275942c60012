// WBRun: starts a program, or opens a file or drawer with the desktop's
// handler for it, and returns once it has started.
//   WBRun <program> [arguments...]   a host executable is started with the arguments
//   WBRun <file or drawer>           handed to the opener (xdg-open, or $ORVANE_OPENER)
// The paths arrive as host paths (the command table translates them).
// Return codes: 0 started, 10 bad arguments, 20 not found or not startable.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kOk = 0, kError = 10, kFail = 20;

// An opener or program that is still running after this long counts as
// started; one that ends earlier reports through its exit status.
constexpr auto kStartWait = std::chrono::milliseconds(1000);

int startAndWatch(std::vector<char*> argv, bool searchPath) {
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);  // outlives us quietly
    pid_t pid;
    int err = searchPath ? posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ)
                         : posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (err) {
        std::fprintf(stderr, "WBRun: cannot start %s: %s\n", argv[0], std::strerror(err));
        return kFail;
    }
    auto until = std::chrono::steady_clock::now() + kStartWait;
    while (std::chrono::steady_clock::now() < until) {
        int status;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kOk : kFail;
        if (r < 0)
            return kFail;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("WBRun: required argument missing\n", stderr);
        return kError;
    }
    struct stat st;
    if (stat(argv[1], &st) != 0) {
        std::fprintf(stderr, "WBRun: %s: object not found\n", argv[1]);
        return kFail;
    }
    if (S_ISREG(st.st_mode) && access(argv[1], X_OK) == 0)
        return startAndWatch(std::vector<char*>(argv + 1, argv + argc), false);
    if (argc > 2) {
        std::fprintf(stderr, "WBRun: %s is not a program\n", argv[1]);
        return kFail;
    }
    const char* opener = std::getenv("ORVANE_OPENER");
    std::vector<char*> openArgv = {const_cast<char*>(opener && *opener ? opener : "xdg-open"), argv[1]};
    return startAndWatch(openArgv, true);
}
