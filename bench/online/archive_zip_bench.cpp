// A Zip archive of many small members (10,000 unless ORVANE_BENCH_ZIP_MEMBERS
// says otherwise): opening it as the program does (the unpacker telling its
// kind, then listing it, and the browser reading the top level of the
// listing) beside `bsdtar -tf`, and extracting all of it beside `bsdtar -xf`,
// in alternate rounds. Prints each figure, its reference, the ratio and
// the machine's load.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_machine.h"
#include "bench/online/zip_of_many.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 3;

int MemberCount() {
    const char* text = std::getenv("ORVANE_BENCH_ZIP_MEMBERS");
    const int n = text ? std::atoi(text) : 10000;
    return n > 0 ? n : 10000;
}

// Runs argv with its output into outFile; aborts when it fails.
void RunInto(std::vector<std::string> argv, const std::string& outFile) {
    const std::string name = argv[0];
    if (RunQuietly(std::move(argv), nullptr, outFile) != 0) {
        std::fprintf(stderr, "%s failed\n", name.c_str());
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
    MakeZipOfMany(zip, members);
    Cost open, list, extract, unpack;
    for (int round = 0; round < kRounds; ++round) {
        open.KeepBest(Measure([&] {
            RunInto({XADUNFILE, zip, "info"}, listing);
            if (!ReadZipTopLevel(zip, listing)) std::abort();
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
