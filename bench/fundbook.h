#pragma once
// What the fund benchmarks share: the ledger (30 funds, 1000 records of
// every code, a price for every fund) and the two measurements the others
// are judged against.

#include "core/session.h"
#include "funds/fundmodel.h"
#include "funds/fundtablewindow.h"
#include "funds/fundvalue.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace twbench
{

// `overFortyYears`: the records run from 1985 to 2024 and the prices are as
// of the first day of 2025 (dated money); otherwise all fall in 1996, priced
// as of 1997.
inline void fillFundBook(tw::FundFile &file, bool overFortyYears)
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
        const tw::Date date{overFortyYears ? 1985 + r / 25 : 1996, 1 + r % 12, 1 + r % 28};
        tw::addRecord(file, tw::storedRecord(1 + r % 30, code, date, a));
    }
    for (int i = 1; i <= 30; ++i)
        file.book.holding(i).currentPrice = Currency::fromInt(20);
    file.book.pricesAsOf = overFortyYears ? tw::Date{2025, 1, 1} : tw::Date{1997, 1, 1};
}

// The grid tells its view of a change by queued calls: delivered, so the
// measurement includes them.
inline void deliverChangeNotices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// The value table summed from the records and computed.
inline void measureValueTableSums(benchmark::State &state, bool overFortyYears)
{
    tw::FundFile file;
    fillFundBook(file, overFortyYears);
    for (auto _ : state) {
        tw::clearHoldings(file.book);
        tw::sumHoldings(file.book);
        benchmark::DoNotOptimize(tw::computeCurrentValues(file.book));
    }
}

// What "&Calculate" and the table window do: summed, computed (returns
// included) and shown.
inline void measureValueWindow(benchmark::State &state, bool overFortyYears)
{
    tw::FundFile file;
    fillFundBook(file, overFortyYears);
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

} // namespace twbench
