/*
 * Reorders and deletes the funds and records of a FundFile's book, setting file.changed after each
 * change. A record's fund is a 1-based index into book.funds, so sorting names renumbers every
 * record, and deleting a fund shifts higher numbers down before sorting again. Date order uses a
 * stable sort, so records of one date keep their relative order. Out-of-range rows or funds come
 * back as FundChange::NoSuchRecord, leaving the file unchanged.
 */
#include "funds/fundsort.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tw
{

namespace
{

void byDate(std::vector<FundRecord> &recs)
{
    std::stable_sort(recs.begin(), recs.end(),
                     [](const FundRecord &a, const FundRecord &b) { return a.date < b.date; });
}

} // namespace

void sortFundsByName(FundFile &file)
{
    FundBook &book = file.book;
    const int n = book.fundCount();
    std::vector<int> order(static_cast<std::size_t>(n)); // order[k] = old number of new fund k+1
    std::iota(order.begin(), order.end(), 1);
    // A copy, because book.funds is overwritten below while the old names are still read by old
    // number.
    const std::vector<std::string> names = book.funds;
    // std::string compares its characters as unsigned codes: "Z" < "a" < "\xC3...".
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return names[static_cast<std::size_t>(a - 1)] < names[static_cast<std::size_t>(b - 1)];
    });
    // Indexed by old number, index 0 unused. For names {"b", "a"}, order becomes {2, 1}, so
    // newNumber[2] = 1 and newNumber[1] = 2.
    std::vector<int> newNumber(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 0; k < n; ++k) {
        const int old = order[static_cast<std::size_t>(k)];
        newNumber[static_cast<std::size_t>(old)] = k + 1;
        book.funds[static_cast<std::size_t>(k)] = names[static_cast<std::size_t>(old - 1)];
    }
    // Records whose number is outside 1..n keep it unchanged.
    for (FundRecord &r : book.records)
        if (r.fund >= 1 && r.fund <= n)
            r.fund = newNumber[static_cast<std::size_t>(r.fund)];
    file.changed = true;
}

void sortRecordsByDate(FundFile &file)
{
    byDate(file.book.records);
    file.changed = true;
}

FundChange deleteRecord(FundFile &file, int row)
{
    std::vector<FundRecord> &recs = file.book.records;
    if (row < 1 || row > file.book.recordCount())
        return FundChange::NoSuchRecord;
    // Rows are 1-based, so row 1 is the first element.
    recs.erase(recs.begin() + (row - 1));
    byDate(recs);
    file.changed = true;
    return FundChange::Done;
}

FundChange deleteFund(FundFile &file, int fund)
{
    FundBook &book = file.book;
    if (fund < 1 || fund > book.fundCount())
        return FundChange::NoSuchRecord;
    // A fund that still has records is refused, so no record is left pointing at a removed fund.
    if (recordCountOf(book, fund) > 0)
        return FundChange::FundNotEmpty;
    book.funds.erase(book.funds.begin() + (fund - 1));
    // After the erase, fund fund + 1 sits at position fund, so each higher number drops by one to
    // match.
    for (FundRecord &r : book.records)
        if (r.fund > fund)
            --r.fund;
    sortFundsByName(file);
    clearPrices(book);
    file.changed = true;
    return FundChange::Done;
}

} // namespace tw
