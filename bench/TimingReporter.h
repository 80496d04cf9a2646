#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace ovbench {

// Prints as usual and keeps each benchmark's real time per iteration, so a program can print
// its own comparison (engine against bare Box2D) after the run.
class TimingReporter : public benchmark::ConsoleReporter {
public:
    TimingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) perIter_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    // Real time per iteration (in the benchmark's unit), 0 when it did not run.
    double Get(const std::string& name) const {
        auto it = perIter_.find(name);
        return it == perIter_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> perIter_;
};

}  // namespace ovbench
