/*
 * Checks compoundPrintout, which turns a compoundReport of computed entries into pages of text
 * lines. The first page has a nine-line heading. Each entry adds a blank line, an optional name
 * line, the figures line and a rule. A blank line follows the last entry on each page. Entries
 * from 13 onward go on a second page that starts with four blank lines and no heading. The font
 * choice set on the report carries to every page and sets the lines per page.
 */
#include "calc/compound.h"
#include "calc/compoundreport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

using Lines = std::vector<std::string>;

const Lines kHeading = {
    "",
    " Savings compared",
    "",
    std::string(26, ' ') + "Annual Compounding Comparisons",
    "",
    "",
    " Term in          Cost of         Current or      Compounded at   Total Rate(%)",
    "  Years        Investment       Future Value     Annual Rate(%)     over Period",
    " " + std::string(78, '_'),
};
// In the printout lines the rule has no trailing space, unlike the rule inside an entry's report
// text.
const std::string kRule = " " + std::string(78, '_');

// A figures line from the columns the entries keep: the term ends in column
// 5, the cost in 25, the value in 44, the rate in 63, the total in 79.
std::string figures(const char *cost, const char *value, const char *rate, const char *total)
{
    // Same column rule as the entries use, with the term fixed at "5" because every test here uses
    // five years.
    std::string line(79, ' ');
    auto endAt = [&line](int column, std::string_view text) {
        line.replace(static_cast<std::size_t>(column) - text.size(), text.size(), text);
    };
    endAt(5, "5");
    endAt(25, cost);
    endAt(44, value);
    endAt(63, rate);
    endAt(79, total);
    return line;
}

// Takes the report by value and returns the copy with only the font changed.
CompoundReport withFont(CompoundReport report, int fontChoice)
{
    report.printerFontChoice = fontChoice;
    return report;
}

class CompoundPrintoutTest : public ::testing::Test
{
  protected:
    void SetUp() override { setup.heading = "Savings compared"; }

    void add(double cost, double value, int years, const std::string &name)
    {
        const CompoundInput in{Currency::fromDouble(cost), Currency::fromDouble(value),
                               Currency::fromInt(years), name};
        // Passing the current list size numbers each entry after those already added.
        const CompoundResult r = computeCompoundEntry(in, static_cast<int>(list.size()), "$");
        ASSERT_TRUE(r.computed());
        list.push_back(r.entry);
    }

    std::vector<CompoundEntry> list;
    ReportSetup setup;
};

TEST_F(CompoundPrintoutTest, OnePageWithNamedAndUnnamedEntries)
{
    add(10000, 20000, 5, "XYZ mutual fund.");
    add(10000, 5000, 5, "");
    const CompoundPrintout out = compoundPrintout(compoundReport(list, setup));
    EXPECT_EQ(out.linesPerPage, 53);
    ASSERT_EQ(out.pages.size(), 1u);
    Lines expected = kHeading;
    // The unnamed second entry has no name line.
    const Lines entries = {
        "",
        " XYZ mutual fund.",
        figures("$10,000.00", "$20,000.00", "14.8698%", "100.0000%"),
        kRule,
        "",
        figures("$10,000.00", "$5,000.00", "-12.9449%", "-50.0000%"),
        kRule,
        "", // the line break after the entries
    };
    expected.insert(expected.end(), entries.begin(), entries.end());
    EXPECT_EQ(out.pages[0].lines, expected);
}

TEST_F(CompoundPrintoutTest, EntriesFromThirteenOnASecondPageWithoutHeadings)
{
    for (int k = 1; k <= 13; ++k)
        add(1000, 2000, 5, k == 13 ? "Thirteenth" : "");
    // Font choice 1 gives 63 lines a page and is copied to both pages.
    const CompoundPrintout out = compoundPrintout(withFont(compoundReport(list, setup), 1));
    ASSERT_EQ(out.pages.size(), 2u);
    EXPECT_EQ(out.pages[0].fontChoice, 1);
    EXPECT_EQ(out.linesPerPage, 63);
    // 12 unnamed entries of three lines each, and the closing line break.
    EXPECT_EQ(out.pages[0].lines.size(), kHeading.size() + 12u * 3u + 1u);
    EXPECT_EQ(out.pages[1].fontChoice, 1);
    // Four blank lines, then entry 13's own blank line, name, figures and rule, and the closing
    // blank line.
    EXPECT_EQ(out.pages[1].lines,
              (Lines{"", "", "", "", "", " Thirteenth",
                     figures("$1,000.00", "$2,000.00", "14.8698%", "100.0000%"), kRule, ""}));
}

} // namespace
} // namespace tw
