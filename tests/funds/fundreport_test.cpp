/*
 * Checks the printed fund reports line by line: the transaction report of one fund or of all
 * records, and the current-value report with its optional block of annual returns. The fixture
 * fills a FundFile through addFund and addRecord, or sets holdings directly, then calls
 * transactionPrintout or valuePrintout and compares each page's lines with text built here. The
 * value report needs computeCurrentValues and then storeCurrentValues before it is printed, which
 * printValues does in that order. Page breaks, the page footer, and how figures are cut, widened
 * or left blank are each checked in turn.
 */
#include "funds/fundreport.h"

#include "core/numfmt.h"
#include "funds/fundvalue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

using Lines = std::vector<std::string>;

// Dereferences the parsed result without checking it, so every caller passes text that reads as an
// amount.
Currency money(const char *text)
{
    return *readLeadingCurrency(text);
}

// The rule under the column headings and above the totals: one blank, then 78 underscores, 79
// characters in all.
const std::string kUnderline = " " + std::string(78, '_');
// Year-month-day dates with '-' between parts, which gives the "2024-03-05" of the returns heading
// below.
const DateFormat kIsoDates{DateFormat::YearMonthDay, '-', true, true};

// Builds the runs of spaces that centre titles and line figures up in the expected text.
std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Fixture holding one FundFile, a setup titled "My funds" with "$" as the currency symbol, and the
// current-value lines handed to the transaction report.
class FundReportTest : public ::testing::Test
{
  protected:
    // Returns the new fund's number as the fund count after adding, so funds are numbered from 1
    // in the order they are added.
    int fund(const std::string &name)
    {
        EXPECT_EQ(addFund(file, name), FundChange::Done);
        return file.book.fundCount();
    }

    // The fourth amount, the cash, stays zero; a cash dividend needs addRecord called directly, as
    // the average test does.
    void record(int f, char code, const char *price, const char *number, const char *comm,
                Date date)
    {
        const EntryAmounts a{money(price), money(number), money(comm), Currency()};
        ASSERT_EQ(addRecord(file, storedRecord(f, code, date, a)), FundChange::Done);
    }

    // A fund in the value table: shares, book cost, price, amount invested,
    // the rest computed as the table does.
    void valued(const std::string &name, const char *shares, const char *book, const char *price,
                const char *invested)
    {
        // Holdings are set directly with no records behind them, so the value table sees exactly
        // these four amounts.
        const int i = fund(name);
        file.book.holding(i).sharesHeld = money(shares);
        file.book.holding(i).bookCost = money(book);
        file.book.holding(i).currentPrice = money(price);
        file.book.holding(i).invested = money(invested);
    }

    // The table is computed, checked and stored into the book before the printout is taken; a
    // non-null returns adds the returns block at the end.
    FundPrintout printValues(const AnnualReturns *returns = nullptr)
    {
        const CurrentValueTable t = computeCurrentValues(file.book);
        EXPECT_TRUE(t.computed);
        storeCurrentValues(file.book, t);
        return valuePrintout(file.book, setup, returns, kIsoDates);
    }

    FundFile file;
    ReportSetup setup{"My funds", 0, "$"};
    // Empty unless a test fills it, in which case the transaction report prints these lines after
    // its average line.
    std::string currentValueLines;
};

