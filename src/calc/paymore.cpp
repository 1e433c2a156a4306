/*
 * Computes a plan's table again with an extra on every monthly payment and an optional lump sum,
 * and compares it with the plan. withExtras does the work: it checks the inputs, runs the plan's
 * own amortize loop with the extras, and turns any CurrencyOverflow into an Arithmetic refusal.
 * computePayMore calls withExtras once. findExtraFor calls it many times, first with no extra and
 * then bisecting over whole cents. The summary, grid and chart functions read a finished result
 * and give no lines, rows or points for a refusal.
 */
#include "calc/paymore.h"

#include "core/numfmt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tw
{

namespace
{

constexpr std::string_view kSummaryPattern = "#,,##0.00";

// Keeps the inputs already copied into the result but drops the rows and totals, so a refusal
// never carries part of a table.
PayMoreResult refused(PayMoreResult r, PayMoreRefusal why, std::string message)
{
    r.refusal = why;
    r.message = std::move(message);
    r.rows.clear();
    r.totals = {};
    return r;
}

std::string wrongEntry(std::string_view why)
{
    return std::string(kPayMoreWrongEntry) + ": " + std::string(why);
}

// A loan's row is one month and a mortgage's row is one year. A 25-year mortgage with 25 periods
// therefore has 300 plan months.
int monthsPerRow(const MortgageResult &plan)
{
    return plan.mode == 2 ? 1 : 12;
}

std::string unitName(int mode, long long count)
{
    if (mode == 2)
        return count == 1 ? "month" : "months";
    return count == 1 ? "year" : "years";
}

std::string amount(Currency c, std::string_view sym)
{
    return std::string(sym) + formatNumber(c, kSummaryPattern);
}

// The new table for a computed plan: the inputs checked, then the plan's
// loop with the extras, ending the month the debt is repaid.
PayMoreResult withExtras(const MortgageResult &plan, const PayMoreInput &in)
{
    PayMoreResult r;
    r.plan = plan;
    r.principal = in.plan.principal;
    r.extra = in.extra;
    r.lumpSum = in.lumpSum;
    r.lumpMonth = in.lumpMonth;
    if (!plan.computed())
        return refused(r, PayMoreRefusal::Plan, plan.message);
    // This is set before the checks below so that the lump month's message can quote the plan's
    // last month.
    r.planMonths = plan.periods * monthsPerRow(plan);
    if (in.extra < Currency{})
        return refused(r, PayMoreRefusal::Extra,
                       wrongEntry("the extra amount with each payment must be 0 or more."));
    if (in.lumpSum < Currency{})
        return refused(r, PayMoreRefusal::LumpSum, wrongEntry("the lump sum must be 0 or more."));
    // The month is checked only when there is a lump sum. A zero lump sum passes with any month,
    // and the loop then gets month 0.
    const bool lump = in.lumpSum > Currency{};
    if (lump && (in.lumpMonth < 1 || in.lumpMonth > r.planMonths))
        return refused(r, PayMoreRefusal::LumpMonth,
                       wrongEntry("the month of the lump sum must be from 1 to " +
                                  std::to_string(r.planMonths) + ", the plan's last month."));

    AmortizationExtras x;
    x.extra = in.extra.toDouble();
    x.lumpSum = lump ? in.lumpSum.toDouble() : 0.0;
    x.lumpMonth = lump ? in.lumpMonth : 0;
    x.closeWhenRepaid = true;
    x.closeLastMonth = true;
    const double P = in.plan.principal.toDouble();
    try {
        // The loop uses the plan's own monthly rate and unrounded payment. With no extra and no
        // lump sum, the new rows therefore match the plan's.
        Amortization a =
            amortize({monthsPerRow(plan), plan.periods, P, plan.monthlyRate, plan.payment}, x);
        // The principal repaid reads exactly the principal, as in the plan.
        const double TP = a.totalPrincipal > 0.5 ? P : a.totalPrincipal;
        r.rows = std::move(a.rows);
        // The totals row holds the number of rows, the interest, the principal repaid and a 0
        // balance.
        r.totals = {static_cast<long long>(r.rows.size()), Currency::fromDouble(a.totalInterest),
                    Currency::fromDouble(TP), Currency{}};
        // This is the sum of the unrounded interest and the principal, converted to currency once.
        r.allPayments = Currency::fromDouble(a.totalInterest + TP);
        r.payoffMonth = a.lastMonth;
        r.interestWithout = plan.totals.interest;
        r.interestWith = r.totals.interest;
        // Each total summed unrounded and stored as currency, then the one
        // taken from the other: the three figures shown add up.
        r.interestSaved = r.interestWithout - r.interestWith;
    } catch (const CurrencyOverflow &) {
        // Any figure that is out of the currency's range while converting gives only the general
        // wrong-entry text, which keeps the promise that the function never throws.
        return refused(r, PayMoreRefusal::Arithmetic, std::string(kPayMoreWrongEntry));
    }
    return r;
}

} // namespace

PayMoreResult computePayMore(const PayMoreInput &input)
{
    return withExtras(computeMortgage(input.plan), input);
}

PayMoreResult computePayMore(const MortgageResult &plan, const PayMoreInput &input)
{
    return withExtras(plan, input);
}

PayMoreResult findExtraFor(const PayMoreInput &input, long long target)
{
    return findExtraFor(computeMortgage(input.plan), input, target);
}

PayMoreResult findExtraFor(const MortgageResult &plan, const PayMoreInput &input, long long target)
{
    // The run with no extra checks the inputs and gives the payoff from the lump sum alone. A
    // refusal here is returned as it is, with the target recorded on it.
    PayMoreInput in = input;
    in.extra = Currency{};
    PayMoreResult none = withExtras(plan, in);
    none.target = target;
    if (!none.computed())
        return none;
    const long long periods = plan.periods;
    // The target may run from 1 to one period short of the plan. For a 25-year mortgage that is 1
    // to 24 years; a 1-period plan has no valid target.
    if (target < 1 || target >= periods) {
        const std::string why =
            periods <= 1
                ? "a plan of 1 " + unitName(plan.mode, 1) + " cannot be paid off sooner."
                : "the target must be shorter than the plan: from 1 to " +
                      std::to_string(periods - 1) + " " + unitName(plan.mode, periods - 1) + ".";
        return refused(none, PayMoreRefusal::Target, wrongEntry(why));
    }
    // The target is measured in months, because payoffMonth counts months. A 20-year target gives
    // 240.
    const long long within = target * monthsPerRow(plan);
    // The lump sum alone may do it.
    if (none.payoffMonth <= within)
        return none;

    // Each call overwrites in.extra, which is captured by reference, and converts the cents to raw
    // currency units.
    const auto withCents = [&](long long cents) {
        in.extra = Currency::fromRaw(cents * (Currency::kScale / 100));
        PayMoreResult r = withExtras(plan, in);
        r.target = target;
        return r;
    };
    // An extra of the whole principal repays it with the first payment.
    const std::int64_t raw = std::max<std::int64_t>(input.plan.principal.raw(), 0);
    long long lo = 0;
    // The upper bound is the principal's raw value divided by 100, rounded up and at least 1, so
    // the search always has a non-empty range.
    long long hi = std::max<long long>(raw / 100 + (raw % 100 != 0 ? 1 : 0), 1);
    PayMoreResult best = withCents(hi);
    // If even the upper bound misses the target, the search has nothing to narrow, and the result
    // is refused.
    if (!best.computed() || best.payoffMonth > within)
        return refused(best, PayMoreRefusal::Arithmetic, std::string(kPayMoreWrongEntry));
    // lo never pays off within the target, hi does; each step halves the
    // gap, so some 60 steps reach any principal's cents.
    for (int step = 0; hi - lo > 1 && step < 100; ++step) {
        const long long mid = lo + (hi - lo) / 2;
        PayMoreResult r = withCents(mid);
        // If a middle run fails to compute, its refusal ends the search.
        if (!r.computed())
            return r;
        if (r.payoffMonth <= within) {
            hi = mid;
            best = std::move(r);
        } else {
            lo = mid;
        }
    }
    // best always holds the table for hi, which is the smallest extra found that meets the target.
    return best;
}

// Whole years come first and then the months left over. 251 gives "20 years 11 months", 12 gives
// "1 year" with no months, and 0 gives "0 months".
std::string yearsAndMonths(long long months)
{
    const long long y = months / 12, m = months % 12;
    std::string out;
    if (y > 0)
        out = std::to_string(y) + (y == 1 ? " year" : " years");
    if (m > 0 || y == 0)
        out += (out.empty() ? "" : " ") + std::to_string(m) + (m == 1 ? " month" : " months");
    return out;
}

namespace
{
// The plan's payment as its window shows it (to the cent, halves up), the
// extra, and what the borrower pays each month from now on.
std::string newPaymentLine(const PayMoreResult &r, std::string_view sym)
{
    std::string line = "new monthly payment: ";
    // The payment is rounded to the cent with halves going up. If it is beyond the currency's
    // range, the line reads "as planned" instead of a figure.
    const std::optional<Currency> planned =
        Currency::tryFromDouble(std::floor(r.plan.payment * 100.0 + 0.5) / 100.0);
    if (!planned)
        return line + "as planned + " + amount(r.extra, sym);
    line += amount(*planned, sym) + " + " + amount(r.extra, sym);
    try {
        return line + " = " + amount(*planned + r.extra, sym);
    } catch (const CurrencyOverflow &) {
        // An extra near the currency's limit: the sum is not a figure.
        return line + ", more than " + amount(Currency::fromRaw(INT64_MAX), sym);
    }
}
} // namespace

// There are up to seven lines: the target's line only when a target was asked for, then six more.
// A plan of 300 months paid off in month 211 saves 89 payments, which reads "7 years 5 months
// early".
std::vector<std::string> payMoreSummary(const PayMoreResult &r, std::string_view sym)
{
    std::vector<std::string> lines;
    if (!r.computed())
        return lines;
    if (r.target)
        lines.push_back("smallest extra to be free within " + std::to_string(*r.target) + " " +
                        unitName(r.mode(), *r.target) + ": " + amount(r.extra, sym) +
                        " with each payment");
    lines.push_back(newPaymentLine(r, sym));
    const long long saved = r.paymentsSaved();
    lines.push_back("paid off in month " + std::to_string(r.payoffMonth) + ": " +
                    yearsAndMonths(r.payoffMonth) + ", " +
                    (saved > 0 ? yearsAndMonths(saved) + " early" : std::string("as planned")));
    lines.push_back("payments saved: " + std::to_string(saved));
    lines.push_back("total interest as planned: " + amount(r.interestWithout, sym));
    lines.push_back("total interest paying more: " + amount(r.interestWith, sym));
    lines.push_back("interest saved: " + amount(r.interestSaved, sym));
    return lines;
}

std::vector<MortgageGridRow> payMoreGridRows(const PayMoreResult &r, std::string_view sym)
{
    if (!r.computed())
        return {};
    return amortizationGridRows(r.rows, r.totals, sym);
}

int payMoreGridRowCount(const PayMoreResult &r)
{
    return mortgageGridRowCount(static_cast<long long>(r.rows.size()));
}

// There is one point for each plan row, labelled 1 to n, and point j is the balance at the start
// of that period. The new series reads 0 once its rows run out: with 25 plan rows and 18 new rows,
// points 20 to 25 are 0.
ChartData payMoreChart(const PayMoreResult &r)
{
    ChartData d;
    d.kind = ChartKind::YearSeries;
    if (!r.computed())
        return d;
    d.title = std::string(r.mode() == 2 ? kLoanGraphTitle : kMortgageGraphTitle);
    d.seriesNames = {std::string(kPayMoreSeriesWithout), std::string(kPayMoreSeriesWith)};
    const double P = r.principal.toDouble();
    const std::size_t n = r.plan.rows.size();
    for (std::size_t j = 0; j < n; ++j) {
        d.labels.push_back(std::to_string(j + 1));
        d.values.push_back(j == 0 ? P : r.plan.rows[j - 1].balance.toDouble());
        double with = 0.0;
        if (j == 0)
            with = P;
        else if (j - 1 < r.rows.size())
            with = r.rows[j - 1].balance.toDouble();
        d.secondValues.push_back(with);
    }
    return d;
}

} // namespace tw
