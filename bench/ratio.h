#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

// Every benchmark here is a ratio of two costs from the same run, so its limit holds on any machine.

namespace qwk::bench {

/// Does something once and says what it cost, in any unit.
using Cost = std::function<double()>;

/// Takes the two costs in turns, a pair for each iteration, so that other work on the machine weighs on both alike.
/// The program fails if the median of their ratios is above the limit.
void limit_ratio(benchmark::State& state, double limit, const Cost& measured, const Cost& baseline);

/// How long the work takes, without the time to destroy what it returns.
template <class Work>
double seconds_for(Work work) {
    const auto start = std::chrono::steady_clock::now();
    auto result = work();
    benchmark::DoNotOptimize(result);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace qwk::bench
