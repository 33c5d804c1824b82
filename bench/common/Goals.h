// Goals a benchmark asserts. A benchmark reports each goal as a counter named NAME_over_goal (what it measured
// divided by the goal, so 1 is the limit) beside the figure itself; the benchmarks' shared main fails the run
// when one is over 1, or when a benchmark could not measure at all.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

/// Prefix of a skip message that is not a failure: what this run cannot measure (a window without a display).
inline constexpr const char* NOT_HERE = "not measured here: ";

/// Reports `measured` against `goal` (a ceiling) as NAME and NAME_over_goal.
inline void Goal(benchmark::State& state, const std::string& name, double measured, double goal) {
    state.counters[name] = measured;
    state.counters[name + "_over_goal"] = goal > 0 ? measured / goal : 0;
}

/// Skips a benchmark this run cannot measure, without failing it.
inline void NotHere(benchmark::State& state, const std::string& why) {
    state.SkipWithError((std::string(NOT_HERE) + why).c_str());
}

} // namespace bench
