// The benchmarks' main: Google Benchmark's console output, then a line of the goals met and missed, and a
// non-zero exit when one was missed or a benchmark failed to measure.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Goals.h"

namespace {

constexpr std::string_view GOAL_SUFFIX = "_over_goal";

// Main reads the tallies below once all runs have been reported. They build up across calls,
// because the library reports in batches.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            if (run.error_occurred) {
                // A skip and a real failure both arrive as an error, so only the message's prefix
                // tells them apart. Without this test, a run with no display would exit non-zero.
                if (run.error_message.starts_with(bench::NOT_HERE)) {
                    ++notHere;
                } else {
                    failures.push_back(name + ": " + run.error_message);
                }
                continue;
            }
            for (const auto& [counter, value] : run.counters) {
                if (!counter.ends_with(GOAL_SUFFIX)) continue;
                const std::string goal = name + " " + counter.substr(0, counter.size() - GOAL_SUFFIX.size());
                // Exactly 1 still meets the goal. A start at 1.30 times the floor against a goal
                // of 1.25 arrives as 1.04 and is listed as missed.
                if (value.value > 1.0) {
                    failures.push_back(goal + " at " + std::to_string(value.value) + "x its goal");
                } else {
                    ++met;
                }
            }
        }
        // The override replaces the base method, so without this call the console table would not
        // be printed.
        ConsoleReporter::ReportRuns(runs);
    }

    int met = 0;
    int notHere = 0;
    std::vector<std::string> failures;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("goals: %d met, %zu missed or failed, %d benchmarks not measured here\n", reporter.met,
                reporter.failures.size(), reporter.notHere);
    for (const std::string& failure : reporter.failures)
        std::printf("  MISSED %s\n", failure.c_str());
    return reporter.failures.empty() ? 0 : 1;
}
