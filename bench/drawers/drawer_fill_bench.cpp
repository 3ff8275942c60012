// The program's drawer path with its default preferences (types from the
// contents, every Details column shown, the Version column included) on a
// drawer of 100,000 files, side by side with `ls -l` on the same drawer:
// rows shown (in wall time, and in CPU beside ls's), types and versions
// complete (served in turns as the main loop does), the same read all at
// once as before, the longest main-thread turn,
// memory per entry, memory after leaving the drawer, and RSS over reloads
// of an empty drawer. Prints each figure with its reference and ratio.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/bench_machine.h"
#include "bench/bench_program.h"
#include "browse/browse_services.h"
#include "common/prefs_defaults.h"
#include "listing/column_sets.h"
#include "listing/content_fill.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "platform/exec/exec.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/images.h"
#include "support/memory.h"
#include "window/window_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 100000;
constexpr int kReloads = 100;

// Files as a real drawer holds them: texts, pictures, programs with a
// version, empty files, and data libmagic has to look at.
void MakeFile(const std::string& root, int i) {
    static const char* const kinds[] = {".txt", ".png", "", ".dat", ".gif", ".c"};
    const char* ext = kinds[i % 6];
    char name[512];
    std::snprintf(name, sizeof name, "%s/data/big/File_%06d%s", root.c_str(), (i * 7919) % kFiles, ext);
    const int fd = ::open(name, O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0) std::abort();
    std::string body;
    switch (i % 6) {
    case 0: body = "some words of text, line " + std::to_string(i) + "\n"; break;
    case 1: body = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0'); break;
    case 2: body = std::string("\0\0\x03\xf3", 4) + std::string(100, '\x01') + "$VER: tool 1." + std::to_string(i % 90) +
                   " (1.1.2020)" + std::string(4, '\0');
        break;
    case 3: body = std::string(size_t(i % 50), '\x07'); break;
    case 4: body = "GIF89a" + std::string(32, '\0'); break;
    default: body = "#include <stdio.h>\nint main(void) { return " + std::to_string(i) + "; }\n"; break;
    }
    (void)!::write(fd, body.data(), body.size());
    ::close(fd);
}

std::string MakeMachine(const char* keep) {
    const bool made = keep && fs::exists(std::string(keep) + "/root/data/big");
    const BenchMachine machine = MakeBenchDrawers("fillbench", nullptr, keep, {"data/big", "data/empty"});
    StartBenchNamespace(machine);
    for (int i = 0; i < kFiles && !made; ++i) MakeFile(machine.root, i);
    return machine.tmp;
}

// Bytes malloc hands out (in use) and holds free, in KB: what stays after
// leaving a drawer is either kept (in use) or fragmentation (free).
struct Heap {
    long inUseKB;
    long freeKB;
};

Heap HeapNow() {
    const struct mallinfo2 m = mallinfo2();
    return {long((m.uordblks + m.hblkhd) / 1024), long(m.fordblks / 1024)};
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double CpuMs(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }

void Scan(const char* path) {
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    if (!ScanDrawer()) std::abort();
}

struct Fill {
    double rows;       // ScanDrawer: rows shown
    double rowsCpuMs;  // the main thread's CPU for them: what a loaded machine does not inflate as much
    double complete;  // until every type and version is in
    double longestTurnMs;
    double longestTurnWallMs;  // with waits and a busy machine's delays
    double fillCpuMs;  // every thread's, from the rows shown to the last type: what a loaded machine cannot hide
};

// Waits on the fill signal and applies turns, as the main loop does.
Fill ScanAndFill() {
    const auto start = Clock::now();
    const double rowsCpu = ThreadCpuMs();
    Scan("data:big");
    Fill f{Since(start), ThreadCpuMs() - rowsCpu, 0, 0, 0, 0};
    const double cpuBefore = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    while (ContentFillRunning()) {
        exec::Wait(1u << ContentFillSignal);
        const double before = ThreadCpuMs();
        const auto turn = Clock::now();
        ApplyContentFill();
        f.longestTurnMs = std::max(f.longestTurnMs, ThreadCpuMs() - before);
        f.longestTurnWallMs = std::max(f.longestTurnWallMs, Since(turn) * 1e3);
    }
    f.complete = Since(start);
    f.fillCpuMs = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
    return f;
}

// The old way: every file read before the rows show.
double ScanAllAtOnce() {
    const LONG signal = ContentFillSignal;
    ContentFillSignal = -1;
    const auto start = Clock::now();
    Scan("data:big");
    const double seconds = Since(start);
    ContentFillSignal = signal;
    return seconds;
}

void SetUpProgram() {
    SetUpBenchProgram(ApplyPrefsDefaults);
    SetUpContentFill();
}

void Row(const char* what, double value, const char* unit, double reference, const char* refName, double target) {
    std::printf("%-44s %9.3f %-3s %-10s %9.3f   ratio %6.2f   (target <= %.1f)\n", what, value, unit, refName,
                reference, reference > 0 ? value / reference : 0.0, target);
}

}  // namespace

