// The net worth history: opening its window on 520 kept dates (ten years of
// weekly statements) of 60 lines, against reading the file alone. The
// window reads the same file, so the ratio shows what showing it costs.

#include "core/session.h"
#include "networth/history.h"
#include "networth/historywindow.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace
{

// Also the entry count the read check expects back.
constexpr int kDates = 520;

// The statement's path; its history, written once, lies beside it.
const std::string &statementPath()
{
    // Built on first call only, so the history file is written once however many benchmarks ask
    // for it.
    static const std::string path = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path();
        const std::string p = (dir / "history_bench.qvw").string();
        tw::History h;
        for (int d = 0; d < kDates; ++d) {
            tw::HistoryEntry e;
            // Five dates per month from week d % 52: d = 57 gives 2017, month 2, day 11; no two of
            // the 520 dates are equal.
            e.date = tw::Date{2016 + d / 52, 1 + (d % 52) / 5, 1 + (d % 5) * 5};
            for (int k = 1; k <= tw::kNetLines; ++k) {
                // Amounts grow with date and line, e.g. d = 0, k = 1 gives raw 100000100.
                const tw::Currency amount = tw::Currency::fromRaw((1'000'000 + d * 100 + k) * 100);
                e.assets.push_back({"Asset line " + std::to_string(k), amount});
                e.liabilities.push_back({"Liability line " + std::to_string(k), amount});
            }
            tw::keepEntry(h, e);
        }
        // Only the history beside the statement path is written; the statement file itself is
        // never created.
        std::ofstream(tw::historyPathFor(p), std::ios::binary) << tw::historyBytes(h);
        return p;
    }();
    return path;
}

void HistoryReadFile(benchmark::State &state)
{
    const std::string path = tw::historyPathFor(statementPath());
    for (auto _ : state) {
        const tw::HistoryRead r = tw::readHistoryFile(path);
        if (!r.ok || r.history.entries.size() != std::size_t(kDates)) {
            state.SkipWithError("the history did not read");
            break;
        }
    }
}
BENCHMARK(HistoryReadFile)->Unit(benchmark::kMillisecond);

void HistoryOpenWindow(benchmark::State &state)
{
    tw::Session session;
    session.currencySymbol = "$";
    tw::StatementLink link;
    // The window gets the same statement path whose history the read benchmark reads.
    link.filePath = [] { return statementPath(); };
    for (auto _ : state) {
        // A fresh window each round, so every round loads the file; it is deleted here on both
        // paths.
        auto *w = new tw::HistoryWindow(session, link, [] {});
        if (!w->load()) {
            state.SkipWithError("the history window did not open");
            delete w;
            break;
        }
        w->show();
        // Queued calls from load and show are delivered before the delete, so they count in the
        // round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        delete w;
    }
}
BENCHMARK(HistoryOpenWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const int rc = twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &times) {
        twbench::printRatio(times, "HistoryOpenWindow", "HistoryReadFile",
                            "history window on 520 dates of 60 lines / reading the file", 1.5);
    });
    // runWindowBenchmarks has returned by now, so the written history is removed only after every
    // benchmark and ratio.
    std::filesystem::remove(tw::historyPathFor(statementPath()));
    return rc;
}
