/*
 * Tests the savings plan calculation and everything built from its result. computeSavingsPlan
 * turns a SavingsInput into year rows, totals, an item count and a refusal with its message.
 * savingsPlanChart, savingsPlanGridRows and the comparison functions then format that result for
 * the graph, the grid and the comparison report. computeYearAmount, which sums periodic payments
 * over a year, is tested on its own. Worked figures in the tests show the rounding and ordering
 * rules the calculation keeps.
 */
#include "calc/savings.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tw
{
namespace
{

// The parameter order differs from the field order of SavingsInput (lump, yearly, rate, years,
// inflation, increase), so each argument is placed into its field here. The graph test checks that
// lumpSum and increasePercent land correctly.
SavingsInput plan(double lump, double yearly, double increase, double rate, double inflation,
                  double years)
{
    return {Currency::fromDouble(lump),      Currency::fromDouble(yearly),
            Currency::fromDouble(rate),      Currency::fromDouble(years),
            Currency::fromDouble(inflation), Currency::fromDouble(increase)};
}

// Values as the figures are written: rounded to cents (the table keeps four
// decimals), grouped.
std::string cents(Currency c)
{
    return formatNumber(c, "#,,##0.00");
}

std::vector<std::string> rowCents(const SavingsRow &r)
{
    // Returns the year, invested, interest and value as four strings, so a whole row compares at
    // once.
    return {std::to_string(r.year), cents(r.invested), cents(r.interest), cents(r.value)};
}

TEST(SavingsPlan, QuickHelpExamples)
{
    struct Case {
        SavingsInput input;
        const char *invested;
        const char *finalValue;
    };
    // The quick-help cases are 1,000 a year at 20%, a 1,000 lump sum, the yearly deposit rising 5%
    // a year, 5% inflation shrinking 30,000 with no interest, and negative inflation growing it.
    const Case cases[] = {
        {plan(0, 1000, 0, 20, 0, 25), "25,000.00", "566,377.30"},
        {plan(1000, 0, 0, 20, 0, 25), "1,000.00", "95,396.22"},
        // Each product rounded to four decimals gives .88; unrounded arithmetic .89.
        {plan(0, 1000, 5, 20, 0, 25), "47,727.10", "736,078.88"},
        {plan(30000, 0, 0, 0, 5, 25), "30,000.00", "8,321.69"},
        {plan(30000, 0, 0, 0, -5, 25), "30,000.00", "101,590.65"},
    };
    for (const auto &c : cases) {
        const SavingsResult r = computeSavingsPlan(c.input);
        SCOPED_TRACE(c.finalValue);
        ASSERT_TRUE(r.computed()) << r.message;
        EXPECT_EQ(r.itemCount, 25);
        EXPECT_EQ(r.yearRows.size(), 25u);
        EXPECT_EQ(r.totals.year, 25);
        EXPECT_EQ(cents(r.totals.invested), c.invested);
        EXPECT_EQ(cents(r.totals.value), c.finalValue);
        // The gain is exactly value minus invested, and the total value equals the last year's
        // value.
        EXPECT_EQ(r.totals.interest, r.totals.value - r.totals.invested);
        EXPECT_EQ(r.totals.value, r.yearRows.back().value);
    }
}

TEST(SavingsPlan, YearRowsToTheCent)
{
    const SavingsResult first = computeSavingsPlan(plan(0, 1000, 0, 20, 0, 25));
    ASSERT_TRUE(first.computed());
    // Deposits earn interest in their own year. Year 2 is (1,200 + 1,000) x 20% = 440, giving
    // 2,640. Year 3 is 3,640 x 20% = 728, giving 4,368.
    EXPECT_EQ(rowCents(first.yearRows[0]),
              (std::vector<std::string>{"1", "1,000.00", "200.00", "1,200.00"}));
    EXPECT_EQ(rowCents(first.yearRows[1]),
              (std::vector<std::string>{"2", "1,000.00", "440.00", "2,640.00"}));
    EXPECT_EQ(rowCents(first.yearRows[2]),
              (std::vector<std::string>{"3", "1,000.00", "728.00", "4,368.00"}));

    // Every input in use: the gain of the totals is value minus invested, not
    // the sum of the yearly interest, because of the inflation reduction.
    const SavingsResult all = computeSavingsPlan(plan(10000, 1000, 4, 10, 3, 3));
    ASSERT_TRUE(all.computed());
    ASSERT_EQ(all.yearRows.size(), 3u);
    // Year 1 is 11,000 x 10% = 1,100, and 12,100 less 3% inflation is 11,737. Year 2 deposits
    // 1,000 x 1.04 = 1,040. (11,737 + 1,040) x 10% = 1,277.70, and 14,054.70 x 0.97 = 13,633.06.
    EXPECT_EQ(rowCents(all.yearRows[0]),
              (std::vector<std::string>{"1", "11,000.00", "1,100.00", "11,737.00"}));
    EXPECT_EQ(rowCents(all.yearRows[1]),
              (std::vector<std::string>{"2", "1,040.00", "1,277.70", "13,633.06"}));
    EXPECT_EQ(rowCents(all.yearRows[2]),
              (std::vector<std::string>{"3", "1,081.60", "1,471.47", "15,700.54"}));
    // Invested is 11,000 + 1,040 + 1,081.60 = 13,121.60. The gain is 15,700.54 - 13,121.60 =
    // 2,578.94, well below the 3,849.17 sum of the yearly interest.
    EXPECT_EQ(rowCents(all.totals),
              (std::vector<std::string>{"3", "13,121.60", "2,578.94", "15,700.54"}));
    EXPECT_EQ(all.itemCount, 3);
}

TEST(SavingsPlan, RatesKeepTheirThirdAndFourthDecimals)
{
    // The boxes store rates to four decimals; dividing by 100 must not round
    // them to two (7.125 % is not 7.12 %).
    struct Case {
        const char *name;
        SavingsInput input;
        int row; // year row checked, from 1
        const char *invested, *interest, *value;
    };
    // Worked: 7.125% of 10,000 is 712.50. 2.345% inflation leaves 9,765.50. A 3.0625% increase
    // makes year 2's deposit 1,030.625. -0.0125% inflation adds 1.25.
    const Case cases[] = {
        {"interest rate", plan(10000, 0, 0, 7.125, 0, 1), 1, "10000.0000", "712.5000",
         "10712.5000"},
        {"inflation rate", plan(10000, 0, 0, 0, 2.345, 1), 1, "10000.0000", "0.0000", "9765.5000"},
        {"increase rate", plan(0, 1000, 3.0625, 0, 0, 2), 2, "1030.6250", "0.0000", "2030.6250"},
        {"negative inflation", plan(10000, 0, 0, 0, -0.0125, 1), 1, "10000.0000", "0.0000",
         "10001.2500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SavingsResult r = computeSavingsPlan(c.input);
        ASSERT_TRUE(r.computed());
        const SavingsRow &row = r.yearRows.at(static_cast<std::size_t>(c.row - 1));
        EXPECT_EQ(row.invested.toDecimalString(), c.invested);
        EXPECT_EQ(row.interest.toDecimalString(), c.interest);
        EXPECT_EQ(row.value.toDecimalString(), c.value);
    }
}

TEST(SavingsPlan, TermLimitsAndRefusals)
{
    struct Case {
        const char *name;
        SavingsInput input;
        SavingsRefusal refusal;
        int rows;      // year rows computed
        int itemCount; // what results becomes
    };
    // Terms round half to even, so 50.5 becomes 50, 51.5 becomes 52 (refused) and 2.5 becomes 2. A
    // term of zero or less still computes year 1 but gives an item count of 0. Arithmetic refusals
    // leave no rows.
    const Case cases[] = {
        {"50 years accepted", plan(0, 1000, 0, 5, 0, 50), SavingsRefusal::None, 50, 50},
        {"51 years refused", plan(0, 1000, 0, 5, 0, 51), SavingsRefusal::YearsLimit, 0, 0},
        {"50.5 rounds to even 50", plan(0, 1000, 0, 5, 0, 50.5), SavingsRefusal::None, 50, 50},
        {"51.5 rounds to 52", plan(0, 1000, 0, 5, 0, 51.5), SavingsRefusal::YearsLimit, 0, 0},
        {"huge term refused", plan(0, 1000, 0, 5, 0, 1e12), SavingsRefusal::YearsLimit, 0, 0},
        {"2.5 rounds to even 2", plan(0, 1000, 0, 5, 0, 2.5), SavingsRefusal::None, 2, 2},
        // A term of 0 still shows year 1 and the totals, but gives no result.
        {"no term", plan(0, 1000, 0, 20, 0, 0), SavingsRefusal::None, 1, 0},
        {"half a year rounds to 0", plan(0, 1000, 0, 20, 0, 0.5), SavingsRefusal::None, 1, 0},
        {"negative term counts as 0", plan(0, 1000, 0, 20, 0, -3), SavingsRefusal::None, 1, 0},
        {"lump sum beyond range", plan(900e12, 0, 0, 20, 0, 5), SavingsRefusal::Arithmetic, 0, 0},
        {"rate beyond range", plan(0, 1000, 0, 1e12, 0, 25), SavingsRefusal::Arithmetic, 0, 0},
        {"growth beyond range in a late year", plan(0, 1000, 0, 300, 0, 50),
         SavingsRefusal::Arithmetic, 0, 0},
        {"increase beyond range", plan(0, 1000, 1e6, 0, 0, 50), SavingsRefusal::Arithmetic, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SavingsResult r = computeSavingsPlan(c.input);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(static_cast<int>(r.yearRows.size()), c.rows);
        EXPECT_EQ(r.itemCount, c.itemCount);
        // A years refusal keeps the caller's window title, while an arithmetic refusal titles its
        // message Help.
        switch (c.refusal) {
        case SavingsRefusal::None:
            EXPECT_EQ(r.message, "");
            // The totals carry the rounded term, raised to 0 when negative.
            EXPECT_EQ(r.totals.year, std::max(0LL, c.input.years.roundToWhole()));
            break;
        case SavingsRefusal::YearsLimit:
            EXPECT_EQ(r.message, "Wrong entry, 50 Years limit.");
            EXPECT_EQ(r.messageTitle("Investment Growth Calculations"),
                      "Investment Growth Calculations");
            break;
        case SavingsRefusal::Arithmetic:
            EXPECT_EQ(r.message, "Wrong entry, try again");
            EXPECT_EQ(r.messageTitle("Investment Growth Calculations"), "Help");
            break;
        }
    }

    // The term of 0: year 1 as usual, the totals over that one year.
    const SavingsResult none = computeSavingsPlan(plan(500, 1000, 0, 20, 0, 0));
    // With a zero term, 500 + 1,000 = 1,500 earns 20% = 300 for 1,800, while the totals report
    // year 0.
    EXPECT_EQ(rowCents(none.yearRows[0]),
              (std::vector<std::string>{"1", "1,500.00", "300.00", "1,800.00"}));
    EXPECT_EQ(rowCents(none.totals),
              (std::vector<std::string>{"0", "1,500.00", "300.00", "1,800.00"}));
}

// The graph draws each year's end value, labelled by its year.
TEST(SavingsPlan, GraphDrawsTheYearTable)
{
    const SavingsInput in = plan(10000, 1000, 4, 10, 3, 3);
    EXPECT_EQ(in.lumpSum, Currency::fromInt(10000));
    EXPECT_EQ(in.increasePercent, Currency::fromInt(4));

    const SavingsResult r = computeSavingsPlan(in);
    ASSERT_TRUE(r.computed());
    const ChartData chart = savingsPlanChart(r);
    EXPECT_EQ(chart.title, std::string(kSavingsGraphTitle));
    ASSERT_EQ(chart.points(), 3);
    for (int year = 1; year <= 3; ++year) {
        const auto at = static_cast<std::size_t>(year - 1);
        EXPECT_EQ(chart.labels[at], std::to_string(year));
        // The chart values are the year rows' values as doubles, compared exactly.
        EXPECT_EQ(chart.values[at], r.yearRows[at].value.toDouble());
    }
    EXPECT_EQ(r.totals.year, 3);
    EXPECT_EQ(cents(r.totals.invested), "13,121.60");
    EXPECT_EQ(cents(r.totals.interest), "2,578.94");
    EXPECT_EQ(cents(r.totals.value), "15,700.54");

    // A single year is drawn beside an empty bar; a refusal draws nothing.
    const ChartData one = savingsPlanChart(computeSavingsPlan(plan(0, 1000, 0, 20, 0, 1)));
    // A one-year chart is padded with a second point, labelled 1, with the value 0.
    EXPECT_EQ(one.labels, (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(one.values, (std::vector<double>{1200.0, 0.0}));
    EXPECT_EQ(savingsPlanChart(computeSavingsPlan(plan(10000, 1000, 4, 10, 3, 51))).points(), 0);
}

TEST(SavingsGrid, RowsAndTexts)
{
    // The row count is at least 25 and otherwise years + 4 (22 gives 26, 50 gives 54). A negative
    // term counts like 0, and 99 is capped at 54.
    const std::pair<long long, int> rowCounts[] = {{0, 25},  {21, 25}, {22, 26}, {30, 34},
                                                   {50, 54}, {-4, 25}, {99, 54}};
    for (const auto &[years, rows] : rowCounts)
        EXPECT_EQ(savingsGridRowCount(years), rows) << years << " years";

    // Year rows fill grid rows 1 to n, row n + 1 is blank, and the totals go in row n + 2 with the
    // currency symbol.
    const auto grid = savingsPlanGridRows(computeSavingsPlan(plan(10000, 1000, 4, 10, 3, 3)), "$");
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0].row, 1);
    EXPECT_EQ(grid[0].cells,
              (std::array<std::string, 4>{"1", "11,000.00", "1,100.00", "11,737.00"}));
    EXPECT_EQ(grid[2].cells,
              (std::array<std::string, 4>{"3", "1,081.60", "1,471.47", "15,700.54"}));
    // Grid row 4 stays empty.
    EXPECT_EQ(grid[3].row, 5);
    EXPECT_EQ(grid[3].cells,
              (std::array<std::string, 4>{"Total:", "$13,121.60", "$2,578.94", "$15,700.54"}));

    // Zero shows .00 in a year row and the symbol and 0.00 in the totals; a
    // term of 0 puts its totals in grid row 3.
    const auto zero = savingsPlanGridRows(computeSavingsPlan(plan(0, 0, 0, 20, 0, 0)), "€");
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_EQ(zero[0].cells, (std::array<std::string, 4>{"1", ".00", ".00", ".00"}));
    EXPECT_EQ(zero[1].row, 3);
    EXPECT_EQ(zero[1].cells, (std::array<std::string, 4>{"Total:", "€0.00", "€0.00", "€0.00"}));

    // A refused plan yields no grid rows at all.
    EXPECT_TRUE(savingsPlanGridRows(computeSavingsPlan(plan(0, 0, 0, 20, 0, 51)), "$").empty());
}

TEST(SavingsComparison, EntryOfTheDefaultInputs)
{
    const SavingsInput in = plan(0, 1000, 0, 20, 0, 25);
    const SavingsResult r = computeSavingsPlan(in);
    ASSERT_TRUE(r.computed());
    const ComparisonEntry e = makeComparisonEntry(1, in, r);

    // The cells are years, lump, yearly, rate, increase, inflation, invested and final value, in
    // that order. The negative-rate test below confirms the order of the three percentages.
    EXPECT_EQ(e.cells, (std::array<std::string, 8>{"25", ".00", "1,000.00", "20.00%", ".00%",
                                                   ".00%", "25,000.00", "566,377.30"}));
    // The name is Row and two blanks before the number, kept even for two-digit numbers such as
    // 22.
    EXPECT_EQ(e.name, "Row  1");
    EXPECT_EQ(cents(e.finalValue), "566,377.30");

    // The field widths are 3 for years, 12 for lump, 12 for yearly, 8 for each of the three rates,
    // 13 for invested and 14 for final value, which adds up to 78.
    const std::string line = " 25"
                             "         .00"
                             "    1,000.00"
                             "  20.00%"
                             "    .00%"
                             "    .00%"
                             "    25,000.00"
                             "    566,377.30";
    EXPECT_EQ(line.size(), 78u);
    EXPECT_EQ(comparisonReportLine(in, r.totals), line);
    const std::string underline = " " + std::string(77, '_');
    // The report text adds a CRLF, a blank plus 77 underscores, and two more CRLFs.
    EXPECT_EQ(e.reportText, line + "\r\n" + underline + "\r\n\r\n");
    // Entries up to 15 go to report element 1 and entries from 16 on to element 2, as the 15, 16
    // and 22 checks show.
    EXPECT_EQ(e.reportElement, 1);

    // The graph names the entry and draws its final value.
    const ChartData chart = comparisonChart("Value $", {e});
    // A single entry is padded with an empty legend and a 0 value.
    EXPECT_EQ(chart.legend, (std::vector<std::string>{"Row  1", ""}));
    EXPECT_EQ(chart.values, (std::vector<double>{r.totals.value.toDouble(), 0.0}));
    EXPECT_EQ(chart.axisTitle, "Value $");
    EXPECT_EQ(chart.title, std::string(kComparisonGraphTitle));
}

TEST(SavingsComparison, FieldsOfOtherEntries)
{
    // Negative rates, wide amounts and two-digit entry numbers.
    const SavingsInput in = plan(1234567.891, 2500, -2.5, 12.5, -5, 10);
    const SavingsResult r = computeSavingsPlan(in);
    ASSERT_TRUE(r.computed());
    const std::string line = comparisonReportLine(in, r.totals);
    // The lump sum fills its field: one blank keeps it from the entry's years.
    EXPECT_EQ(line.substr(0, 3 + 13 + 12 + 24), " 10"
                                                " 1,234,567.89"
                                                "    2,500.00"
                                                "  12.50%"
                                                "  -2.50%"
                                                "  -5.00%");
    const auto cells = comparisonGridCells(in, r.totals);
    EXPECT_EQ(cells[3], "12.50%");
    EXPECT_EQ(cells[4], "-2.50%");
    EXPECT_EQ(cells[5], "-5.00%");

    EXPECT_EQ(comparisonEntryName(9), "Row  9");
    EXPECT_EQ(comparisonEntryName(22), "Row  22");
    EXPECT_EQ(makeComparisonEntry(15, in, r).reportElement, 1);
    EXPECT_EQ(makeComparisonEntry(16, in, r).reportElement, 2);
    EXPECT_EQ(makeComparisonEntry(22, in, r).reportElement, 2);
}

// Each payment earns the per-period rate for the periods left in the year, counting its own.
// Monthly 100 at 12% gives 1% x (12 + 11 + ... + 1 = 78) x 100 = 78, so 1,278. Results round to
// cents with halves going up: 2.045 becomes 2.05 and -2.045 becomes -2.04.
TEST(YearAmount, EndOfYearAmounts)
{
    struct Case {
        const char *name;
        double amount;
        double rate;
        int perYear;
        const char *expected;
    };
    const Case cases[] = {
        {"monthly", 100, 12, 12, "1278.0000"},
        {"quarterly", 100, 12, 4, "430.0000"},
        {"semiannually", 500, 10, 2, "1075.0000"},
        {"fractional rate", 250, 7.25, 12, "3117.8100"}, // 3000 + 117.8125
        {"half a cent goes up", 1, 3, 2, "2.0500"},      // 2.045
        {"negative half goes up too", -1, 3, 2, "-2.0400"},
        {"negative rate", 100, -12, 12, "1122.0000"},
        {"no amount", 0, 12, 12, "0.0000"},
        {"cents of the amount", 33.33, 5, 4, "137.4900"}, // 133.32 + 4.16625
    };
    for (const auto &c : cases) {
        const auto got = computeYearAmount(Currency::fromDouble(c.amount),
                                           Currency::fromDouble(c.rate), c.perYear);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_EQ(got->toDecimalString(), c.expected) << c.name;
    }

    // A default-constructed rate gives no amount, while overflowing inputs throw CurrencyOverflow
    // instead of returning empty.
    EXPECT_FALSE(computeYearAmount(Currency::fromInt(100), Currency{}, 12).has_value());
    EXPECT_THROW(
        computeYearAmount(Currency::fromInt(900'000'000'000'000), Currency::fromInt(100), 12),
        CurrencyOverflow);
    EXPECT_THROW(computeYearAmount(Currency::fromRaw(INT64_MAX), Currency::fromRaw(INT64_MAX), 12),
                 CurrencyOverflow);
}

} // namespace
} // namespace tw
