// The savings calculator: the 50-year plan's calculation alone, and
// calculate-and-show of a 50-year plan in the real window, measured beside
// filling the same grid with the same texts computed beforehand. At the end
// the ratio window / precomputed fill is printed.

#include "calc/savings.h"
#include "calc/savingswindow.h"
#include "core/session.h"
#include "widgets/grid.h"

#include <QApplication>
#include <QPushButton>

#include "benchsupport.h"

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
    tw::Session session;
    session.currencySymbol = "$";
    auto window =
        std::make_unique<tw::SavingsWindow>(session, tw::SavingsWindow::Purpose::Plan, [] {});
    window->show();
    const auto in = fiftyYears();
    auto *calc = static_cast<QPushButton *>(window->control("calculateButton"));
    for (auto _ : state) {
        window->input() = in;
        calc->click();
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(SavingsWindowCalculateAndShow)->Unit(benchmark::kMicrosecond);

void SameGridPrecomputedTexts(benchmark::State &state)
{
    const auto rows = tw::savingsPlanGridRows(tw::computeSavingsPlan(fiftyYears()), "$");
    // The window's own grid, as the window sets it up (font, widths, headings).
    tw::Session session;
    session.currencySymbol = "$";
    auto window =
        std::make_unique<tw::SavingsWindow>(session, tw::SavingsWindow::Purpose::Plan, [] {});
    window->show();
    tw::Grid &grid = *window->grid();
    for (auto _ : state) {
        grid.setRows(54);
        grid.clearBelowHeading();
        for (const auto &row : rows)
            for (int c = 0; c < 4; ++c)
                grid.setText(row.row, c, QString::fromStdString(row.cells[c]));
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(SameGridPrecomputedTexts)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &times) {
        twbench::printRatio(times, "SavingsWindowCalculateAndShow", "SameGridPrecomputedTexts",
                            "calculate-and-show / precomputed fill", 1.5);
    });
}
