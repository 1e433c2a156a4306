/*
 * Checks the printed form of the annual-investment-required calculation. The fixture fills a
 * CapitalInput and runs computeCapitalRequired. It then passes that input, the result and a
 * ReportSetup through capitalReport and capitalPrintout, which yield pages of fixed-column text
 * lines. The tests compare whole heading blocks, chosen year lines and the totals line, and check
 * where page breaks fall for both font choices (53 and 63 lines a page). calculate has to run
 * before print, because print reads the input and result that calculate stored.
 */
#include "calc/capitalreport.h"

#include "calc/capinc_report_lines.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using Lines = std::vector<std::string>;
using test::padLeft;
using test::placed;

// Seventy-two underscores; the printout sets it after one leading space, both under the column
// heading and above the totals.
const std::string kRule(72, '_');
// The same column heading opens the first page's table and is repeated on every later page.
const std::string kColumns =
    " Year        Annual Investment      Interest/Growth         Current Value";

class CapitalPrintoutTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        setup.currencySymbol = "$";
        setup.heading = "Plan for Pat";
    }
    // Years go in as a Currency like the money figures. A failed ASSERT_TRUE here leaves only this
    // helper, so the calling test goes on with the uncomputed result.
    void calculate(double capital, double rate, int years)
    {
        input = {Currency::fromDouble(capital), Currency::fromDouble(rate),
                 Currency::fromInt(years)};
        result = computeCapitalRequired(input);
        ASSERT_TRUE(result.computed());
    }
    // Font choice 0 gives 53 lines a page and 1 gives 63, as the tests assert.
    CapitalPrintout print(int fontChoice)
    {
        setup.printerFontChoice = fontChoice;
        return capitalPrintout(capitalReport(input, result, setup));
    }
    // Each field is padded on the left to a fixed width and set at its starting column, so every
    // year line's figures share a right edge.
    static std::string yearLine(const char *year, const char *a, const char *s, const char *v)
    {
        return placed({{2, padLeft(year, 3)},
                       {17, padLeft(a, 14)},
                       {39, padLeft(s, 13)},
                       {61, padLeft(v, 13)}});
    }
    CapitalInput input;
    CapitalResult result;
    ReportSetup setup;
};

// Example: 176.56 a year at 20% gives 176.56 + 35.31 = 211.87 after year 1. In year 2, 211.87 +
// 176.56 = 388.43 earns 77.69, so the value becomes 466.12.
TEST_F(CapitalPrintoutTest, QuickHelpExampleOnOnePage)
{
    calculate(100000, 20, 25);
    const CapitalPrintout out = print(0);
    EXPECT_EQ(out.linesPerPage, 53);
    ASSERT_EQ(out.pages.size(), 1u);
    const Lines &lines = out.pages[0].lines;
    const Lines heading = {
        "",
        " Plan for Pat",
        "",
        std::string(21, ' ') + "Amount of Annual Investment Required",
        "",
        "",
        placed({{2, "Amount of Capital I want on Retirement."}, {52, "   $100,000.00"}}),
        "",
        placed({{2, "Annual Interest/Growth Rate(%)."}, {53, "        20.00%"}}),
        "",
        placed({{2, "At the end of how many Years."}, {52, "            25"}}),
        "",
        "",
        kColumns,
        " " + kRule,
        ""};
    // Sixteen heading lines, 25 year lines, then the rule, a blank line and the totals line.
    ASSERT_EQ(lines.size(), heading.size() + 25 + 3);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 16), heading);
    EXPECT_EQ(lines[16], yearLine("1", "176.56", "35.31", "211.87"));
    EXPECT_EQ(lines[17], yearLine("2", "176.56", "77.69", "466.12"));
    EXPECT_EQ(lines[18], yearLine("3", "176.56", "128.54", "771.22"));
    EXPECT_EQ(lines[40], yearLine("25", "176.56", "16,666.67", "100,000.00"));
    EXPECT_EQ(lines[41], " " + kRule);
    EXPECT_EQ(lines[42], "");
    // 25 × 176.56 is 4,414.00, not 4,414.02, so the totals are not sums of the rounded yearly
    // figures shown. Interest is 100,000.00 − 4,414.02 = 95,585.98.
    EXPECT_EQ(
        lines[43],
        placed(
            {{2, "Total:"}, {17, "     $4,414.02"}, {39, "   $95,585.98"}, {61, "  $100,000.00"}}));
}

TEST_F(CapitalPrintoutTest, PagesBreakWhenTheCounterReachesLinesPerPage)
{
    // The counter starts at 18: 35 year lines fill the first page at 53.
    calculate(600000, 10, 50);
    CapitalPrintout out = print(0);
    ASSERT_EQ(out.pages.size(), 2u);
    const Lines &p1 = out.pages[0].lines;
    // Sixteen heading lines, 35 year lines, then two blank lines and "Page 1" placed at column 40.
    ASSERT_EQ(p1.size(), 16u + 35u + 3u);
    EXPECT_EQ(p1[16 + 34].substr(0, 4), "  35");
    // The first page ends with the page footer instead of the rule and totals.
    EXPECT_EQ(Lines(p1.end() - 3, p1.end()), (Lines{"", "", placed({{40, "Page 1"}})}));

    const Lines &p2 = out.pages[1].lines;
    // Seven lines of repeated heading, the remaining 15 years (36 to 50), then the rule, a blank
    // line and the totals.
    ASSERT_EQ(p2.size(), 7u + 15u + 3u); // no footer on the last page
    EXPECT_EQ(Lines(p2.begin(), p2.begin() + 7),
              (Lines{"", "", "", "", kColumns, " " + kRule, ""}));
    EXPECT_EQ(p2[7].substr(0, 4), "  36");
    EXPECT_EQ(p2[7 + 14].substr(0, 4), "  50");
    EXPECT_EQ(p2.back().substr(0, 7), " Total:");

    // 63 lines a page (10 point): 45 years on the first page.
    out = print(1);
    ASSERT_EQ(out.pages.size(), 2u);
    EXPECT_EQ(out.pages[0].lines.size(), 16u + 45u + 3u);
    // 18 + 45 = 63 fills the first page, leaving years 46 to 50 for the second.
    EXPECT_EQ(out.pages[1].lines.size(), 7u + 5u + 3u);
    EXPECT_EQ(out.pages[1].fontChoice, 1);

    // A term of 35: the break follows the last year, so the second page holds the heading and
    // totals only.
    calculate(600000, 10, 35);
    out = print(0);
    ASSERT_EQ(out.pages.size(), 2u);
    // Only the seven heading lines and the three closing lines remain.
    EXPECT_EQ(out.pages[1].lines.size(), 7u + 3u);
}

// A figure wider than its field pushes past the column instead of being cut. The two-letter symbol
// "DM" makes the widths larger still.
TEST_F(CapitalPrintoutTest, WideFiguresAreWrittenWhole)
{
    setup.currencySymbol = "DM";
    calculate(900000000000.0, 20, 25);
    const CapitalPrintout out = print(1);
    EXPECT_EQ(out.linesPerPage, 63);
    std::string all;
    for (const std::string &l : out.pages[0].lines)
        all += l + "\n";
    EXPECT_NE(out.pages[0].lines[6].find("DM900,000,000,000.00"), std::string::npos);
    // Streaming the joined page prints every line when the search fails.
    EXPECT_NE(all.find("DM39,726,168,413.51"), std::string::npos) << all;
    EXPECT_NE(all.find("DM860,273,831,586.50"), std::string::npos) << all;
}

} // namespace
} // namespace tw
