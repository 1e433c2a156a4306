#pragma once
// The ledger the fund benchmarks share: 30 funds, 1000 records of every
// code, a price for every fund.

#include "funds/fundmodel.h"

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

} // namespace twbench
