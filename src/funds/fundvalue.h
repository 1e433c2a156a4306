#pragma once
// What the investment manager computes from the records: the listing of one
// fund (or every record) with its totals and average cost, the current value
// of one listed fund at a typed price, the holdings summed per fund for the
// prices window, and the current value table of all funds.
//
// Amounts are currency throughout: products are rounded to four decimals,
// halves to even; sums are exact. Every percentage is the exact quotient
// rounded to four decimals (halves to even) and shown with two. A value
// that would leave the currency range is a refusal ("Cannot calculate."),
// never a wrapped figure.

#include "core/chartdata.h"
#include "core/currency.h"
#include "funds/funddate.h"
#include "funds/fundmodel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr std::string_view kCannotCalculateMessage = "Cannot calculate.";
inline constexpr std::string_view kCannotCalculateTitle = "Error";
inline constexpr std::string_view kMissingPriceMessage = "Check missing entry";
inline constexpr std::string_view kMissingPriceTitle = "Entry Error";
inline constexpr std::string_view kCurrentValueCaption = "Current Value of all Funds";

// Half a cent: book costs below it count as nothing paid.
inline constexpr Currency kHalfCent = Currency::fromRaw(50);

// The gain as a percentage, one rule for the listing, the value table and
// both printouts:
//  - over the book cost when the book cost is at least half a cent;
//  - otherwise over the amount invested when that is above zero;
//  - otherwise, when nothing was paid and nothing received (book cost and
//    amount invested both exactly 0, as for a fund of dividend shares only)
//    and there is a gain, 100: all of the value is gain;
//  - otherwise there is no percentage (nullopt).
// The quotient is exact, rounded to four decimals, halves to even. Throws
// CurrencyOverflow when it is beyond the currency range.
std::optional<Currency> gainPercent(Currency gain, Currency bookCost, Currency invested);

// A fund's share of the total current value in whole hundredths of a
// percent, cut (not rounded): 29 of 100 is 2900, 2 of 3 is 6666. 0 when the
// fund's value or the total is not above 0.
long long shareOfTotalHundredths(Currency fundValue, Currency totalValue);
// The same share as the shortest decimal text: "29", "66.66", "12.5", "0".
std::string shareOfTotalText(Currency fundValue, Currency totalValue);

// ---- The listing of one fund or of every record ----

struct ListedRecord {
    int row = 0; // record number
    FundRecord record;
    std::string label;      // the transaction label
    Currency dividendShare; // price x shares for D and U
};

struct FundListing {
    bool computed = true;
    std::string message; // kCannotCalculateMessage when a sum left the range

    std::vector<ListedRecord> records; // in record order
    Currency shares;
    Currency bookValue;
    Currency invested; // book values of records not "S"
    Currency commissions;
    Currency cashDividends;
    Currency dividendShares; // running total of dividend-share values
    // Book value / shares rounded to four decimals, when shares exceed
    // 0.005 and the book value is at least half a cent; otherwise 0 (the
    // screen's rule, also used on paper).
    Currency average;
};

// The records of `selectedFund` (1..fundCount), or every record for
// kAllRecordsRow. Never throws.
FundListing listFundRecords(const FundBook &book, int selectedFund);

// Grid rows of the listing: N records need N + 11 rows, at least 25. The
// total line is row N + 2, the "Average per" line row N + 4.
int listingRowCount(int records);
int listingTotalRow(int records);
int listingAverageRow(int records);

inline constexpr int kListingColumns = 8;
using ListingCells = std::array<std::string, kListingColumns>;
// The headings of the listing's eight columns.
const ListingCells &listingHeadings();

struct GridLine {
    int row = 0;
    ListingCells cells;
};
// Every filled line of the listing grid: a line per record from row 1, the
// total line and the average line.
std::vector<GridLine> listingGridLines(const FundListing &listing, std::string_view currencySymbol,
                                       const DateFormat &dateFormat);

// ---- "Current Value" of one listed fund ----

struct FundCurrentValue {
    bool computed = false;
    std::string message; // kCannotCalculateMessage

    Currency price; // as shown: 0 when the fund holds nothing and cost nothing
    Currency value;
    Currency gain;
    std::optional<Currency> percent;

    // Grid rows b+2 .. b+5 (b the average row), columns 2..5.
    std::array<std::array<std::string, 4>, 4> cells;
    // The current value lines that end the transaction report.
    std::string reportLines;
};

// The fund's value at the price read from `promptValue` (its leading
// number): value = price x shares, gain = value - book value. A price that
// is negative or beyond the currency range, or a value beyond it, is
// refused with kCannotCalculateMessage.
FundCurrentValue fundCurrentValue(std::string_view promptValue, const FundListing &listing,
                                  std::string_view currencySymbol);

// ---- The prices window ----

enum class HoldingsResult { Summed, MissingPrice, OutOfRange };

// Adds each fund's shares, book cost and amount invested to its holding,
// then checks that every named fund that holds shares has a price above 0.
// On a refusal the holdings are cleared as clearHoldings does (the prices
// stay), and `missingFund`, when given, gets the number of the first fund
// without a price.
HoldingsResult sumHoldings(FundBook &book, int *missingFund = nullptr);

// What "Check missing entry" says of the fund in `fundName` that has no price.
std::string missingPriceMessage(std::string_view fundName);

// Every holding and the totals set to 0 but for the current prices.
void clearHoldings(FundBook &book);

// ---- The current value table ----

struct FundValueLine {
    std::string name;
    Currency shares, bookCost, price, total, gain, invested;
    std::optional<Currency> percent;
};

struct CurrentValueTable {
    bool computed = true;
    std::string message;              // kCannotCalculateMessage
    std::vector<FundValueLine> funds; // fund i at index i - 1
    FundValueLine total;              // price unused
};

// From each fund's shares held, book cost, current price and amount
// invested: its current total (shares x price), gain and percentage, and
// the totals. Never throws.
CurrentValueTable computeCurrentValues(const FundBook &book);

// Writes the current total, gain and percentage of each fund, and the
// totals' shares, book cost, amount invested, current total, gain and
// percentage (a missing percentage is stored as 0).
void storeCurrentValues(FundBook &book, const CurrentValueTable &table);

// The funds' graph: the gain percentages as bars, the current totals (whole
// units, rounded down) as the pie.
ChartData fundValueChart(const FundBook &book);

inline constexpr int kValueTableColumns = 7;
inline constexpr int kValueTableRows = 35;
using ValueCells = std::array<std::string, kValueTableColumns>;
// The seven headings ("Gain or  Loss " followed by the currency symbol).
ValueCells valueTableHeadings(std::string_view currencySymbol);

struct ValueGridLine {
    int row = 0;
    ValueCells cells;
};
// Fund i in row i, the total line in row fundCount + 3.
std::vector<ValueGridLine> valueTableGridLines(const CurrentValueTable &table,
                                               std::string_view currencySymbol);

} // namespace tw