TEST_F(FundReportTest, TransactionReportOfOneFundWithItsCurrentValue)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50", {1996, 3, 15});
    record(f, 'S', "12", "100", "50", {1997, 6, 2});
    // Prices the fund at 12 and keeps the resulting report lines, which the printout then ends
    // with.
    currentValueLines = fundCurrentValue("12", listFundRecords(file.book, f), "$").reportLines;

    const FundPrintout out =
        transactionPrintout(file.book, f, setup, DateFormat{}, currentValueLines);
    ASSERT_TRUE(out.computed);
    EXPECT_EQ(out.linesPerPage, 53);
    ASSERT_EQ(out.pages.size(), 1u);
    // Bought 100 at 10 with 50 in fees books 1,050; the sale of 100 at 12 with 50 in fees takes
    // off 1,150, leaving -100 and no shares. The gain of 100 on the 1,050 paid in is 9.52 %.
    const Lines expected = {
        "",
        " My funds",
        "",
        blanks(31) + "Growth Fund",
        "",
        "",
        " Trans-           Trade    Share   Number     Comm     Div.    Cash        Book",
        " action            Date    Price   Shares     Fees   Shares    Div.       Value",
        kUnderline,
        "",
        " Bought      3/15/1996     10.00  100.000    50.00     0.00     0.00   1,050.00",
        " Sold        6/2/1997      12.00 -100.000    50.00     0.00     0.00  -1,150.00",
        kUnderline,
        "",
        " Total:                             .000   $100.00     $.00     $.00   $-100.00",
        "",
        "",
        " Average Cost per Share   =      $.0000",
        "",
        "",
        "",
        " Current Price                   Value                Gain $            Gain %",
        " " + std::string(77, '_'),
        "",
        "        $.0000                    $.00               $100.00             9.52%",
        "",
    };
    EXPECT_EQ(out.pages[0].lines, expected);
    // No shares held gives an average of zero.
    EXPECT_EQ(out.average, Currency());
}

TEST_F(FundReportTest, TransactionReportAverageUsesTheScreenRule)
{
    // Book cost below zero with shares held: the screen shows 0, and so
    // does the paper (never a negative average).
    const int f = fund("Income");
    record(f, 'B', "10", "100", "0", {1996, 1, 2});
    // A cash dividend of 1,500 in the fourth amount takes the book cost from 1,000 to -500 while
    // 100 shares are still held.
    const EntryAmounts cash{Currency(), Currency(), Currency(), money("1500")};
    ASSERT_EQ(addRecord(file, storedRecord(f, 'C', {1996, 6, 1}, cash)), FundChange::Done);
    const FundPrintout out =
        transactionPrintout(file.book, f, setup, DateFormat{}, currentValueLines);
    const Lines &lines = out.pages[0].lines;
    // With no current-value lines passed, the average line is the report's last.
    EXPECT_EQ(lines.back(), " Average Cost per Share   =      $.0000");
    EXPECT_EQ(out.average, Currency());
}

TEST_F(FundReportTest, TransactionReportOfAllRecordsBreaksPages)
{
    const int a = fund("Alpha");
    const int b = fund("Beta");
    // Fifty one-share purchases, alternating between the two funds, on days 1 to 28 of January.
    for (int i = 0; i < 50; ++i)
        record(i % 2 ? b : a, 'B', "1", "1", "0", {1996, 1, 1 + i % 28});
    const FundPrintout out =
        transactionPrintout(file.book, kAllRecordsRow, setup, DateFormat{}, currentValueLines);
    ASSERT_EQ(out.pages.size(), 2u);
    const Lines &p1 = out.pages[0].lines;
    EXPECT_EQ(p1[3], blanks(31) + "All Records");
    // The counter starts at 10 and breaks at 53: 43 record lines on the
    // first page, then the footer.
    EXPECT_EQ(p1.size(), 10u + 43u + 3u);
    // The footer is two empty lines and the page number centred under them.
    EXPECT_EQ(p1[p1.size() - 3], "");
    EXPECT_EQ(p1[p1.size() - 2], "");
    EXPECT_EQ(p1.back(), blanks(39) + "Page 1");
    const Lines &p2 = out.pages[1].lines;
    // The second page opens with three empty lines before the records go on.
    EXPECT_EQ(p2[0], "");
    EXPECT_EQ(p2[1], "");
    EXPECT_EQ(p2[2], "");
    EXPECT_EQ(p2[3].substr(0, 9), " Bought  ");
    // 50 - 43 = 7 records are left for this page, so the underline comes right after them.
    EXPECT_EQ(p2[3 + 7], kUnderline); // the other 7 records
}

