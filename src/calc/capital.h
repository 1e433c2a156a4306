#pragma once
// The capital-required calculator: the amount to invest at the start of
// every year, at a rate compounded once a year, so that the investment is
// worth a wanted capital at the end of the term, and the year table that
// shows it growing.
//
// The arithmetic is double precision throughout; values are held as
// currency (four decimals, halves to even) only where they are stored. The
// yearly interest shown is cut to cents on its own while the total adds the
// unrounded amounts, so the column may differ from its total by a cent or
// two; the final value is the capital wanted.

#include "calc/yeartable.h"
#include "core/currency.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr std::string_view kCapitalCaption = "Amount of Annual Investment Required";
inline constexpr std::string_view kCapitalGraphTitle = "Investment value at end of each Year";
inline constexpr std::string_view kCapitalYearsLimitMessage = "Wrong entry, 100 Years limit.";
inline constexpr long long kCapitalMaxYears = 100;

// The window's entry boxes.
struct CapitalInput {
    Currency capital;     // the capital wanted
    Currency ratePercent; // 20 means 20 %
    Currency years;       // a whole number held as currency
    friend bool operator==(const CapitalInput &, const CapitalInput &) = default;
};

// A year of the table, and the totals row (see calc/yeartable.h).
using CapitalRow = YearRow;

enum class CapitalRefusal {
    None,
    YearsLimit, // more than 100 years: kCapitalYearsLimitMessage, titled with the caption
    Arithmetic, // rate 0, term 0 or less, a value not finite or beyond the currency range
};

struct CapitalResult {
    CapitalRefusal refusal = CapitalRefusal::None;
    std::string message;              // the refusal's text; empty when computed
    long long years = 0;              // n: the years rounded to a whole number
    std::vector<CapitalRow> yearRows; // years 1..n
    CapitalRow totals;                // row n + 1
    int itemCount = 0;                // n when computed, else 0

    bool computed() const { return refusal == CapitalRefusal::None; }
    std::string messageTitle(std::string_view windowCaption) const;
};

// The calculation. Never throws: a failure comes back as the refusal, with
// no rows, before anything could be shown.
CapitalResult computeCapitalRequired(const CapitalInput &input);

// The graph: the value at the end of each of the itemCount years.
ChartData capitalChart(const CapitalResult &result);

// Rows of the grid (heading row included): 25 while years + 4 is at most
// 25, else years + 4. Years outside 0..100 count as the nearest limit.
int capitalGridRowCount(long long years);

using CapitalGridRow = YearGridRow;

// The grid's contents: year i in grid row i (the year number, then the
// investment, interest and value in "####,,###.00"), an empty grid row, then
// "Total:" and the three totals as currencySymbol plus "####,,##0.00".
// Empty for a refusal.
std::vector<CapitalGridRow> capitalGridRows(const CapitalResult &result,
                                            std::string_view currencySymbol);

} // namespace tw
