/*
 * Tests the pay-more calculator by checking `computePayMore` and `findExtraFor` against the plan
 * they start from, against hand-worked figures, and against an independent month loop. They also
 * check the summary, grid, chart and printout built from a `PayMoreResult`. `plan` and `payMore`
 * build the inputs, `cents` formats amounts, and `monthLoop` recomputes each row from the plan's
 * monthly rate and payment. Each result is first asserted `computed()` (or refused with a message)
 * before its rows and totals are read.
 */
#include "calc/paymore.h"
#include "calc/paymorereport.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tw
{
namespace
{

// Builds a plan input: mode 1 takes the term in years and mode 2 in months, as the table test
// below uses them. Compounding defaults to the first entry of `kCompoundingTexts`.
MortgageInput plan(int mode, double principal, double rate, long long term,
                   std::string_view compounding = kCompoundingTexts[0])
{
    return {mode, Currency::fromDouble(principal), Currency::fromDouble(rate),
            Currency::fromInt(term), std::string(compounding)};
}

// A lump of 0 means no lump sum, so its month may then be anything (see the check for month 999
// below).
PayMoreInput payMore(const MortgageInput &p, double extra, double lump = 0, long long month = 0)
{
    return {p, Currency::fromDouble(extra), Currency::fromDouble(lump), month};
}

// Formats with thousands grouping and two decimals, so 1000 reads "1,000.00".
std::string cents(Currency c)
{
    return formatNumber(c, "#,,##0.00");
}

// The expected figures, worked independently of the engine: the plan's
// monthly rate and payment (checked to the published cents in the mortgage
// tests), then a plain month loop in long double, summed a row at a time.
struct Expected {
    // Index j holds table row j+1: a year of months in mode 1 or a single month in mode 2.
    std::vector<long double> interest, principal, balance; // a row each
    long double totalInterest = 0;
    long long payoffMonth = 0;
};

// Works one month at a time. Interest is the balance times the plan's monthly rate, and the rest
// of payment plus extra, plus the lump in its month, repays principal. Months are summed into rows
// of 12 (mode 1) or 1 (mode 2). For example, 1,200 at 0 % over 12 months with 100 extra repays 200
// a month, leaving 1,000 after month 1 and 0 after month 6, so `payoffMonth` is 6.
Expected monthLoop(const MortgageResult &p, long double principal, long double extra,
                   long double lump = 0, long long lumpMonth = 0)
{
    Expected e;
    const int perRow = p.mode == 2 ? 1 : 12;
    // The plan's length in months; `periods` counts rows, so a 25-year plan gives 300.
    const long long last = p.periods * perRow;
    long double b = principal;
    long long month = 0;
    // Stopping on a zero balance leaves no empty rows after payoff; a final year may hold fewer
    // than 12 months.
    while (month < last && b > 0) {
        long double rowInterest = 0, rowPrincipal = 0;
        for (int m = 0; m < perRow && month < last && b > 0; ++m) {
            ++month;
            const long double interest = static_cast<long double>(p.monthlyRate) * b;
            long double repaid = static_cast<long double>(p.payment) - interest + extra +
                                 (month == lumpMonth ? lump : 0);
            // Capping at the balance keeps it from going negative. Taking the whole balance in the
            // plan's last month clears the rounding residue, as the engine's last row does.
            if (repaid >= b || month == last)
                repaid = b;
            rowInterest += interest;
            rowPrincipal += repaid;
            b -= repaid;
        }
        e.interest.push_back(rowInterest);
        e.principal.push_back(rowPrincipal);
        e.balance.push_back(b);
        e.totalInterest += rowInterest;
    }
    // The month the loop stopped in: the payoff month, or the plan's last month if the balance
    // never reached 0 earlier.
    e.payoffMonth = month;
    return e;
}

// A figure and the engine's stored value agree to the cent (long double
// and double differ only far below it).
void expectCents(long double expected, Currency got, const std::string &what)
{
    // 0.0051 is half a cent plus a little, so both sides round to the same cent.
    EXPECT_NEAR(static_cast<double>(expected), got.toDouble(), 0.0051) << what;
}

// With no extra and no lump, every row but the last must equal the plan's exactly, and the totals,
// payoff month and savings must match the plan.
TEST(PayMore, NoExtraIsThePlansTableRowByRow)
{
    // Every compounding, both modes, a table of terms and rates.
    const long long years[] = {1, 2, 3, 5, 7, 10, 15, 20, 25, 30, 35, 40, 50};
    const long long months[] = {1, 2, 6, 11, 12, 24, 36, 48, 60, 120, 180, 240, 360, 480};
    const double rates[] = {0, 0.5, 3.25, 6, 10.125, 18};
    int tables = 0;
    for (std::string_view compounding : kCompoundingTexts)
        for (int mode : {1, 2})
            for (double rate : rates)
                for (long long term :
                     mode == 1 ? std::vector<long long>(std::begin(years), std::end(years))
                               : std::vector<long long>(std::begin(months), std::end(months))) {
                    const MortgageInput p = plan(mode, 123456.78, rate, term, compounding);
                    const PayMoreResult r = computePayMore(payMore(p, 0));
                    SCOPED_TRACE(std::string(compounding) + " mode " + std::to_string(mode) +
                                 " rate " + std::to_string(rate) + " term " + std::to_string(term));
                    ASSERT_TRUE(r.computed()) << r.message;
                    ASSERT_EQ(r.rows.size(), r.plan.rows.size());
                    // The last row is compared apart because the plan may leave a small balance
                    // that the pay-more table clears.
                    for (std::size_t j = 0; j + 1 < r.rows.size(); ++j)
                        ASSERT_EQ(r.rows[j], r.plan.rows[j]) << "row " << j + 1;
                    const MortgageRow &last = r.rows.back(), &planLast = r.plan.rows.back();
                    EXPECT_EQ(last.interest, planLast.interest);
                    EXPECT_EQ(last.balance, Currency{});
                    // The plan's residue is what the last row repays besides.
                    // (each stored to four decimals, so within one unit of the last).
                    EXPECT_LE(
                        std::abs((last.principal - planLast.principal - planLast.balance).raw()),
                        1);
                    EXPECT_EQ(r.totals, r.plan.totals);
                    EXPECT_EQ(r.interestSaved, Currency{});
                    EXPECT_EQ(r.payoffMonth, r.planMonths);
                    EXPECT_EQ(r.paymentsSaved(), 0);
                    ++tables;
                }
    // 5 compoundings times 6 rates times 13 year terms and 14 month terms gives 810 tables. This
    // count also fails if any loop ran short.
    EXPECT_EQ(tables, 5 * 6 * (13 + 14));
}

// Each case has a lump month of 0 when there is no lump, so `month == lumpMonth` never matches in
// `monthLoop`.
TEST(PayMore, WorkedCasesAgreeWithAnIndependentLoop)
{
    struct Case {
        const char *what;
        MortgageInput p;
        double extra, lump;
        long long lumpMonth;
    };
    const Case cases[] = {
        {"extra, mortgage", plan(1, 100000, 10.125, 25), 100, 0, 0},
        {"extra, semi-annual", plan(1, 250000, 5.5, 30, kCompoundingTexts[3]), 250, 0, 0},
        {"lump sum, mortgage", plan(1, 100000, 10.125, 25), 0, 20000, 61},
        {"both, quarterly", plan(1, 180000, 7, 20, kCompoundingTexts[2]), 150, 10000, 12},
        {"extra, loan", plan(2, 10000, 10.125, 48), 100, 0, 0},
        {"lump in the last month", plan(2, 10000, 8, 36, kCompoundingTexts[1]), 0, 5000, 36},
        {"both, loan", plan(2, 25000, 4.9, 72), 75.5, 3000, 1},
        {"0 %, extra and lump", plan(2, 9999.99, 0, 36), 33.33, 1000, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PayMoreResult r = computePayMore(payMore(c.p, c.extra, c.lump, c.lumpMonth));
        ASSERT_TRUE(r.computed()) << r.message;
        const Expected e =
            monthLoop(r.plan, c.p.principal.toDouble(), c.extra, c.lump, c.lumpMonth);
        EXPECT_EQ(r.payoffMonth, e.payoffMonth);
        EXPECT_LE(r.payoffMonth, r.planMonths);
        ASSERT_EQ(r.rows.size(), e.interest.size());
        for (std::size_t j = 0; j < r.rows.size(); ++j) {
            const std::string row = "row " + std::to_string(j + 1);
            EXPECT_EQ(r.rows[j].period, static_cast<long long>(j + 1));
            expectCents(e.interest[j], r.rows[j].interest, row + " interest");
            expectCents(e.principal[j], r.rows[j].principal, row + " principal");
            expectCents(e.balance[j], r.rows[j].balance, row + " balance");
        }
        EXPECT_EQ(r.rows.back().balance, Currency{});
        // Total principal repaid equals the loan, whatever extra and lump were paid.
        EXPECT_EQ(r.totals.principal, c.p.principal);
        expectCents(e.totalInterest, r.interestWith, "total interest");
        // With no extra, the same loop gives the plan's interest, which must match
        // `interestWithout`.
        const Expected none = monthLoop(r.plan, c.p.principal.toDouble(), 0);
        expectCents(none.totalInterest, r.interestWithout, "interest as planned");
        // The saving is the exact stored difference, not a separately rounded figure.
        EXPECT_EQ(r.interestSaved, r.interestWithout - r.interestWith);
        EXPECT_EQ(r.interestWithout, r.plan.totals.interest);
    }
}

// Mode 2, so targets here are in months.
TEST(PayMore, SmallLoansWorkedByHand)
{
    // $1,200 without interest over 12 months: $100 a month.
    const MortgageInput p = plan(2, 1200, 0, 12);
    // $100 extra: $200 a month, paid off in month 6.
    PayMoreResult r = computePayMore(payMore(p, 100));
    ASSERT_TRUE(r.computed());
    // 1,200 at 200 a month is paid off in month 6, saving 12 − 6 = 6 payments.
    EXPECT_EQ(r.payoffMonth, 6);
    EXPECT_EQ(r.paymentsSaved(), 6);
    ASSERT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(cents(r.rows[0].principal), "200.00");
    EXPECT_EQ(cents(r.rows[0].balance), "1,000.00");
    EXPECT_EQ(r.interestSaved, Currency{});
    // $600 in month 3: 100, 100, 700, then 100 a month to month 6.
    r = computePayMore(payMore(p, 0, 600, 3));
    ASSERT_TRUE(r.computed());
    ASSERT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(cents(r.rows[2].principal), "700.00");
    EXPECT_EQ(cents(r.rows[2].balance), "300.00");
    EXPECT_EQ(cents(r.rows[5].principal), "100.00");
    // The smallest extra to be free within 4 months: 1,200 / 4 = 300 a month.
    r = findExtraFor(payMore(p, 0), 4);
    ASSERT_TRUE(r.computed()) << r.message;
    // The payment is 100, so reaching 300 a month needs 200 extra.
    EXPECT_EQ(cents(r.extra), "200.00");
    EXPECT_EQ(r.payoffMonth, 4);
    // Within 5 months: 240 a month, $140.00 extra.
    r = findExtraFor(payMore(p, 0), 5);
    // 1,200 / 5 = 240 a month, and 240 − 100 = 140.
    EXPECT_EQ(cents(r.extra), "140.00");
    // Within 7: 171.43 a month pays 1,200.01 in 7; 171.42 leaves 0.06.
    r = findExtraFor(payMore(p, 0), 7);
    // 1,200 / 7 = 171.428…, so the payment rounds up to 171.43 and the extra is 71.43.
    EXPECT_EQ(cents(r.extra), "71.43");
    EXPECT_EQ(r.payoffMonth, 7);
}

// The found extra must reach the target, and one cent less must miss it, both judged by
// `monthLoop`.
TEST(PayMore, SmallestExtraToTheCent)
{
    struct Case {
        const char *what;
        MortgageInput p;
        double lump;
        long long lumpMonth, target;
    };
    const Case cases[] = {
        {"mortgage 25 to 20 years", plan(1, 100000, 10.125, 25), 0, 0, 20},
        {"mortgage 30 to 15 years", plan(1, 300000, 6.5, 30, kCompoundingTexts[3]), 0, 0, 15},
        {"mortgage 25 to 1 year", plan(1, 100000, 10.125, 25), 0, 0, 1},
        {"loan 48 to 36 months", plan(2, 10000, 10.125, 48), 0, 0, 36},
        {"with a lump sum", plan(2, 20000, 9, 60, kCompoundingTexts[4]), 4000, 10, 40},
        {"0 %", plan(2, 5000, 0, 24), 0, 0, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PayMoreInput in = payMore(c.p, 0, c.lump, c.lumpMonth);
        const PayMoreResult r = findExtraFor(in, c.target);
        ASSERT_TRUE(r.computed()) << r.message;
        ASSERT_TRUE(r.target);
        EXPECT_EQ(*r.target, c.target);
        // Targets are in years for mode 1, so they are converted to months as `monthLoop` counts
        // them.
        const long long within = c.target * (c.p.mode == 2 ? 1 : 12);
        EXPECT_LE(r.payoffMonth, within);
        const long double extra = r.extra.toDouble();
        // 100 raw units make one cent, so the extra carries no fraction of a cent.
        EXPECT_EQ(r.extra.raw() % 100, 0) << "whole cents";
        // Checked with the independent loop: that extra does it, a cent less
        // does not.
        const long double P = c.p.principal.toDouble();
        EXPECT_LE(monthLoop(r.plan, P, extra, c.lump, c.lumpMonth).payoffMonth, within);
        EXPECT_GT(monthLoop(r.plan, P, extra - 0.01L, c.lump, c.lumpMonth).payoffMonth, within);
        // And the table is what Calculate gives with that extra.
        const PayMoreResult again =
            computePayMore(payMore(c.p, r.extra.toDouble(), c.lump, c.lumpMonth));
        // `findExtraFor` returns the same table that `computePayMore` would give with the extra it
        // found.
        EXPECT_EQ(again.rows, r.rows);
    }
    // A lump sum that alone is enough needs no extra.
    const PayMoreResult lumpOnly = findExtraFor(payMore(plan(2, 10000, 8, 48), 0, 9000, 1), 30);
    ASSERT_TRUE(lumpOnly.computed());
    EXPECT_EQ(lumpOnly.extra, Currency{});
}

// Each refusal sets `refusal` and `message`, leaves `rows` empty, and yields an empty summary and
// grid.
TEST(PayMore, BadInputsAreAnsweredAndNothingIsComputed)
{
    const MortgageInput p = plan(1, 100000, 10.125, 25);
    struct Case {
        const char *what;
        PayMoreInput in;
        PayMoreRefusal why;
        const char *message;
    };
    const Case cases[] = {
        {"lump sum in month 0", payMore(p, 0, 1000, 0), PayMoreRefusal::LumpMonth,
         "Wrong entry, try again: the month of the lump sum must be from 1 to 300, the plan's "
         "last month."},
        {"lump sum after the plan", payMore(p, 0, 1000, 301), PayMoreRefusal::LumpMonth,
         "Wrong entry, try again: the month of the lump sum must be from 1 to 300, the plan's "
         "last month."},
        {"negative extra", payMore(p, -1), PayMoreRefusal::Extra,
         "Wrong entry, try again: the extra amount with each payment must be 0 or more."},
        {"negative lump sum", payMore(p, 0, -5, 3), PayMoreRefusal::LumpSum,
         "Wrong entry, try again: the lump sum must be 0 or more."},
        {"a plan with no table", payMore(plan(1, 100000, -1, 25), 100), PayMoreRefusal::Plan,
         "Wrong entry, try again: the Annual Interest Rate (%) must be 0 or more."},
        {"a plan past the limit", payMore(plan(1, 100000, 10, 51), 100), PayMoreRefusal::Plan,
         "Wrong entry, 50 Years limit."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PayMoreResult r = computePayMore(c.in);
        EXPECT_EQ(r.refusal, c.why);
        EXPECT_EQ(r.message, c.message);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_TRUE(payMoreSummary(r, "$").empty());
        EXPECT_TRUE(payMoreGridRows(r, "$").empty());
    }
    // The month of no lump sum is not looked at.
    EXPECT_TRUE(computePayMore(payMore(p, 10, 0, 999)).computed());

    // Targets not shorter than the plan, or below 1.
    const struct {
        MortgageInput p;
        long long target;
        const char *message;
    } targets[] = {
        {p, 25,
         "Wrong entry, try again: the target must be shorter than the plan: from 1 to 24 "
         "years."},
        {p, 40,
         "Wrong entry, try again: the target must be shorter than the plan: from 1 to 24 "
         "years."},
        {p, 0,
         "Wrong entry, try again: the target must be shorter than the plan: from 1 to 24 "
         "years."},
        {plan(2, 1000, 5, 2), 2,
         "Wrong entry, try again: the target must be shorter than the plan: from 1 to 1 month."},
        {plan(2, 1000, 5, 1), 1,
         "Wrong entry, try again: a plan of 1 month cannot be paid off "
         "sooner."},
        {plan(1, 1000, 5, 1), 1,
         "Wrong entry, try again: a plan of 1 year cannot be paid off "
         "sooner."},
    };
    // Valid targets run from 1 to one less than the plan's term. A plan of a single year or month
    // has no valid target and gets its own message.
    for (const auto &t : targets) {
        SCOPED_TRACE(t.message);
        const PayMoreResult r = findExtraFor(payMore(t.p, 0), t.target);
        EXPECT_EQ(r.refusal, PayMoreRefusal::Target);
        EXPECT_EQ(r.message, t.message);
        EXPECT_TRUE(r.rows.empty());
    }
}

// `largest` is the maximum raw value, so the extra or lump would overflow any sum with the
// payment.
TEST(PayMore, ExtremeExtrasEndInTheFirstMonth)
{
    const Currency largest = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    for (Currency extra : {Currency::fromInt(100000), Currency::fromInt(5000000), largest}) {
        PayMoreInput in = payMore(plan(1, 100000, 10.125, 25), 0);
        in.extra = extra;
        const PayMoreResult r = computePayMore(in);
        ASSERT_TRUE(r.computed()) << r.message;
        EXPECT_EQ(r.payoffMonth, 1);
        ASSERT_EQ(r.rows.size(), 1u);
        // The first month repays exactly the principal, however large the extra.
        EXPECT_EQ(r.rows[0].principal, Currency::fromInt(100000));
        EXPECT_EQ(r.rows[0].balance, Currency{});
        // 1 month against 300 planned is 299 months early, that is 24 years 11 months.
        EXPECT_EQ(payMoreSummary(r, "$")[1],
                  "paid off in month 1: 1 month, 24 years 11 months early");
        // A sum past the currency's range is said, not wrapped.
        EXPECT_EQ(payMoreSummary(r, "$")[0].find(", more than $") != std::string::npos,
                  extra == largest);
    }
    // A lump sum of the whole range in month 1 does the same.
    PayMoreInput in = payMore(plan(2, 10000, 10, 480), 0, 0, 1);
    in.lumpSum = largest;
    const PayMoreResult r = computePayMore(in);
    ASSERT_TRUE(r.computed());
    EXPECT_EQ(r.payoffMonth, 1);
    // Finding the extra on the largest principal a plan takes stays bounded.
    const PayMoreResult big = findExtraFor(payMore(plan(2, 9e12, 3, 480), 0), 1);
    ASSERT_TRUE(big.computed()) << big.message;
    EXPECT_EQ(big.payoffMonth, 1);
}

TEST(PayMore, SummaryInWordsAndFigures)
{
    const PayMoreResult r = computePayMore(payMore(plan(1, 100000, 10.125, 25), 100));
    ASSERT_TRUE(r.computed());
    // Payoff in month 211 of 300 saves 89 payments, or 7 years 5 months. The interest saved is
    // 175,258.56 − 114,034.84 = 61,223.72.
    EXPECT_EQ(payMoreSummary(r, "$"),
              (std::vector<std::string>{
                  "new monthly payment: $917.53 + $100.00 = $1,017.53",
                  "paid off in month 211: 17 years 7 months, 7 years 5 months early",
                  "payments saved: 89",
                  "total interest as planned: $175,258.56",
                  "total interest paying more: $114,034.84",
                  "interest saved: $61,223.72",
              }));
    const PayMoreResult t = findExtraFor(payMore(plan(1, 100000, 10.125, 25), 0), 20);
    ASSERT_TRUE(t.computed());
    // A result from `findExtraFor` gains a leading line naming the target and extra, so the
    // payment line moves to index 1.
    EXPECT_EQ(payMoreSummary(t, "EUR")[0],
              "smallest extra to be free within 20 years: EUR55.80 with each payment");
    EXPECT_EQ(payMoreSummary(t, "EUR")[1], "new monthly payment: EUR917.53 + EUR55.80 = EUR973.33");
    const PayMoreResult none = computePayMore(payMore(plan(2, 10000, 10.125, 12), 0));
    EXPECT_EQ(payMoreSummary(none, "$")[1], "paid off in month 12: 1 year, as planned");

    const struct {
        long long months;
        const char *text;
    } spans[] = {
        {0, "0 months"},        {1, "1 month"},  {11, "11 months"},          {12, "1 year"},
        {13, "1 year 1 month"}, {24, "2 years"}, {251, "20 years 11 months"}};
    // Months below 12 print without years, whole years without months, and singular forms for 1.
    for (const auto &s : spans)
        EXPECT_EQ(yearsAndMonths(s.months), s.text);
}

TEST(PayMore, GridAndGraphCarryBothTables)
{
    // A 50,000 lump in month 13 ends the debt well before the plan's 25 years.
    const PayMoreResult r = computePayMore(payMore(plan(1, 100000, 10.125, 25), 0, 50000, 13));
    ASSERT_TRUE(r.computed());
    const auto grid = payMoreGridRows(r, "$");
    // One grid row per table row plus one totals row, which shows the principal repaid.
    ASSERT_EQ(grid.size(), r.rows.size() + 1);
    EXPECT_EQ(grid[1].cells[0], "2");
    EXPECT_EQ(grid.back().row, static_cast<int>(r.rows.size()) + 2);
    EXPECT_EQ(grid.back().cells[0], "Total:");
    EXPECT_EQ(grid.back().cells[2], "$100,000.00");
    // 25 matches the plan's 25 years, not the shorter pay-more table.
    EXPECT_EQ(payMoreGridRowCount(r), 25);

    // The chart has one point per planned year. Point 0 is the starting principal and point k is
    // the balance after row k of each table.
    const ChartData d = payMoreChart(r);
    EXPECT_EQ(d.title, "Mortgage balance at start of each Year");
    ASSERT_EQ(d.points(), 25);
    ASSERT_EQ(d.secondValues.size(), 25u);
    EXPECT_EQ(d.seriesNames, (std::vector<std::string>{"As planned", "Paying more"}));
    EXPECT_EQ(d.values[0], 100000.0);
    EXPECT_EQ(d.secondValues[0], 100000.0);
    EXPECT_EQ(d.values[1], r.plan.rows[0].balance.toDouble());
    EXPECT_EQ(d.secondValues[2], r.rows[1].balance.toDouble());
    // After the lump in year 2, the pay-more balance at the start of year 3 is below the planned
    // one by more than 49,000.
    EXPECT_LT(d.secondValues[2], d.values[2] - 49000);
    // Years after payoff show a balance of 0 in the pay-more series.
    EXPECT_EQ(d.secondValues.back(), 0.0);
    EXPECT_EQ(d.labels.back(), "25");
}

TEST(PayMore, PrintoutHasInputsSummaryAndTable)
{
    const MortgageInput p = plan(1, 100000, 10.125, 25);
    const PayMoreResult r = findExtraFor(payMore(p, 0, 5000, 24), 20);
    ASSERT_TRUE(r.computed());
    // The report takes a heading (title, a number and the currency sign), the plan, the plan's
    // payment as text, and the result.
    PayMoreReport report{{"Our house", 0, "$"}, p, "$917.53", r};
    const MortgagePrintout out = payMorePrintout(report);
    ASSERT_GE(out.pages.size(), 1u);
    const std::vector<std::string> &lines = out.pages[0].lines;
    EXPECT_EQ(lines[1], " Our house");
    EXPECT_EQ(lines[3], std::string(27, ' ') + "Paying More on a Mortgage");
    EXPECT_EQ(lines[5].substr(0, 19), " Amount of Mortgage");
    EXPECT_NE(lines[13].find("$917.53"), std::string::npos);
    EXPECT_EQ(lines[15].substr(0, 31), " Extra Amount with each Payment");
    EXPECT_NE(lines[15].find("$" + formatNumber(r.extra, "####,,###.00")), std::string::npos);
    EXPECT_NE(lines[19].find("24"), std::string::npos);
    EXPECT_EQ(lines[21].substr(0, 26), " Free of Debt within Years");
    const std::vector<std::string> summary = payMoreSummary(r, "$");
    // Seven summary lines, since a target result adds the line for the smallest extra.
    ASSERT_EQ(summary.size(), 7u);
    for (std::size_t k = 0; k < summary.size(); ++k)
        EXPECT_EQ(lines[23 + k], " " + summary[k]);
    EXPECT_EQ(lines[24], " new monthly payment: $917.53 + $" + formatNumber(r.extra, "#,,##0.00") +
                             " = $" +
                             formatNumber(r.extra + Currency::fromDouble(917.53), "#,,##0.00"));
    EXPECT_EQ(lines[31],
              " Year          Interest Paid           Principal Paid                Balance");
    // The first period line, then the rest of the table and the totals.
    EXPECT_EQ(lines[34].substr(0, 4), "   1");
    const std::string &lastPage = out.pages.back().lines.back();
    EXPECT_EQ(lastPage.substr(0, 7), " Total:");
    EXPECT_NE(lastPage.find("$100,000.00"), std::string::npos);
}

TEST(PayMore, PrintoutBreaksPagesAsTheMortgagePrintoutDoes)
{
    // A 480-month loan with a small extra runs over several pages; each
    // page but the last ends on its footer, and no period line is lost.
    const MortgageInput p = plan(2, 250000, 7.25, 480);
    const PayMoreResult r = computePayMore(payMore(p, 10));
    ASSERT_TRUE(r.computed());
    const MortgagePrintout out = payMorePrintout({{"Loan", 0, "$"}, p, "$1,599.18", r});
    ASSERT_GT(out.pages.size(), 2u);
    std::size_t periods = 0;
    for (std::size_t k = 0; k < out.pages.size(); ++k) {
        // A period row starts with a space, has its number ending at column 3 and holds a decimal
        // point. Footer lines ("Page") and input lines with "%" or "$" are excluded.
        for (const std::string &l : out.pages[k].lines)
            if (l.size() > 4 && l[0] == ' ' && std::isdigit(static_cast<unsigned char>(l[3])) &&
                l.find('.') != std::string::npos && l.find("Page") == std::string::npos &&
                l.find('%') == std::string::npos && l.find('$') == std::string::npos)
                ++periods;
        // Every page before the last must end on its footer line.
        if (k + 1 < out.pages.size()) {
            EXPECT_NE(out.pages[k].lines.back().find("Page"), std::string::npos);
        }
    }
    // Each table row was printed once across all pages.
    EXPECT_EQ(periods, r.rows.size());
}

} // namespace
} // namespace tw
