// Filling a result grid: the grid adapter against a bare QTableWidget, with
// the table of a 480-month loan (484 rows of 4 formatted amounts). Both
// widgets are shown, as in a window, and fresh for every fill; building
// them is not timed, nor is painting. At the end the ratio adapter / bare is printed.

#include "common/currency.h"
#include "common/grid.h"
#include "common/numfmt.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kRows = 484;
constexpr int kCols = 4;

const std::vector<QString> &amounts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        t.reserve(kRows * kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const auto v = tw::Currency::fromDouble(r * 1234.5678 + c * 17.25);
                t.push_back(QString::fromStdString(tw::formatNumber(v, "####,,###.00")));
            }
        return t;
    }();
    return texts;
}

// The adapter gathers the change notices of a fill and sends them from the
// event loop; that delivery is part of the fill's cost (painting is not).
void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void GridAdapterFill(benchmark::State &state)
{
    const auto &texts = amounts();
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<tw::Grid>();
        grid->resize(478, 389);
        grid->setRows(kRows);
        grid->setCols(kCols);
        grid->show();
        state.ResumeTiming();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                grid->setText(r, c, texts[r * kCols + c]);
        deliverChangeNotices();
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(GridAdapterFill)->Unit(benchmark::kMicrosecond);

void BareTableWidgetFill(benchmark::State &state)
{
    const auto &texts = amounts();
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<QTableWidget>();
        table->resize(478, 389);
        table->setRowCount(kRows);
        table->setColumnCount(kCols);
        table->show();
        state.ResumeTiming();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                table->setItem(r, c, new QTableWidgetItem(texts[r * kCols + c]));
        deliverChangeNotices();
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BareTableWidgetFill)->Unit(benchmark::kMicrosecond);

// Console output as usual, remembering each benchmark's time per fill.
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

    const auto a = reporter.seconds.find("GridAdapterFill");
    const auto b = reporter.seconds.find("BareTableWidgetFill");
    if (a != reporter.seconds.end() && b != reporter.seconds.end() && b->second > 0) {
        std::printf("grid adapter fill:      %10.1f us\n", a->second * 1e6);
        std::printf("bare QTableWidget fill: %10.1f us\n", b->second * 1e6);
        std::printf("ratio adapter / bare:   %10.2f (goal: at most 1.5)\n", a->second / b->second);
    }
    return 0;
}
