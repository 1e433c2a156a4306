#pragma once
// The 401(k) planner: a salary rising by a fixed rate, employee and company
// contributions as percentages of it, a yearly return on the account and an
// optional inflation reduction, projected year by year to retirement.
//
// Amounts are currency (four decimals). The return rate is held in single
// precision: every product with it is the double product of the amount and
// the rate's exact single value, rounded to four decimals (halves to even).
// The other rates are double precision and their products are rounded the
// same way. The contribution grows by its own raise each year rather than
// being recomputed from the salary, so the cents follow that path.

#include "core/chartdata.h"
#include "core/currency.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr std::string_view kPlanKCaption = "401(k) Investment Growth Calculations";
inline constexpr std::string_view kPlanKYearsLimitMessage = "Wrong entry, 50 Years limit.";
inline constexpr std::string_view kPlanKGraphTitle = "Investment value at end of each Year";
inline constexpr long long kPlanKMaxYears = 50;

// The 401(k) window's entry boxes: amounts in currency, rates in percent
// (5 means 5 %), the years as typed (a decimal point is admitted).
struct Plan401kInput {
    Currency balance;
    Currency salary;
    Currency contributionPercent;
    Currency companyPercent;
    Currency raisePercent;
    Currency returnPercent;
    Currency inflationPercent;
    Currency years;
    friend bool operator==(const Plan401kInput &, const Plan401kInput &) = default;
};

// One row of the year table.
struct Plan401kRow {
    Currency salary;       // not kept for the totals row
    long long year = 0;    // the totals row: the number of years
    Currency contribution; // totals: all contributions and the starting balance
    Currency interest;     // totals: final value less the contributions
    Currency value;        // at the end of the year, after inflation
    friend bool operator==(const Plan401kRow &, const Plan401kRow &) = default;
};

enum class Plan401kRefusal {
    None,
    YearsLimit, // 51 years or more: kPlanKYearsLimitMessage, titled with the caption
    Arithmetic, // beyond the currency range, or a negative term: "Wrong entry, try again"
};

struct Plan401kResult {
    Plan401kRefusal refusal = Plan401kRefusal::None;
    std::string message; // the refusal's text; empty when computed

    // The years rounded to a whole number, halves to even (12.5 gives 12).
    long long years = 0;
    Currency balance; // the starting balance
    // Years 1..max(n, 1): a term of 0 still computes year 1.
    std::vector<Plan401kRow> yearRows;
    Plan401kRow totals; // the row after the last year
    // The rows graphed and printed: n (0 for a term of 0, which shows its
    // row but gives the graph and the printout nothing).
    int itemCount = 0;

    bool computed() const { return refusal == Plan401kRefusal::None; }
    // The message box title: the window caption for the years limit, else "Help".
    std::string messageTitle() const;
};

// The calculation. Never throws: a failure comes back as the refusal, with no
// rows.
Plan401kResult computePlan401k(const Plan401kInput &input);

// The graph: the value at the end of each of the itemCount years.
ChartData plan401kChart(const Plan401kResult &result);

// Rows of the grid (heading row included) for the years box: 25 while years + 5
// is at most 25, else years + 5, the years taken as the calculation takes
// them and held within 0..50.
int plan401kGridRowCount(Currency years);

// A value as the patterns "####,,###.00" (zeroBeforePoint false: .50) and
// "####,,##0.00" (true: 0.50) write it: cents rounded half away from zero,
// thousands grouped, "-" unless it rounds to 0. The same text as
// formatNumber, written directly: a 50-year grid shows some 250 of them.
std::string groupedCents(Currency value, bool zeroBeforePoint);

struct Plan401kGridRow {
    int row = 0;
    std::array<std::string, 5> cells;
};

// The grid's rows for a computed result: the balance in row 1 column 4 when
// it is above 1 (the years then start in row 2), one row per year (year
// number, then salary, contribution, interest and value in "####,,###.00"),
// an empty row, and "Total:" with currencySymbol and the totals of columns
// 2..4 in "####,,##0.00". Empty for a refusal.
std::vector<Plan401kGridRow> plan401kGridRows(const Plan401kResult &result,
                                              std::string_view currencySymbol);

} // namespace tw
