/*
 * Checks the text pages that the savings reports become, line by line. The fixture holds one
 * plan's input, its computed result and the report setup. calculate fills the input and computes
 * the plan. printPlan builds the report from all three and splits it into pages for a font choice,
 * so calculate must run first. The plan tests cover the heading block, the year rows, the totals
 * and where a page breaks at each lines-per-page figure; a comparison test covers three-line entry
 * blocks and a printout with no entries, and a last test checks that oversized figures still
 * appear whole.
 */
#include "calc/savingsreport.h"
#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

using Lines = std::vector<std::string>;

// Footer closing page 1: "Page 1" after 39 spaces. The last page ends in the totals instead.
const std::string kFooter1 = std::string(39, ' ') + "Page 1";
const std::string kColumnHeading =
    " Year        Annual Investment      Interest/Growth         Current Value";
// Underlines after a leading blank: 72 wide under the plan columns, 77 wide under the comparison
// columns.
const std::string kUnderline72 = " " + std::string(72, '_');
const std::string kUnderline77 = " " + std::string(77, '_');

// A savings window after a calculation: inputs, table and results as
// the calculate button leaves them.
class SavingsPrintoutTest : public ::testing::Test
{
  protected:
    // Every report here is headed "My plan" in dollars unless a test changes the heading.
    void SetUp() override
    {
        setup.currencySymbol = "$";
        setup.heading = "My plan";
    }

    // The default inputs (1,000.00 a year at 20 %) for a term.
    void calculate(int years)
    {
        input.yearlyAmount = Currency::fromInt(1000);
        input.ratePercent = Currency::fromInt(20);
        input.years = Currency::fromInt(years);
        result = computeSavingsPlan(input);
        // A fatal assertion inside a helper only returns from the helper, so the calling test goes
        // on with whatever result is left.
        ASSERT_TRUE(result.computed());
    }

    SavingsPrintout printPlan(int fontChoice)
    {
        // The font choice is set on the setup before the report is built, and every page of the
        // printout carries it.
        setup.printerFontChoice = fontChoice;
        return savingsPlanPrintout(savingsPlanReport(input, result, setup));
    }

    SavingsInput input;
    SavingsResult result;
    ReportSetup setup;
};

// The 23 lines above the first year line. Input values end in column 65,
// right-aligned in 14 characters from column 52.
Lines planHeading()
{
    auto blanks = [](int n) { return std::string(n, ' '); };
    return {"",
            " My plan",
            "",
            "",
            blanks(24) + "Investment Growth Calculation",
            "",
            "",
            " Amount of Lump Sum Invested at Start" + blanks(24) + "$.00",
            "",
            " Annual Amount Invested each Year" + blanks(23) + "$1,000.00",
            "",
            " Increase the annual Investment Rate by" + blanks(23) + ".00%",
            "",
            " Annual Interest/Growth Rate(%)" + blanks(29) + "20.00%",
            "",
            " Time in Years" + blanks(49) + "25",
            "",
            " Adjust for Annual Inflation Rate(%)" + blanks(26) + ".00%",
            "",
            "",
            kColumnHeading,
            kUnderline72,
            ""};
}

TEST_F(SavingsPrintoutTest, PlanOnOnePage)
{
    calculate(25);
    const SavingsPrintout out = printPlan(0);
    // Font choice 0 gives 53 lines a page.
    EXPECT_EQ(out.linesPerPage, 53);
    ASSERT_EQ(out.pages.size(), 1u); // the counter reaches only 50
    const Lines &lines = out.pages[0].lines;
    // 23 heading lines, one line for each of the 25 years, then underline, blank and totals: 51
    // lines.
    ASSERT_EQ(lines.size(), 23u + 25u + 3u);

    const Lines heading = planHeading();
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 23), heading);
    // Year 1: 1,000.00 in, 20 % of it is 200.00, value 1,200.00. Year 2 adds 1,000.00 to make
    // 2,200.00, whose 20 % is 440.00, value 2,640.00.
    EXPECT_EQ(lines[23], "   1            "
                         "      1,000.00        "
                         "       200.00         "
                         "     1,200.00");
    EXPECT_EQ(lines[24], "   2            "
                         "      1,000.00        "
                         "       440.00         "
                         "     2,640.00");
    EXPECT_EQ(lines[47], "  25            "
                         "      1,000.00        "
                         "    94,396.22         "
                         "   566,377.30");
    EXPECT_EQ(lines[48], kUnderline72);
    EXPECT_EQ(lines[49], "");
    // Invested is 25 × 1,000.00 = 25,000.00, and the gain is value less invested: 566,377.30 −
    // 25,000.00 = 541,377.30. Unlike the year rows, the totals carry the currency symbol.
    EXPECT_EQ(lines[50], " Total:         "
                         "    $25,000.00        "
                         "  $541,377.30         "
                         "  $566,377.30");
}

