// The current value table: 30 funds and 1000 records summed and computed,
// and shown in the real table window, measured beside filling the same grid
// with the same texts computed beforehand. At the end the ratio window /
// precomputed fill is printed.

#include "core/workspace.h"
#include "widgets/grid.h"
#include "funds/fundmodel.h"
#include "funds/fundvalue.h"
#include "funds/fundtablewindow.h"

#include <QApplication>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

// 30 funds, 1000 records of every code, a price for every fund.
void fillBook(tw::Workspace &ws)
{
    using tw::Currency;
    tw::createFundTables(ws);
    ws.CurrencySymbol = "$";
    for (int i = 1; i <= 30; ++i)
        tw::addFund(ws, "Fund number " + std::to_string(i));
    const char codes[] = "BBDSCFU";
    for (int r = 0; r < 1000; ++r) {
        const char code = codes[r % 7];
        tw::EntryAmounts a;
        if (code == 'C') {
            a.cashDividend = Currency::fromInt(25);
        } else if (code == 'F') {
            a.commission = Currency::fromInt(10);
        } else {
            a.price = Currency::fromInt(10 + r % 13);
            a.number = Currency::fromInt(code == 'B' ? 100 : 5);
            a.commission = code == 'B' || code == 'S' ? Currency::fromInt(20) : Currency();
        }
        tw::addRecord(ws, tw::storedRecord(1 + r % 30, code, {1996, 1 + r % 12, 1 + r % 28}, a));
    }
    for (int i = 1; i <= 30; ++i)
        ws.SummaryTable(tw::SummaryCol::CurrentPrice, i) = Currency::fromInt(20);
}

void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void CurrentValueTableComputation(benchmark::State &state)
{
    tw::Workspace ws;
    fillBook(ws);
    for (auto _ : state) {
        tw::clearHoldings(ws);
        tw::sumHoldings(ws);
        benchmark::DoNotOptimize(tw::computeCurrentValues(ws));
    }
}
BENCHMARK(CurrentValueTableComputation)->Unit(benchmark::kMicrosecond);

void CurrentValueWindowComputeAndShow(benchmark::State &state)
{
    tw::Workspace ws;
    fillBook(ws);
    ws.Mode = 0;
    ws.PricesEntered = 1;
    auto window = std::make_unique<tw::FundTableWindow>(ws, [] {});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    for (auto _ : state) {
        // What "&Calculate" and the table window do.
        tw::clearHoldings(ws);
        tw::sumHoldings(ws);
        window->ComputeCurrentValues();
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(CurrentValueWindowComputeAndShow)->Unit(benchmark::kMicrosecond);

void SameGridPrecomputedTexts(benchmark::State &state)
{
    tw::Workspace ws;
    fillBook(ws);
    tw::sumHoldings(ws);
    const auto lines = tw::valueTableGridLines(tw::computeCurrentValues(ws), "$");
    const auto headings = tw::valueTableHeadings("$");
    // The window's own grid, as the table window sets it up (font, widths).
    ws.Mode = 0;
    ws.PricesEntered = 1;
    auto window = std::make_unique<tw::FundTableWindow>(ws, [] {});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    tw::Grid &grid = *window->grid();
    for (auto _ : state) {
        grid.setRows(tw::kValueTableRows);
        grid.clearBelowHeading();
        for (int c = 0; c < tw::kValueTableColumns; ++c)
            grid.setText(0, c, QString::fromStdString(headings[c]));
        for (const auto &line : lines)
            for (int c = 0; c < tw::kValueTableColumns; ++c)
                grid.setText(line.row, c, QString::fromStdString(line.cells[c]));
        deliverChangeNotices();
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
