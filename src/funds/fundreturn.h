#pragma once
// What each fund earned a year: the money-weighted annual return of the
// money that went into it and came out of it, on the records' own dates.
//
// The investor's view of a record: its book value with the sign turned, on
// its date. A purchase or a cash fee is money paid in (negative), a sale or
// a cash dividend money taken out (positive); dividend shares and unit fees
// move no cash. What the fund is worth (shares held x price) counts as taken
// out on the as-of date. The annual return is the rate r that makes these
// amounts worth nothing together, each discounted by
// (1 + r)^(days since the earliest amount / 365): the XIRR of the
// spreadsheets, with their 365-day year and actual days.

#include "core/currency.h"
#include "funds/funddate.h"
#include "funds/fundmodel.h"
#include "funds/fundvalue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

struct DatedFlow {
    Date date;
    double amount; // paid in < 0, taken out or held > 0
};

// The rate r > -1 at which the flows' present value is zero, to better than
// 1e-10 (relative, for rates above 1, i.e. 100 %). Found by bracketing, never
// by a bare Newton step that could run away. When several rates solve it,
// the one nearest to 0. None when no rate does: nothing paid in, nothing
// taken out or held, every amount on one day, or a rate beyond 1e12 (a
// hundred thousand million percent) either way. Flows need not be sorted;
// amounts of one day are added together first.
std::optional<double> annualReturn(std::span<const DatedFlow> flows);

// The flows of fund `fund` (kAllRecordsRow: of every fund together), in
// record order: every record whose book value is not 0, then `value` (what
// the fund is worth) on `asOf` when it is not 0. The one place that turns
// records into flows: the screen, the printout and the CSV all go through it.
std::vector<DatedFlow> fundFlows(const FundBook &book, int fund, Currency value, Date asOf);

// The annual return of fund `fund` (kAllRecordsRow: every fund) worth
// `value` on `asOf`. None, besides annualReturn's cases, when the fund is
// still worth something and one of its records is dated after `asOf`: its
// value on that day says nothing of money that came later.
std::optional<double> fundAnnualReturn(const FundBook &book, int fund, Currency value, Date asOf);

struct AnnualReturns {
    Date asOf;
    std::vector<std::optional<double>> funds; // fund i at index i - 1
    std::optional<double> total;              // every fund's flows and the total value
};
// The return of each fund of the current value table and of all funds,
// each fund worth its current total on `asOf`.
AnnualReturns annualReturns(const FundBook &book, const CurrentValueTable &table, Date asOf);

// A rate in the value table's style, as a percentage: "12.34%", "-5.00%",
// ".37%"; "n/a" for none.
inline constexpr std::string_view kNoReturnText = "n/a";
std::string annualReturnText(const std::optional<double> &rate);

// The fund with a price whose latest record is dated after `asOf` (the
// first such fund), with that record's date; none when prices as of `asOf`
// fit every priced fund.
struct RecordAfter {
    int fund = 0;
    Date latest;
};
std::optional<RecordAfter> pricedRecordAfter(const FundBook &book, Date asOf);

inline constexpr std::string_view kAsOfCaption = "Prices as of";
// Why prices cannot be as of `asOfText`: the fund and its latest date.
std::string asOfRefusalMessage(std::string_view fundName, std::string_view latestText,
                               std::string_view asOfText);

// The line under a fund's current value: "Annual return (money-weighted):"
// is the label, then the rate and "as of" with the date.
inline constexpr std::string_view kListingReturnLabel = "Annual return (money-weighted):";

// The heading of the printout's block of returns.
std::string returnBlockHeading(std::string_view asOfText);

} // namespace tw
