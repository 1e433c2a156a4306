/*
 * Checks PrintDoc, which lays statements out into pages of text lines. Each statement is a list of
 * PrintItems: plain texts, col() tab stops, num() numbers and rightField() figures. A line stays
 * open until a statement ends it or finishPrintout closes the job. selectPrinterFont sets the font
 * and lines per page, PageCounter counts table lines and breaks pages with a footer and a
 * continuation heading, and breakPage forces a break. The tests compare the finished pages line
 * for line.
 */
#include "core/printmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

using Lines = std::vector<std::string>;

// The lines of a one-statement-per-entry document, before any page break.
Lines linesOf(const std::vector<std::vector<PrintItem>> &statements)
{
    // Prints each statement as a finished line, ends the job and expects everything on one page.
    PrintDoc doc;
    for (const auto &s : statements)
        doc.print(s);
    finishPrintout(doc);
    EXPECT_EQ(doc.pages().size(), 1u);
    // Returns no lines when there is no page, so the caller's comparison fails instead of indexing
    // past the end.
    return doc.pages().empty() ? Lines{} : doc.pages()[0].lines;
}

struct StatementCase {
    const char *name;
    std::vector<PrintItem> items;
    Lines expected;
};

// Columns count from 1 at the margin. A column already passed moves to the next line. A column
// reached exactly where a text, number or field ended still gets one blank, so "ab" then col(3)
// puts "x" at column 4. num() writes a sign position (a blank for a positive value) and a trailing
// blank, so 2 prints as " 2 ".
TEST(PrintDoc, ItemsAndColumns)
{
    const std::vector<StatementCase> cases = {
        {"column from the margin", {col(5), "ab"}, {"    ab"}},
        {"column 1 is the margin", {col(1), "ab"}, {"ab"}},
        {"column at the position stays", {num(2), col(4), "x"}, {" 2 x"}},
        {"a column where a text ends keeps a blank", {"ab", col(3), "x"}, {"ab x"}},
        {"a column where a negative number ends keeps a blank",
         {"ab", col(3), num(-1), "x"},
         {"ab -1 x"}},
        {"a text run on without a column stays joined", {rightField("9.00", 5), "%"}, {" 9.00%"}},
        {"column behind goes to the next line", {"abc", col(3), "x"}, {"abc", "  x"}},
        {"two columns on one line",
         {col(2), "Total:", col(17), "12.00"},
         {" Total:         12.00"}},
        {"columns count characters, not bytes", {"€12", col(5), "x"}, {"€12 x"}},
        {"number: sign blank and trailing blank", {"Page", num(2), "x"}, {"Page 2 x"}},
        {"negative number", {num(-3), "x"}, {"-3 x"}},
        {"fraction without leading zero", {num(0.5), "x"}, {" .5 x"}},
        {"decimals as needed", {num(-2.25)}, {"-2.25"}},
        {"zero", {num(0)}, {" 0"}},
        {"integer digits in full", {num(123456789012345)}, {" 123456789012345"}},
        {"large number", {num(1e15)}, {" 1E+15"}},
        {"trailing blanks are trimmed", {"ab  "}, {"ab"}},
        {"field pads a figure", {col(3), rightField("1.00", 6), col(12), "x"}, {"    1.00   x"}},
        {"wide field takes the blanks before it",
         {"Total:", col(10), rightField("$12,458,752.53", 10), col(21), rightField("$1.00", 6)},
         {"Total: $12,458,752.53 $1.00"}},
        {"wide field never breaks its row",
         {col(2), rightField("108,241,835.53", 12), col(15), rightField("9.00", 5), col(18), "%"},
         {"108,241,835.53 9.00 %"}},
        {"a field exactly as wide as its own after a text keeps a blank",
         {col(2), "Total:", col(8), rightField("$1.00", 5)},
         {" Total: $1.00"}},
        {"adjacent fields, both full: a blank between, the row moves right",
         {col(42), rightField("$.00", 9), col(51), rightField("$1,200.00", 9), col(60),
          rightField("$.00", 9), col(69), rightField("$1,200.00", 11)},
         {std::string(46, ' ') + "$.00 $1,200.00     $.00  $1,200.00"}},
        {"a text after a figure that ends at its column keeps a blank",
         {col(2), rightField("12345", 5), col(7), "Loan", col(12), "x"},
         {" 12345 Loan x"}},
        {"a wide field reaching the next column keeps a blank",
         {rightField("12345", 3), col(6), "x"},
         {"12345 x"}},
        {"line breaks inside a text", {"a\r\nb\nc"}, {"a", "b", "c"}},
        {"a text ending in a line break leaves an empty line", {"a\r\n"}, {"a", ""}},
    };
    // Each case is a single statement.
    for (const auto &c : cases)
        EXPECT_EQ(linesOf({c.items}), c.expected) << c.name;
}

