// One large file (100 MB unless ORVANE_BENCH_PASTE_MB says otherwise;
// 500 for the full size) pasted from and to a loopback FTP server through
// FTPMount as the paste does it (the system copies blocks of 8 MB until the
// file is whole), beside curl fetching and sending the same file. Each round
// runs both sides of each direction, in turn first; a side's figure is its
// median over the rounds (ORVANE_BENCH_PASTE_ROUNDS, 7 unless given), printed
// with its spread, the ratio of the medians and the machine's load before
// and after.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_machine.h"
#include "loopback_ftp.h"
#include "platform/dos/dos.h"
#include "platform/dos/ftpmount.h"
#include "platform/dos/replacement_files.h"
#include "platform/dos/safe_replace.h"

namespace fs = std::filesystem;

namespace {

constexpr LONG kPasteBlock = 8 << 20;  // what the paste asks the system to copy at a time

int Rounds() {
    const char* rounds = std::getenv("ORVANE_BENCH_PASTE_ROUNDS");
    const int n = rounds ? std::atoi(rounds) : 7;
    return n > 0 ? n : 7;
}

size_t FileSize() {
    const char* mb = std::getenv("ORVANE_BENCH_PASTE_MB");
    const long n = mb ? std::atol(mb) : 100;
    return size_t(n > 0 ? n : 100) << 20;
}

void WriteFile(const std::string& path, size_t size) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    std::string block(1 << 20, '\0');
    for (size_t i = 0; i < block.size(); ++i) block[i] = char(i * 131 + 7);
    for (size_t done = 0; done < size; done += block.size())
        std::fwrite(block.data(), 1, std::min(block.size(), size - done), out);
    std::fclose(out);
}

// The paste's copy of one file (as CopyItem does it): a replacement opened
// for the target, blocks copied until the file is whole, the commit.
bool Paste(const std::string& from, const std::string& to) {
    BPTR in = dos::Open(from.c_str(), dos::MODE_OLDFILE);
    BOOL replacing = FALSE;
    BPTR out = in ? dos::OpenReplacement(to.c_str(), TRUE, &replacing) : ZERO;
    bool ok = in && out;
    for (LONG n = 1; ok && n > 0;) ok = (n = dos::CopyFileBytes(in, out, kPasteBlock)) >= 0;
    if (out) ok = (ok ? dos::CommitReplacement(out) : dos::Close(out)) && ok;
    if (in) dos::Close(in);
    return ok;
}

// Wall and CPU seconds (this process's threads and the children it waited
// for: curl; the server runs apart and counts in neither) of each transfer.
// Each side writes a new file, the last one taken away untimed: replacing a
// large file costs ext4 a flush at once (truncated or renamed over), and the
// reference and the paste replace differently.
struct Costs {
    std::string made;  // host path of the file the side writes
    std::vector<double> wall, cpu;
};

void Measure(Costs& costs, const std::function<bool()>& work) {
    fs::remove(costs.made);
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN);
    if (!work()) {
        std::fprintf(stderr, "a transfer failed (IoErr %ld)\n", long(dos::IoErr()));
        std::abort();
    }
    costs.wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    costs.cpu.push_back(CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN) - cpu);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Both sides of one direction, the side going first taking turns by round.
void Pair(int round, Costs& ours, Costs& curl, const std::function<bool()>& oursWork,
          const std::function<bool()>& curlWork) {
    if (round % 2) Measure(curl, curlWork);
    Measure(ours, oursWork);
    if (!(round % 2)) Measure(curl, curlWork);
}

void PrintRow(const char* what, const Costs& ours, const Costs& curl) {
    const double wall = Median(ours.wall), curlWall = Median(curl.wall);
    std::printf("%-22s %7.3f s wall %7.3f s CPU   curl %7.3f s wall %7.3f s CPU   ratio %5.2f wall %5.2f CPU  "
                "(target <= 1.2)\n",
                what, wall, Median(ours.cpu), curlWall, Median(curl.cpu), wall / curlWall,
                Median(ours.cpu) / Median(curl.cpu));
    const auto [oursLow, oursHigh] = std::minmax_element(ours.wall.begin(), ours.wall.end());
    const auto [curlLow, curlHigh] = std::minmax_element(curl.wall.begin(), curl.wall.end());
    std::printf("%-22s spread: ours %.3f to %.3f s, curl %.3f to %.3f s\n", "", *oursLow, *oursHigh, *curlLow,
                *curlHigh);
}

}  // namespace

int main() {
    const size_t size = FileSize();
    BenchMachine m = MakeBenchDrawers("ftp-paste", nullptr, nullptr, {"data/served/up", "data/local"});
    StartBenchNamespace(m);
    const std::string served = m.root + "/data/served", local = m.root + "/data/local";
    WriteFile(served + "/large.bin", size);
    WriteFile(local + "/large.bin", size);
    LoopbackFtp server;
    if (!server.Start(served)) {
        std::fprintf(stderr, "no loopback server (python3 with pyftpdlib)\n");
        return 1;
    }
    dos::SetFTPMountLogin({"alice", "127.0.0.1", ULONG(server.Port()), "secret", 30});
    const std::string port = std::to_string(server.Port());
    const std::string site = "FTPMount:alice@127.0.0.1," + port, url = "ftp://alice:secret@127.0.0.1:" + port;
    const int rounds = Rounds();
    const std::string loadBefore = LoadAverage(3);
    Costs from{local + "/fetched.bin"}, fromCurl{local + "/curl.bin"}, to{served + "/up/sent.bin"},
        toCurl{served + "/up/curl.bin"};
    for (int round = 0; round < rounds; ++round) {
        Pair(round, from, fromCurl, [&] { return Paste(site + "/large.bin", "data:local/fetched.bin"); },
             [&] { return RunQuietly({"curl", "-s", "-o", local + "/curl.bin", url + "/large.bin"}) == 0; });
        Pair(round, to, toCurl, [&] { return Paste("data:local/large.bin", site + "/up/sent.bin"); },
             [&] { return RunQuietly({"curl", "-s", "-T", local + "/large.bin", url + "/up/curl.bin"}) == 0; });
    }
    std::printf("one file of %zu MB, medians of %d rounds (each side first in turn), load %s before, %s after\n",
                size >> 20, rounds, loadBefore.c_str(), LoadAverage(3).c_str());
    PrintRow("paste from the site", from, fromCurl);
    PrintRow("paste to the site", to, toCurl);
    server.Stop();
    dos::CloseFTPMountConnections();
    fs::remove_all(m.tmp);
    return 0;
}
