/*
 * Checks the printed retirement report one page at a time. The fixture parses text inputs into a
 * RetirementInput and runs computeRetirementIncome. It keeps the result's prompt value as the
 * years text. It then passes input, result, years text and a ReportSetup through retirementReport
 * and retirementPrintout. The tests compare whole heading blocks, chosen year rows and the totals
 * line against strings built with placed and padLeft at fixed columns. calculate must run before
 * print, because print reads the input, result and years text that calculate stores.
 */
#include "calc/retirementreport.h"

#include "calc/capinc_report_lines.h"
#include "core/numfmt.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using Lines = std::vector<std::string>;
using test::padLeft;
using test::placed;

// The rule is 72 underscores. The report prints it after one leading blank, both under the column
// heads and after the last year row.
const std::string kRule(72, '_');
const std::string kColumns =
    " Year         Interest/Growth         Annual Income         Current Value";

// Shared state between helpers: setup carries the currency symbol, heading and font choice into
// each report, and calculate fills input, result and yearsText for print to read.
class RetirementPrintoutTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        setup.currencySymbol = "$";
        setup.heading = "Pat retires";
    }
    void calculate(const char *capital, const char *rate, const char *withdrawal, int years,
                   bool fixed)
    {
        // Each text is parsed with readLeadingCurrency and dereferenced with no check, so test
        // inputs must be plain numbers. The years come in as an int and become a Currency.
        input = {*readLeadingCurrency(capital), *readLeadingCurrency(rate),
                 *readLeadingCurrency(withdrawal), Currency::fromInt(years), fixed};
        result = computeRetirementIncome(input);
        ASSERT_TRUE(result.computed());
        // In the fixed-amount case the prompt value is how many years the money lasts, for example
        // " 17" for 100,000 at 10% with 1,000 a month.
        yearsText = result.promptValue();
    }
    RetirementPrintout print(int fontChoice = 0)
    {
        // The font choice sets the lines per page. Choice 2 gives 56 lines a page in the
        // page-break test.
        setup.printerFontChoice = fontChoice;
        return retirementPrintout(retirementReport(input, result, yearsText, setup));
    }
    static std::string yearLine(const char *year, const char *i, const char *w, const char *v)
    {
        // The year is right-aligned in 3 characters at column 2, interest in 13 at column 17,
        // withdrawal in 14 at column 39 and value in 13 at column 61. The totals line uses the
        // same columns.
        return placed({{2, padLeft(year, 3)},
                       {17, padLeft(i, 13)},
                       {39, padLeft(w, 14)},
                       {61, padLeft(v, 13)}});
    }
    RetirementInput input;
    RetirementResult result;
    ReportSetup setup;
    std::string yearsText;
};

TEST_F(RetirementPrintoutTest, PercentageChoice)
{
    calculate("100000", "20", "15", 25, false);
    const RetirementPrintout out = print();
    ASSERT_EQ(out.pages.size(), 1u);
    const Lines &lines = out.pages[0].lines;
    const Lines heading = {
        "",
        " Pat retires",
        "",
        std::string(26, ' ') + "Retirement Income Calculation",
        "",
        "",
        placed({{2, "Current Value of your Investments on Retirement"}, {51, "   $100,000.00"}}),
        "",
        placed({{2, "Annual Interest/Growth Rate (%)"}, {52, "        20.00%"}}),
        "",
        placed({{2, "Annual Income Withdrawn as a (%) of Current Value"}, {52, "        15.00%"}}),
        "",
        placed({{2, "Time in Years"}, {51, "            25"}}),
        "",
        "",
        kColumns,
        " " + kRule,
        ""};
    // After 18 heading lines and 25 year rows come three more lines: the rule, one line between,
    // and the totals.
    ASSERT_EQ(lines.size(), heading.size() + 25 + 3);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 18), heading);
    // Year 1 worked: 20% of 100,000 is 20,000 interest and 15% of 100,000 is 15,000 withdrawn, so
    // 100,000 + 20,000 - 15,000 = 105,000.
    EXPECT_EQ(lines[18], yearLine("1", "20,000.00", "15,000.00", "105,000.00"));
    EXPECT_EQ(lines[42], yearLine("25", "64,501.97", "48,376.47", "338,635.34"));
    EXPECT_EQ(lines[43], " " + kRule);
    EXPECT_EQ(
        lines[45],
        placed(
            {{2, "Total:"}, {17, "  $954,541.72"}, {39, "   $715,906.19"}, {61, "  $338,635.34"}}));
}

