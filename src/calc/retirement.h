#pragma once
// The retirement-income calculator: how a capital held on retirement behaves
// while an income is drawn from it, either a percentage of the current value
// once a year for a number of years, or a fixed amount every month until the
// capital is gone (at most 50 years).
//
// Where the precision is part of the figures:
//  - the rate R is single precision; in the percentage choice it is widened
//    to double inside C x (R - w), and taken to four decimals for the
//    interest C x R (a currency product, halves to even);
//  - the percentage choice cuts the income and the next value to whole cents
//    and then adds five hundredths of a cent;
//  - the fixed choice's monthly rate is (1 + R)^(1/12) - 1 in single
//    precision, then taken to four decimals.

#include "calc/yeartable.h"
#include "core/currency.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr std::string_view kIncomeCaption = "Retirement Income Calculation";
inline constexpr std::string_view kIncomeYearsLimitMessage = "Wrong entry, 50 Years limit.";
inline constexpr std::string_view kIncomeOverdrawnMessage =
    "Cannot withdraw Annually more than you have in Savings.";
inline constexpr std::string_view kIncomePercentGraphTitle = "Retirement value at end of each Year";
inline constexpr std::string_view kIncomeFixedGraphTitle = "Retirement value at start of each Year";
inline constexpr long long kIncomeMaxYears = 50;

// The window's entry boxes and the withdrawal choice.
struct RetirementInput {
    Currency capital; // the current value on retirement
    Currency ratePercent;
    Currency withdrawal; // percent a year, or the monthly amount
    Currency years;      // percentage choice only
    bool fixedAmount = false;
    friend bool operator==(const RetirementInput &, const RetirementInput &) = default;
};

// The fixed choice's monthly rate, to four decimals (10 % gives 0.0080).
// Throws CurrencyOverflow when it is not a number (a rate below -100 %).
Currency retirementMonthlyRate(Currency ratePercent);

// One row of the year table.
struct RetirementRow {
    long long year = 0; // the totals row: N
    Currency interest;  // earned in the year
    Currency income;    // withdrawn in the year
    Currency value;     // at the end of the year
    friend bool operator==(const RetirementRow &, const RetirementRow &) = default;
};

enum class RetirementRefusal {
    None,
    YearsLimit, // percentage choice over more than 50 years
    Overdrawn,  // the income of a year is more than the current value
    Arithmetic, // a value beyond the currency range; a fixed amount of 0 at the end
};

struct RetirementResult {
    RetirementRefusal refusal = RetirementRefusal::None;
    std::string message;
    bool fixedAmount = false;
    std::vector<RetirementRow> yearRows; // years 1..N
    RetirementRow totals;                // after year N
    int itemCount = 0;                   // N

    bool computed() const { return refusal == RetirementRefusal::None; }
    // The years limit and an overdrawn income are titled with the caption.
    std::string messageTitle(std::string_view windowCaption) const;
    // The graph's title for the choice.
    std::string_view graphTitle() const;
    // N as text with a leading blank (" 17"): the years the printout lists.
    std::string promptValue() const;
};

// The calculation for the choice. Never throws; a refusal has no rows.
RetirementResult computeRetirementIncome(const RetirementInput &input);

// The graph of a computed result, titled for its choice: the value at the
// end of each year, or for a fixed amount the value at the start of each
// year from `opening` (the capital).
ChartData retirementChart(const RetirementResult &result, Currency opening);

// Grid rows (heading row included): 25, or N + 4 when that is more.
int retirementGridRowCount(long long years);

using RetirementGridRow = YearGridRow;

// The grid's contents: year k in grid row k (the year number, then interest,
// income and value in "####,,###.00"), an empty row, then "Total:" and the
// three totals as currencySymbol plus "####,,##0.00". Empty for a refusal.
std::vector<RetirementGridRow> retirementGridRows(const RetirementResult &result,
                                                  std::string_view currencySymbol);

} // namespace tw
