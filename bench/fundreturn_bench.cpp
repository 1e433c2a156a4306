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
#include "fundbook.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void CurrentValueTableComputation(benchmark::State &state)
{
    tw::FundFile file;
    twbench::fillFundBook(file, true);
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
    twbench::fillFundBook(file, true);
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
    twbench::fillFundBook(file, true);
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
