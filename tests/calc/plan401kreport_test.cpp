/*
 * Checks the printed 401(k) report line by line. The fixture fills a default plan input and report
 * setup; calculate() runs the plan computation, and print() turns input, result and setup into
 * paged text for a chosen printer font. Expected lines are built from pieces placed at 1-based
 * columns, so each test states where every figure must end rather than spelling out blanks. The
 * tests cover the page break after the year lines, continued pages with their heading and totals,
 * the largest font, a fractional term and figures wider than their fields. calculate() has to run
 * before print(), which reads the result.
 */
#include "calc/plan401kreport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

using Lines = std::vector<std::string>;

// A printed line from (column, text) pieces, columns counted from 1.
std::string line(std::initializer_list<std::pair<int, std::string>> pieces)
{
    std::string out;
    for (const auto &[column, text] : pieces) {
        // Pieces must come in rising column order: resize pads with blanks up to the column before
        // the piece, and a column earlier than the current length would cut text already written.
        out.resize(static_cast<std::size_t>(column) - 1, ' ');
        out += text;
    }
    return out;
}

// A text right-aligned so that it ends in column `last`.
std::pair<int, std::string> endingAt(int last, const std::string &text)
{
    // For example endingAt(65, "$10,000.00") starts at 65 - 10 + 1 = 56, so the ten characters
    // fill columns 56 to 65.
    return {last - static_cast<int>(text.size()) + 1, text};
}

// The column heading and the rule, printed at column 2.
const std::string kColumnHeading =
    "  Year   Annual Salary   Contributions   Interest/Growth    Current Value";
// Two blanks and 71 underscores reach column 73, where the value column ends.
const std::string kRule = "  " + std::string(71, '_');

// A year line: the year ends in column 4, the salary in 22, the
// contribution in 37, the interest in 56, the value in 73.
std::string yearLine(const char *year, const char *salary, const char *contribution,
                     const char *interest, const char *value)
{
    return line({endingAt(4, year), endingAt(22, salary), endingAt(37, contribution),
                 endingAt(56, interest), endingAt(73, value)});
}

class Plan401kPrintoutTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        setup.currencySymbol = "$";
        setup.heading = "Retirement at 65";
        // The eight values in order are balance, salary, contribution rate, company rate, salary
        // raise, rate of return, inflation (zero, printed as .00%) and years, the order
        // headingBlock prints them in.
        input = {Currency::fromInt(10000),
                 Currency::fromInt(50000),
                 Currency::fromInt(5),
                 Currency::fromInt(4),
                 Currency::fromInt(4),
                 Currency::fromInt(10),
                 Currency(),
                 Currency::fromInt(25)};
    }

    void calculate()
    {
        result = computePlan401k(input);
        ASSERT_TRUE(result.computed());
    }

    Plan401kPrintout print(int fontChoice = 0)
    {
        // The font choice goes into the setup before the report is built, and every page of the
        // printout carries it.
        setup.printerFontChoice = fontChoice;
        return plan401kPrintout(plan401kReport(input, result, setup));
    }

    Plan401kInput input;
    Plan401kResult result;
    ReportSetup setup;
};

Lines headingBlock(const std::string &inflation)
{
    // Twenty-six lines: index 6 is the balance, 8 the salary and 20 the years, which later tests
    // replace or check. Percentages end at column 66, so their % sign falls one column right of
    // where the amounts end.
    return {"",
            " Retirement at 65",
            "",
            line({{25, "Investment Growth - 401K Plan"}}),
            "",
            "",
            line({{2, "Current balance in your 401K account"}, endingAt(65, "$10,000.00")}),
            "",
            line({{2, "Your current annual salary"}, endingAt(65, "$50,000.00")}),
            "",
            line({{2, "Your annual 401K rate of contribution"}, endingAt(66, "5.00%")}),
            "",
            line({{2, "The company contribution rate"}, endingAt(66, "4.00%")}),
            "",
            line({{2, "Estimated rate of annual salary raises"}, endingAt(66, "4.00%")}),
            "",
            line({{2, "Annual rate of return on your 401K"}, endingAt(66, "10.00%")}),
            "",
            line({{2, "Estimated rate of annual inflation"}, endingAt(66, inflation)}),
            "",
            line({{2, "The number of years to retirement"}, endingAt(65, "25")}),
            "",
            "",
            kColumnHeading,
            kRule,
            ""};
}

TEST_F(Plan401kPrintoutTest, DefaultsBreakAfterYear24)
{
    calculate();
    const Plan401kPrintout out = print();
    EXPECT_EQ(out.linesPerPage, 53);
    ASSERT_EQ(out.pages.size(), 2u);

    // The balance line moves the counter's start to 29: 29 + 24 = 53.
    const Lines &p1 = out.pages[0].lines;
    // Page 1 holds the 26 heading lines, the balance line, years 1 to 24 and three closing lines
    // ending in the page number.
    ASSERT_EQ(p1.size(), 26u + 1u + 24u + 3u);
    EXPECT_EQ(Lines(p1.begin(), p1.begin() + 26), headingBlock(".00%"));
    EXPECT_EQ(p1[26], line({endingAt(73, "10,000.00")}));
    // Year 1 adds 4,500.00, which is 9 % of the 50,000.00 salary (both rates together), and earns
    // 1,450.00, which is 10 % of 10,000.00 + 4,500.00, giving 15,950.00.
    EXPECT_EQ(p1[27], yearLine("1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"));
    EXPECT_EQ(p1[28], yearLine("2", "52,000.00", "4,680.00", "2,063.00", "22,693.00"));
    // Index 32 is year 6, because year lines begin at index 27, after the heading and the balance
    // line.
    EXPECT_EQ(p1[32], yearLine("6", "60,832.65", "5,474.94", "5,407.33", "59,480.57"));
    EXPECT_EQ(p1[50].substr(0, 4), "  24");
    EXPECT_EQ(Lines(p1.end() - 3, p1.end()), (Lines{"", "", line({{40, "Page 1"}})}));

    const Lines &p2 = out.pages[1].lines;
    // A continued page opens with four blank lines, the column heading, the rule and a blank. Then
    // come the remaining year, a closing rule, a blank and the totals, where 197,406.58 +
    // 584,872.23 = 782,278.81, the final value.
    EXPECT_EQ(
        p2, (Lines{"", "", "", "", kColumnHeading, kRule, "",
                   yearLine("25", "128,165.21", "11,534.87", "71,116.26", "782,278.81"), kRule, "",
                   line({{2, "Total:"},
                         endingAt(37, "$197,406.58"),
                         endingAt(56, "$584,872.23"),
                         endingAt(73, "$782,278.81")})}));
}

