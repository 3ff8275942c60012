// The tools that read many files, side by side with the host's tools on the
// same 100,000-file tree in one run: the drawer size against `du -sb`, a
// name search against `find -iname`, a contents search against `grep -rli`
// and the duplicate finder's hash mode against `fdupes -r` when installed;
// then the duplicate finder on 20,000 files of which 2,000 are copies against
// `jdupes -r` and `fdupes -r` (best of three; a tool not installed is
// skipped), and the five hashes of a 1 GB file against `sha256sum`,
// `md5sum`, `openssl dgst -sha256` and `openssl dgst -md5`.
// Not a test: run it with the run_bench_reading_tools target.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_machine.h"
#include "fileops/progress_window.h"
#include "listing/column_sets.h"
#include "listing/content_fill.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "platform/dos/commands.h"
#include "platform/exec/sysobject.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/hashes.h"
#include "support/memory.h"
#include "tools/drawer_size.h"
#include "tools/duplicate_finder.h"
#include "tools/search_criteria.h"
#include "tools/tools_services.h"

namespace fs = std::filesystem;

namespace {

// ORVANE_BENCH_FILES makes a smaller tree (for a profile).
const int kFiles = std::getenv("ORVANE_BENCH_FILES") ? std::atoi(std::getenv("ORVANE_BENCH_FILES")) : 100000;

void SetUpProgram() {
    Vek_MemorySetup(3720, 93000);
    DefaultPrefs();
    BoundedCopy(Prefs->ActiveDateFormat, "%d-%b-%y %T", sizeof Prefs->ActiveDateFormat);
    SetUpGenericLists();
    SetUpOtherLists();
    RestoreDefaultColumnInfos();
    CreateColumnInfoAll();
    ContentList = Vek_CreateGenericList();
    LinksList = Vek_CreateGenericList();
    const utility::TagItem none[] = {{utility::TAG_END, 0}};
    lblist2 = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    intuition::EnableScriptedAnswers(true);  // nothing may ask
}

// 100 drawers of 1,000 files; one file in 10 says "needle", one in 50 is a copy.
void MakeTree(const std::string& host) {
    for (int i = 0; i < kFiles; ++i) {
        const std::string dir = host + "/d" + std::to_string(i % 100);
        if (i < 100) fs::create_directories(dir);
        std::string text = i % 50 == 0 ? "duplicate contents" : "file " + std::to_string(i) + std::string(size_t(i % 700), 'x');
        if (i % 10 == 3) text += " needle";
        std::ofstream(dir + "/f" + std::to_string(i) + (i % 7 == 0 ? ".txt" : ".dat")) << text;
    }
}

double lastCpu = 0;  // the CPU seconds of the last measured work

double Seconds(const std::function<void()>& work, int who = RUSAGE_SELF) {
    const double cpu = CpuSeconds(who);
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lastCpu = CpuSeconds(who) - cpu;
    return wall;
}

// Wall seconds of a host tool with its output thrown away; negative when it
// cannot be started.
double Tool(std::vector<std::string> args) {
    bool started = true;
    const double seconds = Seconds([&] { started = RunQuietly(std::move(args)) >= 0; }, RUSAGE_CHILDREN);
    return started ? seconds : -1;
}

// Wall seconds and ratio, then CPU seconds and ratio; ours is measured first.
void Print(const char* what, double ours, double oursCpu, const char* tool, double theirs) {
    const double theirsCpu = lastCpu;
    std::printf("%-34s %8.3f s   %-20s %8.3f s   ratio %.2f   CPU %.3f / %.3f s = %.2f\n", what, ours, tool, theirs,
                theirs > 0 ? ours / theirs : 0, oursCpu, theirsCpu, theirsCpu > 0 ? oursCpu / theirsCpu : 0);
}

// Our side measured first, its CPU time kept before the tool's is taken.
void Compare(const char* what, const std::function<void()>& work, const char* tool, std::vector<std::string> args) {
    const double ours = Seconds(work);
    const double oursCpu = lastCpu;
    const double theirs = Tool(std::move(args));
    Print(what, ours, oursCpu, tool, theirs);
}

// The best of three runs of each side, taken in turns: a shared machine's
// load comes and goes, and the fastest run shows what each side costs.
void CompareBestOf3(const char* what, const std::function<void()>& work, const char* tool,
                    const std::vector<std::string>& args) {
    double ours = 1e9, oursCpu = 1e9, theirs = 1e9, theirsCpu = 1e9;
    for (int i = 0; i < 3; ++i) {
        ours = std::min(ours, Seconds(work));
        oursCpu = std::min(oursCpu, lastCpu);
        theirs = std::min(theirs, Tool(args));
        theirsCpu = std::min(theirsCpu, lastCpu);
    }
    lastCpu = theirsCpu;
    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf("(load average %.2f %.2f %.2f)\n", load[0], load[1], load[2]);
    Print((std::string(what) + ", best of 3").c_str(), ours, oursCpu, tool, theirs);
}

// 20,000 files of many sizes; every tenth is a copy of the one before it.
void MakeDuplicatesTree(const std::string& host) {
    constexpr int kDupFiles = 20000;
    std::string previous;
    for (int i = 0; i < kDupFiles; ++i) {
        const std::string dir = host + "/d" + std::to_string(i % 40);
        if (i < 40) fs::create_directories(dir);
        const std::string text =
            i % 10 == 9 ? previous : "unique " + std::to_string(i) + std::string(size_t(i * 37 % 4000), char('a' + i % 26));
        std::ofstream(dir + "/f" + std::to_string(i)) << text;
        previous = text;
    }
}

// The finder's hash mode over the tree: the number of groups found.
size_t FindDuplicatesOnce(const std::string& amigaPath) {
    std::vector<DuplicateCandidate> candidates;
    ItemsSearched = 0;
    DuplicateDiscoverFiles(amigaPath.c_str(), candidates);
    HashDuplicateCandidates(candidates);
    return GroupDuplicates(candidates, 3).size();
}

// The best of three runs of the finder and of each tool, taken in turns; a
// tool that is not installed is reported as skipped.
void CompareDuplicates(const std::string& amigaPath, const std::string& host) {
    std::vector<const char*> tools;
    for (const char* tool : {"jdupes", "fdupes"}) {
        if (dos::FindOnHostPath(tool).empty())
            std::printf("%-34s skipped: %s is not installed\n", "duplicates (MD5), 20,000 files", tool);
        else
            tools.push_back(tool);
    }
    size_t groups = 0;
    double ours = 1e9, oursCpu = 1e9;
    std::vector<double> theirs(tools.size(), 1e9), theirsCpu(tools.size(), 1e9);
    for (int i = 0; i < 3; ++i) {
        ours = std::min(ours, Seconds([&] { groups = FindDuplicatesOnce(amigaPath); }));
        oursCpu = std::min(oursCpu, lastCpu);
        for (size_t t = 0; t < tools.size(); ++t) {
            theirs[t] = std::min(theirs[t], Tool({tools[t], "-r", host}));
            theirsCpu[t] = std::min(theirsCpu[t], lastCpu);
        }
    }
    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf("(%zu groups of duplicates of the 2000 made; load average %.2f %.2f %.2f)\n", groups, load[0], load[1],
                load[2]);
    for (size_t t = 0; t < tools.size(); ++t) {
        lastCpu = theirsCpu[t];
        Print("duplicates (MD5), 20,000 files, best of 3", ours, oursCpu, (std::string(tools[t]) + " -r").c_str(),
              theirs[t]);
    }
}

// A file of pseudo-random bytes, hashed for all five texts in one read.
void CompareHashes(const std::string& amigaPath, const std::string& host, int megabytes) {
    {
        std::ofstream out(host, std::ios::binary);
        std::vector<unsigned> block(1 << 18);
        unsigned x = 2463534242u;
        for (int m = 0; m < megabytes; ++m) {
            for (unsigned& word : block) word = x = x * 1664525u + 1013904223u;
            out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * sizeof(unsigned)));
        }
    }
    Tool({"md5sum", host});  // the file in the cache for both sides
    const double ours = Seconds([&] { Vek_GetFileAllHashes(amigaPath.c_str()); });
    const double oursCpu = lastCpu;
    const std::string what = "five hashes of " + std::to_string(megabytes) + " MB";
    Print(what.c_str(), ours, oursCpu, "sha256sum", Tool({"sha256sum", host}));
    Print(what.c_str(), ours, oursCpu, "md5sum", Tool({"md5sum", host}));
    for (const char* digest : {"-sha256", "-md5"}) {
        const std::string tool = std::string("openssl dgst ") + digest;
        if (dos::FindOnHostPath("openssl").empty())
            std::printf("%-34s skipped: openssl is not installed\n", what.c_str());
        else
            Print(what.c_str(), ours, oursCpu, tool.c_str(), Tool({"openssl", "dgst", digest, host}));
    }
    fs::remove(host);
}

