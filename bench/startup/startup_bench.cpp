// Start-up time: each iteration starts a fresh copy of the program (this
// file run with --once) on a drawer of 200 entries and reads back when each
// part of its start ended. The parts: libraries (the process, the GUI and
// every library and class), preferences (the set-up, the arguments and the
// preferences), images (screen, menus, column sets, tabs and the image
// table), window (built and opened) and first drawer (its rows shown).
#include <QCoreApplication>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/app_services.h"
#include "app/program_entry.h"
#include "app/startup.h"
#include "bench/bench_copy.h"
#include "platform/intuition/qtbridge.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::array<const char*, 5> kParts = {"libraries", "preferences", "images", "window", "first drawer"};
constexpr int kEntries = 200;

// ---- the copy being measured ---------------------------------------------------
Clock::time_point started;
std::array<double, kParts.size()> endedAt{};  // seconds since main began

void NotePart(CONST_STRPTR part) {
    for (size_t i = 0; i < kParts.size(); ++i) {
        if (std::strcmp(part, kParts[i]) != 0) continue;
        if (i + 1 == kParts.size()) {
            // Shown: the window has painted its rows. Then the copy quits.
            QCoreApplication::processEvents();
            done = TRUE;
        }
        endedAt[i] = std::chrono::duration<double>(Clock::now() - started).count();
    }
}

int RunOnce(const char* drawer) {
    started = Clock::now();
    StartUpMarkHook = NotePart;
    intuition::EnsureGui();
    char name[] = "Orvane";
    char* argv[] = {name, const_cast<char*>(drawer), nullptr};
    ProgramEntry(2, argv);
    for (double t : endedAt) std::printf("%.6f ", t);
    std::printf("\n");
    return endedAt.back() > 0 ? 0 : 1;
}

// ---- the measuring side ----------------------------------------------------------
std::string self;

void PrepareSystem() {
    char pattern[] = "/tmp/orvane-startup-XXXXXX";
    const std::string root = ::mkdtemp(pattern);
    fs::create_directories(root + "/home/Drawer");
    for (int i = 0; i < kEntries; ++i) {
        if (i % 10 == 0) fs::create_directories(root + "/home/Drawer/Sub" + std::to_string(i));
        else std::ofstream(root + "/home/Drawer/file" + std::to_string(i) + ".txt") << "entry " << i << "\n";
    }
    SetCopyEnvironment(root, ORVANE_DRAWER);
}

// One copy started and measured; false when it did not get to its drawer.
bool MeasureOnce(std::array<double, kParts.size()>& times) {
    std::string text;
    const bool ended = RunCopyOnce(self, "Home:Drawer", text);
    const char* p = text.c_str();
    for (double& t : times) {
        char* end = nullptr;
        t = std::strtod(p, &end);
        if (end == p) return false;
        p = end;
    }
    return ended;
}

void BM_StartUpToFirstDrawer(benchmark::State& state) {
    std::array<double, kParts.size()> times{}, sums{};
    if (!MeasureOnce(times)) state.SkipWithError("the first run did not reach its drawer");  // also the first run's files
    for (auto _ : state) {
        if (!MeasureOnce(times)) {
            state.SkipWithError("a copy did not reach its drawer");
            break;
        }
        state.SetIterationTime(times.back());
        double previous = 0;
        for (size_t i = 0; i < kParts.size(); ++i) {
            sums[i] += times[i] - previous;
            previous = times[i];
        }
    }
    for (size_t i = 0; i < kParts.size(); ++i) {
        state.counters[std::string(kParts[i]) + " ms"] =
            benchmark::Counter(sums[i] * 1000.0, benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_StartUpToFirstDrawer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return BenchCopyMain(argc, argv, RunOnce, PrepareSystem, self); }
