/*
 * Checks the text printout of a net worth statement line by line. reportOf recalculates a
 * statement and adds a heading and the $ symbol, and netWorthPrintout lays it out. cols builds
 * each expected line from 1-based columns. Assets sit on the left and liabilities from column 42,
 * and a page has 17 fixed lines plus one per row of the longer list.
 */
#include "networth/networthreport.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

Currency money(std::int64_t cents)
{
    return Currency::fromRaw(cents * 100);
}

// A line with each text starting at its column (from 1).
std::string cols(std::initializer_list<std::pair<int, std::string>> items)
{
    std::string line;
    for (const auto &[col, text] : items) {
        // resize also shortens the line, so each item must start past the end of the text before
        // it or that text is cut.
        line.resize(static_cast<std::size_t>(col - 1), ' ');
        line += text;
    }
    return line;
}

NetWorthReport reportOf(const Statement &s, const std::string &heading = "Smith family")
{
    NetWorthReport r;
    r.heading = heading;
    r.currencySymbol = "$";
    r.result = recalculateStatement(s);
    return r;
}

std::vector<std::string> linesOf(const NetWorthPrintout &p)
{
    EXPECT_EQ(p.pages.size(), 1u);
    return p.pages.empty() ? std::vector<std::string>{} : p.pages[0].lines;
}

TEST(NetWorthPrintout, ExampleStatementPrintsInItsColumns)
{
    Statement s;
    s.assets[1] = {"House", money(15000000)};
    s.assets[2] = {"Car", money(1500000)};
    s.assets[3] = {"Sub Total", std::nullopt};
    s.assets[4] = {"Savings", money(500000)};
    s.liabilities[1] = {"Mortgage", money(9000000)};
    // Amounts end at column 39 on the left and 79 on the right: 150,000.00 starts at 30, 15,000.00
    // at 31. The net worth figure ends at 55.
    const std::vector<std::string> expected = {
        "",
        "",
        cols({{2, "Smith family"}}),
        "",
        cols({{32, "NET WORTH STATEMENT"}}),
        "",
        "",
        cols({{2, "ASSETS"}, {42, "LIABILITIES"}}),
        cols({{2, "______"}, {42, "___________"}}),
        "",
        cols({{2, "House"}, {30, "150,000.00"}, {42, "Mortgage"}, {71, "90,000.00"}}),
        cols({{2, "Car"}, {31, "15,000.00"}}),
        cols({{2, "Sub Total"}, {30, "165,000.00"}}),
        cols({{2, "Savings"}, {32, "5,000.00"}}),
        "",
        " " + std::string(78, '_'),
        "",
        cols({{2, "Total Assets"},
              {29, "$170,000.00"},
              {42, "Total Liabilities"},
              {70, "$90,000.00"}}),
        "",
        "",
        cols({{30, "Net Worth = "}, {46, "$80,000.00"}}),
    };
    NetWorthPrintout p = netWorthPrintout(reportOf(s));
    EXPECT_EQ(linesOf(p), expected);
    EXPECT_EQ(p.linesPerPage, 53);
    EXPECT_EQ(p.pages[0].lines[15].size(), 79u);
}

TEST(NetWorthPrintout, EmptyStatementPrintsZeroTotals)
{
    std::vector<std::string> lines = linesOf(netWorthPrintout(reportOf(Statement{}, "")));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[13],
              cols({{2, "Total Assets"}, {36, "$.00"}, {42, "Total Liabilities"}, {76, "$.00"}}));
    EXPECT_EQ(lines[16], cols({{30, "Net Worth = "}, {52, "$.00"}}));
}

TEST(NetWorthPrintout, LinesPrintAsTheyAreWithNothingCut)
{
    Statement s;
    s.assets[1] = {"A description of thirty chars", money(0)};
    s.assets[2] = {"BlankLine", std::nullopt};
    s.assets[3] = {"Sub Total", std::nullopt};
    s.assets[4] = {"Estate", money(1000000000)};
    s.assets[5] = {"Debt", money(-500)};
    s.liabilities[1] = {"Twenty-five characters!!!", money(99999999999999)};
    s.liabilities[2] = {"Back taxes", money(1000000000)};
    s.liabilities[3] = {"BlankLine", money(0)};
    std::vector<std::string> lines = linesOf(netWorthPrintout(reportOf(s)));
    ASSERT_EQ(lines.size(), 22u);
    // Zero prints through the pattern; the 30 characters print their first 25;
    // the widest figure moves right, after a blank, never to a new line.
    EXPECT_EQ(lines[10], cols({{2, "A description of thirty c"},
                               {37, ".00"},
                               {42, "Twenty-five characters!!!"},
                               {68, "999,999,999,999.99"}}));
    EXPECT_EQ(lines[11], cols({{2, "BlankLine"}, {42, "Back taxes"}, {67, "10,000,000.00"}}));
    EXPECT_EQ(lines[12], cols({{2, "Sub Total"}, {37, ".00"}, {42, "BlankLine"}, {77, ".00"}}));
    EXPECT_EQ(lines[13], cols({{2, "Estate"}, {27, "10,000,000.00"}}));
    EXPECT_EQ(lines[14], cols({{2, "Debt"}, {35, "-5.00"}}));
    // On the right the 21-character total starts at 60, so it ends at column 80.
    EXPECT_EQ(lines[18], cols({{2, "Total Assets"},
                               {27, "$9,999,995.00"},
                               {42, "Total Liabilities"},
                               {60, "$1,000,009,999,999.99"}}));
    // The net worth, 9,999,995.00 - 1,000,009,999,999.99, ends at column 63, past the usual 55.
    EXPECT_EQ(lines[21], cols({{30, "Net Worth = "}, {42, "$-1,000,000,000,004.99"}}));

    // A wide asset figure after a full description pushes the liability side right.
    Statement wide;
    wide.assets[1] = {std::string(25, 'x'), money(99999999999999)};
    wide.liabilities[1] = {"Loan", money(100)};
    lines = linesOf(netWorthPrintout(reportOf(wide)));
    // The x's end at column 26, the figure starts one blank later at 28 and ends at 45, and Loan
    // follows at 47; its amount still ends at 79.
    EXPECT_EQ(
        lines[10],
        cols({{2, std::string(25, 'x')}, {28, "999,999,999,999.99"}, {47, "Loan"}, {76, "1.00"}}));
}

TEST(NetWorthPrintout, ThirtyLinesASideFitOnePageInEveryFont)
{
    Statement s;
    for (int k = 1; k <= kNetLines; ++k) {
        s.assets[k] = {"Asset " + std::to_string(k), money(k)};
        s.liabilities[k] = {"Liability " + std::to_string(k), money(k)};
    }
    // Each font gives one page of 17 + 30 = 47 lines, and the page records the font chosen.
    for (int font = 0; font <= 3; ++font) {
        NetWorthReport r = reportOf(s);
        r.printerFontChoice = font;
        NetWorthPrintout p = netWorthPrintout(r);
        ASSERT_EQ(p.pages.size(), 1u);
        EXPECT_EQ(p.pages[0].lines.size(), 47u);
        EXPECT_LE(47, p.linesPerPage);
        EXPECT_EQ(p.pages[0].fontChoice, font);
        for (const std::string &line : p.pages[0].lines)
            EXPECT_LE(line.size(), 79u) << line;
    }
}

} // namespace
} // namespace tw
