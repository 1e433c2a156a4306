// Pay More on a 480-month loan with an extra amount: the calculation alone,
// and calculate-and-show in the real window, measured beside filling the
// same grid with the same texts computed beforehand. At the end the ratio
// window / precomputed fill is printed.

#include "calc/paymore.h"
#include "calc/paymorewindow.h"
#include "core/session.h"
#include "widgets/grid.h"

#include <QApplication>
#include <QPushButton>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

tw::MortgageInput longestLoan()
{
    return {2, tw::Currency::fromInt(250000), tw::Currency::fromDouble(7.25),
            tw::Currency::fromInt(480), std::string(tw::kCompoundingTexts[0])};
}

// A small extra: the loan still runs some 440 months.
tw::PayMoreInput withExtra()
{
    return {longestLoan(), tw::Currency::fromInt(25), {}, 0};
}

void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

std::unique_ptr<tw::PayMoreWindow> openWindow(tw::Session &session)
{
    session.currencySymbol = "$";
    auto window = std::make_unique<tw::PayMoreWindow>(session, longestLoan(),
                                                      QStringLiteral("   $1,599.18"), [] {});
    window->show();
    return window;
}

void PayMoreCalculation480Months(benchmark::State &state)
{
    const auto in = withExtra();
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::computePayMore(in));
}
BENCHMARK(PayMoreCalculation480Months)->Unit(benchmark::kMicrosecond);

void PayMoreFindExtra480Months(benchmark::State &state)
{
    const auto in = withExtra();
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::findExtraFor(in, 240));
}
BENCHMARK(PayMoreFindExtra480Months)->Unit(benchmark::kMicrosecond);

void PayMoreWindowCalculateAndShow(benchmark::State &state)
{
    tw::Session session;
    auto window = openWindow(session);
    const auto in = withExtra();
    auto *calc = static_cast<QPushButton *>(window->control("calculateButton"));
    for (auto _ : state) {
        window->input().extra = in.extra;
        calc->click();
        deliverChangeNotices();
    }
    if (!window->result() || window->result()->rows.size() < 400)
        state.SkipWithError("the loan was not calculated");
    window->close();
}
BENCHMARK(PayMoreWindowCalculateAndShow)->Unit(benchmark::kMicrosecond);

void SameGridPrecomputedTexts(benchmark::State &state)
{
    const tw::PayMoreResult result = tw::computePayMore(withExtra());
    const auto rows = tw::payMoreGridRows(result, "$");
    // The window's own grid, as the window sets it up (font, widths, headings).
    tw::Session session;
    auto window = openWindow(session);
    tw::Grid &grid = *window->grid();
    const int gridRows = tw::payMoreGridRowCount(result);
    for (auto _ : state) {
        grid.setRows(gridRows);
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
        twbench::printRatio(times, "PayMoreWindowCalculateAndShow", "SameGridPrecomputedTexts",
                            "calculate-and-show / precomputed fill", 1.5);
    });
}
