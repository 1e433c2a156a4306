/*
 * Checks the retirement income calculation to the cent in two modes. One withdraws a percentage of
 * the value each year for a given number of years; the other withdraws a fixed monthly amount
 * until the capital runs out or 50 years pass. Helpers build inputs from decimal strings and
 * compare rows as formatted text. Further tests cover the refusals with their messages and titles,
 * a zero-year result, and the grid and chart helpers fed from a result.
 */
#include "calc/retirement.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

Currency c(const char *decimal)
{
    // Every string passed here must parse, since the result is dereferenced.
    return *readLeadingCurrency(decimal);
}

RetirementInput percent(const char *capital, const char *rate, const char *withdrawn,
                        const char *years)
{
    return {c(capital), c(rate), c(withdrawn), c(years), false};
}

RetirementInput fixedAmount(const char *capital, const char *rate, const char *monthly)
{
    // A fixed-amount input has zero years and sets the mode flag; its third value is the monthly
    // withdrawal.
    return {c(capital), c(rate), c(monthly), Currency{}, true};
}

std::string cents(Currency v)
{
    return formatNumber(v, "#,,##0.00");
}

using Row = std::vector<std::string>;
Row rowCents(const RetirementRow &r)
{
    // Rows are compared as text, year then interest, income and value, so a test fails on any cent
    // of difference.
    return {std::to_string(r.year), cents(r.interest), cents(r.income), cents(r.value)};
}

struct Expected {
    std::size_t index; // into yearRows
    Row row;
};

void expectRows(const RetirementResult &r, std::initializer_list<Expected> rows)
{
    for (const Expected &e : rows) {
        // Checked first, so a short result fails the test instead of reading past yearRows.
        ASSERT_LT(e.index, r.yearRows.size());
        EXPECT_EQ(rowCents(r.yearRows[e.index]), e.row);
    }
}

TEST(RetirementIncome, PercentageExamplesToTheCent)
{
    const RetirementResult help = computeRetirementIncome(percent("100000", "20", "15", "25"));
    ASSERT_TRUE(help.computed()) << help.message;
    ASSERT_EQ(help.yearRows.size(), 25u);
    // In year 1, 100,000 at 20 % earns 20,000.00 and withdraws 15 % of 100,000 = 15,000.00, ending
    // at 100,000 + 20,000 - 15,000 = 105,000.00. Year 2 applies both rates to 105,000.
    expectRows(help, {{0, {"1", "20,000.00", "15,000.00", "105,000.00"}},
                      {1, {"2", "21,000.00", "15,750.00", "110,250.00"}},
                      {2, {"3", "22,050.00", "16,537.50", "115,762.50"}},
                      {24, {"25", "64,501.97", "48,376.47", "338,635.34"}}});
    // The five hundredths of a cent added each year carry the total to .19.
    EXPECT_EQ(rowCents(help.totals), (Row{"25", "954,541.72", "715,906.19", "338,635.34"}));

    const RetirementResult defaults = computeRetirementIncome(percent("500000", "10", "8", "20"));
    ASSERT_TRUE(defaults.computed());
    expectRows(defaults, {{0, {"1", "50,000.00", "40,000.00", "510,000.00"}},
                          // 71,412.305 is shown with the half away from zero.
                          {18, {"19", "71,412.31", "57,129.84", "728,405.51"}},
                          {19, {"20", "72,840.55", "58,272.44", "742,973.62"}}});
    // The stored interest keeps the half cent; only the formatted row rounds it.
    EXPECT_EQ(defaults.yearRows[18].interest, c("71412.305"));
    EXPECT_EQ(rowCents(defaults.totals), (Row{"20", "1,214,868.43", "971,894.68", "742,973.62"}));
    EXPECT_EQ(defaults.itemCount, 20);
    EXPECT_FALSE(defaults.fixedAmount);
    EXPECT_EQ(defaults.graphTitle(), "Retirement value at end of each Year");
    // The prompt value is the year count with a leading blank.
    EXPECT_EQ(defaults.promptValue(), " 20");

    // The single-precision rate: 17.5 % is a little less than 0.175.
    const RetirementResult single = computeRetirementIncome(percent("100000", "17.5", "10", "1"));
    ASSERT_TRUE(single.computed());
    EXPECT_EQ(rowCents(single.yearRows[0]), (Row{"1", "17,500.00", "10,000.00", "107,499.99"}));
}

