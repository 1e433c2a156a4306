#include "funds/fundsort.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tw
{

namespace
{

std::vector<FundRecord> records(const FundLedger &ledger)
{
    std::vector<FundRecord> out;
    out.reserve(static_cast<std::size_t>(std::max<int>(ledger.recordCount, 0)));
    for (int row = 1; row <= ledger.recordCount; ++row)
        out.push_back(recordAt(ledger, row));
    return out;
}

void clearRecordRow(FundLedger &ledger, int row)
{
    for (int col = 0; col <= RecordTableLastColumn; ++col)
        ledger.recordAmounts(col, row) = Currency{};
    ledger.recordTexts(RecordTextCol::Code, row) = std::monostate{};
    ledger.recordTexts(RecordTextCol::Date, row) = std::monostate{};
}

// Writes the records back from row 1 and empties the rows up to `oldCount`.
void putRecords(FundLedger &ledger, const std::vector<FundRecord> &recs, int oldCount)
{
    int row = 1;
    for (const FundRecord &r : recs)
        putRecord(ledger, row++, r);
    for (; row <= oldCount; ++row)
        clearRecordRow(ledger, row);
    ledger.recordCount = static_cast<int>(recs.size());
}

void byDate(std::vector<FundRecord> &recs)
{
    std::stable_sort(recs.begin(), recs.end(),
                     [](const FundRecord &a, const FundRecord &b) { return a.date < b.date; });
}

} // namespace

void sortFundsByName(FundLedger &ledger)
{
    const int n = ledger.fundCount;
    std::vector<int> order(static_cast<std::size_t>(n)); // order[k] = old number of new fund k+1
    std::iota(order.begin(), order.end(), 1);
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i)
        names.push_back(ledger.fundNames(0, i));
    // std::string compares its characters as unsigned codes: "Z" < "a" < "\xC3...".
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return names[static_cast<std::size_t>(a - 1)] < names[static_cast<std::size_t>(b - 1)];
    });
    std::vector<int> newNumber(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 0; k < n; ++k) {
        const int old = order[static_cast<std::size_t>(k)];
        newNumber[static_cast<std::size_t>(old)] = k + 1;
        ledger.fundNames(0, k + 1) = names[static_cast<std::size_t>(old - 1)];
        ledger.fundNames(1, k + 1) = fundNumberText(k + 1);
    }
    for (int row = 1; row <= ledger.recordCount; ++row) {
        const long long fund = ledger.recordAmounts(RecordCol::Fund, row).roundToWhole();
        if (fund >= 1 && fund <= n)
            ledger.recordAmounts(RecordCol::Fund, row) =
                Currency::fromInt(newNumber[static_cast<std::size_t>(fund)]);
    }
    ledger.changed = true;
}

void sortRecordsByDate(FundLedger &ledger)
{
    std::vector<FundRecord> recs = records(ledger);
    byDate(recs);
    putRecords(ledger, recs, ledger.recordCount);
    ledger.changed = true;
}

FundChange deleteRecord(FundLedger &ledger, int row)
{
    if (row < 1 || row > ledger.recordCount)
        return FundChange::NoSuchRecord;
    std::vector<FundRecord> recs = records(ledger);
    recs.erase(recs.begin() + (row - 1));
    byDate(recs);
    putRecords(ledger, recs, ledger.recordCount);
    ledger.changed = true;
    return FundChange::Done;
}

FundChange deleteFund(FundLedger &ledger, int fund)
{
    if (fund < 1 || fund > ledger.fundCount)
        return FundChange::NoSuchRecord;
    if (recordCountOf(ledger, fund) > 0)
        return FundChange::FundNotEmpty;
    const int n = ledger.fundCount;
    for (int i = fund; i < n; ++i)
        ledger.fundNames(0, i) = ledger.fundNames(0, i + 1);
    ledger.fundNames(0, n) = "";
    ledger.fundNames(1, n) = "";
    for (int row = 1; row <= ledger.recordCount; ++row) {
        const Currency number = ledger.recordAmounts(RecordCol::Fund, row);
        if (number > Currency::fromInt(fund))
            ledger.recordAmounts(RecordCol::Fund, row) = number - Currency::fromInt(1);
    }
    ledger.fundCount = n - 1;
    sortFundsByName(ledger);
    clearSummaryTable(ledger);
    ledger.changed = true;
    return FundChange::Done;
}

} // namespace tw
