/*
 * Checks the text pages that historyPrintout makes from a History and a HistoryReport, matching
 * every line exactly. The first test compares the by-date table, then the table followed by the
 * by-line block. The second test uses many dates and the smallest page to check where pages break.
 * money takes whole cents, and Currency::fromRaw gets cents times 100.
 */
#include "networth/historyreport.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

Currency money(std::int64_t cents)
{
    // The raw value is cents times 100, so money(35000000) prints as 350,000.00.
    return Currency::fromRaw(cents * 100);
}

const DateFormat kIso{DateFormat::YearMonthDay, '-', true, true};

TEST(HistoryReport, TableAndByLineAsPrinted)
{
    History h;
    // First date: assets are 350,000 + 15,000 = 365,000 and net worth is 365,000 - 200,000 =
    // 165,000.
    h.entries.push_back(
        {Date{2025, 12, 31},
         {{"House", money(35000000)}, {"A car with a long name, blue", money(1500000)}},
         {{"Mortgage", money(20000000)}}});
    h.entries.push_back(
        {Date{2026, 12, 14}, {{"House", money(36000000)}}, {{"Mortgage", money(19000000)}}});
    HistoryReport r;
    r.heading = "Our family";
    r.dateFormat = kIso;
    const std::string rule = " " + std::string(78, '_');
    // The first row has no Change cells because nothing comes before it. The second row's change
    // is 170,000 - 165,000 = 5,000, and 5,000 / 165,000 gives 3.03%.
    const std::vector<std::string> table = {
        "",
        "",
        " Our family",
        "",
        "                              NET WORTH HISTORY",
        "",
        " Date         Total Assets Total Liabilities    Net Worth       Change Change %",
        rule,
        " 2025-12-31     365,000.00        200,000.00   165,000.00",
        " 2026-12-14     360,000.00        190,000.00   170,000.00     5,000.00    3.03%",
        rule,
        " From 2025-12-31 to 2026-12-14                                5,000.00    3.03%",
    };
    std::vector<Page> pages = historyPrintout(h, r);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].lines, table);

    // By line: the lines under their list, descriptions cut to 25 characters.
    r.byLine = true;
    std::vector<std::string> both = table;
    // The car has no amount on 2026-12-14, so its line ends after the first date's column.
    for (const char *l : {"", "                              NET WORTH BY LINE", "",
                          " Description                  2025-12-31   2026-12-14"})
        both.push_back(l);
    both.push_back(rule);
    for (const char *l : {" Assets:", " House                        350,000.00   360,000.00",
                          " A car with a long name, b     15,000.00",
                          " Liabilities:", " Mortgage                     200,000.00   190,000.00",
                          "", " Total Assets                 365,000.00   360,000.00",
                          " Total Liabilities            200,000.00   190,000.00",
                          " Net Worth                    165,000.00   170,000.00"})
        both.push_back(l);
    pages = historyPrintout(h, r);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].lines, both);
}

// Many dates: pages break with their headings again, and every date is
// printed once, in the by-line blocks too (four dates a block).
TEST(HistoryReport, LongHistoriesBreakTheirPagesAndLoseNoDate)
{
    History h;
    // Each date is a different year, so all 120 entries are distinct and already in date order.
    for (int k = 0; k < 120; ++k)
        h.entries.push_back({Date{1900 + k, 1, 1}, {{"House", money(100000 + k)}}, {}});
    HistoryReport r;
    r.dateFormat = kIso;
    r.byLine = true;
    r.printerFontChoice = 3; // the fewest lines a page
    const std::vector<Page> pages = historyPrintout(h, r);
    ASSERT_GT(pages.size(), 3u);
    int inTable = 0, headings = 0;
    std::string all;
    for (const Page &p : pages) {
        EXPECT_LE(p.lines.size(), 51u + 3u);
        for (const std::string &l : p.lines) {
            all += l + "\n";
            // A line starting " Date " is the table heading, so counting it shows the heading is
            // printed again after a page break.
            if (l.rfind(" Date ", 0) == 0)
                ++headings;
            // Table rows start with a space and then YYYY-MM-DD, so the dashes sit at positions 5
            // and 8.
            if (l.size() > 11 && l[5] == '-' && l[8] == '-') // a row of the date table
                ++inTable;
        }
    }
    EXPECT_EQ(inTable, 120);
    EXPECT_GE(headings, 2);
    for (int k = 0; k < 120; ++k) {
        const std::string date = isoDate(Date{1900 + k, 1, 1});
        // Once in the table, once over its by-line column.
        std::size_t count = 0;
        for (std::size_t at = all.find(date); at != std::string::npos; at = all.find(date, at + 1))
            ++count;
        // The first and last dates also appear in the "From ... to ..." span line, which gives
        // them a third match.
        EXPECT_EQ(count, k == 0 || k == 119 ? 3u : 2u) << date; // the span line names both ends
    }
}

} // namespace
} // namespace tw