TEST_F(FundReportTest, ValueReportSharesAndFigures)
{
    valued("Alpha", "60", "500", "10", "500");
    valued("Beta", "30", "330", "10", "330");
    valued("Gamma", "10", "0", "10", "0");
    const FundPrintout out = printValues();
    ASSERT_EQ(out.pages.size(), 1u);
    // Each heading shows the fund's share of all shares held: 60, 30 and 10 of 100. Alpha's 600
    // against 500 gains 100, 20 %; Beta loses 30 on 330, -9.09 %. Totals: 1,000 worth, 830 book,
    // 170 gain, 170 / 830 = 20.48 %.
    const Lines expected = {
        "",
        " My funds",
        "",
        blanks(29) + "Current Value of all Funds.",
        "",
        "   Name of     Number         Book    Current      Current       Gain/    Gain/",
        "      Fund     Shares         Cost      Price        Total      Loss $   Loss %",
        kUnderline,
        "",
        " Alpha (60%)",
        "",
        "              60.0000       500.00      10.00       600.00      100.00   20.00%",
        "",
        " Beta (30%)",
        "",
        "              30.0000       330.00      10.00       300.00      -30.00   -9.09%",
        "",
        " Gamma (10%)",
        "",
        "              10.0000          .00      10.00       100.00      100.00  100.00%",
        "",
        kUnderline,
        "",
        " Total:    100.0000        $830.00               $1,000.00     $170.00   20.48%",
    };
    EXPECT_EQ(out.pages[0].lines, expected);
}

// After every line of the report, the returns: each rate ends where the
// "%" of the figures above it does; a name that reaches that far has it on
// the next line.
TEST_F(FundReportTest, ValueReportEndsWithTheReturnsBlock)
{
    valued("Alpha", "60", "500", "10", "500");
    valued("Beta", "30", "330", "10", "330");
    // With its leading blank this name takes 76 characters, past where the rates begin, so its
    // rate is printed on the next line.
    const std::string longName(75, 'L');
    valued(longName, "10", "0", "10", "0");
    // The same report without returns: the expected text is this report with the block appended.
    const FundPrintout without = printValues();
    // Alpha 12.34 %, Beta no rate (printed "n/a"), the long-named fund 1,250 %, and -5 % in total;
    // every rate line below ends at character 79.
    const AnnualReturns returns{{2024, 3, 5}, {0.1234, std::nullopt, 12.5}, -0.05};
    const FundPrintout out = printValues(&returns);
    ASSERT_EQ(out.pages.size(), 1u);
    Lines expected = without.pages[0].lines;
    for (const std::string &line :
         {std::string(), std::string(" Annual return, money-weighted, as of 2024-03-05"),
          std::string(), " Alpha" + blanks(67) + "12.34%", " Beta" + blanks(71) + "n/a",
          " " + longName, blanks(70) + "1,250.00%", " Total:" + blanks(66) + "-5.00%"})
        expected.push_back(line);
    EXPECT_EQ(out.pages[0].lines, expected);
}

TEST_F(FundReportTest, TheReturnsBlockBreaksLikeTheReport)
{
    // Thirty funds with rates of 1 % to 30 % and 5 % in total.
    AnnualReturns returns{{2024, 3, 5}, {}, 0.05};
    for (int i = 1; i <= 30; ++i) {
        valued("Fund " + std::to_string(i), "1", "1", "1", "1");
        returns.funds.push_back(0.01 * i);
    }
    const FundPrintout out = printValues(&returns);
    // The report's pages break after the 10th and 22nd funds; the returns block begins on the
    // third page and runs onto a fourth.
    ASSERT_EQ(out.pages.size(), 4u);
    // The report's third page is full after twelve of the returns (its
    // lines, and the footer's two empty lines and "Page 3").
    const Lines &third = out.pages[2].lines;
    ASSERT_EQ(static_cast<int>(third.size()), out.linesPerPage + 3);
    // Four from the end is the last line before the footer's two empty lines and page number.
    EXPECT_EQ(third[third.size() - 4].substr(0, 9), " Fund 12 ");
    EXPECT_EQ(third.back(), blanks(39) + "Page 3");
    // The block goes on after the next page's three empty lines.
    const Lines &last = out.pages[3].lines;
    EXPECT_EQ(last[2], "");
    EXPECT_EQ(last[3].substr(0, 9), " Fund 13 ");
    // 7 + 67 + 5 = 79 characters, the same end column as every other rate.
    EXPECT_EQ(last.back(), " Total:" + blanks(67) + "5.00%");
}

