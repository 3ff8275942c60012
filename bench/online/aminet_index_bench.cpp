// A raw Aminet index of 100,000 lines converted into the browser's form and
// its top level read, beside `sort` of the same file, in one run. The
// browser's work should stay within three times the sort.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/bench_machine.h"
#include "online/aminet_index.h"
#include "online/aminet_levels.h"

namespace {

const std::string kIndex = "/tmp/orvane-bench-aminet-index.txt";
constexpr int kLines = 100000;

// The index as the server publishes it: a header line, then one file a
// line in drawer order, with varied names and descriptions.
void MakeIndex() {
    const char* tops[] = {"biz", "comm", "demo", "dev", "disk", "docs", "game", "gfx", "mods", "mus", "util"};
    std::ofstream out(kIndex);
    out << "Aminet index\n";
    for (int i = 0; i < kLines; ++i) {
        const int drawer = i / 500;  // 200 drawers, sorted as the server sorts them
        out << 1500000000 + i << '@' << tops[drawer * 11 / 200] << "/sub" << 100 + drawer << '@' << "File" << (i * 7919 % kLines)
            << ".lha@" << 1000 + i * 13 % 900000 << "@@@@A program number " << i << " that does something useful\n";
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_ConvertAndOpenRootLevel(benchmark::State& state) {
    for (auto _ : state) {
        const std::string converted = online::ConvertAminetIndex(ReadAll(kIndex));
        const online::AminetLevel root = online::ReadAminetLevel(converted, "");
        if (!root.found || root.entries.size() != 11) state.SkipWithError("the top level is wrong");
        benchmark::DoNotOptimize(root);
    }
}

void BM_SortTheSameFile(benchmark::State& state) {
    for (auto _ : state)
        if (RunQuietly({"sort", kIndex}) != 0) state.SkipWithError("sort failed");
}

BENCHMARK(BM_ConvertAndOpenRootLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    MakeIndex();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(kIndex.c_str());
    return 0;
}
