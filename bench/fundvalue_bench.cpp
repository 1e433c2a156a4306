// The current value table: 30 funds and 1000 records summed and computed,
// with their annual returns, and shown in the real table window, measured
// beside filling the same grid with the same texts computed beforehand. At the end the ratio window
// / precomputed fill is printed.

#include "core/session.h"
#include "funds/fundmodel.h"
#include "funds/fundreturn.h"
#include "funds/fundtablewindow.h"
#include "funds/fundvalue.h"
#include "widgets/grid.h"

#include <QApplication>

#include "benchsupport.h"
#include "fundbook.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

void CurrentValueTableComputation(benchmark::State &state)
{
    twbench::measureValueTableSums(state, false);
}
BENCHMARK(CurrentValueTableComputation)->Unit(benchmark::kMicrosecond);

void CurrentValueWindowComputeAndShow(benchmark::State &state)
{
    twbench::measureValueWindow(state, false);
}
BENCHMARK(CurrentValueWindowComputeAndShow)->Unit(benchmark::kMicrosecond);

void SameGridPrecomputedTexts(benchmark::State &state)
{
    tw::FundFile file;
    twbench::fillFundBook(file, false);
    tw::sumHoldings(file.book);
    const tw::CurrentValueTable table = tw::computeCurrentValues(file.book);
    const auto lines = tw::valueTableGridLines(table, "$");
    const auto headings = tw::valueTableHeadings("$");
    // The window's last column: the annual returns.
    const tw::AnnualReturns returns = tw::annualReturns(file.book, table, {1997, 1, 1});
    std::vector<QString> rates;
    for (const auto &rate : returns.funds)
        rates.push_back(QString::fromStdString(tw::annualReturnText(rate)));
    rates.push_back(QString::fromStdString(tw::annualReturnText(returns.total)));
    // The window's own grid, as the table window sets it up (font, widths).
    const tw::Session session{"$", 0, ""};
    auto window = std::make_unique<tw::FundTableWindow>(
        file, session, tw::FundTableWindow::Layout::CurrentValues, 0, [] {});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    tw::Grid &grid = *window->grid();
    for (auto _ : state) {
        grid.setRows(tw::kValueTableRows);
        grid.clearBelowHeading();
        for (int c = 0; c < tw::kValueTableColumns; ++c)
            grid.setText(0, c, QString::fromStdString(headings[c]));
        grid.setText(0, tw::kValueTableColumns, QStringLiteral("Annual Return %"));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (int c = 0; c < tw::kValueTableColumns; ++c)
                grid.setText(lines[i].row, c, QString::fromStdString(lines[i].cells[c]));
            grid.setText(lines[i].row, tw::kValueTableColumns, rates[i]);
        }
        twbench::deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(SameGridPrecomputedTexts)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &times) {
        twbench::printRatio(times, "CurrentValueWindowComputeAndShow", "SameGridPrecomputedTexts",
                            "compute-and-show / precomputed fill", 1.5);
    });
}
