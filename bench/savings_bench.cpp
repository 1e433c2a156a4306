// The savings calculator: the 50-year plan's calculation alone, and
// calculate-and-show of a 50-year plan in the real window, measured beside
// filling the same grid with the same texts computed beforehand. At the end
// the ratio window / precomputed fill is printed.

#include "app/workspace.h"
#include "calc/calcinpt.h"
#include "calc/savings.h"
#include "common/grid.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{

tw::SavingsInput fiftyYears()
{
    tw::SavingsInput in;
    in.lumpSum = tw::Currency::fromInt(10000);
    in.yearlyAmount = tw::Currency::fromInt(1000);
    in.ratePercent = tw::Currency::fromInt(10);
    in.years = tw::Currency::fromInt(50);
    in.inflationPercent = tw::Currency::fromInt(3);
    in.increasePercent = tw::Currency::fromInt(4);
    return in;
}

void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void SavingsPlanCalculation(benchmark::State &state)
{
    const auto in = fiftyYears();
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::computeSavingsPlan(in));
}
BENCHMARK(SavingsPlanCalculation)->Unit(benchmark::kMicrosecond);

void SavingsWindowCalculateAndShow(benchmark::State &state)
{
    tw::Workspace ws;
    ws.Mode = 1;
    ws.CurrencySymbol = "$";
    auto window = std::make_unique<tw::CalcInpt>(ws, [] {});
    window->show();
    const auto in = fiftyYears();
    auto *calc = static_cast<QPushButton *>(window->control("Calc"));
    for (auto _ : state) {
        ws.Inputs(1) = in.lumpSum;
        ws.Inputs(2) = in.yearlyAmount;
        ws.Inputs(3) = in.ratePercent;
        ws.Inputs(4) = in.years;
        ws.Inputs(5) = in.inflationPercent;
        ws.Inputs(6) = in.increasePercent;
        calc->click();
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(SavingsWindowCalculateAndShow)->Unit(benchmark::kMicrosecond);

void SameGridPrecomputedTexts(benchmark::State &state)
{
    const auto rows = tw::savingsPlanGridRows(tw::computeSavingsPlan(fiftyYears()), "$");
    tw::Grid grid;
    grid.resize(478, 389);
    grid.setCols(4);
    grid.show();
    for (auto _ : state) {
        grid.setRows(54);
        grid.clearBelowHeading();
        for (const auto &row : rows)
            for (int c = 0; c < 4; ++c)
                grid.setText(row.row, c, QString::fromStdString(row.cells[c]));
        deliverChangeNotices();
    }
}
BENCHMARK(SameGridPrecomputedTexts)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto a = reporter.seconds.find("SavingsWindowCalculateAndShow");
    const auto b = reporter.seconds.find("SameGridPrecomputedTexts");
    if (a != reporter.seconds.end() && b != reporter.seconds.end() && b->second > 0)
        std::printf("calculate-and-show / precomputed fill: %.2f (goal: at most 1.5)\n",
                    a->second / b->second);
    return 0;
}
