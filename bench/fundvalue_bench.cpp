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

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// 30 funds, 1000 records of every code, a price for every fund.
void fillBook(tw::FundFile &file)
{
    using tw::Currency;
    for (int i = 1; i <= 30; ++i)
        tw::addFund(file, "Fund number " + std::to_string(i));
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
        tw::addRecord(file, tw::storedRecord(1 + r % 30, code, {1996, 1 + r % 12, 1 + r % 28}, a));
    }
    for (int i = 1; i <= 30; ++i)
        file.book.holding(i).currentPrice = Currency::fromInt(20);
    file.book.pricesAsOf = tw::Date{1997, 1, 1};
}

void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void CurrentValueTableComputation(benchmark::State &state)
{
    tw::FundFile file;
    fillBook(file);
    for (auto _ : state) {
        tw::clearHoldings(file.book);
        tw::sumHoldings(file.book);
        benchmark::DoNotOptimize(tw::computeCurrentValues(file.book));
    }
}
BENCHMARK(CurrentValueTableComputation)->Unit(benchmark::kMicrosecond);

void CurrentValueWindowComputeAndShow(benchmark::State &state)
{
    tw::FundFile file;
    fillBook(file);
    const tw::Session session{"$", 0, ""};
    auto window = std::make_unique<tw::FundTableWindow>(
        file, session, tw::FundTableWindow::Layout::CurrentValues, 0, [] {});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    for (auto _ : state) {
        // What "&Calculate" and the table window do.
        tw::clearHoldings(file.book);
        tw::sumHoldings(file.book);
        window->showCurrentValues();
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(CurrentValueWindowComputeAndShow)->Unit(benchmark::kMicrosecond);

void SameGridPrecomputedTexts(benchmark::State &state)
{
    tw::FundFile file;
    fillBook(file);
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
