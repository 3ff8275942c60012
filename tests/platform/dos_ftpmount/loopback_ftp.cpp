/*
 * Runs a Python FTP server script as a child process and learns its port from the first line it
 * prints. Start finds an interpreter through Python, spawns the script through Run with a pipe as
 * its standard output, and waits about a minute at most. Pause and Stop then act on the pid kept
 * from that spawn.
 */
#include "loopback_ftp.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>
#include <fcntl.h>

extern char** environ;

namespace {

int Run(const std::vector<std::string>& args, int out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // dup2 leaves close-on-exec off on descriptor 1, so the child keeps its output though both
    // pipe ends are O_CLOEXEC.
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

std::string LoopbackFtp::Python() {
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const pid_t pid = Run({python, "-c", "import pyftpdlib"}, -1);
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return python;
    }
    return {};
}

bool LoopbackFtp::Start(const std::string& root, int rate, const std::string& commandLog) {
    const std::string python = Python();
    int pipe[2];
    if (python.empty() || ::pipe2(pipe, O_CLOEXEC) != 0) return false;
    std::vector<std::string> args{python, FTP_SERVER_SCRIPT, root, std::to_string(rate)};
    if (!commandLog.empty()) args.push_back(commandLog);
    // The parent's write end must be closed after the spawn, or read would never see end of file
    // when the child dies early.
    pid_ = Run(args, pipe[1]);
    ::close(pipe[1]);
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (pid_ > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{pipe[0], POLLIN, 0};
        // Waking each second lets the loop check the deadline while the child is silent.
        if (::poll(&p, 1, 1000) <= 0) continue;
        char buf[64];
        const ssize_t n = ::read(pipe[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    ::close(pipe[0]);
    // Only a finished line counts: "2121\n" gives 2121, a cut-off "21" gives 0.
    port_ = line.find('\n') == std::string::npos ? 0 : std::atoi(line.c_str());
    return port_ > 0;
}

void LoopbackFtp::Pause() {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void LoopbackFtp::Stop() {
    // kill with pid -1 would signal every process it may reach.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
