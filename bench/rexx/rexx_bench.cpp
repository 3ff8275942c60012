// ARexx across processes: a copy's host (the test stand-in) answers
//  - RxRoundTrip: one command from an rx script to the host and back, timed
//    inside one rx run of many commands;
//  - RxStartToAnswer: a whole rx run of one command (process start included);
//  - CommandsOverOneConnection: commands handed over back to back on one
//    connection, the last one answered (commands per second).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/rexx/rexx.h"

extern char** environ;

namespace {

struct Host {
    pid_t pid = -1;
    std::string dir;
    Host() {
        char tmpl[] = "/tmp/orv-rexx-bench-XXXXXX";
        dir = ::mkdtemp(tmpl);
        ::setenv("ORVANE_RUNTIME_DIR", dir.c_str(), 1);
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        char* argv[] = {const_cast<char*>(REXX_COPY_PATH), nullptr};
        posix_spawn(&pid, REXX_COPY_PATH, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') {}  // its number: the host is up
        ::close(out[0]);
    }
    ~Host() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Host& TheHost() {
    static Host host;
    return host;
}

// Runs rx with `program`; its standard output.
std::string RunRx(const std::string& program) {
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    char* argv[] = {const_cast<char*>(RX_PATH), const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    posix_spawn(&pid, RX_PATH, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return text;
}

void RxRoundTrip(benchmark::State& state) {
    TheHost();
    const int perRun = 2000;
    const std::string program = "options results; address 'ORVANE.1'; call time 'R'; do " + std::to_string(perRun) +
                                "; 'VERSION'; end; say time('E')";
    for (auto _ : state) {
        const double seconds = std::atof(RunRx(program).c_str());
        state.SetIterationTime(seconds / perRun);
    }
}
BENCHMARK(RxRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

void RxStartToAnswer(benchmark::State& state) {
    TheHost();
    for (auto _ : state) benchmark::DoNotOptimize(RunRx("options results; address 'ORVANE.1' 'VERSION'; say result"));
}
BENCHMARK(RxStartToAnswer)->Unit(benchmark::kMillisecond)->Iterations(20);

void CommandsOverOneConnection(benchmark::State& state) {
    TheHost();
    auto connection = exec::PortConnection::Open("ORVANE.1");
    if (!connection) {
        state.SkipWithError("no host");
        return;
    }
    const int batch = 1000;
    const std::string command = rexx::EncodeCommand("ECHO x", false);
    const std::string last = rexx::EncodeCommand("VERSION", true);
    for (auto _ : state) {
        for (int i = 0; i < batch - 1; ++i) connection->Send(rexx::FRAME_KIND_AREXX, command);
        std::string reply;
        if (connection->Send(rexx::FRAME_KIND_AREXX, last, &reply) != exec::PortSend::Answered)
            state.SkipWithError("no answer");
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(CommandsOverOneConnection)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