TEST(RetirementIncome, FixedAmountExamplesToTheCent)
{
    EXPECT_EQ(retirementMonthlyRate(c("10")), c("0.008"));
    EXPECT_EQ(retirementMonthlyRate(c("20")), c("0.0153"));

    const RetirementResult help = computeRetirementIncome(fixedAmount("100000", "10", "1000"));
    ASSERT_TRUE(help.computed()) << help.message;
    ASSERT_EQ(help.yearRows.size(), 17u);
    // Year 1 withdraws 12 × 1,000.00 = 12,000.00 and earns 9,491.53, ending at 100,000 + 9,491.53
    // - 12,000 = 97,491.53.
    expectRows(help, {{0, {"1", "9,491.53", "12,000.00", "97,491.53"}},
                      {15, {"16", "1,473.01", "12,000.00", "9,558.44"}},
                      // Nine months paid, then everything left is withdrawn.
                      {16, {"17", "417.21", "9,975.65", "0.00"}}});
    // Income totals 16 × 12,000 + 9,975.65 = 201,975.65. Since the value ends at 0, the interest
    // total is that figure less the 100,000 capital.
    EXPECT_EQ(rowCents(help.totals), (Row{"17", "101,975.65", "201,975.65", "0.00"}));
    EXPECT_EQ(help.itemCount, 17);
    EXPECT_TRUE(help.fixedAmount);
    EXPECT_EQ(help.graphTitle(), "Retirement value at start of each Year");
    EXPECT_EQ(help.promptValue(), " 17");

    // The capital grows: 50 years and no final year.
    const RetirementResult grows = computeRetirementIncome(fixedAmount("100000", "20", "1000"));
    ASSERT_TRUE(grows.computed());
    ASSERT_EQ(grows.yearRows.size(), 50u);
    EXPECT_EQ(grows.itemCount, 50);
    EXPECT_EQ(grows.totals.year, 50);
    EXPECT_EQ(grows.totals.value, grows.yearRows.back().value);
    // Fifty full years at 12,000.00 a year withdraw 600,000.00.
    EXPECT_EQ(cents(grows.totals.income), "600,000.00");

    // Each month's interest rounds halves to even: half up would give .99.
    const RetirementResult even = computeRetirementIncome(fixedAmount("500000", "7.5", "1234.56"));
    ASSERT_TRUE(even.computed());
    EXPECT_EQ(cents(even.yearRows[24].value), "1,976,259.98");
}

