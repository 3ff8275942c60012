// The top level of an archive of 10,000 members: the unpacker's listing
// and the browser's reading of it, beside bsdtar listing the same archive.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "online/archive_listing.h"

extern char** environ;

namespace {

const std::string kArchive = "/tmp/orvane-bench-10000.zip";
const std::string kListing = "/tmp/orvane-bench-10000.txt";

void makeArchive() {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, kArchive.c_str());
    const std::string data = "member data";
    for (int i = 0; i < 10000; ++i) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, ("drawer" + std::to_string(i % 50) + "/file" + std::to_string(i) + ".txt").c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, la_int64_t(data.size()));
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// Runs argv with its output into outFile; its exit status.
int run(std::vector<std::string> argv, const std::string& outFile) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_OpenArchiveTopLevel(benchmark::State& state) {
    for (auto _ : state) {
        if (run({XADUNFILE, kArchive, "info", "showprot"}, kListing) != 0) state.SkipWithError("xadunfile failed");
        std::ifstream in(kListing);
        benchmark::DoNotOptimize(ReadArchiveLevel(in, "", 0));
    }
}

void BM_BsdtarList(benchmark::State& state) {
    for (auto _ : state)
        if (run({"bsdtar", "-tvf", kArchive}, "/dev/null") != 0) state.SkipWithError("bsdtar failed");
}

BENCHMARK(BM_OpenArchiveTopLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BsdtarList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    makeArchive();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(kArchive.c_str());
    std::remove(kListing.c_str());
    return 0;
}
