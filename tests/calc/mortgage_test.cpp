/*
 * Checks the mortgage calculator's pure functions against figures known to the cent.
 * computeMortgage turns a MortgageInput (mode, principal, rate, term, compounding text) into a
 * MortgageResult holding per-period rows, totals, the payment and any refusal. The caption, grid,
 * grid-height and chart helpers take that result and produce what the window shows. Mode 1 counts
 * the term in years, one row per year, and mode 2 counts it in months. The cases cover both modes,
 * every compounding, refusals for term, rate and arithmetic, zero-interest loans, and the table
 * fast paths that must match the general Currency routines.
 */
#include "calc/mortgage.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tw
{
namespace
{

// The names are taken from the library's own list by index, so every test matches its padding
// exactly. Index 0 is monthly and index 4 is annual, as the periods-per-year values checked below
// confirm.
const std::string kMonthly(kCompoundingTexts[0]);
const std::string kBiMonthly(kCompoundingTexts[1]);
const std::string kQuarterly(kCompoundingTexts[2]);
const std::string kSemiAnnually(kCompoundingTexts[3]);
const std::string kAnnually(kCompoundingTexts[4]);

// Each figure goes through Currency::fromDouble, so tests can write plain numbers. The term is in
// years for mode 1 and in months for mode 2, and compounding defaults to monthly.
MortgageInput input(int mode, double principal, double rate, double term,
                    const std::string &compounding = kMonthly)
{
    return {mode, Currency::fromDouble(principal), Currency::fromDouble(rate),
            Currency::fromDouble(term), compounding};
}

// Renders a row the way the grid does: the period as a bare integer and each amount with the table
// pattern, which writes zero as ".00" with no leading digit.
std::vector<std::string> rowTexts(const MortgageRow &r)
{
    return {std::to_string(r.period), formatNumber(r.interest, "####,,###.00"),
            formatNumber(r.principal, "####,,###.00"), formatNumber(r.balance, "####,,###.00")};
}

using Texts = std::vector<std::string>;

// Each compounding must give g periods a year and k months a period, with g × k = 12. Only the
// exact padded text is accepted.
TEST(Mortgage, CompoundingListIsMatchedExactly)
{
    struct Case {
        std::string text;
        int g, k;
    };
    const Case cases[] = {{kMonthly, 12, 1},
                          {kBiMonthly, 6, 2},
                          {kQuarterly, 3, 4},
                          {kSemiAnnually, 2, 6},
                          {kAnnually, 1, 12}};
    for (const Case &c : cases) {
        const auto found = compoundingOf(c.text);
        ASSERT_TRUE(found) << c.text;
        EXPECT_EQ(found->perYear, c.g);
        EXPECT_EQ(found->monthsPerPeriod, c.k);
        // All five texts share one width, 13 characters, so a difference in padding alone makes a
        // lookup fail.
        EXPECT_EQ(c.text.size(), 13u);
    }
    // Missing padding, wrong case, an empty text and trailing blanks are all refused rather than
    // trimmed.
    for (const char *other : {"Monthly", "     Monthly", "      monthly", "", "    Quarterly "})
        EXPECT_FALSE(compoundingOf(other)) << other;
}

// Mode 1 with 100,000 at 10.125% over 25 years, compounded monthly. A year of payments is 12 ×
// 917.53 = 11,010.36.
TEST(Mortgage, DefaultMortgageToTheCent)
{
    const MortgageResult r = computeMortgage(input(1, 100000, 10.125, 25));
    ASSERT_TRUE(r.computed()) << r.message;
    // q is single precision, so the monthly rate is not exactly 0.0084375.
    EXPECT_EQ(static_cast<float>(r.monthlyRate), 1.0f + 0.10125f / 12.0f - 1.0f);
    EXPECT_NEAR(r.monthlyRate, 0.0084375143051147, 1e-15);
    const MortgageCaptions c = mortgageCaptions(r, "$");
    // Captions are right-aligned in 12 characters, with the currency symbol written against the
    // figure.
    EXPECT_EQ(c.payment, "     $917.53");
    EXPECT_EQ(c.yearTotal, "  $11,010.36");
    EXPECT_EQ(c.allPayments, " $275,258.56");
    ASSERT_EQ(r.rows.size(), 25u);
    // Each mortgage row is a whole year, and the balance falls by the principal paid: 100,000 −
    // 927.59 = 99,072.41.
    EXPECT_EQ(rowTexts(r.rows[0]), (Texts{"1", "10,082.75", "927.59", "99,072.41"}));
    EXPECT_EQ(rowTexts(r.rows[1]), (Texts{"2", "9,984.35", "1,025.99", "98,046.42"}));
    EXPECT_EQ(rowTexts(r.rows[24]), (Texts{"25", "580.81", "10,429.54", ".00"}));
    EXPECT_EQ(r.itemCount, 25);
    EXPECT_EQ(r.totals.period, 25);
    EXPECT_EQ(r.totals.principal, Currency::fromInt(100000));
    // The totals row carries a zero balance rather than a sum of the balances.
    EXPECT_EQ(r.totals.balance, Currency{});
    EXPECT_EQ(formatNumber(r.totals.interest, "#,,##0.00"), "175,258.56");
    EXPECT_EQ(r.allPayments, r.totals.interest + r.totals.principal);

    // The grid rows are numbered below the heading row 0. There are 25 period rows, row 26 is
    // skipped, and the totals go in row 27.
    const auto grid = mortgageGridRows(r, "$");
    ASSERT_EQ(grid.size(), 26u);
    EXPECT_EQ(grid[0].row, 1);
    EXPECT_EQ(grid[0].cells, (std::array<std::string, 4>{"1", "10,082.75", "927.59", "99,072.41"}));
    EXPECT_EQ(grid[24].cells[3], ".00");
    EXPECT_EQ(grid.back().row, 27);
    EXPECT_EQ(grid.back().cells,
              (std::array<std::string, 4>{"Total:", "$175,258.56", "$100,000.00", "$.00"}));
    // The grid height is periods + 4 with a floor of 25, as the cases further down show: 25 + 4 =
    // 29.
    EXPECT_EQ(mortgageGridRowCount(r.periods), 29);
}

TEST(Mortgage, DefaultLoanToTheCent)
{
    const MortgageResult r = computeMortgage(input(2, 10000, 10.125, 12));
    ASSERT_TRUE(r.computed()) << r.message;
    const MortgageCaptions c = mortgageCaptions(r, "$");
    EXPECT_EQ(c.payment, "     $879.74");
    EXPECT_EQ(c.yearTotal, "  $10,556.88");
    // One year of rounded payments and the exact sum differ by a cent.
    EXPECT_EQ(c.allPayments, "  $10,556.89");
    ASSERT_EQ(r.rows.size(), 12u);
    // The first month's interest is one month's rate on the principal: 10,000 × 0.0084375 ≈ 84.38.
    EXPECT_EQ(rowTexts(r.rows[0]), (Texts{"1", "84.38", "795.37", "9,204.63"}));
    EXPECT_EQ(rowTexts(r.rows[11]), (Texts{"12", "7.36", "872.38", ".00"}));
    EXPECT_EQ(formatNumber(r.totals.interest, "#,,##0.00"), "556.89");
    EXPECT_EQ(r.totals.principal, Currency::fromInt(10000));
    const auto grid = mortgageGridRows(r, "$");
    // For 12 periods the totals land in grid row 12 + 2 = 14.
    EXPECT_EQ(grid.back().row, 14);
    EXPECT_EQ(grid.back().cells,
              (std::array<std::string, 4>{"Total:", "$556.89", "$10,000.00", "$.00"}));
    // 12 + 4 = 16 is below the floor, so the grid keeps 25 rows.
    EXPECT_EQ(mortgageGridRowCount(r.periods), 25);
}

// The two worked examples: a semi-annual mortgage, and a 48-month loan compounded every two
// months.
TEST(Mortgage, QuickHelpExamplesToTheCent)
{
    const MortgageResult semi = computeMortgage(input(1, 100000, 10, 25, kSemiAnnually));
    ASSERT_TRUE(semi.computed());
    EXPECT_EQ(mortgageCaptions(semi, "$").payment, "     $894.49");
    EXPECT_EQ(mortgageCaptions(semi, "$").yearTotal, "  $10,733.88");

    const MortgageResult bi = computeMortgage(input(2, 10000, 10, 48, kBiMonthly));
    ASSERT_TRUE(bi.computed());
    const MortgageCaptions c = mortgageCaptions(bi, "$");
    EXPECT_EQ(c.payment, "     $253.43");
    // The year total is twelve rounded payments: 12 × 253.43 = 3,041.16.
    EXPECT_EQ(c.yearTotal, "   $3,041.16");
    EXPECT_EQ(c.allPayments, "  $12,164.51");
    ASSERT_EQ(bi.rows.size(), 48u);
    EXPECT_EQ(rowTexts(bi.rows[0]), (Texts{"1", "82.99", "170.44", "9,829.56"}));
}

TEST(Mortgage, EveryCompoundingRepaysThePrincipal)
{
    // Monthly compounding ends on a zero balance; the others end near zero
    // (a single-precision monthly rate), shown as they come.
    for (const std::string_view text : kCompoundingTexts) {
        for (int mode : {1, 2}) {
            const MortgageResult r =
                computeMortgage(input(mode, 100000, 7.5, mode == 1 ? 30 : 360, std::string(text)));
            SCOPED_TRACE(std::string(text) + " mode " + std::to_string(mode));
            ASSERT_TRUE(r.computed());
            // The last row may miss zero by up to 5 currency units, yet the totals row still shows
            // a zero balance.
            EXPECT_LT(std::abs(r.rows.back().balance.toDouble()), 5.0);
            EXPECT_EQ(r.totals.principal, Currency::fromInt(100000));
            EXPECT_EQ(r.totals.balance, Currency{});
        }
    }
    // A year of a mortgage is twelve months of a loan over the same term.
    const MortgageResult years = computeMortgage(input(1, 50000, 9, 5, kQuarterly));
    const MortgageResult months = computeMortgage(input(2, 50000, 9, 60, kQuarterly));
    ASSERT_TRUE(years.computed() && months.computed());
    EXPECT_EQ(years.payment, months.payment);
    // Mortgage row 1 is the end of year 2, which is loan row 23, the end of month 24.
    EXPECT_EQ(years.rows[1].balance, months.rows[23].balance);
}

TEST(Mortgage, LargeFiguresAreWrittenWhole)
{
    const MortgageResult r = computeMortgage(input(1, 500000, 7, 30));
    ASSERT_TRUE(r.computed());
    // $1,197,552.33 takes 13 characters, one more than the usual 12-character caption, and must
    // not be cut.
    EXPECT_EQ(mortgageCaptions(r, "$").allPayments, "$1,197,552.33");
}

// A mortgage may run 50 years and a loan 480 months. The refusal message and its title depend on
// the mode.
TEST(Mortgage, TermLimitsByMode)
{
    struct Case {
        int mode;
        double term;
        bool computed;
        const char *message;
        const char *title;
    };
    const Case cases[] = {
        {1, 50, true, "", ""},
        {1, 51, false, "Wrong entry, 50 Years limit.", "Mortgage Tables"},
        {2, 480, true, "", ""},
        {2, 481, false, "Wrong entry, 40 Years limit.", "Monthly Payments on a Loan"},
        {2, 99999999, false, "Wrong entry, 40 Years limit.", "Monthly Payments on a Loan"},
        // Months are not years: 50 is no limit for a loan.
        {2, 51, true, "", ""},
    };
    for (const Case &c : cases) {
        const MortgageResult r = computeMortgage(input(c.mode, 10000, 8, c.term));
        SCOPED_TRACE(std::to_string(c.mode) + ": " + std::to_string(c.term));
        EXPECT_EQ(r.computed(), c.computed);
        if (c.computed) {
            // Each accepted term gives exactly one row per period.
            EXPECT_EQ(r.rows.size(), static_cast<std::size_t>(c.term));
            EXPECT_EQ(r.itemCount, static_cast<int>(c.term));
        } else {
            // A refused term must leave no rows and a zero item count, so nothing stale can be
            // shown.
            EXPECT_EQ(r.refusal, MortgageRefusal::TermLimit);
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(r.messageTitle(), c.title);
            EXPECT_TRUE(r.rows.empty());
            EXPECT_EQ(r.itemCount, 0);
        }
    }
    // The longest loan: 484 grid rows, the totals in table row 481.
    EXPECT_EQ(mortgageGridRowCount(480), 484);
    // These cases pin the floor: 21 + 4 = 25, 22 + 4 = 26, and 0 periods still give 25 rows.
    EXPECT_EQ(mortgageGridRowCount(21), 25);
    EXPECT_EQ(mortgageGridRowCount(22), 26);
    EXPECT_EQ(mortgageGridRowCount(0), 25);
}

TEST(Mortgage, InputsWithNoTrueResultAreRefused)
{
    struct Case {
        const char *what;
        MortgageInput in;
    };
    const Case cases[] = {
        {"term 0", input(1, 100000, 10, 0)},
        {"0 months", input(2, 10000, 10, 0)},
        {"unknown compounding", input(1, 100000, 10, 25, "Weekly")},
        {"empty compounding", input(1, 100000, 10, 25, "")},
        // The monthly rate comes out 0 in single precision.
        {"0.0001 % BiMonthly", input(2, 10000, 0.0001, 12, kBiMonthly)},
        // The monthly rate is not 0 but twice what it should be: the table
        // would end 5,000 below zero.
        {"0.0001 % Annually", input(1, 10000, 0.0001, 12, kAnnually)},
        // All interest: the repayments vanish in double and the balance
        // never falls, though the true one reaches 0 at the end.
        {"100 % over 480 months", input(2, 100000, 100, 480)},
        {"1e6 %", input(1, 100000, 1e6, 25)},
        // The payment fits, its totals do not.
        {"totals beyond range", input(1, 900'000'000'000'000.0, 10, 50)},
        {"principal near the range's end", input(1, 922'337'203'685'477.0, 10, 25)},
    };
    for (const Case &c : cases) {
        const MortgageResult r = computeMortgage(c.in);
        SCOPED_TRACE(c.what);
        // Every arithmetic refusal shares one message and the "Help" title. It also leaves no
        // rows, no grid and empty captions.
        EXPECT_EQ(r.refusal, MortgageRefusal::Arithmetic);
        EXPECT_EQ(r.message, "Wrong entry, try again");
        EXPECT_EQ(r.messageTitle(), "Help");
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.itemCount, 0);
        EXPECT_TRUE(mortgageGridRows(r, "$").empty());
        EXPECT_EQ(mortgageCaptions(r, "$").payment, "");
    }
}

TEST(Mortgage, ExtremeButValidInputsGiveTrueFigures)
{
    // A principal of 0 repays nothing: a table of zeros.
    const MortgageResult zero = computeMortgage(input(1, 0, 10, 25));
    ASSERT_TRUE(zero.computed());
    // A zero payment is written as "$.00", padded to 12 characters like any other caption.
    EXPECT_EQ(mortgageCaptions(zero, "$").payment, "        $.00");
    EXPECT_EQ(zero.allPayments, Currency{});

    // 0.0001 % monthly: q = 1 + 1 ulp in single, a payment just above P / n.
    const MortgageResult tiny = computeMortgage(input(2, 12000, 0.0001, 12));
    ASSERT_TRUE(tiny.computed());
    EXPECT_EQ(mortgageCaptions(tiny, "$").payment, "   $1,000.00");
    EXPECT_EQ(tiny.totals.principal, Currency::fromInt(12000));
}

TEST(Mortgage, KeepsEveryRowAndTheTotalsOfTheLongestLoan)
{
    // 480 months is the longest term accepted, and every row must be kept, numbered 1 to 480.
    const MortgageResult r = computeMortgage(input(2, 10000, 10.125, 480));
    ASSERT_TRUE(r.computed());
    ASSERT_EQ(r.rows.size(), 480u);
    EXPECT_EQ(r.rows[0].period, 1);
    EXPECT_EQ(r.rows[479].period, 480);
    EXPECT_EQ(r.totals.period, 480);
    EXPECT_EQ(r.totals.principal, Currency::fromInt(10000));
    EXPECT_EQ(r.totals.balance, Currency{});
    EXPECT_EQ(r.allPayments, r.totals.interest + r.totals.principal);
}

// Chart points are balances at the start of each period. Point 1 is the principal passed in, and
// point k is the end balance of row k − 1.
TEST(Mortgage, GraphsTheBalanceAtTheStartOfEachPeriod)
{
    const Currency principal = Currency::fromInt(10000);
    const MortgageResult year = computeMortgage(input(1, 10000, 10.125, 25));
    ASSERT_TRUE(year.computed());
    const ChartData chart = mortgageChart(year, principal);
    EXPECT_EQ(chart.title, "Mortgage balance at start of each Year");
    ASSERT_EQ(chart.points(), 25);
    EXPECT_EQ(chart.labels.front(), "1");
    EXPECT_EQ(chart.labels.back(), "25");
    EXPECT_EQ(chart.values[0], 10000.0);
    // The last point is year 24's end balance, so row 25's own end balance is never drawn.
    EXPECT_EQ(chart.values[24], year.rows[23].balance.toDouble());

    // One month is drawn as two points, the second labelled by the totals.
    const MortgageResult month = computeMortgage(input(2, 10000, 10.125, 1));
    ASSERT_TRUE(month.computed());
    const ChartData one = mortgageChart(month, principal);
    EXPECT_EQ(one.title, "Loan balance at start of each Month");
    // The second point's label repeats "1" because it comes from the totals row.
    EXPECT_EQ(one.labels, (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(one.values, (std::vector<double>{10000.0, month.rows[0].balance.toDouble()}));

    // A refused input, here 481 months, gives a chart with no points.
    EXPECT_EQ(mortgageChart(computeMortgage(input(2, 10000, 10.125, 481)), principal).points(), 0);
}

TEST(Mortgage, TableFastPathsAgreeWithTheGeneralRoutines)
{
    // Doubles that are exact halves at the fourth decimal, near halves,
    // signs, and the ends of the range.
    std::vector<double> doubles = {0.0,      -0.0,     0.03125,      -0.03125, 0.09375,
                                   1.00005,  -1.00005, 2.5e-5,       7.5e-5,   -2.5e-5,
                                   123.4567, 9.2e14,   -9.2e14,      9.3e14,   -9.3e14,
                                   1e300,    -1e300,   std::nan(""), HUGE_VAL, 4.9e-324};
    // A xorshift generator with a fixed seed, so every run checks the same values.
    std::uint64_t x = 88172645463325252ULL;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // Shifting right by 11 leaves 53 bits, which a double holds exactly.
        const double unit = static_cast<double>(x >> 11) / 9007199254740992.0; // [0, 1)
        // Spreads the values over sixteen magnitudes, up to about half of 10^15, with both signs.
        doubles.push_back((unit - 0.5) * std::pow(10.0, static_cast<double>(i % 16)));
        // Exact multiples of 1/2^k land on halves of the fourth decimal.
        doubles.push_back(static_cast<double>(static_cast<std::int64_t>(x % 2000001) - 1000000) /
                          64.0 / 10000.0);
    }
    // The fast path must refuse the same doubles the general conversion refuses, and must store
    // the same raw value otherwise.
    for (const double d : doubles) {
        const auto fast = tableCurrency(d);
        const auto general = Currency::tryFromDouble(d);
        ASSERT_EQ(fast.has_value(), general.has_value()) << d;
        if (!fast)
            continue;
        ASSERT_EQ(fast->raw(), general->raw()) << d;
        // tableAmount must give the same text as the general formatter with the table pattern.
        ASSERT_EQ(tableAmount(*fast), formatNumber(*fast, "####,,###.00")) << d;
    }
    // Raw values built directly, with both signs and both int64 extremes, skip the double
    // conversion.
    for (const std::int64_t raw :
         {std::int64_t{0}, std::int64_t{49}, std::int64_t{50}, std::int64_t{-49}, std::int64_t{-50},
          std::int64_t{9999950}, std::int64_t{-9999949}, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        const Currency c = Currency::fromRaw(raw);
        EXPECT_EQ(tableAmount(c), formatNumber(c, "####,,###.00")) << raw;
    }
}

TEST(Mortgage, LoansWithoutInterest)
{
    struct Case {
        const char *what;
        MortgageInput in;
        const char *payment, *yearTotal, *allPayments;
        Texts first, last;
    };
    const Case cases[] = {
        // 1,000 / 3 = 333.33; the last month takes 333.34.
        {"a third",
         input(2, 1000, 0, 3),
         "     $333.33",
         "   $3,999.96",
         "   $1,000.00",
         {"1", ".00", "333.33", "666.67"},
         {"3", ".00", "333.34", ".00"}},
        // 1,000 / 6 = 166.666...: 166.67 a month, the last 166.65.
        {"rounded up",
         input(2, 1000, 0, 6, kQuarterly),
         "     $166.67",
         "   $2,000.04",
         "   $1,000.00",
         {"1", ".00", "166.67", "833.33"},
         {"6", ".00", "166.65", ".00"}},
        // 2.40 / 480 = 0.005 would round up to a cent, and 479 cents are more
        // than the loan: the payment rounds down and the last month repays it.
        {"cents",
         input(2, 2.40, 0, 480),
         "        $.00",
         "        $.00",
         "       $2.40",
         {"1", ".00", ".00", "2.40"},
         {"480", ".00", "2.40", ".00"}},
        // A mortgage adds twelve months a row.
        {"mortgage",
         input(1, 100000, 0, 25, kSemiAnnually),
         "     $333.33",
         "   $3,999.96",
         " $100,000.00",
         {"1", ".00", "3,999.96", "96,000.04"},
         {"25", ".00", "4,000.96", ".00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const MortgageResult r = computeMortgage(c.in);
        ASSERT_TRUE(r.computed()) << r.message;
        // A 0% rate gives a monthly rate of exactly zero in every case, whatever the compounding.
        EXPECT_EQ(r.monthlyRate, 0.0);
        const MortgageCaptions captions = mortgageCaptions(r, "$");
        EXPECT_EQ(captions.payment, c.payment);
        EXPECT_EQ(captions.yearTotal, c.yearTotal);
        EXPECT_EQ(captions.allPayments, c.allPayments);
        EXPECT_EQ(rowTexts(r.rows.front()), c.first);
        EXPECT_EQ(rowTexts(r.rows.back()), c.last);
        // The principal column must add up to the principal exactly, with the last row taking up
        // any rounding.
        Currency repaid;
        for (const MortgageRow &row : r.rows) {
            EXPECT_EQ(row.interest, Currency{});
            repaid += row.principal;
        }
        EXPECT_EQ(repaid, c.in.principal);
        EXPECT_EQ(r.totals.interest, Currency{});
        // With no interest, all payments together equal the principal.
        EXPECT_EQ(r.allPayments, c.in.principal);
    }
}

TEST(Mortgage, ARateBelowZeroNamesItsBox)
{
    // A negative rate is refused in both modes by its own refusal kind, and the message names the
    // rate box.
    for (int mode : {1, 2}) {
        const MortgageResult r = computeMortgage(input(mode, 100000, -0.5, 12));
        EXPECT_EQ(r.refusal, MortgageRefusal::Rate);
        EXPECT_EQ(r.message,
                  "Wrong entry, try again: the Annual Interest Rate (%) must be 0 or more.");
        EXPECT_EQ(r.messageTitle(), "Help");
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.itemCount, 0);
    }
}

} // namespace
} // namespace tw
