// A Zip archive of many small members (10,000 unless ORVANE_BENCH_ZIP_MEMBERS
// says otherwise): opening it as the program does (the unpacker telling its
// kind, then listing it, and the browser reading the top level of the
// listing) beside `bsdtar -tf`, and extracting all of it beside `bsdtar -xf`,
// in alternate rounds. Prints each figure, its reference, the ratio and
// the machine's load.
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_machine.h"
#include "online/archive_listing.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 3;

int MemberCount() {
    const char* text = std::getenv("ORVANE_BENCH_ZIP_MEMBERS");
    const int n = text ? std::atoi(text) : 10000;
    return n > 0 ? n : 10000;
}

void MakeZip(const std::string& path, int members) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK) std::abort();
    for (int i = 0; i < members; ++i) {
        const std::string data = "member data " + std::to_string(i) + "\n";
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

// Runs argv with its output into outFile (its errors thrown away); aborts
// when it fails.
void RunInto(std::vector<std::string> argv, const std::string& outFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    const bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    if (started) ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
        std::abort();
    }
}

// Wall and CPU seconds (this process and its children) of one piece of work.
struct Cost {
    double wall = 1e9, cpu = 1e9;
    void KeepBest(const Cost& c) {
        wall = std::min(wall, c.wall);
        cpu = std::min(cpu, c.cpu);
    }
};

template <typename Work>
Cost Measure(Work work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN);
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN) - cpu};
}

void PrintRow(const char* what, const Cost& ours, const char* refName, const Cost& ref) {
    std::printf("%-30s %7.3f s wall %7.3f s CPU   %-10s %7.3f s wall %7.3f s CPU   ratio %5.2f wall %5.2f CPU  (target <= 1.2)\n",
                what, ours.wall, ours.cpu, refName, ref.wall, ref.cpu, ours.wall / ref.wall, ours.cpu / ref.cpu);
}

}  // namespace

int main() {
    const int members = MemberCount();
    char pattern[] = "/tmp/orvane-zip-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string tmp = pattern, zip = tmp + "/many.zip", listing = tmp + "/listing.txt";
    MakeZip(zip, members);
    Cost open, list, extract, unpack;
    for (int round = 0; round < kRounds; ++round) {
        open.KeepBest(Measure([&] {
            RunInto({XADUNFILE, zip, "info"}, listing);
            RunInto({XADUNFILE, zip, "info", "showprot"}, listing);
            std::ifstream in(listing);
            if (ReadArchiveLevel(in, "", 0).entries.empty()) std::abort();
        }));
        list.KeepBest(Measure([&] { RunInto({"bsdtar", "-tf", zip}, "/dev/null"); }));
        for (const char* d : {"/ours", "/bsdtar"}) fs::remove_all(tmp + d), fs::create_directories(tmp + d);
        extract.KeepBest(Measure([&] {
            RunInto({XADUNFILE, zip, "info"}, listing);
            RunInto({XADUNFILE, "from", zip, "dest", tmp + "/ours", "quiet", "overwrite"}, "/dev/null");
        }));
        unpack.KeepBest(Measure([&] { RunInto({"bsdtar", "-xf", zip, "-C", tmp + "/bsdtar"}, "/dev/null"); }));
    }
    std::printf("Zip of %d members, best of %d alternate rounds, load %s\n", members, kRounds, LoadAverage(3).c_str());
    PrintRow("open (kind, listing, level)", open, "bsdtar -tf", list);
    PrintRow("extract all (kind, unpack)", extract, "bsdtar -xf", unpack);
    fs::remove_all(tmp);
    return 0;
}
