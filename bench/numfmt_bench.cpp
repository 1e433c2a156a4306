/*
 * Times formatting one amount with the amount pattern the result grids use, once from a Currency
 * built from a raw value and once from a double, so both calls to tw::formatNumber can be
 * compared.
 */
#include "core/currency.h"
#include "core/numfmt.h"

#include <benchmark/benchmark.h>

// One call of the amount pattern every result grid uses.
static void BM_FormatAmount(benchmark::State &state)
{
    const tw::Currency value = tw::Currency::fromRaw(5663773000);
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::formatNumber(value, "####,,###.00"));
}
BENCHMARK(BM_FormatAmount);

static void BM_FormatDouble(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::formatNumber(566377.3, "####,,###.00"));
}
BENCHMARK(BM_FormatDouble);

BENCHMARK_MAIN();
