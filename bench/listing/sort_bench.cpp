// Sorting 100,000 drawer records by name and by size, each sort starting
// from the order the other one left (so every run is a real sort).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "listing/current_records.h"
#include "listing/sorting.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/memory.h"
#include "window/window_services.h"

namespace {

constexpr int kRecords = 100000;

void FillDrawer() {
    std::mt19937 random(42);
    ContentList = Vek_CreateGenericList();
    for (int i = 0; i < kRecords; ++i) {
        auto* r = NewContentNode("");
        if (!r) std::abort();
        Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
        DefaultContentNode(r);
        char name[32];
        std::snprintf(name, sizeof name, "File_%08x.dat", unsigned(random()));
        r->cn_EntryType = (i % 10 == 0) ? ET_DRAWER : ET_FILE;
        SetContentName(r, name);
        SetContentNameKey(r, 0, 0);
        r->cn_Size = random() % 5000;  // many equal sizes
    }
}

void BM_SortContentList(benchmark::State& state) {
    Vek_MemorySetup(3720, 93000);
    DefaultPrefs();
    Prefs->ContentViewStyle = VIEWSTYLE_DETAILS;
    FillDrawer();
    LONG column = 1;
    for (auto _ : state) {
        Prefs->ContentDetailsCISortColumn = column;
        SortContentList(0);
        column = column == 1 ? 2 : 1;
    }
    state.counters["records"] = kRecords;
    Vek_DeleteGenericList(ContentList);
    FreePrefs();
    Vek_MemoryCleanup();
}
BENCHMARK(BM_SortContentList)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
