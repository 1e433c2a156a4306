// The 401(k) planner: the 50-year calculation alone, and calculate-and-show
// of a 50-year plan in the real window, measured beside filling the same
// grid with the same texts computed beforehand. At the end the ratio
// window / precomputed fill is printed.

#include "calc/plan401k.h"
#include "calc/plan401kwindow.h"
#include "core/session.h"
#include "widgets/grid.h"

#include <QApplication>
#include <QPushButton>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Builds the one 50-year plan that every benchmark in this file uses, so the calculation, the text
// building and both grid fills all work on identical input.
tw::Plan401kInput fiftyYears()
{
    tw::Plan401kInput in;
    in.balance = tw::Currency::fromInt(10000);
    in.salary = tw::Currency::fromInt(50000);
    in.contributionPercent = tw::Currency::fromInt(5);
    in.companyPercent = tw::Currency::fromInt(4);
    in.raisePercent = tw::Currency::fromInt(4);
    in.returnPercent = tw::Currency::fromInt(10);
    in.inflationPercent = tw::Currency::fromInt(3);
    in.years = tw::Currency::fromInt(50);
    return in;
}

// Delivers queued slot calls (QEvent::MetaCall) at once, so work the window posts after a click or
// a setText is done inside the timed loop instead of left pending.
void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void Plan401kCalculation(benchmark::State &state)
{
    const auto in = fiftyYears();
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::computePlan401k(in));
}
BENCHMARK(Plan401kCalculation)->Unit(benchmark::kMicrosecond);

// Times only turning a finished result into row texts with the "$" symbol; the result itself is
// computed once, outside the loop.
void Plan401kGridTexts(benchmark::State &state)
{
    const auto result = tw::computePlan401k(fiftyYears());
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::plan401kGridRows(result, "$"));
}
BENCHMARK(Plan401kGridTexts)->Unit(benchmark::kMicrosecond);

void PlanKWindowCalculateAndShow(benchmark::State &state)
{
    tw::Session session;
    session.currencySymbol = "$";
    auto window = std::make_unique<tw::Plan401kWindow>(session, [] {});
    window->show();
    const auto in = fiftyYears();
    auto *calc = static_cast<QPushButton *>(window->control("calculateButton"));
    for (auto _ : state) {
        // Assigning the input again before each click makes every pass calculate the same plan,
        // whatever the previous click left in it.
        window->input() = in;
        calc->click();
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(PlanKWindowCalculateAndShow)->Unit(benchmark::kMicrosecond);

void SameGridPrecomputedTexts(benchmark::State &state)
{
    const auto rows = tw::plan401kGridRows(tw::computePlan401k(fiftyYears()), "$");
    // The window's own grid, as the window sets it up (font, widths, headings).
    tw::Session session;
    session.currencySymbol = "$";
    auto window = std::make_unique<tw::Plan401kWindow>(session, [] {});
    window->show();
    tw::Grid &grid = *window->grid();
    for (auto _ : state) {
        // The row count is a constant here, so it must match the rows that plan401kGridRows
        // produces for fiftyYears(); resizing and clearing first gives every pass the same grid
        // before all five columns are written.
        grid.setRows(55);
        grid.clearBelowHeading();
        for (const auto &row : rows)
            for (int c = 0; c < 5; ++c)
                grid.setText(row.row, c, QString::fromStdString(row.cells[c]));
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(SameGridPrecomputedTexts)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Runs the benchmarks, then prints the window's calculate-and-show time divided by the
    // precomputed fill time, passing 1.5 as the bound for that ratio.
    return twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &times) {
        twbench::printRatio(times, "PlanKWindowCalculateAndShow", "SameGridPrecomputedTexts",
                            "calculate-and-show / precomputed fill", 1.5);
    });
}
