/*
 * Tests computeCompoundEntry, which derives the annual compound growth rate from a cost, a later
 * value and a term, along with compoundChart and compoundReport built from a list of entries. Each
 * call takes the input, the number of entries already listed and a currency symbol. It returns
 * either an entry (number, stored rate, six grid cells, report text and report page) or a refusal
 * with a message and a title. The tests check worked examples to the last digit, the order in
 * which refusals are tested, the fixed columns of a report block, the split of entries over two
 * report pages, and the chart data.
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

// An empty name makes an unnamed entry, which has no name line in the report.
CompoundInput investment(double cost, double value, int years, std::string name = {})
{
    return {Currency::fromDouble(cost), Currency::fromDouble(value), Currency::fromInt(years),
            std::move(name)};
}

// The rate is the yearly root of value over cost, less one. For example, 2^(1/5) = 1.148698…
// stores 14.8698 and shows 14.870%, and 8^(1/20) gives 10.9569 for the house.
TEST(CompoundGrowth, WorkedExamplesToTheLastDecimal)
{
    struct Case {
        const char *name;
        CompoundInput input;
        const char *stored;    // entries(5, k): four decimals, halves to even
        const char *gridRate;  // three decimals
        const char *gridTotal; // column 5
    };
    const Case cases[] = {
        {"the defaults", investment(10000, 20000, 5, "XYZ mutual fund."), "14.8698", "14.870%",
         "100.00%"},
        {"mutual fund", investment(1000, 2000, 5), "14.8698", "14.870%", "100.00%"},
        {"house", investment(25000, 200000, 20), "10.9569", "10.957%", "700.00%"},
        {"stripped bond", investment(500, 1000, 6), "12.2462", "12.246%", "100.00%"},
        {"a loss", investment(10000, 5000, 5), "-12.9449", "-12.945%", "-50.00%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A count of 0 means the list is empty, so the entry is numbered 1.
        const CompoundResult r = computeCompoundEntry(c.input, 0, "$");
        ASSERT_TRUE(r.computed()) << r.message;
        EXPECT_EQ(r.entry.entry, 1);
        EXPECT_EQ(r.entry.ratePercent.toDecimalString(), c.stored);
        EXPECT_EQ(r.entry.cells[4], c.gridRate);
        EXPECT_EQ(r.entry.cells[5], c.gridTotal);
    }

    const CompoundEntry e = computeCompoundEntry(cases[0].input, 0, "$").entry;
    EXPECT_EQ(e.cells, (std::array<std::string, 6>{"XYZ mutual fund.", "5", "$10,000.00",
                                                   "$20,000.00", "14.870%", "100.00%"}));
    EXPECT_EQ(e.name, "XYZ mutual fund.");
}

// When several refusals apply, only the first in the checking order is reported.
TEST(CompoundGrowth, RefusalsInTheirOrder)
{
    struct Case {
        const char *name;
        CompoundInput input;
        int itemCount;
        CompoundRefusal refusal;
        const char *message, *title;
    };
    const Case cases[] = {
        // The years limit is looked at before the zeros and the entry limit.
        {"61 years, no cost, list full", investment(0, 2000, 61), 22, CompoundRefusal::YearsLimit,
         "Wrong entry, 60 Years limit.", "Find Annual Compound Rate"},
        {"no cost, list full", investment(0, 2000, 5), 22, CompoundRefusal::MissingFigures,
         "All three boxes must contain figures", "Help"},
        {"no value", investment(1000, 0, 5), 0, CompoundRefusal::MissingFigures,
         "All three boxes must contain figures", "Help"},
        {"no term", investment(1000, 2000, 0), 0, CompoundRefusal::MissingFigures,
         "All three boxes must contain figures", "Help"},
        {"a 23rd entry", investment(1000, 2000, 5), 22, CompoundRefusal::EntryLimit,
         "Limit of 22 entries", "Help"},
        {"a negative value", investment(1000, -2000, 5), 0, CompoundRefusal::Arithmetic,
         "Wrong entry, try again", "Help"},
        {"cost and value negative", investment(-1000, -2000, 5), 0, CompoundRefusal::Arithmetic,
         "Wrong entry, try again", "Help"},
        {"a negative term", investment(1000, 2000, -5), 0, CompoundRefusal::Arithmetic,
         "Wrong entry, try again", "Help"},
        {"a rate past the currency range", investment(0.0001, 900000000000000.0, 1), 0,
         CompoundRefusal::Arithmetic, "Wrong entry, try again", "Help"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CompoundResult r = computeCompoundEntry(c.input, c.itemCount, "$");
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.title, c.title);
        // A refused result always carries entry number 0.
        EXPECT_EQ(r.entry.entry, 0);
    }
    // 60 years is within the limit.
    EXPECT_TRUE(computeCompoundEntry(investment(1000, 2000, 60), 21, "$").computed());
}

// A figures line built from the columns the printout promises: the term
// ends in column 5, the cost in 25, the value in 44, the rate in 63, the
// total in 79.
std::string figuresLine(const char *term, const char *cost, const char *value, const char *rate,
                        const char *total)
{
    // Replacing at column minus length puts the text's last character at the 1-based column; "5"
    // ending at column 5 lands at index 4.
    std::string line(79, ' ');
    auto endAt = [&line](int column, std::string_view text) {
        line.replace(static_cast<std::size_t>(column) - text.size(), text.size(), text);
    };
    endAt(5, term);
    endAt(25, cost);
    endAt(44, value);
    endAt(63, rate);
    endAt(79, total);
    return line;
}

TEST(CompoundGrowth, ReportBlockColumns)
{
    // A space, 78 underscores and a space, 80 characters in all.
    const std::string rule = " " + std::string(78, '_') + " ";
    const CompoundEntry named =
        computeCompoundEntry(investment(10000, 20000, 5, "XYZ mutual fund."), 0, "$").entry;
    // Each line ends in CRLF, and the name line starts with a space. The report keeps four
    // decimals where the grid keeps three.
    EXPECT_EQ(named.reportText,
              "\r\n XYZ mutual fund.\r\n" +
                  figuresLine("5", "$10,000.00", "$20,000.00", "14.8698%", "100.0000%") + "\r\n" +
                  rule + "\r\n");
    // No name line for an unnamed entry; a loss keeps its sign.
    const CompoundEntry loss = computeCompoundEntry(investment(10000, 5000, 5), 0, "$").entry;
    EXPECT_EQ(loss.reportText,
              "\r\n" + figuresLine("5", "$10,000.00", "$5,000.00", "-12.9449%", "-50.0000%") +
                  "\r\n" + rule + "\r\n");
    // Report element 1 is the first printed page.
    EXPECT_EQ(loss.reportElement, 1);
}

TEST(CompoundGrowth, EntriesOneToTwelveOnPageOneThenPageTwo)
{
    std::vector<CompoundEntry> list;
    for (int k = 0; k < 22; ++k) {
        const CompoundResult r = computeCompoundEntry(
            investment(1000, 1000 + 100 * k, 5, "Fund " + std::to_string(k + 1)), k, "$");
        ASSERT_TRUE(r.computed());
        EXPECT_EQ(r.entry.entry, k + 1);
        // Entries 1 to 12 belong to the first page and 13 to 22 to the second.
        EXPECT_EQ(r.entry.reportElement, k + 1 <= 12 ? 1 : 2);
        list.push_back(r.entry);
    }
    const ChartData chart = compoundChart(list);
    ASSERT_EQ(chart.points(), 22);
    EXPECT_EQ(chart.legend[0], "Fund 1");
    EXPECT_EQ(chart.legend[21], "Fund 22");
    // For k = 0 the value equals the cost, so the rate is exactly zero.
    EXPECT_EQ(list[0].ratePercent, Currency()); // no growth
    EXPECT_EQ(chart.values[0], 0.0);
    // An empty setup is enough to split the report into its two pages.
    const CompoundReport report = compoundReport(list, {});
    EXPECT_NE(report.firstPage.find("Fund 12\r\n"), std::string::npos);
    EXPECT_EQ(report.firstPage.find("Fund 13"), std::string::npos);
    // The second page starts directly with entry 13's block, with no heading.
    EXPECT_EQ(report.secondPage.substr(0, 12), "\r\n Fund 13\r\n");
}

TEST(CompoundGrowth, OneEntryGraphsAsTwoBars)
{
    const CompoundResult r = computeCompoundEntry(investment(1000, 2000, 5, "Fund"), 0, "$");
    ASSERT_TRUE(r.computed());
    const ChartData chart = compoundChart({r.entry});
    EXPECT_EQ(chart.title, "Annual compound growth comparisons");
    EXPECT_EQ(chart.axisTitle, "Gain %");
    // A lone entry is paired with an empty second bar, so the chart shows two bars.
    EXPECT_EQ(chart.legend, (std::vector<std::string>{"Fund", ""}));
    EXPECT_EQ(chart.values, (std::vector<double>{r.entry.ratePercent.toDouble(), 0.0}));
    // An empty list yields no points.
    EXPECT_EQ(compoundChart({}).points(), 0);
}

} // namespace
} // namespace tw
