/*
 * Unit tests of the 401(k) growth calculation and of the helpers that turn its result into grid
 * rows, a grid row count, a chart and grouped cents. Each test builds an input from the window's
 * defaults, changes one or two fields, runs computePlan401k and compares rows and totals to the
 * cent. Other tests check the rounding of four-decimal products and of the term, and refusals,
 * which must leave no rows for the grid or the chart.
 */
#include "calc/plan401k.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

using Texts = std::vector<std::string>;

// The window's defaults: balance 10,000.00, salary 50,000.00, 5 % + 4 %
// contributions, 4 % raises, 10 % return, no inflation, 25 years.
Plan401kInput defaults()
{
    // Aggregate order: balance, salary, contribution %, company %, raise %, return %, inflation %,
    // years.
    return {Currency::fromInt(10000), Currency::fromInt(50000), Currency::fromInt(5),
            Currency::fromInt(4),     Currency::fromInt(4),     Currency::fromInt(10),
            Currency::fromInt(0),     Currency::fromInt(25)};
}

std::string cents(Currency c)
{
    // Two decimals with thousands grouping, as in "50,000.00".
    return formatNumber(c, "#,,##0.00");
}

Texts rowCents(const Plan401kRow &r)
{
    return {std::to_string(r.year), cents(r.salary), cents(r.contribution), cents(r.interest),
            cents(r.value)};
}

TEST(Plan401k, DefaultsToTheCent)
{
    const Plan401kResult r = computePlan401k(defaults());
    ASSERT_TRUE(r.computed()) << r.message;
    ASSERT_EQ(r.yearRows.size(), 25u);
    EXPECT_EQ(r.itemCount, 25);
    // Year 1: 50,000 × (5 % + 4 %) = 4,500, then (10,000 + 4,500) × 10 % = 1,450, giving 15,950.
    EXPECT_EQ(rowCents(r.yearRows[0]),
              (Texts{"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"}));
    // Year 2: the salary rises 4 % to 52,000, the contribution to 4,680, and (15,950 + 4,680) × 10
    // % = 2,063.
    EXPECT_EQ(rowCents(r.yearRows[1]),
              (Texts{"2", "52,000.00", "4,680.00", "2,063.00", "22,693.00"}));
    EXPECT_EQ(rowCents(r.yearRows[2]),
              (Texts{"3", "54,080.00", "4,867.20", "2,756.02", "30,316.22"}));
    // A four-decimal value shows with its half rounded away from zero.
    EXPECT_EQ(r.yearRows[5].interest.toDecimalString(), "5407.3250");
    EXPECT_EQ(cents(r.yearRows[5].interest), "5,407.33");
    // The contribution grows by its own raise; recomputing it from the
    // salary would give .03 here.
    EXPECT_EQ(cents(r.yearRows[9].value), "117,801.02");
    EXPECT_EQ(rowCents(r.yearRows[24]),
              (Texts{"25", "128,165.21", "11,534.87", "71,116.26", "782,278.81"}));
    // Totals: contributions with the starting balance, the gain, the value.
    EXPECT_EQ(r.totals.year, 25);
    EXPECT_EQ(cents(r.totals.contribution), "197,406.58");
    // A return rate held in double precision would give .21 and .79.
    EXPECT_EQ(cents(r.totals.interest), "584,872.23");
    EXPECT_EQ(cents(r.totals.value), "782,278.81");
    // The total interest is the gain: the final value less the contributions, starting balance
    // included.
    EXPECT_EQ(r.totals.interest, r.totals.value - r.totals.contribution);
}

