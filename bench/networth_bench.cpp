// The net worth statement: "&Calculate" on two full 30-line lists in the
// real window (offscreen), the calculation alone, and saving and opening a
// full statement (the file bytes alone, and through the disk).

#include "core/session.h"
#include "networth/networth.h"
#include "networth/networthwindow.h"
#include "networth/qvwfile.h"

#include <QPushButton>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace
{

// Thirty lines a side, a Sub Total every fifth line, the widest amounts.
tw::Statement fullStatement()
{
    tw::Statement s;
    for (int k = 1; k <= tw::kNetLines; ++k) {
        for (tw::NetList *list : {&s.assets, &s.liabilities}) {
            tw::NetLine &line = (*list)[static_cast<std::size_t>(k)];
            if (k % 5 == 0) {
                line.description = "Sub Total";
            } else {
                line.description = "A description of line " + std::to_string(k);
                line.amount = tw::Currency::fromRaw((99'999'999'999'999 - k) * 100);
            }
        }
    }
    return s;
}

void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void NetWorthCalculation(benchmark::State &state)
{
    const tw::Statement s = fullStatement();
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::recalculateStatement(s));
}
BENCHMARK(NetWorthCalculation)->Unit(benchmark::kMicrosecond);

void NetWorthWindowCalculate(benchmark::State &state)
{
    tw::Session session;
    session.currencySymbol = "$";
    auto *window = new tw::NetWorthWindow(session, [] {});
    window->show();
    auto *calc = static_cast<QPushButton *>(window->control("calculateButton"));
    const tw::Statement s = fullStatement();
    for (auto _ : state) {
        // Calculating tidies nothing away here, so every round does the same work.
        window->sheet().assets = s.assets;
        window->sheet().liabilities = s.liabilities;
        calc->click();
        deliverChangeNotices();
    }
    window->sheet().changed = false;
    window->close();
}
BENCHMARK(NetWorthWindowCalculate)->Unit(benchmark::kMicrosecond);

void NetWorthFileBytes(benchmark::State &state)
{
    const tw::Statement s = fullStatement();
    for (auto _ : state) {
        tw::QvwWrite w = tw::qvwBytes(s);
        if (!tw::parseQvw(w.bytes).ok) {
            state.SkipWithError("the full statement did not read back");
            break;
        }
    }
}
BENCHMARK(NetWorthFileBytes)->Unit(benchmark::kMicrosecond);

void NetWorthSaveAndOpen(benchmark::State &state)
{
    const tw::Statement s = fullStatement();
    const std::string path =
        (std::filesystem::temp_directory_path() / "networth_bench.qvw").string();
    std::string error;
    for (auto _ : state) {
        if (!tw::writeQvwFile(path, s, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        if (!tw::readQvwFile(path).ok) {
            state.SkipWithError("the saved statement did not open");
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(NetWorthSaveAndOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &) {});
}
