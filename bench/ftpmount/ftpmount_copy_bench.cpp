// Copies from a loopback FTP server: 200 files of 64 KB and one large file,
// through FTPMount (Open, Read, and Write to a local file) beside curl
// fetching the same files in one run of its own. FTPMount's copies go to T:.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "loopback_ftp.h"
#include "platform/dos/dos.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kSmallFiles = 200;
constexpr size_t kSmallSize = 64 * 1024;

struct Setup {
    std::string tmp, served, copies;
    LoopbackFtp server;
    bool ready = false;
};

size_t LargeSize() {
    const char* mb = std::getenv("ORVANE_BENCH_LARGE_MB");
    const long n = mb ? std::atol(mb) : 200;
    return size_t(n > 0 ? n : 200) << 20;
}

void WriteFile(const std::string& path, size_t size) {
    std::ofstream out(path, std::ios::binary);
    std::string block(1 << 16, '\0');
    for (size_t i = 0; i < block.size(); ++i) block[i] = char(i * 131 + size);
    for (size_t done = 0; done < size; done += block.size())
        out.write(block.data(), std::streamsize(std::min(block.size(), size - done)));
}

Setup& Shared() {
    static Setup* s = [] {
        auto* s = new Setup;
        char pattern[] = "/tmp/orvane-ftp-bench-XXXXXX";
        if (!::mkdtemp(pattern)) return s;
        s->tmp = pattern;
        s->served = s->tmp + "/served";
        s->copies = s->tmp + "/copies";
        fs::create_directories(s->served + "/small");
        fs::create_directories(s->copies);
        for (int i = 0; i < kSmallFiles; ++i) WriteFile(s->served + "/small/f" + std::to_string(i), kSmallSize);
        WriteFile(s->served + "/large.bin", LargeSize());
        dos::HostConfig config = dos::HostConfigFromEnvironment();
        config.systemDir = s->tmp + "/System";
        config.runtimeDir = s->tmp + "/runtime";
        config.homeDir = s->tmp;
        if (!dos::InitNamespace(config) || !s->server.Start(s->served)) return s;
        s->ready = true;
        return s;
    }();
    return *s;
}

bool CopyThroughFTPMount(const std::string& from, const std::string& to) {
    BPTR in = dos::Open(from.c_str(), dos::MODE_OLDFILE);
    BPTR out = in ? dos::Open(to.c_str(), dos::MODE_NEWFILE) : ZERO;
    std::vector<char> buffer(1 << 16);
    bool ok = in && out;
    for (LONG n; ok && (n = dos::Read(in, buffer.data(), LONG(buffer.size()))) > 0;)
        ok = dos::Write(out, buffer.data(), n) == n;
    if (out) ok = dos::Close(out) && ok;
    if (in) dos::Close(in);
    return ok;
}

bool RunCurl(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Site() { return "FTPMount:127.0.0.1," + std::to_string(Shared().server.Port()); }
std::string Url() { return "ftp://127.0.0.1:" + std::to_string(Shared().server.Port()); }

void SmallFilesThroughFTPMount(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.ready) return state.SkipWithError("no loopback server (python3 with pyftpdlib)");
    for (auto _ : state)
        for (int i = 0; i < kSmallFiles; ++i)
            if (!CopyThroughFTPMount(Site() + "/small/f" + std::to_string(i), "T:f" + std::to_string(i)))
                return state.SkipWithError(("a copy failed: " + std::to_string(dos::IoErr())).c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * kSmallFiles * int64_t(kSmallSize));
}

void SmallFilesThroughCurl(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.ready) return state.SkipWithError("no loopback server (python3 with pyftpdlib)");
    for (auto _ : state)
        if (!RunCurl({"curl", "-s", "-o", s.copies + "/c#1",
                      Url() + "/small/f[0-" + std::to_string(kSmallFiles - 1) + "]"}))
            return state.SkipWithError("curl failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * kSmallFiles * int64_t(kSmallSize));
}

void LargeFileThroughFTPMount(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.ready) return state.SkipWithError("no loopback server (python3 with pyftpdlib)");
    for (auto _ : state)
        if (!CopyThroughFTPMount(Site() + "/large.bin", "T:large.bin"))
            return state.SkipWithError(("the copy failed: " + std::to_string(dos::IoErr())).c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LargeSize()));
}

void LargeFileThroughCurl(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.ready) return state.SkipWithError("no loopback server (python3 with pyftpdlib)");
    for (auto _ : state)
        if (!RunCurl({"curl", "-s", "-o", s.copies + "/large-curl.bin", Url() + "/large.bin"}))
            return state.SkipWithError("curl failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LargeSize()));
}

}  // namespace

BENCHMARK(SmallFilesThroughFTPMount)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(SmallFilesThroughCurl)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(LargeFileThroughFTPMount)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(LargeFileThroughCurl)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Shared().server.Stop();
    if (!Shared().tmp.empty()) fs::remove_all(Shared().tmp);
    return 0;
}