TEST_F(SavingsPrintoutTest, PlanBreaksWhenTheCounterReachesLinesPerPage)
{
    // 30 years at 53 lines: the counter reaches 53 after year 28.
    calculate(30);
    SavingsPrintout out = printPlan(0);
    ASSERT_EQ(out.pages.size(), 2u);
    const Lines &p1 = out.pages[0].lines;
    // Page 1 holds the heading and years 1 to 28, then two blanks and the footer in place of
    // underline and totals.
    ASSERT_EQ(p1.size(), 23u + 28u + 3u);
    EXPECT_EQ(p1[23 + 27].substr(0, 4), "  28");
    EXPECT_EQ(Lines(p1.end() - 3, p1.end()), (Lines{"", "", kFooter1}));

    const Lines &p2 = out.pages[1].lines;
    // A continued page starts with a 7-line heading (four blanks, column heading, underline,
    // blank), then the 2 remaining years and the 3 closing lines.
    ASSERT_EQ(p2.size(), 7u + 2u + 3u);
    EXPECT_EQ(Lines(p2.begin(), p2.begin() + 7),
              (Lines{"", "", "", "", kColumnHeading, kUnderline72, ""}));
    EXPECT_EQ(p2[7].substr(0, 4), "  29");
    EXPECT_EQ(p2[8].substr(0, 4), "  30");
    EXPECT_EQ(p2[9], kUnderline72);
    EXPECT_EQ(p2[11].substr(0, 7), " Total:"); // no footer on the last page

    // 26 years at 51 lines (12 point): the break follows year 26, the last
    // one, so page 2 holds the continuation heading and the totals only.
    calculate(26);
    out = printPlan(3);
    EXPECT_EQ(out.linesPerPage, 51);
    ASSERT_EQ(out.pages.size(), 2u);
    EXPECT_EQ(out.pages[0].fontChoice, 3);
    EXPECT_EQ(out.pages[1].fontChoice, 3);
    EXPECT_EQ(out.pages[0].lines.size(), 23u + 26u + 3u);
    EXPECT_EQ(out.pages[0].lines[23 + 25].substr(0, 4), "  26");
    EXPECT_EQ(out.pages[0].lines.back(), kFooter1);
    // With no years left, page 2 is the 7-line continuation heading followed directly by
    // underline, blank and totals; 26 × 1,000.00 = 26,000.00 invested.
    EXPECT_EQ(out.pages[1].lines,
              (Lines{"", "", "", "", kColumnHeading, kUnderline72, "", kUnderline72, "",
                     " Total:         "
                     "    $26,000.00        "
                     "  $654,852.76         "
                     "  $680,852.76"}));

    // 50 years at 56 lines (11 point): 31 years on page 1, 19 on page 2.
    calculate(50);
    out = printPlan(2);
    ASSERT_EQ(out.pages.size(), 2u);
    // Page 1: 23 heading lines + 31 years + 3 closing lines; page 2: 7 heading lines + the other
    // 19 years + 3 closing lines.
    EXPECT_EQ(out.pages[0].lines.size(), 23u + 31u + 3u);
    EXPECT_EQ(out.pages[1].lines.size(), 7u + 19u + 3u);
}

// Entries 1..count of the default inputs with rising rates, as the
// comparison calculation makes them.
void addEntries(std::vector<ComparisonEntry> &entries, int count)
{
    // Entry k uses a rate of k %, so the rate column of entry k reads k.00%.
    for (int k = 1; k <= count; ++k) {
        SavingsInput in;
        in.yearlyAmount = Currency::fromInt(1000);
        in.ratePercent = Currency::fromInt(k);
        in.years = Currency::fromInt(25);
        entries.push_back(makeComparisonEntry(k, in, computeSavingsPlan(in)));
    }
}

