// The console reporter of a Google Benchmark run that also keeps the wall
// seconds of one iteration of every benchmark, for the ratios printed after.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

class SecondsReporter : public benchmark::ConsoleReporter {
  public:
    SecondsReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0 && r.real_accumulated_time > 0)
                seconds[r.run_name.function_name] = r.real_accumulated_time / double(r.iterations);
    }
    std::map<std::string, double> seconds;
};
