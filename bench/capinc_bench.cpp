// The capital-required and retirement-income windows: each one's 50-year
// calculation alone, and calculate-and-show of 50 years in the real window,
// measured beside filling the same grid with the same texts computed
// beforehand. At the end each window's ratio to the precomputed fill is
// printed.

#include "calc/capital.h"
#include "calc/capitalwindow.h"
#include "calc/retirement.h"
#include "calc/retirementwindow.h"
#include "core/session.h"
#include "widgets/grid.h"

#include <QApplication>
#include <QPushButton>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using tw::Currency;

// The one capital case shared by the calculation alone, the window and the precomputed texts, so
// the ratio compares the same work.
const tw::CapitalInput kCapital{Currency::fromInt(500000), Currency::fromInt(10),
                                Currency::fromInt(50)};
// The window benchmark copies only capital, ratePercent, withdrawal and years from this, so the
// trailing false reaches only the calculation and precomputed-text benchmarks.
const tw::RetirementInput kIncome{Currency::fromInt(500000), Currency::fromInt(10),
                                  Currency::fromInt(8), Currency::fromInt(50), false};

// Delivers every queued slot call (posted MetaCall events) at once; the benchmarks run no event
// loop, so without this the grid's notices would pile up untimed instead of counting in each
// round.
void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void CapitalCalculation(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::computeCapitalRequired(kCapital));
}
BENCHMARK(CapitalCalculation)->Unit(benchmark::kMicrosecond);

void IncomeCalculation(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::computeRetirementIncome(kIncome));
}
BENCHMARK(IncomeCalculation)->Unit(benchmark::kMicrosecond);

// The "$" symbol matches the one given to capitalGridRows below, so both benchmarks put the same
// texts in the grid.
void CapitalWindowCalculateAndShow(benchmark::State &state)
{
    tw::Session session;
    session.currencySymbol = "$";
    auto window = std::make_unique<tw::CapitalWindow>(session, [] {});
    window->show();
    // The static_cast relies on the control named calculateButton being a QPushButton.
    auto *calc = static_cast<QPushButton *>(window->control("calculateButton"));
    for (auto _ : state) {
        // Reset before each click so every round calculates the same case.
        window->input() = kCapital;
        calc->click();
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(CapitalWindowCalculateAndShow)->Unit(benchmark::kMicrosecond);

void IncomeWindowCalculateAndShow(benchmark::State &state)
{
    tw::Session session;
    session.currencySymbol = "$";
    auto window = std::make_unique<tw::RetirementWindow>(session, [] {});
    window->show();
    auto *calc = static_cast<QPushButton *>(window->control("calculateButton"));
    for (auto _ : state) {
        tw::RetirementInput &in = window->input();
        in.capital = kIncome.capital;
        in.ratePercent = kIncome.ratePercent;
        in.withdrawal = kIncome.withdrawal;
        in.years = kIncome.years;
        calc->click();
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(IncomeWindowCalculateAndShow)->Unit(benchmark::kMicrosecond);

// The window's own grid, as the window sets it up (font, widths, headings),
// filled with the texts computed beforehand.
template <typename Window, typename Rows> void fillGrid(benchmark::State &state, const Rows &rows)
{
    tw::Session session;
    session.currencySymbol = "$";
    auto window = std::make_unique<Window>(session, [] {});
    window->show();
    // The grid comes from a real shown window, so font, widths and headings match
    // calculate-and-show and only the writes below are timed.
    tw::Grid &grid = *window->grid();
    for (auto _ : state) {
        grid.setRows(54);
        // Cleared every round so each fill writes the same cells afresh, not over texts left by
        // the previous round.
        grid.clearBelowHeading();
        // Each precomputed row carries its own grid row and four cell texts.
        for (const auto &row : rows)
            for (int c = 0; c < 4; ++c)
                grid.setText(row.row, c, QString::fromStdString(row.cells[c]));
        deliverChangeNotices();
    }
    window->close();
}

void CapitalGridPrecomputedTexts(benchmark::State &state)
{
    // The texts are built once, before timing, from the same input and symbol the window uses.
    fillGrid<tw::CapitalWindow>(state,
                                tw::capitalGridRows(tw::computeCapitalRequired(kCapital), "$"));
}
BENCHMARK(CapitalGridPrecomputedTexts)->Unit(benchmark::kMicrosecond);

void IncomeGridPrecomputedTexts(benchmark::State &state)
{
    fillGrid<tw::RetirementWindow>(
        state, tw::retirementGridRows(tw::computeRetirementIncome(kIncome), "$"));
}
BENCHMARK(IncomeGridPrecomputedTexts)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The goal is printed beside the ratio, not enforced: 300 us shown against 240 us filled
    // prints 1.25, within 1.5. A ratio is left out when a filter skipped either benchmark.
    return twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &times) {
        twbench::printRatio(times, "CapitalWindowCalculateAndShow", "CapitalGridPrecomputedTexts",
                            "capital calculate-and-show / precomputed fill", 1.5);
        twbench::printRatio(times, "IncomeWindowCalculateAndShow", "IncomeGridPrecomputedTexts",
                            "income calculate-and-show / precomputed fill", 1.5);
    });
}
