#pragma once
// The mortgage and loan calculator: the level monthly payment that repays a
// principal at a nominal annual rate compounded g times a year, and the
// amortization table by year (a mortgage, mode 1) or by month (a loan,
// mode 2).
//
// Where the cents come from: the rate r = R / 100 is taken in double and
// narrowed to single precision; the period factor q = 1 + r / g and the
// monthly rate i = q^(1/k) - 1 are single precision (the power is rounded to
// single before 1 is subtracted). Everything after i is double and nothing is
// rounded to cents inside the loop; each table value is stored as currency
// (four decimals, halves to even) and shown from there. Doing it all in
// double, or rounding the loop to cents, moves published cents.

#include "core/chartdata.h"
#include "core/currency.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr std::string_view kMortgageCaption = "Mortgage Tables";
inline constexpr std::string_view kLoanCaption = "Monthly Payments on a Loan";
inline constexpr std::string_view kMortgageLimitMessage = "Wrong entry, 50 Years limit.";
inline constexpr std::string_view kLoanLimitMessage = "Wrong entry, 40 Years limit.";
inline constexpr std::string_view kMortgageWrongEntryMessage = "Wrong entry, try again";
inline constexpr std::string_view kMortgageWrongEntryTitle = "Help";
// A rate below 0 names the box to correct.
inline constexpr std::string_view kMortgageRateMessage =
    "Wrong entry, try again: the Annual Interest Rate (%) must be 0 or more.";
inline constexpr std::string_view kMortgageGraphTitle = "Mortgage balance at start of each Year";
inline constexpr std::string_view kLoanGraphTitle = "Loan balance at start of each Month";
inline constexpr long long kMortgageMaxYears = 50;
inline constexpr long long kLoanMaxMonths = 480;

// The compounding list, in order, as the box shows it (13 characters each,
// padded on the left). "    Quarterly" is 3 periods of 4 months a year.
inline constexpr std::array<std::string_view, 5> kCompoundingTexts = {
    "      Monthly", "    BiMonthly", "    Quarterly", " SemiAnnually", "     Annually"};

struct Compounding {
    int perYear = 0;         // g, compounding periods a year
    int monthsPerPeriod = 0; // k; g x k = 12
};

// The compounding of a list text, compared exactly; nothing for any other
// text.
std::optional<Compounding> compoundingOf(std::string_view text);

// The window caption of a mode: "Mortgage Tables" (1) or "Monthly Payments
// on a Loan" (2). Any other mode counts as 1.
std::string_view mortgageCaption(int mode);

struct MortgageInput {
    int mode = 1;            // 1 years (a row a year), 2 months (a row a month)
    Currency principal;      // the amount box
    Currency ratePercent;    // the rate box, 10.125 means 10.125 %
    Currency term;           // the term box: years in mode 1, months in mode 2
    std::string compounding; // the compounding box's text
};

// One row of the amortization table.
struct MortgageRow {
    long long period = 0; // the totals row: the number of periods
    Currency interest;
    Currency principal;
    Currency balance; // at the end of the period; 0 in the totals row
    friend bool operator==(const MortgageRow &, const MortgageRow &) = default;
};

enum class MortgageRefusal {
    None,
    TermLimit,  // 51 years or more, 481 months or more
    Rate,       // a rate below 0
    Arithmetic, // no usable rate, term or compounding, or a figure beyond range
};

struct MortgageResult {
    MortgageRefusal refusal = MortgageRefusal::None;
    std::string message; // the refusal's text; empty when computed

    int mode = 1;
    long long periods = 0;         // n: the term as a whole number
    double monthlyRate = 0;        // i (a single-precision value)
    double payment = 0;            // M, unrounded (at 0 %: principal / months in cents)
    double yearPayments = 0;       // M cut to cents (halves up) times 12
    std::vector<MortgageRow> rows; // periods 1..n
    MortgageRow totals;            // n, interest, principal repaid, 0
    Currency allPayments;          // interest plus principal
    int itemCount = 0;             // n when computed, else 0

    bool computed() const { return refusal == MortgageRefusal::None; }
    // The term limit is titled with the window's caption, the rest "Help".
    std::string messageTitle() const;
};

// The calculation of either mode. A rate of 0 is a loan without interest:
// the payment is principal / months in cents (halves up; down where that
// would leave the last payment below 0), and the last month repays what is
// left, so the principal is repaid exactly. Never throws: every failure comes back as
// the refusal, with no rows, before anything could be shown.
MortgageResult computeMortgage(const MortgageInput &input);

