// The top level of an archive of 10,000 members: the unpacker's listing
// and the browser's reading of it, beside bsdtar listing the same archive.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_machine.h"
#include "bench/online/zip_of_many.h"

namespace {

const std::string kArchive = "/tmp/orvane-bench-10000.zip";
const std::string kListing = "/tmp/orvane-bench-10000.txt";

void BM_OpenArchiveTopLevel(benchmark::State& state) {
    for (auto _ : state)
        if (!ReadZipTopLevel(kArchive, kListing)) state.SkipWithError("xadunfile failed");
}

void BM_BsdtarList(benchmark::State& state) {
    for (auto _ : state)
        if (RunQuietly({"bsdtar", "-tvf", kArchive}) != 0) state.SkipWithError("bsdtar failed");
}

BENCHMARK(BM_OpenArchiveTopLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BsdtarList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    MakeZipOfMany(kArchive, 10000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(kArchive.c_str());
    std::remove(kListing.c_str());
    return 0;
}
