/*
 * Checks the printed report of a mortgage calculation line by line. The fixture computes a result
 * and builds its captions, then passes input, result, captions and a ReportSetup to mortgageReport
 * and splits the report into pages with mortgagePrintout. The helpers at, right and periodLine
 * rebuild expected lines from print columns and right-aligned fields, so the tests state positions
 * instead of raw strings. The cases cover the first page's heading block, the period and totals
 * lines, page breaks and footers, lines per page by printer font, and figures wider than their
 * fields.
 */
#include "calc/mortgagereport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tw
{
namespace
{

using Lines = std::vector<std::string>;

// A line with each text starting at its print column (counted from 1).
std::string at(std::initializer_list<std::pair<int, std::string>> items)
{
    // Pads the line with blanks up to each item's column. Items must come in rising column order
    // and must not overlap, or resize cuts the earlier text.
    std::string line;
    for (const auto &[column, text] : items) {
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line;
}

std::string right(const std::string &text, int width)
{
    // Pads on the left to the given width. The text must be no longer than the width.
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// The rule line is one blank and then 75 underscores.
const std::string kRule = " " + std::string(75, '_');
const std::string kYearHeading =
    " Year          Interest Paid           Principal Paid                Balance";
const std::string kMonthHeading =
    " Month         Interest Paid           Principal Paid                Balance";

// The number ends at column 4, the interest at column 28, the principal at column 53 and the
// balance at column 76.
std::string periodLine(const char *n, const char *interest, const char *principal,
                       const char *balance)
{
    return at({{2, right(n, 3)},
               {15, right(interest, 14)},
               {40, right(principal, 14)},
               {63, right(balance, 14)}});
}

// The window after a calculation: inputs, result and the captions as the
// calculate button leaves them.
class MortgagePrintoutTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The heading set here is printed as the second line of page 1.
        setup.currencySymbol = "$";
        setup.heading = "My house";
    }

    // The term is whole through fromInt. The font choice is stored on setup before the report is
    // built, and choice 0 gives 53 lines per page.
    MortgagePrintout print(int mode, double principal, double rate, int term, int fontChoice = 0,
                           std::string compounding = std::string(kCompoundingTexts[0]))
    {
        const MortgageInput in{mode, Currency::fromDouble(principal), Currency::fromDouble(rate),
                               Currency::fromInt(term), std::move(compounding)};
        const MortgageResult r = computeMortgage(in);
        EXPECT_TRUE(r.computed());
        setup.printerFontChoice = fontChoice;
        return mortgagePrintout(mortgageReport(in, r, mortgageCaptions(r, "$"), setup));
    }

    ReportSetup setup;
};

TEST_F(MortgagePrintoutTest, DefaultMortgageOnOnePage)
{
    const MortgagePrintout out = print(1, 100000, 10.125, 25);
    EXPECT_EQ(out.linesPerPage, 53);
    ASSERT_EQ(out.pages.size(), 1u); // the counter reaches only 49
    const Lines &lines = out.pages[0].lines;
    // 23 heading lines, 25 period lines, then the rule, a blank line and the totals.
    ASSERT_EQ(lines.size(), 23u + 25u + 3u);
    const Lines heading = {
        "",
        " My house",
        "",
        at({{32, " Mortgage Table"}}),
        "",
        at({{2, "Amount of Mortgage"}, {47, right("$100,000.00", 14)}}),
        "",
        at({{2, "Annual Interest Rate (%)"}, {47, right("10.125%", 15)}}),
        "",
        at({{2, "Term in Years"}, {47, right("25", 14)}}),
        "",
        at({{2, "Compounding Periods"}, {47, right("      Monthly", 14)}}),
        "",
        at({{2, "Monthly Principal and Interest Payment"}, {47, right("$917.53", 14)}}),
        "",
        at({{2, "Total of Monthly Payments over One Year"}, {47, right("$11,010.36", 14)}}),
        "",
        at({{2, "Total of All Payments"}, {47, right("$275,258.56", 14)}}),
        "",
        "",
        kYearHeading,
        kRule,
        ""};
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 23), heading);
    EXPECT_EQ(lines[23], periodLine("1", "10,082.75", "927.59", "99,072.41"));
    EXPECT_EQ(lines[24], periodLine("2", "9,984.35", "1,025.99", "98,046.42"));
    EXPECT_EQ(lines[47], periodLine("25", "580.81", "10,429.54", ".00"));
    EXPECT_EQ(lines[48], kRule);
    EXPECT_EQ(lines[49], "");
    // The totals use the period columns, with the symbol on each figure.
    EXPECT_EQ(lines[50], at({{2, "Total:"},
                             {15, right("$175,258.56", 14)},
                             {40, right("$100,000.00", 14)},
                             {63, right("$.00", 14)}}));
}