TEST_F(FundReportTest, ValueReportSharesAreCutNotRounded)
{
    // 2 and 1 shares of 3 held are 66.666… % and 33.333… %, printed cut to 66.66 % and 33.33 %;
    // the fund with no shares shows 0 %.
    valued("Two", "2", "2", "1", "2");
    valued("One", "1", "1", "1", "1");
    valued("None", "0", "5", "0", "5");
    const FundPrintout out = printValues();
    const Lines &lines = out.pages[0].lines;
    EXPECT_EQ(lines[9], " Two (66.66%)");
    EXPECT_EQ(lines[13], " One (33.33%)");
    EXPECT_EQ(lines[17], " None (0%)");
}

TEST_F(FundReportTest, ValueReportBreaksAfterTheTenthAndTwentySecondFund)
{
    // Thirty equal funds, each taking four lines of the report.
    for (int i = 1; i <= 30; ++i)
        valued("Fund " + std::to_string(i), "1", "1", "1", "1");
    const FundPrintout out = printValues();
    ASSERT_EQ(out.pages.size(), 3u);
    // Keeps the last fund heading on the page and cuts it before the " (" of its share.
    auto lastFund = [](const Lines &page) {
        std::string name;
        for (const std::string &l : page)
            if (l.rfind(" Fund ", 0) == 0)
                name = l.substr(1, l.find(" (") - 1);
        return name;
    };
    EXPECT_EQ(lastFund(out.pages[0].lines), "Fund 10");
    EXPECT_EQ(lastFund(out.pages[1].lines), "Fund 22");
    EXPECT_EQ(out.pages[0].lines.back(), blanks(39) + "Page 1");
    EXPECT_EQ(out.pages[1].lines.back(), blanks(39) + "Page 2");
    // The next page: the font's empty line, two more, then the next block.
    EXPECT_EQ(out.pages[1].lines[3], " Fund 11 (3.33%)");
}

TEST_F(FundReportTest, WideFiguresArePrintedWhole)
{
    // 1,234,567 shares at 1 with a book cost of 1: worth 1,234,567, a gain of 1,234,566, and
    // 1,234,566 / 1 = 123,456,600 %.
    valued("Big", "1234567", "1", "1", "1");
    const FundPrintout out = printValues();
    const Lines &lines = out.pages[0].lines;
    // Each figure whole, with a blank before it (where a field is too
    // narrow the print model moves the figure; its placement is its own).
    for (const char *figure :
         {" 1,234,567.0000 ", " 1.00 ", " 1,234,567.00 1,234,566.00 123456600.00%"})
        EXPECT_NE(lines[11].find(figure), std::string::npos) << figure;
    for (const char *figure :
         {" Total: 1,234,567.0000 ", " $1.00 ", " $1,234,567.00 $1,234,566.00 123456600.00%"})
        EXPECT_NE(lines.back().find(figure), std::string::npos) << figure;
}

TEST_F(FundReportTest, NoPercentagePrintsBlank)
{
    // Book cost and invested both -100 with nothing held: neither the fund's line nor the total
    // gets a percentage.
    valued("Cash only", "0", "-100", "0", "-100");
    const FundPrintout out = printValues();
    const Lines &lines = out.pages[0].lines;
    EXPECT_EQ(lines[11].find('%'), std::string::npos);
    EXPECT_EQ(lines.back().find('%'), std::string::npos);
}

} // namespace
} // namespace tw