TEST(RetirementIncome, Refusals)
{
    struct Case {
        const char *what;
        RetirementInput input;
        RetirementRefusal refusal;
        const char *message;
        const char *title;
    };
    // Overdrawn and 50-year refusals are titled with the caption passed to messageTitle, and
    // arithmetic refusals with Help. A capital of 10,000 against 12 × 1,000 a year is overdrawn
    // from the start.
    const Case cases[] = {
        {"twelve months more than the capital", fixedAmount("10000", "10", "1000"),
         RetirementRefusal::Overdrawn, "Cannot withdraw Annually more than you have in Savings.",
         "Retirement Income Calculation"},
        {"100 % is five hundredths of a cent too much", percent("100000", "10", "100", "20"),
         RetirementRefusal::Overdrawn, "Cannot withdraw Annually more than you have in Savings.",
         "Retirement Income Calculation"},
        {"more than 100 %", percent("100000", "10", "150", "20"), RetirementRefusal::Overdrawn,
         "Cannot withdraw Annually more than you have in Savings.",
         "Retirement Income Calculation"},
        {"51 years", percent("100000", "10", "8", "51"), RetirementRefusal::YearsLimit,
         "Wrong entry, 50 Years limit.", "Retirement Income Calculation"},
        {"capital and monthly amount 0", fixedAmount("0", "10", "0"), RetirementRefusal::Arithmetic,
         "Wrong entry, try again", "Help"},
        {"beyond the currency range", percent("900000000000000", "1000000", "1", "50"),
         RetirementRefusal::Arithmetic, "Wrong entry, try again", "Help"},
        {"fixed amount beyond the range", fixedAmount("900000000000", "1000000", "1"),
         RetirementRefusal::Arithmetic, "Wrong entry, try again", "Help"},
        {"rate below -100 %", fixedAmount("100000", "-150", "1000"), RetirementRefusal::Arithmetic,
         "Wrong entry, try again", "Help"},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        const RetirementResult r = computeRetirementIncome(t.input);
        EXPECT_EQ(r.refusal, t.refusal);
        EXPECT_EQ(r.message, t.message);
        EXPECT_EQ(r.messageTitle(kIncomeCaption), t.title);
        // A refused result carries no year rows and a zero item count.
        EXPECT_TRUE(r.yearRows.empty());
        EXPECT_EQ(r.itemCount, 0);
    }
}

TEST(RetirementIncome, NoYearsGivesOnlyTheTotals)
{
    const RetirementResult r = computeRetirementIncome(percent("100000", "10", "8", "0"));
    ASSERT_TRUE(r.computed());
    // Zero years is computed, not refused, but it yields no year rows.
    EXPECT_TRUE(r.yearRows.empty());
    EXPECT_EQ(r.itemCount, 0);
    const auto rows = retirementGridRows(r, "$");
    ASSERT_EQ(rows.size(), 1u);
    // Only the totals row comes back, at grid row 2, with the currency symbol on each amount.
    EXPECT_EQ(rows[0].row, 2);
    EXPECT_EQ(rows[0].cells, (std::array<std::string, 4>{"Total:", "$0.00", "$0.00", "$0.00"}));
    // The counts shown fit a floor of 25 rows, with years plus four above it: 21 gives 25 and 50
    // gives 54.
    EXPECT_EQ(retirementGridRowCount(0), 25);
    EXPECT_EQ(retirementGridRowCount(21), 25);
    EXPECT_EQ(retirementGridRowCount(50), 54);
}

TEST(RetirementIncome, TableAndGraph)
{
    const RetirementResult r = computeRetirementIncome(fixedAmount("100000", "10", "1000"));
    ASSERT_EQ(r.yearRows.size(), 17u);
    EXPECT_EQ(r.yearRows[16].year, 17);
    EXPECT_EQ(cents(r.yearRows[16].income), "9,975.65");
    EXPECT_EQ(r.totals.year, 17); // the totals row holds N
    EXPECT_EQ(cents(r.totals.interest), "101,975.65");
    EXPECT_EQ(cents(r.totals.income), "201,975.65");
    // The capital is used up, so the final value is zero.
    EXPECT_EQ(r.totals.value, Currency{});

    // A fixed amount is graphed at the start of each year, from the capital.
    const ChartData chart = retirementChart(r, Currency::fromInt(100000));
    EXPECT_EQ(chart.title, std::string(kIncomeFixedGraphTitle));
    ASSERT_EQ(chart.points(), 17);
    // Point 1 is the capital passed in and point 17 is year 16's closing value, so the chart runs
    // one year behind the rows.
    EXPECT_EQ(chart.values[0], 100000.0);
    EXPECT_EQ(chart.values[16], r.yearRows[15].value.toDouble());
    EXPECT_EQ(chart.labels[16], "17");
}

} // namespace
} // namespace tw
