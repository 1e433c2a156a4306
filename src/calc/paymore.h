#pragma once
// Paying more on a mortgage or a loan: an extra amount with every monthly
// payment, a lump sum once, or both, and what that saves against the plan;
// and the reverse, the smallest extra that pays the debt off within a
// shorter term.
//
// Every figure can be checked against the plan's own table: the plan is
// computed by the mortgage engine, and its monthly rate, its unrounded
// payment and its month loop (amortize) make the new table. With no extra
// and no lump sum the new table is the plan's, row by row, except that its
// last row closes the debt to exactly 0.

#include "calc/mortgage.h"
#include "core/chartdata.h"
#include "core/currency.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr std::string_view kPayMoreMessageTitle = "Help";
inline constexpr std::string_view kPayMoreWrongEntry = "Wrong entry, try again";

struct PayMoreInput {
    MortgageInput plan;      // the plan on screen: its mode, principal, rate, term, compounding
    Currency extra;          // with every monthly payment, 0 or more
    Currency lumpSum;        // paid once, 0 or more
    long long lumpMonth = 0; // the lump sum's month: 1 up to the plan's last month
};

enum class PayMoreRefusal {
    None,
    Plan,      // the plan itself has no table (its own message)
    Extra,     // an extra below 0
    LumpSum,   // a lump sum below 0
    LumpMonth, // a lump sum's month outside the plan
    Target,    // a target not shorter than the plan, or below 1
    Arithmetic // a figure beyond the currency's range
};

struct PayMoreResult {
    PayMoreRefusal refusal = PayMoreRefusal::None;
    std::string message; // the refusal's text; empty when computed

    MortgageResult plan; // the plan's own table
    Currency principal;  // the plan's principal
    Currency extra;      // the extra the table was made with (the one found, for a target)
    Currency lumpSum;
    long long lumpMonth = 0;
    std::optional<long long> target; // years (mortgage) or months (loan) asked for

    std::vector<MortgageRow> rows; // a row a year (mortgage) or a month (loan), up to the payoff
    MortgageRow totals;            // rows, interest, principal repaid, 0
    Currency allPayments;          // interest plus principal
    long long planMonths = 0;      // the plan's number of monthly payments
    long long payoffMonth = 0;     // the month the debt is paid off
    Currency interestWithout, interestWith, interestSaved;

    bool computed() const { return refusal == PayMoreRefusal::None; }
    int mode() const { return plan.mode; }
    long long paymentsSaved() const { return planMonths - payoffMonth; }
};

// The new table for the extra and the lump sum. Never throws.
PayMoreResult computePayMore(const PayMoreInput &input);
// The same on the plan computeMortgage(input.plan) gave, for a caller that
// keeps it.
PayMoreResult computePayMore(const MortgageResult &plan, const PayMoreInput &input);

// The smallest extra to the cent that pays the debt off within `target`
// years (a mortgage) or months (a loan), with the lump sum as given, and the
// table that follows from it. The target must be shorter than the plan.
// Never throws; bounded by the number of cents in the principal.
PayMoreResult findExtraFor(const PayMoreInput &input, long long target);
PayMoreResult findExtraFor(const MortgageResult &plan, const PayMoreInput &input, long long target);

// "20 years 11 months", "1 year", "8 months", "0 months".
std::string yearsAndMonths(long long months);

// The summary in words and figures, one line each: the target's extra (when
// one was asked for), the payoff ("paid off in month 251: 20 years 11 months,
// 9 years 1 month early"), the payments saved, the total interest without
// and with the extra, and the interest saved. Empty for a refusal.
std::vector<std::string> payMoreSummary(const PayMoreResult &result,
                                        std::string_view currencySymbol);

// The grid texts as the plan's grid shows them: a period a row, an empty
// row, then "Total:". Empty for a refusal.
std::vector<MortgageGridRow> payMoreGridRows(const PayMoreResult &result,
                                             std::string_view currencySymbol);

// Grid rows (heading row included) for the new table.
int payMoreGridRowCount(const PayMoreResult &result);

inline constexpr std::string_view kPayMoreSeriesWithout = "As planned";
inline constexpr std::string_view kPayMoreSeriesWith = "Paying more";

// Both balances at the start of each of the plan's periods: the plan's, and
// the new one (0 once the debt is paid off).
ChartData payMoreChart(const PayMoreResult &result);

} // namespace tw
