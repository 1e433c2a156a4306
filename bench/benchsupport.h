#pragma once
// What the window benchmarks share: an offscreen application, and a console
// reporter that keeps each benchmark's time per iteration so the program can
// print the ratio it is judged by.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace twbench
{

class TimeKeeper : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
    // Seconds per iteration of a benchmark, 0 when it did not run.
    double of(const std::string &name) const
    {
        auto it = seconds.find(name);
        return it == seconds.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> seconds;
};

// Prints "label: a / b = ratio (goal)" when both benchmarks ran.
inline void printRatio(const TimeKeeper &times, const std::string &a, const std::string &b,
                       const char *label, double goal)
{
    const double ta = times.of(a), tb = times.of(b);
    if (ta > 0 && tb > 0)
        std::printf("%s: %.1f us / %.1f us = %.2f (goal: at most %.1f)\n", label, ta * 1e6,
                    tb * 1e6, ta / tb, goal);
}

// Runs the registered benchmarks in an offscreen application; `after` gets
// the times (for the ratios) before the program ends.
template <typename After> int runWindowBenchmarks(int argc, char **argv, After after)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TimeKeeper times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    after(times);
    return 0;
}

} // namespace twbench
