// The annual returns of 30 funds and of all of them, from 1000 records over
// 40 years, measured beside computing the current value table they belong
// to: summed from the records and computed, and as the table window computes
// and shows it. At the end the ratios are printed.

#include "core/session.h"
#include "funds/fundmodel.h"
#include "funds/fundreturn.h"
#include "funds/fundtablewindow.h"
#include "funds/fundvalue.h"

#include <QApplication>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

// 30 funds, 1000 records of every code from 1985 to 2024, a price for every
// fund, the prices as of the first day of 2025.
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
        const tw::Date date{1985 + r / 25, 1 + r % 12, 1 + r % 28};
        tw::addRecord(file, tw::storedRecord(1 + r % 30, code, date, a));
    }
    for (int i = 1; i <= 30; ++i)
        file.book.holding(i).currentPrice = Currency::fromInt(20);
    file.book.pricesAsOf = tw::Date{2025, 1, 1};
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

void AnnualReturnsComputation(benchmark::State &state)
{
    tw::FundFile file;
    fillBook(file);
    tw::sumHoldings(file.book);
    const tw::CurrentValueTable table = tw::computeCurrentValues(file.book);
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::annualReturns(file.book, table, *file.book.pricesAsOf));
}
BENCHMARK(AnnualReturnsComputation)->Unit(benchmark::kMicrosecond);

// What "&Calculate" and the table window do, returns included.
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
        tw::clearHoldings(file.book);
        tw::sumHoldings(file.book);
        window->showCurrentValues();
        deliverChangeNotices();
    }
    window->close();
}
BENCHMARK(CurrentValueWindowComputeAndShow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &times) {
        twbench::printRatio(times, "AnnualReturnsComputation", "CurrentValueWindowComputeAndShow",
                            "returns / value table computed and shown", 1.5);
        twbench::printRatio(times, "AnnualReturnsComputation", "CurrentValueTableComputation",
                            "returns / value table sums alone", 1.5);
    });
}