TEST_F(RetirementPrintoutTest, FixedAmountChoiceRunsForTheYearsOfPromptValue)
{
    calculate("100000", "10", "1000", 0, true);
    ASSERT_EQ(yearsText, " 17");
    const RetirementPrintout out = print();
    ASSERT_EQ(out.pages.size(), 1u);
    const Lines &lines = out.pages[0].lines;
    // Without a term line the fixed-amount heading has 16 lines, not 18.
    const Lines heading = {
        "",
        " Pat retires",
        "",
        std::string(26, ' ') + "Retirement Income Calculation",
        "",
        "",
        placed({{2, "Current Value of your Investments on Retirement"}, {51, "   $100,000.00"}}),
        "",
        placed({{2, "Annual Interest/Growth Rate (%)"}, {52, "        10.00%"}}),
        "",
        placed({{2, "Monthly Amount of Cash Withdrawn"}, {51, "     $1,000.00"}}),
        "",
        "",
        kColumns,
        " " + kRule,
        ""};
    ASSERT_EQ(lines.size(), heading.size() + 17 + 3);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 16), heading);
    // Withdrawals are 12 x 1,000 = 12,000 a year. The interest of 9,491.53 is below 10% of
    // 100,000, and 100,000 + 9,491.53 - 12,000 = 97,491.53.
    EXPECT_EQ(lines[16], yearLine("1", "9,491.53", "12,000.00", "97,491.53"));
    // The last year withdraws only what is left, 9,975.65, and a zero value prints as .00 in a
    // year row.
    EXPECT_EQ(lines[32], yearLine("17", "417.21", "9,975.65", ".00"));
    // Total withdrawals are 16 x 12,000 + 9,975.65 = 201,975.65. Total interest is that figure
    // minus the 100,000 capital.
    EXPECT_EQ(
        lines[35],
        placed(
            {{2, "Total:"}, {17, "  $101,975.65"}, {39, "   $201,975.65"}, {61, "         $.00"}}));
}

TEST_F(RetirementPrintoutTest, FiftyYearsBreakPages)
{
    // Each continuation page opens with four blank lines, the column heads, the rule and a blank
    // line, which makes 7 lines.
    const Lines continued = {"", "", "", "", kColumns, " " + kRule, ""};
    // Percentage: the counter starts at 20, so 33 years fill page 1.
    calculate("500000", "10", "8", 50, false);
    RetirementPrintout out = print();
    ASSERT_EQ(out.pages.size(), 2u);
    EXPECT_EQ(out.pages[0].lines.size(), 18u + 33u + 3u);
    EXPECT_EQ(out.pages[0].lines.back(), placed({{40, "Page 1"}}));
    EXPECT_EQ(Lines(out.pages[1].lines.begin(), out.pages[1].lines.begin() + 7), continued);
    // Page 2 picks up at year 34 and holds the remaining 17 of the 50 years.
    EXPECT_EQ(out.pages[1].lines[7].substr(0, 4), "  34");
    EXPECT_EQ(out.pages[1].lines.size(), 7u + 17u + 3u);

    // Fixed amount: the counter starts at 18, so 35 years fill page 1.
    calculate("100000", "20", "1000", 0, true);
    out = print(2); // 56 lines a page: 38 years
    EXPECT_EQ(out.linesPerPage, 56);
    ASSERT_EQ(out.pages.size(), 2u);
    EXPECT_EQ(out.pages[0].lines.size(), 16u + 38u + 3u);
    // At 20% the fixed amount runs the full 50 years, split 38 + 12 with 56 lines a page.
    EXPECT_EQ(out.pages[1].lines.size(), 7u + 12u + 3u);
    out = print(0);
    EXPECT_EQ(out.pages[0].lines.size(), 16u + 35u + 3u);
}

TEST_F(RetirementPrintoutTest, AStalePromptValueNeverReadsBeyondTheTable)
{
    calculate("100000", "10", "1000", 0, true);
    yearsText = " 300";
    // retirementReportYears caps the years text at the 17 table rows. It falls back to the table
    // length for unreadable text, but honours a smaller number such as 5.
    EXPECT_EQ(retirementReportYears(input, result, yearsText), 17);
    yearsText = "x";
    EXPECT_EQ(retirementReportYears(input, result, yearsText), 17);
    yearsText = " 5";
    EXPECT_EQ(retirementReportYears(input, result, yearsText), 5);
}

} // namespace
} // namespace tw