// LineEnd::Stay leaves the line open for the next statement. col(1) after text has passed it
// starts a new line, and a line still open at the end is printed by finishPrintout.
TEST(PrintDoc, StatementsContinueTheLineOrEndIt)
{
    PrintDoc doc;
    doc.print({col(2), "a"}, LineEnd::Stay);
    doc.print({col(10), "b"});
    doc.print({"c"}, LineEnd::Stay);
    doc.print({col(1), "d"}); // already beyond column 1: next line
    doc.emptyLine();
    doc.print({"open"}, LineEnd::Stay); // printed when the job ends
    finishPrintout(doc);
    ASSERT_EQ(doc.pages().size(), 1u);
    EXPECT_EQ(doc.pages()[0].lines, (Lines{" a       b", "c", "d", "", "open"}));
}

// Choices 0 to 3 give 53, 63, 56 and 51 lines per page with fonts 0 to 3; out-of-range choices
// such as 7 or -1 fall back to choice 0. Every page begins with an empty line before the first
// printed one.
TEST(PrintDoc, SelectPrinterFontStartsEveryPage)
{
    struct Case {
        int choice;
        int linesPerPage;
        int font;
    };
    const Case cases[] = {{0, 53, 0}, {1, 63, 1}, {2, 56, 2}, {3, 51, 3}, {7, 53, 0}, {-1, 53, 0}};
    for (const auto &c : cases) {
        PrintDoc doc;
        int linesPerPage = 0;
        selectPrinterFont(doc, c.choice, linesPerPage);
        doc.print({col(2), "Heading"});
        finishPrintout(doc);
        EXPECT_EQ(linesPerPage, c.linesPerPage) << "choice " << c.choice;
        ASSERT_EQ(doc.pages().size(), 1u);
        EXPECT_EQ(doc.pages()[0], (Page{c.font, {"", " Heading"}})) << "choice " << c.choice;
    }
}

// A printout with the 11 point font (56 lines per page) whose counter starts
// at 25 and restarts at 6 on continued pages.
TEST(PrintDoc, PageBreaksFollowTheLineCounter)
{
    // With 56 lines per page, a counter starting at 25 breaks after 31 rows (25 + 31 = 56).
    // Continued pages restart at 6 and hold 50 rows, and the last page gets the remaining 10.
    const int rows = 31 + 50 + 10;
    PrintDoc doc;
    int linesPerPage = 0;
    selectPrinterFont(doc, 2, linesPerPage);
    doc.print({col(2), "My plan"});
    // The lambda is the continuation heading, printed on each new page after that page's own empty
    // first line.
    PageCounter counter(doc, 2, linesPerPage, 25, 6, [](PrintDoc &d) {
        d.emptyLine();
        d.print({col(2), "Year"});
    });
    for (int k = 1; k <= rows; ++k) {
        doc.print({col(2), "row " + std::to_string(k)});
        counter.countLine();
    }
    finishPrintout(doc);

    const std::string footer(39, ' ');
    auto page = [](Lines lines, int from, int to) {
        for (int k = from; k <= to; ++k)
            lines.push_back(" row " + std::to_string(k));
        return lines;
    };
    Lines p1 = page({"", " My plan"}, 1, 31);
    // The footer is two empty lines and then "Page N" after 39 blanks.
    p1.insert(p1.end(), {"", "", footer + "Page 1"});
    Lines p2 = page({"", "", " Year"}, 32, 81);
    p2.insert(p2.end(), {"", "", footer + "Page 2"});
    const Lines p3 = page({"", "", " Year"}, 82, rows); // no footer on the last page

    ASSERT_EQ(doc.pages().size(), 3u);
    EXPECT_EQ(doc.pages()[0], (Page{2, p1}));
    EXPECT_EQ(doc.pages()[1], (Page{2, p2}));
    EXPECT_EQ(doc.pages()[2], (Page{2, p3}));
    // The counter keeps running on the last page: its restart value 6 plus the 10 rows there.
    EXPECT_EQ(counter.value(), 6 + 10);
}