TEST_F(MortgagePrintoutTest, LoanHeadingAndBreaksEvery46MonthsAfterThe29th)
{
    // After its 23 heading lines, page 1 holds 29 periods.
    const MortgagePrintout out = print(2, 10000, 10.125, 480);
    // 480 = 29 + 9 x 46 + 37.
    ASSERT_EQ(out.pages.size(), 11u);
    const Lines &p1 = out.pages[0].lines;
    EXPECT_EQ(p1[3], at({{28, "Monthly Payments on a Loan"}}));
    EXPECT_EQ(p1[5], at({{2, "Principal Amount of Loan"}, {47, right("$10,000.00", 14)}}));
    EXPECT_EQ(p1[9], at({{2, "Term in Months"}, {47, right("480", 14)}}));
    EXPECT_EQ(p1[20], kMonthHeading);
    ASSERT_EQ(p1.size(), 23u + 29u + 3u);
    EXPECT_EQ(p1[23].substr(0, 4), "   1");
    EXPECT_EQ(p1[23 + 28].substr(0, 4), "  29");
    // Every page but the last ends in two blank lines and "Page n" starting at column 40.
    EXPECT_EQ(Lines(p1.end() - 3, p1.end()), (Lines{"", "", std::string(39, ' ') + "Page 1"}));

    for (std::size_t p = 1; p < 10; ++p) {
        const Lines &page = out.pages[p].lines;
        SCOPED_TRACE(p);
        // Later pages repeat only a 7-line heading and hold 46 periods each.
        ASSERT_EQ(page.size(), 7u + 46u + 3u);
        EXPECT_EQ(Lines(page.begin(), page.begin() + 7),
                  (Lines{"", "", "", "", kMonthHeading, kRule, ""}));
        // Page p + 1 starts at month 30 + 46(p − 1), so page 2 starts at 30 and page 10 at 398.
        EXPECT_EQ(page[7].substr(0, 4), right(std::to_string(30 + 46 * (p - 1)), 4));
        EXPECT_EQ(page.back(), std::string(39, ' ') + "Page " + std::to_string(p + 1));
    }
    const Lines &last = out.pages[10].lines;
    ASSERT_EQ(last.size(), 7u + 37u + 3u); // no footer on the last page
    EXPECT_EQ(last[7 + 36].substr(0, 4), " 480");
    // The last page closes with the rule, then a blank line and the totals.
    EXPECT_EQ(last[7 + 37], kRule);
    EXPECT_EQ(last.back().substr(0, 7), " Total:");
}

TEST_F(MortgagePrintoutTest, LinesPerPageFollowsTheFontChoice)
{
    struct Case {
        int font, lines, firstPage;
    };
    // The counter starts at 24: the first break comes after lines - 24 periods.
    for (const Case c : {Case{1, 63, 39}, Case{2, 56, 32}, Case{3, 51, 27}}) {
        // 120 months runs onto a second page with every font, since the largest first page holds
        // 39.
        const MortgagePrintout out = print(2, 10000, 8, 120, c.font);
        SCOPED_TRACE(c.font);
        EXPECT_EQ(out.linesPerPage, c.lines);
        EXPECT_EQ(out.pages[0].fontChoice, c.font);
        // The first page is 23 heading lines, the periods that fit, and 3 footer lines.
        EXPECT_EQ(out.pages[0].lines.size(), 23u + c.firstPage + 3u);
        EXPECT_EQ(out.pages[1].lines.size() > 7u, true);
        EXPECT_EQ(out.pages[1].fontChoice, c.font);
    }
}

TEST_F(MortgagePrintoutTest, LargeFiguresPrintWhole)
{
    const MortgagePrintout out = print(1, 500000, 7, 30);
    const Lines &lines = out.pages[0].lines;
    EXPECT_EQ(lines[5], at({{2, "Amount of Mortgage"}, {47, right("$500,000.00", 14)}}));
    // The caption is wider than its 12 characters on the window.
    EXPECT_EQ(lines[17], at({{2, "Total of All Payments"}, {47, " $1,197,552.33"}}));
    // The total interest is all payments less the principal: 1,197,552.33 − 500,000 = 697,552.33.
    EXPECT_EQ(out.pages.back().lines.back(), at({{2, "Total:"},
                                                 {15, right("$697,552.33", 14)},
                                                 {40, right("$500,000.00", 14)},
                                                 {63, right("$.00", 14)}}));
}

TEST_F(MortgagePrintoutTest, FiguresWiderThanTheirFieldsKeepTheirLine)
{
    // 200 billion over 12 months: balances of 18 characters in 14.
    const MortgagePrintout out = print(2, 200'000'000'000.0, 10.125, 12);
    ASSERT_EQ(out.pages.size(), 1u);
    const Lines &lines = out.pages[0].lines;
    ASSERT_EQ(lines.size(), 23u + 12u + 3u);
    // Each figure still ends where its field ends, taking blanks before it.
    EXPECT_EQ(lines[5], at({{2, "Principal Amount of Loan"}, {42, "$200,000,000,000.00"}}));
    // Each figure still ends at its column. The 18-character balance starts at 76 − 18 + 1 = 59
    // and the 17-character principal at 53 − 17 + 1 = 37.
    EXPECT_EQ(lines[23], at({{2, "  1"},
                             {13, "1,687,502,861.02"},
                             {37, "15,907,305,588.54"},
                             {59, "184,092,694,411.46"}}));
    EXPECT_EQ(lines[34].substr(0, 4), "  12");
    EXPECT_EQ(lines.back().substr(0, 7), " Total:");
    // Only the presence of the principal is checked on the widened totals line, not its column.
    EXPECT_NE(lines.back().find("$200,000,000,000.00"), std::string::npos) << lines.back();
}

} // namespace
} // namespace tw
