/*
 * These tests check computeCapitalRequired and what is built on its result. A 100000 target at 20%
 * over 25 years is checked to the cent, year by year. The result is turned into grid rows, with a
 * blank row before the totals, and the grid's row count is checked. Input that is refused leaves
 * no rows. A hundred-year run is followed through to its chart.
 */
#include "calc/capital.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tw
{
namespace
{

// Capital, rate and years are turned into Currency values, in that order.
CapitalInput wanted(double capital, double rate, double years)
{
    return {Currency::fromDouble(capital), Currency::fromDouble(rate), Currency::fromDouble(years)};
}

// The format gives thousands separators and two decimals, as in "4,414.02".
std::string cents(Currency c)
{
    return formatNumber(c, "#,,##0.00");
}

// A row is written as its year and then its invested, interest and value amounts.
std::vector<std::string> rowCents(const CapitalRow &r)
{
    return {std::to_string(r.year), cents(r.invested), cents(r.interest), cents(r.value)};
}

TEST(CapitalRequired, QuickHelpExampleToTheCent)
{
    const CapitalResult r = computeCapitalRequired(wanted(100000, 20, 25));
    ASSERT_TRUE(r.computed()) << r.message;
    ASSERT_EQ(r.yearRows.size(), 25u);
    EXPECT_EQ(r.itemCount, 25);
    using Row = std::vector<std::string>;
    EXPECT_EQ(rowCents(r.yearRows[0]), (Row{"1", "176.56", "35.31", "211.87"}));
    EXPECT_EQ(rowCents(r.yearRows[1]), (Row{"2", "176.56", "77.69", "466.12"}));
    EXPECT_EQ(rowCents(r.yearRows[2]), (Row{"3", "176.56", "128.54", "771.22"}));
    // A single-precision rate would make this year's interest a cent off.
    EXPECT_EQ(rowCents(r.yearRows[22]), (Row{"23", "176.56", "11,520.12", "69,120.75"}));
    EXPECT_EQ(rowCents(r.yearRows[24]), (Row{"25", "176.56", "16,666.67", "100,000.00"}));
    // The totals row takes year 26, one past the last year. Invested and interest add up to the
    // target: 4,414.02 + 95,585.98 = 100,000.00.
    EXPECT_EQ(rowCents(r.totals), (Row{"26", "4,414.02", "95,585.98", "100,000.00"}));
    // Year 1's interest is not cut to cents; later years are.
    EXPECT_NE(r.yearRows[0].interest.raw() % 100, 0);
    EXPECT_EQ(r.yearRows[1].interest.raw() % 100, 0);
}

TEST(CapitalRequired, GridRowsAndSize)
{
    const CapitalResult r = computeCapitalRequired(wanted(100000, 20, 25));
    const auto rows = capitalGridRows(r, "$");
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[0].row, 1);
    EXPECT_EQ(rows[0].cells, (std::array<std::string, 4>{"1", "176.56", "35.31", "211.87"}));
    EXPECT_EQ(rows[24].cells[3], "100,000.00");
    // Grid rows 1 to 25 hold the years and row 26 is left empty, so the totals land on row 27.
    EXPECT_EQ(rows[25].row, 27); // one empty grid row before the totals
    EXPECT_EQ(rows[25].cells,
              (std::array<std::string, 4>{"Total:", "$4,414.02", "$95,585.98", "$100,000.00"}));
    // The row count is the year count plus four, never below 25. So 21 gives 25, 22 gives 26, 0
    // gives 25, and 1000 gives 104, which is 100 years plus four.
    EXPECT_EQ(capitalGridRowCount(25), 29);
    EXPECT_EQ(capitalGridRowCount(21), 25);
    EXPECT_EQ(capitalGridRowCount(22), 26);
    EXPECT_EQ(capitalGridRowCount(0), 25);
    EXPECT_EQ(capitalGridRowCount(1000), 104);
    // A zero rate is refused, and then no grid rows are built.
    EXPECT_TRUE(capitalGridRows(computeCapitalRequired(wanted(1, 0, 5)), "$").empty());
}

// Every bad input except the 101-year one is refused as Arithmetic with the same message.
TEST(CapitalRequired, RefusalsBeforeAnyRow)
{
    struct Case {
        const char *what;
        CapitalInput input;
        CapitalRefusal refusal;
        const char *message;
    };
    const Case cases[] = {
        {"rate 0", wanted(100000, 0, 25), CapitalRefusal::Arithmetic, "Wrong entry, try again"},
        {"term 0", wanted(100000, 20, 0), CapitalRefusal::Arithmetic, "Wrong entry, try again"},
        {"negative term", wanted(100000, 20, -3), CapitalRefusal::Arithmetic,
         "Wrong entry, try again"},
        {"growth factor not finite", wanted(100000, 1e12, 100), CapitalRefusal::Arithmetic,
         "Wrong entry, try again"},
        {"rate -100 %", wanted(100000, -100, 10), CapitalRefusal::Arithmetic,
         "Wrong entry, try again"},
        {"capital beyond the currency range", wanted(9e14, -99.99, 100), CapitalRefusal::Arithmetic,
         "Wrong entry, try again"},
        {"101 years", wanted(100000, 20, 101), CapitalRefusal::YearsLimit,
         "Wrong entry, 100 Years limit."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CapitalResult r = computeCapitalRequired(c.input);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.message, c.message);
        EXPECT_TRUE(r.yearRows.empty());
        EXPECT_EQ(r.itemCount, 0);
    }
    // A years-limit refusal keeps the window's caption as its title, while an arithmetic refusal
    // is titled "Help".
    EXPECT_EQ(computeCapitalRequired(wanted(1, 20, 101)).messageTitle(kCapitalCaption),
              std::string(kCapitalCaption));
    EXPECT_EQ(computeCapitalRequired(wanted(1, 0, 5)).messageTitle(kCapitalCaption), "Help");
}

// A hundred years is the largest term accepted. Its totals row is year 101, and its value still
// reaches the target.
TEST(CapitalRequired, HundredYearsFitTheTable)
{
    const CapitalResult r = computeCapitalRequired(wanted(600000, 10, 100));
    ASSERT_TRUE(r.computed());
    ASSERT_EQ(r.yearRows.size(), 100u);
    EXPECT_EQ(r.yearRows[99].year, 100);
    EXPECT_EQ(r.totals.year, 101);
    EXPECT_EQ(cents(r.totals.value), "600,000.00");
    // The graph draws all hundred years, each its end value.
    const ChartData chart = capitalChart(r);
    // The chart has one point per year, labelled by year, and each point is that year's end value.
    ASSERT_EQ(chart.points(), 100);
    EXPECT_EQ(chart.labels[99], "100");
    EXPECT_EQ(chart.values[99], r.yearRows[99].value.toDouble());
}

} // namespace
} // namespace tw
