// Opening the Preferences window: a copy of the program (this file run with
// --once) starts on a drawer, then its Tools menu's Preferences... item is
// picked several times; each time from the pick until the window's first
// page is drawn is measured, and the window is closed again. The first
// opening of a copy is shown apart from the later ones; the goal is under
// 300 ms. The machine's load average is printed with the figures.
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/program_entry.h"
#include "app/startup.h"
#include "bench/bench_copy.h"
#include "bench/bench_machine.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/qtbridge.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kOpenings = 6;
constexpr ULONG kPreferencesItem = 131;
constexpr int kSettleMs = 300;  // between a close and the next pick

// ---- the copy being measured ---------------------------------------------------
struct Opening {
    QWidget* main = nullptr;
    Clock::time_point picked;
    double pickedCpu = 0;
    bool waiting = false;
    std::vector<double> ms, cpuMs;
} gRun;

// The main thread's CPU time in ms: it builds and draws the window, so a
// loaded machine shows as wall time well above it.
double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

QAction* PreferencesItem(QWidget* window) {
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (QAction* title : bar->actions())
            if (QMenu* menu = title->menu())
                for (QAction* a : menu->actions()) {
                    if (!a->data().isValid()) continue;
                    IPTR id = 0;
                    intuition::GetAttr(gadgets::MA_ID, reinterpret_cast<intuition::Object*>(a->data().value<quintptr>()), &id);
                    if (id == kPreferencesItem) return a;
                }
    return nullptr;
}

void Pick() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QAction* item = w->isVisible() ? PreferencesItem(w) : nullptr;
        if (!item) continue;
        gRun.main = w;
        gRun.waiting = true;
        gRun.picked = Clock::now();
        gRun.pickedCpu = ThreadCpuMs();
        item->trigger();
        return;
    }
    std::fprintf(stderr, "no Preferences... item\n");
    std::_Exit(1);
}

// The first paint of another window than the main one (no menu) is the
// Preferences window's; the time is taken once the whole window is painted.
class PaintWatch : public QObject {
  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!gRun.waiting || e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        QWidget* top = static_cast<QWidget*>(o)->window();
        if (top == gRun.main || qobject_cast<QMenu*>(top)) return false;
        gRun.waiting = false;
        QTimer::singleShot(0, top, [top] { Drawn(top); });
        return false;
    }

  private:
    static void Drawn(QWidget* top) {
        gRun.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - gRun.picked).count());
        gRun.cpuMs.push_back(ThreadCpuMs() - gRun.pickedCpu);
        top->close();  // the close gadget
        if (static_cast<int>(gRun.ms.size()) < kOpenings) {
            QTimer::singleShot(kSettleMs, qApp, Pick);
            return;
        }
        for (const std::vector<double>* figures : {&gRun.ms, &gRun.cpuMs})
            for (double t : *figures) std::printf("%.3f ", t);
        std::printf("\n");
        std::fflush(stdout);
        std::_Exit(0);
    }
};

void NotePart(CONST_STRPTR part) {
    if (std::strcmp(part, "first drawer") != 0) return;
    qApp->installEventFilter(new PaintWatch);
    QTimer::singleShot(kSettleMs, qApp, Pick);
}

int RunOnce(const char* drawer) {
    StartUpMarkHook = NotePart;
    intuition::EnsureGui();
    char name[] = "Orvane";
    char* argv[] = {name, const_cast<char*>(drawer), nullptr};
    ProgramEntry(2, argv);
    return 1;  // the copy ended before its openings were measured
}

// ---- the measuring side ----------------------------------------------------------
std::string self;

void PrepareSystem() {
    char pattern[] = "/tmp/orvane-prefswindow-XXXXXX";
    const std::string root = ::mkdtemp(pattern);
    fs::create_directories(root + "/home/Drawer");
    for (int i = 0; i < 50; ++i) std::ofstream(root + "/home/Drawer/file" + std::to_string(i) + ".txt") << i << "\n";
    SetCopyEnvironment(root, ORVANE_DRAWER);
}

// One copy started and its openings read; false when it did not get there.
bool MeasureCopy(std::vector<double>& ms, std::vector<double>& cpuMs) {
    std::string text;
    const bool ended = RunCopyOnce(self, "Home:Drawer", text);
    ms.clear();
    const char* p = text.c_str();
    for (char* end = nullptr;; p = end) {
        const double t = std::strtod(p, &end);
        if (end == p) break;
        ms.push_back(t);
    }
    if (ms.size() != 2 * kOpenings) return false;
    cpuMs.assign(ms.begin() + kOpenings, ms.end());
    ms.resize(kOpenings);
    return ended;
}

void BM_OpenPreferencesWindow(benchmark::State& state) {
    std::printf("load average before: %s\n", LoadAverage(3).c_str());
    std::vector<double> ms, cpuMs;
    double first = 0, later = 0, slowest = 0, cpu = 0;
    int copies = 0;
    for (auto _ : state) {
        if (!MeasureCopy(ms, cpuMs)) {
            state.SkipWithError("a copy did not open its Preferences window");
            break;
        }
        double sum = 0;
        for (double t : ms) {
            sum += t;
            slowest = std::max(slowest, t);
        }
        state.SetIterationTime(sum / static_cast<double>(ms.size()) / 1000.0);
        for (double t : cpuMs) cpu += t / static_cast<double>(cpuMs.size());
        first += ms.front();
        later += (sum - ms.front()) / static_cast<double>(ms.size() - 1);
        ++copies;
    }
    if (copies == 0) return;
    state.counters["first opening ms"] = first / copies;
    state.counters["later openings ms"] = later / copies;
    state.counters["slowest ms"] = slowest;
    state.counters["main thread CPU ms"] = cpu / copies;
    std::printf("load average after: %s\n", LoadAverage(3).c_str());
}
BENCHMARK(BM_OpenPreferencesWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return BenchCopyMain(argc, argv, RunOnce, PrepareSystem, self); }