void Search(CONST_STRPTR pattern, CONST_STRPTR text) {
    FreeContentList(TRUE);
    SetQuickSearchCriteria(pattern);
    AS_HasFilenamePattern = pattern[0] ? 1 : 0;
    NumberSearchCriteria = AS_HasFilenamePattern;
    if (text[0]) {
        AS_AdvancedSearch = 1;
        BoundedCopy(AS_SearchFor, text, sizeof AS_SearchFor);
        AS_HasSearchForText = 1;
        ++NumberSearchCriteria;
    }
    ItemsSearched = 0;
    DoSearch("data:tree", &ItemsSearched);
}

// The hits' types and versions, read after the hits are listed, here all at
// once: what a user waits for until every row shows its type.
void IdentifyHits() {
    const LONG kind = std::exchange(LBLocation, LBL_SEARCH);
    StartResultsContentFill();
    FillContentsNow();
    LBLocation = kind;
}

}  // namespace

int main() {
    const BenchMachine machine = MakeBenchDrawers("toolsbench", nullptr, nullptr, {});
    StartBenchNamespace(machine);
    SetUpProgram();
    DuplicateFileComparisonMode = 3;
    Prefs->DuplicateFileHashType = 2;
    // ORVANE_BENCH_DUPLICATES_ONLY: the 20,000-file duplicate comparison
    // alone, after as many runs of the finder alone as it says (for a
    // profile).
    if (const char* finderRuns = std::getenv("ORVANE_BENCH_DUPLICATES_ONLY")) {
        LBLocation = LBL_DUPLICATES;
        MakeDuplicatesTree(machine.root + "/data/dups");
        for (int i = 0; i < std::atoi(finderRuns); ++i) FindDuplicatesOnce("data:dups");
        CompareDuplicates("data:dups", machine.root + "/data/dups");
        fs::remove_all(machine.tmp);
        return 0;
    }
    const std::string tree = machine.root + "/data/tree";
    MakeTree(tree);
    Tool({"du", "-sb", tree});  // the tree in the cache for both sides
    std::printf("tree of %d files in 100 drawers\n", kFiles);

    // ORVANE_BENCH_NAME_ONLY or ORVANE_BENCH_CONTENTS_ONLY: the name or the
    // contents search alone (for a profile), as many times as it says (10
    // when it gives no number).
    const struct {
        const char* variable;
        CONST_STRPTR pattern, text;
    } alone[] = {{"ORVANE_BENCH_NAME_ONLY", "#?.txt", ""}, {"ORVANE_BENCH_CONTENTS_ONLY", "", "needle"}};
    for (const auto& search : alone) {
        const char* searches = std::getenv(search.variable);
        if (!searches) continue;
        Prefs->DetermineDatatype = 1;
        const int times = std::atoi(searches) > 0 ? std::atoi(searches) : 10;
        double best = 1e9, bestCpu = 1e9;
        for (int i = 0; i < times; ++i) {
            best = std::min(best, Seconds([&] { Search(search.pattern, search.text); }));
            bestCpu = std::min(bestCpu, lastCpu);
        }
        std::printf("%s: best of %d %.4f s, CPU %.4f s\n", search.variable, times, best, bestCpu);
        fs::remove_all(machine.tmp);
        return 0;
    }
    DrawerQuantities counted;
    Compare("drawer size", [&] { GDS_Quantities("data:tree", counted); }, "du -sb", {"du", "-sb", tree});
    // The first list of the process takes fresh pages for its records; the
    // runs after it take the pool's released ones, as a program does after
    // its first lists.
    Prefs->DetermineDatatype = 1;
    Compare("name search #?.txt, first run", [] { Search("#?.txt", ""); }, "find -iname",
            {"find", tree, "-iname", "*.txt"});
    Prefs->DetermineDatatype = 0;
    Compare("name search #?.txt, all hits identified", [] {
        Search("#?.txt", "");
        IdentifyHits();
    }, "find -iname",
            {"find", tree, "-iname", "*.txt"});
    Prefs->DetermineDatatype = 1;  // the hits' file types are not looked up
    CompareBestOf3("name search #?.txt", [] { Search("#?.txt", ""); }, "find -iname",
                   {"find", tree, "-iname", "*.txt"});
    CompareBestOf3("contents search", [] { Search("", "needle"); }, "grep -rli", {"grep", "-rli", "needle", tree});
    LBLocation = LBL_DUPLICATES;
    std::vector<DuplicateCandidate> candidates;
    const double finder = Seconds([&] {
        ItemsSearched = 0;
        DuplicateDiscoverFiles("data:tree", candidates);
        HashDuplicateCandidates(candidates);
        GroupDuplicates(candidates, 3);
    });
    const double finderCpu = lastCpu;
    lastCpu = 0;
    if (dos::FindOnHostPath("fdupes").empty())
        std::printf("%-34s skipped: fdupes is not installed\n", "duplicates (MD5)");
    else
        Print("duplicates (MD5)", finder, finderCpu, "fdupes -r", Tool({"fdupes", "-r", tree}));
    fs::remove_all(tree);
    MakeDuplicatesTree(machine.root + "/data/dups");
    CompareDuplicates("data:dups", machine.root + "/data/dups");
    // ORVANE_BENCH_HASH_MB: a smaller file than 1 GB.
    const int megabytes = std::getenv("ORVANE_BENCH_HASH_MB") ? std::atoi(std::getenv("ORVANE_BENCH_HASH_MB")) : 1024;
    CompareHashes("data:big.bin", machine.root + "/data/big.bin", megabytes);
    fs::remove_all(machine.tmp);
    return 0;
}
