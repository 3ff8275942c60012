// ScanDrawer (read, sort, build the Details rows) on a drawer of 100,000
// files against `ls -l` on the same drawer, both with the drawer in the page
// cache; prints both wall times, their ratio (target at most 2) and the
// memory the listing takes per entry.
#include <fcntl.h>
#include <spawn.h>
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

#include "bench/bench_machine.h"
#include "bench/bench_program.h"
#include "browse/browse_services.h"
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/drawer_turns.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/sorting.h"
#include "platform/dos/examine.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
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
constexpr int kRounds = 5;

// keep: a directory made by an earlier run (ORVANE_SCANBENCH_DIR) whose
// drawer is used again as it is.
std::string MakeMachine(const char* keep) {
    const bool made = keep && fs::exists(std::string(keep) + "/root/data/big");
    const BenchMachine machine = MakeBenchDrawers("scanbench", nullptr, keep, {"data/big"});
    StartBenchNamespace(machine);
    const std::string& tmp = machine.tmp;
    const std::string& root = machine.root;
    for (int i = 0; i < kFiles && !made; ++i) {
        char name[256];
        std::snprintf(name, sizeof name, "%s/data/big/File_%06d_%x.dat", root.c_str(), (i * 7919) % kFiles, i);
        const int fd = ::open(name, O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) std::abort();
        if (i % 3) (void)!::write(fd, name, size_t(i % 50));
        ::close(fd);
    }
    return tmp;
}

double ScanSeconds() {
    BoundedCopy(CurrentPath, "data:big", sizeof CurrentPath);
    const auto start = Clock::now();
    if (!ScanDrawer()) std::abort();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename F>
double Seconds(F f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The platform's directory scan alone: the floor under the read step.
double ExamineSeconds() {
    return Seconds([] {
        BPTR lock = dos::Lock("data:big", dos::SHARED_LOCK);
        dos::DirContext* context =
            dos::ObtainDirContextTags({{dos::EX_FileLockInput, lock}, {dos::EX_DataFields, dos::EXF_ALL}});
        while (dos::ExamineDir(context)) {
        }
        dos::ReleaseDirContext(context);
        dos::UnLock(lock);
    });
}

// Where ScanDrawer's time goes: the same steps one by one.
void PrintSteps() {
    std::printf("  directory scan of the platform alone: %.3f s\n", ExamineSeconds());
    const double release = Seconds([] { FreeContentList(TRUE); });
    const double read = Seconds([] { DoAllAssigns(CurrentPath, ListContents); });
    const double sort = Seconds([] { SortContentList(0); });
    const double build = Seconds([] { BuildContentList(); });
    std::printf("  steps: release %.3f s, read %.3f s, sort %.3f s, rows %.3f s\n", release, read, sort, build);
}

double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The drawer opened as the user opens it, built between turns of the main
// loop: its longest turn, in main-thread CPU and in wall time, and the
// most entries one turn handled.
void PrintLongestBuildTurn() {
    double cpuMs = 0, wallMs = 0;
    ULONG entries = 0;
    const auto turn = [&](auto step) {
        const double cpu = ThreadCpuMs();
        const auto wall = Clock::now();
        step();
        cpuMs = std::max(cpuMs, ThreadCpuMs() - cpu);
        wallMs = std::max(wallMs, std::chrono::duration<double, std::milli>(Clock::now() - wall).count());
        entries = std::max(entries, DrawerBuildEntriesLastTurn());
    };
    for (int round = 0; round < 2; ++round) {  // the second replaces the records and rows of the first
        BoundedCopy(CurrentPath, "data:big", sizeof CurrentPath);
        turn([] {
            DrawerOpensInTurns opens(FALSE);
            ScanDrawerThen([] {});
        });
        while (DrawerBuildRunning()) turn([] { RunDrawerBuildTurn(); });
    }
    std::printf("longest turn of a build in turns: %6.1f ms of main-thread CPU, %.1f ms wall, %lu entries (limit 100 ms)\n",
                cpuMs, wallMs, static_cast<unsigned long>(entries));
}

void SetUpProgram() {
    SetUpBenchProgram(
        [] {
            Prefs->ContentViewStyle = VIEWSTYLE_DETAILS;
            Prefs->ContentDetailsCISortColumn = 1;
            Prefs->ProcessInfoFiles = TRUE;
            Prefs->DetermineDatatype = 1;  // identified when shown, as `ls -l` reads no contents either
        },
        [] {
            // Every Details column but Version, which would read each file.
            for (auto* n = ShowDetailsColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
                auto* c = reinterpret_cast<ColumnInfoNode*>(n);
                if (c->ci_ID == 24) c->ci_Shown = 0;
            }
        });
}

}  // namespace

int main() {
    const char* keep = std::getenv("ORVANE_SCANBENCH_DIR");
    const std::string tmp = MakeMachine(keep);
    const std::string host = tmp + "/root/data/big";
    SetUpProgram();
    LsLongSeconds(host);  // warm the page cache and the dentries
    const long before = ResidentKB();
    ScanSeconds();
    const long after = ResidentKB();

    double ls = 1e9, scan = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        ls = std::min(ls, LsLongSeconds(host));
        scan = std::min(scan, ScanSeconds());
    }
    std::printf("drawer of %d files, best of %d rounds\n", kFiles, kRounds);
    std::printf("ls -l:                          %8.3f s\n", ls);
    std::printf("ScanDrawer (read, sort, rows):  %8.3f s\n", scan);
    std::printf("ratio:                          %8.2f (target <= 2.00)\n", scan / ls);
    std::printf("memory per entry:               %8.0f bytes (record %zu bytes)\n",
                double(after - before) * 1024.0 / kFiles, sizeof(struct ContentNode));
    PrintSteps();
    PrintLongestBuildTurn();

    FreeContentList(TRUE);
    intuition::DisposeObject(Objects[OID_CONTENT]);
    if (!keep) fs::remove_all(tmp);
    return scan / ls <= 2.0 ? 0 : 1;
}
