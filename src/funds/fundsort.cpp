#include "funds/fundsort.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tw
{

namespace
{

std::vector<FundRecord> records(const Workspace &ws)
{
    std::vector<FundRecord> out;
    out.reserve(static_cast<std::size_t>(std::max<int>(ws.RecordCount, 0)));
    for (int row = 1; row <= ws.RecordCount; ++row)
        out.push_back(recordAt(ws, row));
    return out;
}

void clearRecordRow(Workspace &ws, int row)
{
    for (int col = 0; col <= RecordTableLastColumn; ++col)
        ws.WorkTable(col, row) = Currency{};
    ws.RecordText(RecordTextCol::Code, row) = std::monostate{};
    ws.RecordText(RecordTextCol::Date, row) = std::monostate{};
}

// Writes the records back from row 1 and empties the rows up to `oldCount`.
void putRecords(Workspace &ws, const std::vector<FundRecord> &recs, int oldCount)
{
    int row = 1;
    for (const FundRecord &r : recs)
        putRecord(ws, row++, r);
    for (; row <= oldCount; ++row)
        clearRecordRow(ws, row);
    ws.RecordCount = static_cast<std::int16_t>(recs.size());
}

void byDate(std::vector<FundRecord> &recs)
{
    std::stable_sort(recs.begin(), recs.end(),
                     [](const FundRecord &a, const FundRecord &b) { return a.date < b.date; });
}

} // namespace

void sortFundsByName(Workspace &ws)
{
    const int n = ws.ItemCount;
    std::vector<int> order(static_cast<std::size_t>(n)); // order[k] = old number of new fund k+1
    std::iota(order.begin(), order.end(), 1);
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i)
        names.push_back(ws.SummaryNames(0, i));
    // std::string compares its characters as unsigned codes: "Z" < "a" < "\xC3...".
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return names[static_cast<std::size_t>(a - 1)] < names[static_cast<std::size_t>(b - 1)];
    });
    std::vector<int> newNumber(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 0; k < n; ++k) {
        const int old = order[static_cast<std::size_t>(k)];
        newNumber[static_cast<std::size_t>(old)] = k + 1;
        ws.SummaryNames(0, k + 1) = names[static_cast<std::size_t>(old - 1)];
        ws.SummaryNames(1, k + 1) = fundNumberText(k + 1);
    }
    for (int row = 1; row <= ws.RecordCount; ++row) {
        const long long fund = ws.WorkTable(RecordCol::Fund, row).roundToWhole();
        if (fund >= 1 && fund <= n)
            ws.WorkTable(RecordCol::Fund, row) =
                Currency::fromInt(newNumber[static_cast<std::size_t>(fund)]);
    }
    ws.FundFileChanged = 1;
}

void sortRecordsByDate(Workspace &ws)
{
    std::vector<FundRecord> recs = records(ws);
    byDate(recs);
    putRecords(ws, recs, ws.RecordCount);
    ws.FundFileChanged = 1;
}

FundChange deleteRecord(Workspace &ws, int row)
{
    if (row < 1 || row > ws.RecordCount)
        return FundChange::NoSuchRecord;
    std::vector<FundRecord> recs = records(ws);
    recs.erase(recs.begin() + (row - 1));
    byDate(recs);
    putRecords(ws, recs, ws.RecordCount);
    ws.FundFileChanged = 1;
    return FundChange::Done;
}

FundChange deleteFund(Workspace &ws, int fund)
{
    if (fund < 1 || fund > ws.ItemCount)
        return FundChange::NoSuchRecord;
    if (recordCountOf(ws, fund) > 0)
        return FundChange::FundNotEmpty;
    const int n = ws.ItemCount;
    for (int i = fund; i < n; ++i)
        ws.SummaryNames(0, i) = ws.SummaryNames(0, i + 1);
    ws.SummaryNames(0, n) = "";
    ws.SummaryNames(1, n) = "";
    for (int row = 1; row <= ws.RecordCount; ++row) {
        const Currency number = ws.WorkTable(RecordCol::Fund, row);
        if (number > Currency::fromInt(fund))
            ws.WorkTable(RecordCol::Fund, row) = number - Currency::fromInt(1);
    }
    ws.ItemCount = static_cast<std::int16_t>(n - 1);
    sortFundsByName(ws);
    clearSummaryTable(ws);
    ws.FundFileChanged = 1;
    return FundChange::Done;
}

} // namespace tw
