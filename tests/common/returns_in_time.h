// Runs a check that might block (on a named pipe, say) in a child process
// with a time limit, so a call that waits forever fails its test instead of
// hanging the whole run.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

inline testing::AssertionResult ReturnsInTime(const std::function<bool()>& check, unsigned seconds = 5) {
    pid_t child = ::fork();
    if (child < 0) return testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return testing::AssertionFailure() << "still blocked after " << seconds << " s";
    if (!WIFEXITED(status)) return testing::AssertionFailure() << "ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) != 0) return testing::AssertionFailure() << "returned in time, with the wrong result";
    return testing::AssertionSuccess();
}
