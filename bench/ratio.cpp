/*
 * Runs the registered benchmarks and turns their limits into an exit code. limit_ratio stores its
 * medians and the limit as counters of the state; RatioReporter reads them back by name, prints a
 * row for each run and remembers whether one went over. A benchmark that sets no such counters
 * cannot be reported here.
 */
#include "ratio.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

namespace qwk::bench {
namespace {

// Takes a copy because it sorts, and needs at least one value. Of 15 values it returns the one at
// index 7, the true middle; for an even number it returns the upper of the two middle ones.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool all_within_limits = true;

    bool ReportContext(const Context&) override {
        GetOutputStream() << fmt::format("{:44}{:>12}{:>12}{:>8}{:>8}\n", "", "measured", "baseline", "ratio", "limit");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const auto figure = [&](const char* name) { return run.counters.at(name).value; };
            const bool within_limit = figure("ratio") <= figure("limit");
            all_within_limits &= within_limit;
            GetOutputStream() << fmt::format("{:44}{:12.3g}{:12.3g}{:8.2f}{:8.2f}  {}\n", run.run_name.function_name,
                                             figure("measured"), figure("baseline"), figure("ratio"), figure("limit"),
                                             within_limit ? "ok" : "EXCEEDED");
        }
    }
};

} // namespace

void limit_ratio(benchmark::State& state, double limit, const Cost& measured, const Cost& baseline) {
    std::vector<double> measured_costs, baseline_costs, ratios;
    for (auto _ : state) {
        measured_costs.push_back(measured());
        baseline_costs.push_back(baseline());
        ratios.push_back(measured_costs.back() / baseline_costs.back());
    }
    state.counters["measured"] = median(measured_costs);
    state.counters["baseline"] = median(baseline_costs);
    // The median of the ratios, not the ratio of the medians. For the pairs 1/1, 4/2 and 3/3 the
    // medians are 3 and 2, yet the ratio reported is 1.
    state.counters["ratio"] = median(ratios);
    state.counters["limit"] = limit;
}

} // namespace qwk::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    qwk::bench::RatioReporter reporter;
    // A filter that matches nothing counts as a failure, so a mistyped name cannot pass for
    // success.
    const bool any_ran = benchmark::RunSpecifiedBenchmarks(&reporter) > 0;
    return any_ran && reporter.all_within_limits ? 0 : 1;
}
