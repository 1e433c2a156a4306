// The mortgage and loan calculator: a 480-month loan's calculation alone, and
// calculate-and-show of the same loan in the real window, measured beside
// filling the same grid with the same texts computed beforehand. At the end
// the ratio window / precomputed fill is printed.

#include "calc/mortgage.h"
#include "calc/mortgagewindow.h"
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

void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void LoanCalculation480Months(benchmark::State &state)
{
    const auto in = longestLoan();
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::computeMortgage(in));
}
BENCHMARK(LoanCalculation480Months)->Unit(benchmark::kMicrosecond);

void LoanWindowCalculateAndShow(benchmark::State &state)
{
    tw::Session session;
    session.currencySymbol = "$";
    auto window =
        std::make_unique<tw::MortgageWindow>(session, tw::MortgageWindow::Purpose::Loan, [] {});
    window->show();
    const auto in = longestLoan();
    auto *calc = static_cast<QPushButton *>(window->control("calculateButton"));
    for (auto _ : state) {
        window->input().principal = in.principal;
        window->input().ratePercent = in.ratePercent;
        window->input().term = in.term;
        calc->click();
        deliverChangeNotices();
    }
    if (!window->result() || window->result()->rows.size() != 480)
        state.SkipWithError("the loan was not calculated");
    window->close();
}
BENCHMARK(LoanWindowCalculateAndShow)->Unit(benchmark::kMicrosecond);

void SameGridPrecomputedTexts(benchmark::State &state)
{
    const auto rows = tw::mortgageGridRows(tw::computeMortgage(longestLoan()), "$");
    // The window's own grid, as the window sets it up (font, widths, headings).
    tw::Session session;
    session.currencySymbol = "$";
    auto window =
        std::make_unique<tw::MortgageWindow>(session, tw::MortgageWindow::Purpose::Loan, [] {});
    window->show();
    tw::Grid &grid = *window->grid();
    for (auto _ : state) {
        grid.setRows(484);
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
        twbench::printRatio(times, "LoanWindowCalculateAndShow", "SameGridPrecomputedTexts",
                            "calculate-and-show / precomputed fill", 1.5);
    });
}
