#pragma once
// The savings calculator: the year-by-year plan of a lump sum plus a yearly
// amount that may grow, compounded once a year and reduced by inflation; the
// comparison entries built from a plan; and the amount at the end of a year
// of monthly, quarterly or half-yearly investments.
//
// All arithmetic is in currency (four decimals): every product is rounded to
// four decimals, halves to even, before it is used further, which is what
// makes the published figures come out to the cent. A rate enters a product
// exactly (percent / 100 is not rounded on its own), so rates with three or
// four decimals keep them.

#include "calc/yeartable.h"
#include "core/currency.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr std::string_view kSavingsYearsLimitMessage = "Wrong entry, 50 Years limit.";
inline constexpr std::string_view kWrongEntryMessage = "Wrong entry, try again";
inline constexpr std::string_view kWrongEntryTitle = "Help";
inline constexpr std::string_view kSavingsGraphTitle = "Investment value at end of each Year";
inline constexpr std::string_view kComparisonGraphTitle = "Savings Comparisons";
inline constexpr std::string_view kComparisonLimitMessage = "Limit is 22 entries";
inline constexpr int kMaxComparisonEntries = 22;
inline constexpr long long kSavingsMaxYears = 50;

// The savings window's entry boxes: amounts in currency, rates in percent
// (20 means 20 %), the term a whole number held as currency.
struct SavingsInput {
    Currency lumpSum;
    Currency yearlyAmount; // invested at the start of year 1
    Currency ratePercent;
    Currency years;
    Currency inflationPercent; // may be negative
    Currency increasePercent;  // may be negative
    friend bool operator==(const SavingsInput &, const SavingsInput &) = default;
};

// A year of the table, and the totals row (see calc/yeartable.h).
using SavingsRow = YearRow;

enum class SavingsRefusal {
    None,
    YearsLimit, // term of 51 years or more: kSavingsYearsLimitMessage
    Arithmetic, // an amount beyond the currency range: kWrongEntryMessage
};

struct SavingsResult {
    SavingsRefusal refusal = SavingsRefusal::None;
    std::string message; // the refusal's text; empty when computed

    // The term taken: the years rounded to a whole number, halves to even; a
    // negative term is taken as 0.
    long long years = 0;
    // Years 1..max(n, 1): a term of 0 still computes year 1.
    std::vector<SavingsRow> yearRows;
    // Follows the year rows (row n+1, or row 2 for a term of 0).
    SavingsRow totals;
    // The rows graphed and printed: n for a computed term of 1 year or more,
    // else 0 (a term of 0 shows its rows, but graph and printout refuse).
    int itemCount = 0;

    bool computed() const { return refusal == SavingsRefusal::None; }
    // Title of the refusal's message box: the years limit is titled with the
    // window's caption, an arithmetic failure with "Help".
    std::string messageTitle(std::string_view windowCaption) const;
};

// The calculation of the savings window, for both modes. Never throws: a
// failure comes back as the refusal, with no rows.
SavingsResult computeSavingsPlan(const SavingsInput &input);

// The plan's graph: the value at the end of each of the itemCount years.
ChartData savingsPlanChart(const SavingsResult &result);

// Rows of the plan grid (heading row included) for a term: 25 when n + 4 is
// at most 25, else n + 4. A term outside 0..50 counts as the nearest limit
// (longer terms are refused anyway).
int savingsGridRowCount(long long years);

// The texts of one grid row (columns 0..3) in the plan mode.
using SavingsGridRow = YearGridRow;

// The plan mode's grid contents for a computed result: year j in grid row j
// (the year number, then invested, interest and value in "####,,###.00"),
// an empty grid row, then "Total:" and the three totals as currencySymbol
// plus "####,,##0.00". Empty for a refusal.
std::vector<SavingsGridRow> savingsPlanGridRows(const SavingsResult &result,
                                                std::string_view currencySymbol);

// ---- Comparison mode ----

// The entry's name in the graph legend: "Row  1" (the word,
// a blank, then the number with a blank where its sign would stand).
std::string comparisonEntryName(int entry);

// Grid row texts, columns 0..7: years, lump sum, yearly amount, rate,
// increase, inflation (the three rates followed by "%"), total invested,
// final value.
std::array<std::string, 8> comparisonGridCells(const SavingsInput &input, const SavingsRow &totals);

// The entry's 78-character figures line for the printout (no line break); a
// figure that fills or outgrows its field keeps a blank before it and moves
// the rest of the line right.
std::string comparisonReportLine(const SavingsInput &input, const SavingsRow &totals);

// The entry's three printout lines, each ended by CR LF: the figures line, a
// blank and 77 underscores, an empty line.
std::string comparisonReportText(const SavingsInput &input, const SavingsRow &totals);

// Everything one comparison calculation adds for entry k (1..22).
struct ComparisonEntry {
    int entry = 0;
    std::array<std::string, 8> cells; // grid row `entry`
    std::string name;                 // in the graph's legend
    Currency finalValue;              // the bar the graph draws
    std::string reportText;           // its lines in the printout
    int reportElement = 1;            // the printout's page: 1 for entries 1..15, 2 from 16 on
};

// Builds entry k from a computed result.
ComparisonEntry makeComparisonEntry(int entry, const SavingsInput &input,
                                    const SavingsResult &result);

// The comparison list's graph: one bar an entry, its final value. A single
// entry is drawn beside an empty, unnamed bar.
ChartData comparisonChart(std::string axisTitle, const std::vector<ComparisonEntry> &entries);

// ---- Investments made during a year ----

// The amount at the end of a year of `perYear` equal investments of
// `eachAmount`, each made at the start of its period and earning simple
// interest at ratePercent / perYear per period to the end of the year:
// perYear * P + P * i * perYear * (perYear + 1) / 2 with i = R / 100 / perYear,
// computed exactly and rounded to cents by adding half a cent and taking the
// floor (so a negative half goes up: -2.045 gives -2.04).
// Nothing when the rate is 0 (or perYear is not positive). Throws
// CurrencyOverflow when the amount is beyond the currency range.
std::optional<Currency> computeYearAmount(Currency eachAmount, Currency ratePercent, int perYear);

} // namespace tw