// The month-by-month loop of every amortization table, the plan's own and
// its variants, so that they agree to the bit where their payments do. Each
// month: interest = monthly rate x the balance the month before; principal
// repaid = payment - interest (+ the extra, + the lump sum in its month);
// the balance falls by it. A row adds up `monthsPerRow` months; values are
// stored as currency only in the rows, never inside the loop.
struct AmortizationPlan {
    int monthsPerRow = 12; // 12 a row a year, 1 a row a month
    long long rows = 0;    // the plan's periods
    double principal = 0;
    double monthlyRate = 0; // i, a single-precision value
    double payment = 0;     // M, unrounded
};
struct AmortizationExtras {
    double extra = 0;        // with every payment
    double lumpSum = 0;      // once, in month lumpMonth (0: never)
    long long lumpMonth = 0; // counted from 1
    // The table ends in the month whose principal reaches the balance.
    bool closeWhenRepaid = false;
    // The plan's last month repays whatever is left.
    bool closeLastMonth = false;
};
struct Amortization {
    std::vector<MortgageRow> rows;
    double totalInterest = 0, totalPrincipal = 0; // the rows summed unrounded
    double balance = 0;                           // left after the last month
    long long lastMonth = 0;                      // the month the table ends in
};
// Throws CurrencyOverflow when a row's value does not fit a currency value.
Amortization amortize(const AmortizationPlan &plan, const AmortizationExtras &extras);

// The graph: the balance at the start of each period, `principal` first,
// then each period's end balance one point later. A single period is drawn
// as two points, the second labelled by the totals' period count. Empty
// for a refusal.
ChartData mortgageChart(const MortgageResult &result, Currency principal);

// Grid rows (heading row included) for n periods: 25 while n + 4 is below
// 25, else n + 4.
int mortgageGridRowCount(long long periods);

struct MortgageGridRow {
    int row = 0;
    std::array<std::string, 4> cells;
};

// The table's grid texts: period j in grid row j (the number in "###", the
// three amounts in "####,,###.00"), grid row n+1 empty, and in row n+2
// "Total:" with the symbol before each total. Empty for a refusal.
std::vector<MortgageGridRow> mortgageGridRows(const MortgageResult &result,
                                              std::string_view currencySymbol);
// The same for any amortization table: its periods, then its totals.
std::vector<MortgageGridRow> amortizationGridRows(const std::vector<MortgageRow> &periods,
                                                  const MortgageRow &totals,
                                                  std::string_view currencySymbol);
// The "Total:" row of a table of `periodRows` rows: in grid row
// periodRows + 2, with the symbol before each total.
MortgageGridRow amortizationTotalsGridRow(std::size_t periodRows, const MortgageRow &totals,
                                          std::string_view currencySymbol);
// The last of them alone: the "Total:" row (row n+2). Nothing for a refusal.
std::optional<MortgageGridRow> mortgageTotalsGridRow(const MortgageResult &result,
                                                     std::string_view currencySymbol);

// The three result captions (payment, one year of payments, all payments):
// the symbol and the figure in "###,,###.00", right-aligned in 12, written
// whole when wider. Empty texts for a refusal.
struct MortgageCaptions {
    std::string payment;     // InMonthPI
    std::string yearTotal;   // TotYear
    std::string allPayments; // AllPayments
};
MortgageCaptions mortgageCaptions(const MortgageResult &result, std::string_view currencySymbol);

// A 480-month table converts and formats some 2,000 figures; these two give
// exactly what Currency::fromDouble and formatNumber(c, "####,,###.00") give,
// without their general machinery (the floating-point environment's save
// and restore, the pattern parsing), which was most of the table's time.
//
// d rounded to four decimals, halves to even; empty for NaN, infinities and
// values beyond the currency range.
std::optional<Currency> tableCurrency(double d) noexcept;
// c rounded to cents, halves away from zero, digits grouped by three, no
// leading 0 ("1,234.50", ".05", "-7.36"; no "-" when it rounds to zero).
std::string tableAmount(Currency c);
// The same text written into `out` (no terminating zero); returns its length.
inline constexpr std::size_t kTableAmountMax = 32;
std::size_t tableAmountInto(Currency c, char (&out)[kTableAmountMax]);

} // namespace tw
