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

void CurrentValueTableComputation(benchmark::State &state)
{
    twbench::measureValueTableSums(state, true);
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
    twbench::measureValueWindow(state, true);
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
