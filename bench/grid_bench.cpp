// Filling a result grid: the grid adapter against a bare QTableWidget, with
// the table of a 480-month loan (484 rows of 4 formatted amounts). Both
// widgets are shown, as in a window, and fresh for every fill; building
// them is not timed, nor is painting. At the end the ratio adapter / bare is printed.

#include "core/currency.h"
#include "core/numfmt.h"
#include "widgets/grid.h"

#include <QApplication>
#include <QTableWidget>

#include "benchsupport.h"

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

} // namespace

int main(int argc, char **argv)
{
    return twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &times) {
        twbench::printRatio(times, "GridAdapterFill", "BareTableWidgetFill",
                            "grid adapter / bare QTableWidget fill", 1.5);
    });
}