int main() {
    const char* keep = std::getenv("ORVANE_FILLBENCH_DIR");
    const std::string tmp = MakeMachine(keep);
    const std::string host = tmp + "/root/data/big";
    SetUpProgram();
    LsLongSeconds(host);  // warm the page cache and the dentries
    Scan("data:empty");
    const long emptyKB = ResidentKB();
    const Heap emptyHeap = HeapNow();
    const long emptyFileKB = StatusKB("RssFile");

    double ls = 1e9, lsCpu = 1e9;
    Fill best{1e9, 1e18, 1e9, 0, 0, 1e18};
    long shownKB = 0;
    for (int round = 0; round < 3; ++round) {
        const double childCpu = CpuSeconds(RUSAGE_CHILDREN);
        ls = std::min(ls, LsLongSeconds(host));
        lsCpu = std::min(lsCpu, CpuSeconds(RUSAGE_CHILDREN) - childCpu);
        const Fill f = ScanAndFill();
        shownKB = std::max(shownKB, ResidentKB());
        best.rows = std::min(best.rows, f.rows);
        best.rowsCpuMs = std::min(best.rowsCpuMs, f.rowsCpuMs);
        best.complete = std::min(best.complete, f.complete);
        best.longestTurnMs = std::max(best.longestTurnMs, f.longestTurnMs);
        best.longestTurnWallMs = std::max(best.longestTurnWallMs, f.longestTurnWallMs);
        best.fillCpuMs = std::min(best.fillCpuMs, f.fillCpuMs);
    }
    const double atOnce = ScanAllAtOnce();
    Scan("data:empty");
    const long leftKB = ResidentKB();
    const Heap leftHeap = HeapNow();
    const long leftFileKB = StatusKB("RssFile");
    malloc_trim(0);
    const long trimmedKB = ResidentKB();
    for (int i = 0; i < 10; ++i) Scan("data:empty");
    const long reloadStartKB = ResidentKB();
    for (int i = 0; i < kReloads; ++i) Scan("data:empty");
    const long reloadEndKB = ResidentKB();

    std::printf("drawer of %d files, default preferences, best of 3 rounds, load %s\n", kFiles, LoadAverage().c_str());
    Row("rows shown (ScanDrawer)", best.rows, "s", ls, "ls -l", 2.0);
    Row("types and versions complete", best.complete, "s", ls, "ls -l", 5.0);
    Row("the same, all read before the rows (old)", atOnce, "s", ls, "ls -l", 0);
    std::printf("%-44s %9.3f s of main-thread CPU (ls -l: %.3f s of CPU)\n", "rows shown, CPU", best.rowsCpuMs / 1e3,
                lsCpu);
    std::printf("%-44s %9.1f ms of main-thread CPU, %.1f ms wall (limit 100)\n", "longest fill turn",
                best.longestTurnMs, best.longestTurnWallMs);
    std::printf("%-44s %9.3f s of CPU, all threads (%.0f us a file; %u cores)\n", "the fill after the rows",
                best.fillCpuMs / 1e3, best.fillCpuMs * 1e3 / kFiles, std::thread::hardware_concurrency());
    std::printf("%-44s %9.0f bytes (record %zu bytes)\n", "memory per entry, drawer shown",
                double(shownKB - emptyKB) * 1024.0 / kFiles, sizeof(struct ContentNode));
    std::printf("%-44s %9ld KB over the empty drawer (%ld KB after malloc_trim)\n", "memory after leaving the drawer",
                leftKB - emptyKB, trimmedKB - emptyKB);
    std::printf("%-44s %9ld KB of it mapped files (the type database, libraries)\n", "", leftFileKB - emptyFileKB);
    std::printf("%-44s %9ld KB more in use, %ld KB more free in the heap\n", "", leftHeap.inUseKB - emptyHeap.inUseKB,
                leftHeap.freeKB - emptyHeap.freeKB);
    std::printf("%-44s %9ld KB over %d reloads (%.1f KB each)\n", "memory growth, empty drawer reloads",
                reloadEndKB - reloadStartKB, kReloads, double(reloadEndKB - reloadStartKB) / kReloads);

    EndContentFill();
    FreeContentList(TRUE);
    intuition::DisposeObject(Objects[OID_CONTENT]);
    if (!keep) fs::remove_all(tmp);
    return 0;
}
