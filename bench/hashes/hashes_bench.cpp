// Throughput of the whole-file hashes on a 512 MiB file in the page cache,
// side by side with md5sum and sha256sum and with `openssl dgst -md5` and
// `-sha256` (skipped when openssl is not installed) in the same run. Prints
// the ratios and fails (exit code 1) when MD5 is below 0.9 times md5sum,
// SHA-256 below 2 times sha256sum or CRC-32 below 1 GB/s.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_ram_system.h"
#include "bench/bench_reporter.h"
#include "platform/dos/commands.h"
#include "platform/dos/namespace.h"
#include "support/hashes.h"

extern char** environ;

namespace {

constexpr size_t kFileSize = size_t(512) << 20;
const char* const kAmigaPath = "RAM:hash-bench.bin";
std::string hostPath;

// Pseudo-random contents, written in large pieces.
bool WriteFile(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    std::vector<uint64_t> block((8u << 20) / sizeof(uint64_t));
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (size_t written = 0; written < kFileSize; written += block.size() * sizeof(uint64_t)) {
        for (auto& w : block) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            w = x;
        }
        out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * sizeof(uint64_t)));
    }
    return bool(out);
}

void WarmCache(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(8u << 20);
    while (in.read(buffer.data(), std::streamsize(buffer.size()))) {
    }
}

// Runs a tool on the file (its last argument) with its output thrown away.
bool RunTool(std::vector<const char*> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(const_cast<char*>(hostPath.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Register(const char* name, bool (*run)()) {
    benchmark::RegisterBenchmark(name, [run](benchmark::State& state) {
        for (auto _ : state)
            if (!run()) state.SkipWithError("failed");
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileSize));
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

bool SetUpSystem(const std::string& tmp) {
    std::string ram;
    return StartRamBenchSystem(tmp, ram) && (hostPath = ram + "/hash-bench.bin", true);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvane-hash-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) return 2;
    const std::string tmp = pattern;
    int result = 2;
    if (SetUpSystem(tmp) && WriteFile(hostPath)) {
        WarmCache(hostPath);
        Register("CRC-16 (ours)", [] { return Vek_GetFileCRC16(kAmigaPath) != FALSE; });
        Register("CRC-32 (ours)", [] { return Vek_GetFileCRC32(kAmigaPath) != FALSE; });
        Register("MD5 (ours)", [] { return Vek_GetFileMD5(kAmigaPath) != FALSE; });
        Register("md5sum", [] { return RunTool({"md5sum"}); });
        Register("SHA-1 (ours)", [] { return Vek_GetFileSHA1(kAmigaPath) != FALSE; });
        Register("SHA-256 (ours)", [] { return Vek_GetFileSHA256(kAmigaPath) != FALSE; });
        Register("sha256sum", [] { return RunTool({"sha256sum"}); });
        const bool openssl = !dos::FindOnHostPath("openssl").empty();
        if (openssl) {
            Register("openssl dgst -md5", [] { return RunTool({"openssl", "dgst", "-md5"}); });
            Register("openssl dgst -sha256", [] { return RunTool({"openssl", "dgst", "-sha256"}); });
        }
        SecondsReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        // Bytes per second of a benchmark, 0 where it did not run.
        auto rate = [&](const char* name) {
            return reporter.seconds.count(name) ? double(kFileSize) / reporter.seconds[name] : 0.0;
        };
        const double md5Ratio = rate("md5sum") > 0 ? rate("MD5 (ours)") / rate("md5sum") : 0;
        const double shaRatio = rate("sha256sum") > 0 ? rate("SHA-256 (ours)") / rate("sha256sum") : 0;
        const double crcGBs = rate("CRC-32 (ours)") / 1e9;
        std::printf("\nMD5      %8.1f MB/s   md5sum    %8.1f MB/s   ratio %.2f (needs >= 0.90)\n",
                    rate("MD5 (ours)") / 1e6, rate("md5sum") / 1e6, md5Ratio);
        std::printf("SHA-256  %8.1f MB/s   sha256sum %8.1f MB/s   ratio %.2f (needs >= 2.00)\n",
                    rate("SHA-256 (ours)") / 1e6, rate("sha256sum") / 1e6, shaRatio);
        if (openssl) {
            struct Pair {
                const char *label, *ours, *theirs;
            };
            for (const Pair& p : {Pair{"MD5", "MD5 (ours)", "openssl dgst -md5"},
                                  Pair{"SHA-256", "SHA-256 (ours)", "openssl dgst -sha256"}}) {
                std::printf("%-8s %8.1f MB/s   %-20s %8.1f MB/s   ratio %.2f\n", p.label, rate(p.ours) / 1e6, p.theirs,
                            rate(p.theirs) / 1e6, rate(p.theirs) > 0 ? rate(p.ours) / rate(p.theirs) : 0);
            }
        } else {
            std::printf("openssl dgst: skipped, openssl is not installed\n");
        }
        std::printf("CRC-32   %8.2f GB/s (needs >= 1.00)\n", crcGBs);
        result = md5Ratio >= 0.9 && shaRatio >= 2.0 && crcGBs >= 1.0 ? 0 : 1;
        std::printf("%s\n", result == 0 ? "all targets met" : "TARGETS MISSED");
    }
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
    return result;
}