TEST_F(Plan401kPrintoutTest, NoBalanceLineAtOneOrLess)
{
    // Start 28: the break comes after year 25, the last, and page 2 holds
    // the continued heading and the totals.
    input.balance = Currency::fromInt(1);
    input.inflationPercent = Currency::fromInt(3);
    calculate();
    const Plan401kPrintout out = print();
    ASSERT_EQ(out.pages.size(), 2u);
    const Lines &p1 = out.pages[0].lines;
    // Without the balance line, year 1 sits at index 26, straight after the heading.
    ASSERT_EQ(p1.size(), 26u + 25u + 3u);
    Lines heading = headingBlock("3.00%");
    // Only the balance figure changes in the heading block; the inflation is passed in as 3.00%.
    heading[6] = line({{2, "Current balance in your 401K account"}, endingAt(65, "$1.00")});
    EXPECT_EQ(Lines(p1.begin(), p1.begin() + 26), heading);
    EXPECT_EQ(p1[26].substr(0, 4), "   1");
    EXPECT_EQ(p1[50].substr(0, 4), "  25");
    // Page 2 is the seven-line continued heading plus the rule, a blank and the totals, with no
    // year lines.
    EXPECT_EQ(out.pages[1].lines.size(), 7u + 3u);
    EXPECT_EQ(out.pages[1].lines.back().substr(0, 7), " Total:");
}

TEST_F(Plan401kPrintoutTest, FiftyYearsInTheLargestFont)
{
    // 12 point, 51 lines a page: 29 + 22 breaks after year 22; continued
    // pages count from 6, so 45 more years fit before the next break.
    input.years = Currency::fromInt(50);
    calculate();
    const Plan401kPrintout out = print(3);
    EXPECT_EQ(out.linesPerPage, 51);
    ASSERT_EQ(out.pages.size(), 2u);
    // The font choice is kept on every page, not only the first.
    EXPECT_EQ(out.pages[0].fontChoice, 3);
    EXPECT_EQ(out.pages[1].fontChoice, 3);
    const Lines &p1 = out.pages[0].lines;
    // Index 48: years start at 27 after the heading and balance line, so this is the 22nd year
    // line.
    EXPECT_EQ(p1[27 + 21].substr(0, 4), "  22");
    EXPECT_EQ(p1.back(), line({{40, "Page 1"}}));
    const Lines &p2 = out.pages[1].lines;
    EXPECT_EQ(p2[7].substr(0, 4), "  23");
    // Page 2 carries years 23 to 50, the 28 lines from index 7 to 34.
    EXPECT_EQ(p2[7 + 27].substr(0, 4), "  50");
    EXPECT_EQ(p2.back().substr(0, 7), " Total:");
}

TEST_F(Plan401kPrintoutTest, HalfYearsPrintTheRoundedTermAndTheYearsComputed)
{
    input.years = Currency::fromDouble(12.5);
    calculate();
    EXPECT_EQ(result.itemCount, 12);
    const Plan401kPrintout out = print();
    ASSERT_EQ(out.pages.size(), 1u);
    const Lines &p = out.pages[0].lines;
    // The term shows as the pattern rounds it; 12 year lines follow.
    EXPECT_EQ(p[20], line({{2, "The number of years to retirement"}, endingAt(65, "13")}));
    // One page holds the heading, the balance line, the 12 years and three closing lines, so year
    // 12 is at index 38.
    ASSERT_EQ(p.size(), 27u + 12u + 3u);
    EXPECT_EQ(p[27 + 11].substr(0, 4), "  12");
}

} // namespace
} // namespace tw

namespace tw
{
namespace
{

TEST_F(Plan401kPrintoutTest, WideFiguresArePrintedWholeOnTheirLine)
{
    input.salary = Currency::fromInt(2000000000); // a salary wider than its field of 12
    input.years = Currency::fromInt(2);
    calculate();
    const Plan401kPrintout out = print();
    ASSERT_EQ(out.pages.size(), 1u);
    const Lines &p = out.pages[0].lines;
    ASSERT_EQ(p.size(), 27u + 2u + 3u);
    // Wider than 14, the salary takes blanks before its field and still ends in column 65.
    EXPECT_EQ(p[8], line({{2, "Your current annual salary"}, endingAt(65, "$2,000,000,000.00")}));
    // The year-1 line holds the salary in full, with a blank on each side, rather than cut to its
    // field.
    EXPECT_NE(p[27].find(" 2,000,000,000.00 "), std::string::npos);
    // 180,000,000.00 is 9 % of 2,000,000,000, the two contribution rates together.
    EXPECT_NE(p[27].find("180,000,000.00"), std::string::npos); // the contribution follows
    EXPECT_EQ(p[28].substr(0, 4), "   2");
}

} // namespace
} // namespace tw