TEST(Plan401k, InflationAndRaiseCases)
{
    struct Case {
        const char *name;
        Plan401kInput input;
        int year;
        const char *contribution, *value;
    };
    Plan401kInput inflation3 = defaults();
    // With 3 % inflation, year 1 is 15,950 less 3 %, which is 15,471.50.
    inflation3.inflationPercent = Currency::fromInt(3);
    Plan401kInput noRaise = defaults();
    noRaise.raisePercent = Currency();
    const Case cases[] = {
        {"inflation 3 %, year 1", inflation3, 1, "4,500.00", "15,471.50"},
        {"inflation 3 %, year 2", inflation3, 2, "4,680.00", "21,501.65"},
        {"no raise, year 2", noRaise, 2, "4,500.00", "22,495.00"},
        {"no raise, year 5", noRaise, 5, "4,500.00", "46,325.35"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Plan401kResult r = computePlan401k(c.input);
        ASSERT_TRUE(r.computed());
        const Plan401kRow &row = r.yearRows.at(static_cast<std::size_t>(c.year - 1));
        EXPECT_EQ(cents(row.contribution), c.contribution);
        EXPECT_EQ(cents(row.value), c.value);
    }
}

TEST(Plan401k, ProductsRoundTheirExactValueHalvesToEven)
{
    // 6.25 % is exact in binary, and so are these products: true halves.
    struct Case {
        double salary;
        const char *contribution;
    };
    // At 6.25 % the products are 0.03125, 0.09375 and 0.15625, kept to four decimals with halves
    // going to the even digit: .0312, .0938, .1562.
    for (const Case c :
         {Case{0.5, "0.0312"}, Case{1.5, "0.0938"}, Case{2.5, "0.1562"}, Case{-0.5, "-0.0312"}}) {
        SCOPED_TRACE(c.salary);
        Plan401kInput in = defaults();
        in.salary = Currency::fromDouble(c.salary);
        in.contributionPercent = Currency::fromDouble(6.25);
        // The company share is zeroed so that the contribution is the employee's product alone.
        in.companyPercent = Currency();
        const Plan401kResult r = computePlan401k(in);
        ASSERT_TRUE(r.computed());
        EXPECT_EQ(r.yearRows[0].contribution.toDecimalString(), c.contribution);
    }
}

TEST(Plan401k, YearsAreRoundedHalfToEven)
{
    struct Case {
        double years;
        long long taken;
    };
    for (const Case c :
         {Case{12.5, 12}, Case{13.5, 14}, Case{12.4, 12}, Case{0.5, 0}, Case{50.5, 50}}) {
        SCOPED_TRACE(c.years);
        Plan401kInput in = defaults();
        in.years = Currency::fromDouble(c.years);
        const Plan401kResult r = computePlan401k(in);
        ASSERT_TRUE(r.computed());
        EXPECT_EQ(r.years, c.taken);
        EXPECT_EQ(r.itemCount, c.taken);
    }
}

TEST(Plan401k, TermOfZeroStillComputesYearOne)
{
    Plan401kInput in = defaults();
    in.years = Currency();
    const Plan401kResult r = computePlan401k(in);
    ASSERT_TRUE(r.computed());
    // A zero term still yields one year row and a year-1 total, but the item count of zero leaves
    // the chart with no points.
    ASSERT_EQ(r.yearRows.size(), 1u);
    EXPECT_EQ(cents(r.yearRows[0].value), "15,950.00");
    EXPECT_EQ(r.totals.year, 1);
    EXPECT_EQ(r.itemCount, 0); // no graph, no printout

    EXPECT_EQ(r.totals.value, r.yearRows[0].value);
    EXPECT_EQ(plan401kChart(r).points(), 0);
}

TEST(Plan401k, RefusalsLeaveNoRows)
{
    struct Case {
        const char *name;
        Plan401kInput input;
        Plan401kRefusal refusal;
        const char *message, *title;
    };
    auto with = [](auto change) {
        Plan401kInput in = defaults();
        change(in);
        return in;
    };
    // The 50-year limit is refused with the calculator's own title, while arithmetic refusals
    // (negative term, overflow) carry the Help title.
    const Case cases[] = {
        {"51 years", with([](Plan401kInput &in) { in.years = Currency::fromInt(51); }),
         Plan401kRefusal::YearsLimit, "Wrong entry, 50 Years limit.",
         "401(k) Investment Growth Calculations"},
        {"50.6 years rounds to 51",
         with([](Plan401kInput &in) { in.years = Currency::fromDouble(50.6); }),
         Plan401kRefusal::YearsLimit, "Wrong entry, 50 Years limit.",
         "401(k) Investment Growth Calculations"},
        {"negative term", with([](Plan401kInput &in) { in.years = Currency::fromInt(-3); }),
         Plan401kRefusal::Arithmetic, "Wrong entry, try again", "Help"},
        {"return of a million percent",
         with([](Plan401kInput &in) { in.returnPercent = Currency::fromInt(1000000); }),
         Plan401kRefusal::Arithmetic, "Wrong entry, try again", "Help"},
        {"salary at the currency's limit",
         with([](Plan401kInput &in) { in.salary = Currency::fromRaw(INT64_MAX); }),
         Plan401kRefusal::Arithmetic, "Wrong entry, try again", "Help"},
        {"contribution rate past the range",
         with([](Plan401kInput &in) { in.contributionPercent = Currency::fromRaw(INT64_MAX); }),
         Plan401kRefusal::Arithmetic, "Wrong entry, try again", "Help"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Plan401kResult r = computePlan401k(c.input);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.messageTitle(), c.title);
        EXPECT_TRUE(r.yearRows.empty());
        EXPECT_EQ(r.itemCount, 0);
        // Grid rows are built from the result alone, so a refused result yields none.
        EXPECT_TRUE(plan401kGridRows(r, "$").empty());
    }
}

TEST(Plan401k, InflationOfAHundredPercentOrMoreGivesATrueTable)
{
    Plan401kInput in = defaults();
    in.inflationPercent = Currency::fromInt(100);
    Plan401kResult r = computePlan401k(in);
    ASSERT_TRUE(r.computed());
    for (const Plan401kRow &row : r.yearRows)
        EXPECT_EQ(row.value, Currency());

    in.inflationPercent = Currency::fromInt(250);
    r = computePlan401k(in);
    ASSERT_TRUE(r.computed());
    // Year 1: 15,950.00 less 250 % of it.
    EXPECT_EQ(cents(r.yearRows[0].value), "-23,925.00");
}

TEST(Plan401k, GridRowsWithAndWithoutTheBalanceRow)
{
    const Plan401kResult r = computePlan401k(defaults());
    const auto rows = plan401kGridRows(r, "$");
    // One balance row, 25 year rows and one totals row.
    ASSERT_EQ(rows.size(), 1u + 25u + 1u);
    EXPECT_EQ(rows[0].row, 1);
    EXPECT_EQ(rows[0].cells[4], "10,000.00");
    EXPECT_EQ(rows[1].row, 2);
    EXPECT_EQ(rows[1].cells,
              (std::array<std::string, 5>{"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"}));
    EXPECT_EQ(rows[25].row, 26);
    EXPECT_EQ(rows[25].cells[0], "25");
    // The totals sit two rows below the last year row, leaving the row between them blank.
    EXPECT_EQ(rows[26].row, 28); // row 27 stays empty
    EXPECT_EQ(rows[26].cells, (std::array<std::string, 5>{"Total:", "", "$197,406.58",
                                                          "$584,872.23", "$782,278.81"}));

    // A balance of 0 and a balance of 1 both leave out the balance row, so the years start on row
    // 1 and the totals land on row 27.
    for (int balance : {0, 1}) {
        Plan401kInput in = defaults();
        in.balance = Currency::fromInt(balance);
        const auto plain = plan401kGridRows(computePlan401k(in), "$");
        ASSERT_EQ(plain.size(), 25u + 1u);
        EXPECT_EQ(plain[0].row, 1);
        EXPECT_EQ(plain[0].cells[0], "1");
        EXPECT_EQ(plain.back().row, 27);
    }
}

TEST(Plan401k, GroupedCentsWritesWhatThePatternsWrite)
{
    const std::int64_t raws[] = {0,
                                 1,
                                 49,
                                 50,
                                 -50,
                                 -49,
                                 9950,
                                 -9950,
                                 12345,
                                 5407'3250,
                                 99'9950,
                                 -99'9950,
                                 1234'5678'9012,
                                 -1234'5678'9012,
                                 INT64_MAX,
                                 INT64_MIN + 1,
                                 1000'0000,
                                 999'9949};
    for (const std::int64_t raw : raws) {
        const Currency c = Currency::fromRaw(raw);
        SCOPED_TRACE(c.toDecimalString());
        // The false form must write exactly what the pattern with no digit before the point
        // writes, and the true form what the pattern with one writes, for values near zero, of
        // either sign and at both ends of the 64-bit range.
        EXPECT_EQ(groupedCents(c, false), formatNumber(c, "####,,###.00"));
        EXPECT_EQ(groupedCents(c, true), formatNumber(c, "####,,##0.00"));
    }
}

TEST(Plan401k, GridRowCount)
{
    struct Case {
        double years;
        int rows;
    };
    // The cases fit rows = 5 + the term clamped to 20 to 50 years: 21 gives 26, 400 gives 55, and
    // 20.5 rounds to 20 and gives 25.
    for (const Case c : {Case{0, 25}, Case{20, 25}, Case{21, 26}, Case{50, 55}, Case{20.5, 25},
                         Case{-4, 25}, Case{400, 55}}) {
        SCOPED_TRACE(c.years);
        EXPECT_EQ(plan401kGridRowCount(Currency::fromDouble(c.years)), c.rows);
    }
}

TEST(Plan401k, TheGraphDrawsEachYearsValue)
{
    const Plan401kResult r = computePlan401k(defaults());
    EXPECT_EQ(r.balance, Currency::fromInt(10000));
    EXPECT_EQ(r.yearRows[0].salary, Currency::fromInt(50000));
    EXPECT_EQ(r.yearRows[0].year, 1);
    EXPECT_EQ(r.yearRows[24].year, 25);
    // The totals row carries no salary sum.
    EXPECT_EQ(r.totals.salary, Currency()); // no salary total
    EXPECT_EQ(r.totals.year, 25);
    EXPECT_EQ(cents(r.totals.contribution), "197,406.58");
    EXPECT_EQ(cents(r.totals.interest), "584,872.23");
    EXPECT_EQ(cents(r.totals.value), "782,278.81");

    const ChartData chart = plan401kChart(r);
    EXPECT_EQ(chart.title, std::string(kPlanKGraphTitle));
    ASSERT_EQ(chart.points(), 25);
    EXPECT_EQ(chart.labels[0], "1");
    EXPECT_EQ(chart.labels[24], "25");
    // Each chart value is that year's value converted to a double, labelled with its year number.
    EXPECT_EQ(chart.values[24], r.yearRows[24].value.toDouble());
}

} // namespace
} // namespace tw