TEST_F(SavingsPrintoutTest, ComparisonsPutEntry16OnASecondPage)
{
    setup.heading = "Choices";
    std::vector<ComparisonEntry> entries;
    addEntries(entries, 16);
    setup.printerFontChoice = 1;
    const SavingsPrintout out = savingsComparisonPrintout(savingsComparisonReport(entries, setup));
    // Font choice 1 gives 63 lines a page.
    EXPECT_EQ(out.linesPerPage, 63);
    ASSERT_EQ(out.pages.size(), 2u);

    const Lines headings = {
        "",
        " Choices",
        "",
        "",
        std::string(29, ' ') + "Investment Growth Comparisons",
        "",
        "",
        " Year Lump Sum   Annual     Interest Salary   Inflation   Total       Current",
        " End  Investment Investment /Growth  Increase Rate(%)     Invested    Value",
        kUnderline77,
        ""};
    const Lines &p1 = out.pages[0].lines;
    // 11 heading lines, then three lines (figures, underline, blank) for each of 15 entries, then
    // one closing blank.
    ASSERT_EQ(p1.size(), headings.size() + 15 * 3 + 1);
    EXPECT_EQ(Lines(p1.begin(), p1.begin() + 11), headings);
    // Entry 1: 25 years, no lump sum, 1,000.00 a year at 1 %, no salary increase and no inflation.
    // The 25,000.00 invested grows to 28,525.63.
    EXPECT_EQ(p1[11], " 25"
                      "         .00"
                      "    1,000.00"
                      "   1.00%"
                      "    .00%"
                      "    .00%"
                      "    25,000.00"
                      "     28,525.63");
    EXPECT_EQ(p1[12], kUnderline77);
    EXPECT_EQ(p1[13], "");
    EXPECT_EQ(p1[11 + 14 * 3].substr(0, 35), " 25         .00    1,000.00  15.00%");
    EXPECT_EQ(p1.back(), "");

    const Lines &p2 = out.pages[1].lines;
    // Page 2: a 5-line continuation heading, entry 16's three lines and a closing blank.
    ASSERT_EQ(p2.size(), 9u);
    EXPECT_EQ(Lines(p2.begin(), p2.begin() + 5), (Lines{"", "", "", kUnderline77, ""}));
    EXPECT_EQ(p2[5].substr(0, 35), " 25         .00    1,000.00  16.00%");
    EXPECT_EQ(Lines(p2.begin() + 6, p2.end()), (Lines{kUnderline77, "", ""}));
    EXPECT_EQ(out.pages[1].fontChoice, 1);

    // After a printout the window leaves the entries printed out: a second
    // printout has the headings only, on one page.
    const SavingsPrintout again = savingsComparisonPrintout(savingsComparisonReport({}, setup));
    ASSERT_EQ(again.pages.size(), 1u);
    Lines expected = headings;
    expected.push_back("");
    EXPECT_EQ(again.pages[0].lines, expected);
}

} // namespace
} // namespace tw

namespace tw
{
namespace
{

// Every figure of a plan whose values outgrow the printed fields is printed
// whole, on its own year's line, with a blank between figures.
TEST(SavingsPrintoutWideFigures, FiftyYearsAtThirtyPercentPrintWhole)
{
    ReportSetup setup;
    setup.currencySymbol = "$";
    SavingsInput in;
    in.lumpSum = Currency::fromInt(375993);
    in.yearlyAmount = Currency::fromInt(17726);
    in.ratePercent = Currency::fromInt(30);
    in.years = Currency::fromInt(50);
    const SavingsResult r = computeSavingsPlan(in);
    ASSERT_TRUE(r.computed());
    const SavingsPlanReport report = savingsPlanReport(in, r, setup);
    const SavingsPrintout out = savingsPlanPrintout(report);

    std::vector<std::string> lines;
    for (const Page &p : out.pages)
        lines.insert(lines.end(), p.lines.begin(), p.lines.end());
    // Finds the first line, across all pages in order, that holds a and then b further along. An
    // empty string means no line matched.
    auto lineOf = [&lines](const std::string &a, const std::string &b) {
        for (const std::string &l : lines) {
            const auto i = l.find(a);
            if (i != std::string::npos && l.find(b, i + a.size()) != std::string::npos)
                return l;
        }
        return std::string();
    };
    // Each figure is formatted with this pattern and prefixed with a space, so a match starts at
    // the figure's first character and cannot be the tail of a longer number.
    const char *pattern = "###,###,###.00";
    ASSERT_EQ(report.yearRows.size(), 50u);
    for (const SavingsRow &row : report.yearRows) {
        const std::string interest = " " + formatNumber(row.interest, pattern);
        const std::string value = " " + formatNumber(row.value, pattern);
        const std::string line = lineOf(interest, value);
        EXPECT_FALSE(line.empty()) << "year " << row.year << value;
    }
    // The total value carries the currency symbol after its leading space.
    const std::string total = " $" + formatNumber(report.totals.value, pattern);
    EXPECT_FALSE(lineOf("Total:", total).empty()) << total;
}

} // namespace
} // namespace tw
