// One large file (100 MB unless ORVANE_BENCH_PASTE_MB says otherwise;
// 500 for the full size) pasted from and to a loopback FTP server through
// FTPMount as the paste does it (the system copies blocks of 8 MB until the
// file is whole), beside curl fetching and sending the same file, in
// alternate rounds. Prints each figure, its reference, the ratio and the
// machine's load.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/bench_machine.h"
#include "loopback_ftp.h"
#include "platform/dos/dos.h"
#include "platform/dos/ftpmount.h"
#include "platform/dos/replacement_files.h"
#include "platform/dos/safe_replace.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;
constexpr LONG kPasteBlock = 8 << 20;  // what the paste asks the system to copy at a time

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
// for: curl; the server runs apart and counts in neither) of one transfer.
struct Cost {
    double wall = 1e9, cpu = 1e9;
};

void KeepBest(Cost& best, const std::function<bool()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN);
    if (!work()) {
        std::fprintf(stderr, "a transfer failed (IoErr %ld)\n", long(dos::IoErr()));
        std::abort();
    }
    best.wall = std::min(best.wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    best.cpu = std::min(best.cpu, CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN) - cpu);
}

void PrintRow(const char* what, const Cost& ours, const Cost& curl) {
    std::printf("%-22s %7.3f s wall %7.3f s CPU   curl %7.3f s wall %7.3f s CPU   ratio %5.2f wall %5.2f CPU  "
                "(target <= 1.2)\n",
                what, ours.wall, ours.cpu, curl.wall, curl.cpu, ours.wall / curl.wall, ours.cpu / curl.cpu);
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
    Cost from, fromCurl, to, toCurl;
    for (int round = 0; round < kRounds; ++round) {
        KeepBest(from, [&] { return Paste(site + "/large.bin", "data:local/fetched.bin"); });
        KeepBest(fromCurl, [&] { return RunQuietly({"curl", "-s", "-o", local + "/curl.bin", url + "/large.bin"}) == 0; });
        KeepBest(to, [&] { return Paste("data:local/large.bin", site + "/up/sent.bin"); });
        KeepBest(toCurl, [&] { return RunQuietly({"curl", "-s", "-T", local + "/large.bin", url + "/up/curl.bin"}) == 0; });
    }
    std::printf("one file of %zu MB, best of %d alternate rounds (the best of each), load %s\n", size >> 20, kRounds,
                LoadAverage(3).c_str());
    PrintRow("paste from the site", from, fromCurl);
    PrintRow("paste to the site", to, toCurl);
    server.Stop();
    dos::CloseFTPMountConnections();
    fs::remove_all(m.tmp);
    return 0;
}