// newPage advances the page number at once, but finishing with nothing on the new page drops it.
TEST(PrintDoc, FinishingAfterANewPageAddsNoSheet)
{
    // Ending the job right after starting a page: no empty last sheet.
    PrintDoc doc;
    doc.print({"one"});
    doc.newPage();
    EXPECT_EQ(doc.pageNumber(), 2);
    finishPrintout(doc);
    EXPECT_EQ(doc.pages(), (std::vector<Page>{{0, {"one"}}}));

    // A counter that breaks on the last table line: the new page holds only
    // its first line and the continuation heading, and no sheet follows it.
    PrintDoc broken;
    int linesPerPage = 0;
    selectPrinterFont(broken, 0, linesPerPage);
    // Font 0 has 53 lines and the counter starts at 50, so the third line reaches 53 and breaks;
    // page 2 then holds only its empty first line and the heading's empty line.
    PageCounter counter(broken, 0, linesPerPage, 50, 3, [](PrintDoc &d) { d.emptyLine(); });
    for (int k = 0; k < 3; ++k) {
        broken.print({"x"});
        counter.countLine();
    }
    finishPrintout(broken);
    ASSERT_EQ(broken.pages().size(), 2u);
    EXPECT_EQ(broken.pages()[1].lines, (Lines{"", ""}));

    // Nothing printed at all: no page.
    PrintDoc empty;
    finishPrintout(empty);
    EXPECT_TRUE(empty.pages().empty());
}

} // namespace
} // namespace tw

namespace
{
using namespace tw;

// Without a counter, a sheet filled to its capacity of lines per page plus footer lines carries on
// onto a new sheet. That sheet starts with its own empty line, and none of the 70 lines is lost.
TEST(PrintDoc, AFullSheetGoesOnOnANewOneRatherThanLosingLines)
{
    // A printout without a line counter: 70 lines in the standard font.
    PrintDoc doc;
    int linesPerPage = 0;
    selectPrinterFont(doc, 0, linesPerPage);
    for (int i = 1; i <= 70; ++i)
        doc.print({col(2), "line", num(i)});
    finishPrintout(doc);
    const int capacity = linesPerPage + kFooterLines;
    ASSERT_EQ(doc.pages().size(), 2u);
    EXPECT_EQ(static_cast<int>(doc.pages()[0].lines.size()), capacity);
    EXPECT_EQ(doc.pages()[1].lines.front(), "");
    std::vector<std::string> printed;
    for (const Page &p : doc.pages())
        for (const std::string &l : p.lines)
            if (!l.empty())
                printed.push_back(l);
    ASSERT_EQ(printed.size(), 70u);
    EXPECT_EQ(printed.back(), " line 70");
}

// The page's empty first line plus linesPerPage - 1 texts fill the lines per page, and breakPage's
// footer then fills the sheet exactly. The next text must start page 2 directly, with no empty
// sheet in between.
TEST(PrintDoc, APageRuleBreakAtTheBrimAddsNoEmptySheet)
{
    PrintDoc doc;
    int linesPerPage = 0;
    selectPrinterFont(doc, 0, linesPerPage);
    for (int i = 1; i < linesPerPage; ++i) // with the first empty line: the lines per page lines
        doc.print({"x"});
    breakPage(doc, 0, linesPerPage); // its footer fills the sheet to the brim
    doc.print({"next"});
    finishPrintout(doc);
    ASSERT_EQ(doc.pages().size(), 2u);
    EXPECT_EQ(doc.pages()[0].lines.back(), "                                       Page 1");
    EXPECT_EQ(doc.pages()[1].lines, (Lines{"", "next"}));
}

} // namespace
