/*
 * Tests the date helpers: typed dates read against a date format and a given today, dates written
 * with four-digit years in the format's order, and the ISO form with its day count from
 * 1970-01-01. Typed input is read leniently but refused unless it names a real calendar day. What
 * formatDate writes must parse back to the same date.
 */
#include "funds/funddate.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

TEST(FundDates, TypedDatesUseOurTwoDigitYearWindow)
{
    const Date today{2026, 6, 1};
    const DateFormat us = dateFormatFromPattern("M/d/yy");
    const DateFormat de = dateFormatFromPattern("dd.MM.yy");
    const DateFormat iso = dateFormatFromPattern("yyyy-MM-dd");
    struct Case {
        const char *text;
        const DateFormat *format;
        Date expected; // year 0: refused
    };
    // With today in 2026 the two-digit cases put the cut between 45 and 46: 12/31/45 reads as 2045
    // and 1/1/46 as 1946. Dashes, spaces and a leading four-digit year are read too. 2/29/97, a
    // month of 13 or 0, a missing or three-digit year, a fourth part and trailing text are
    // refused.
    const Case cases[] = {
        {"3/15/96", &us, {1996, 3, 15}},
        {"1/5/25", &us, {2025, 1, 5}},
        {"1/5/24", &us, {2024, 1, 5}},
        {"12/31/45", &us, {2045, 12, 31}},
        {"1/1/46", &us, {1946, 1, 1}},
        {"3/15/1996", &us, {1996, 3, 15}},
        {"3-15-1996", &us, {1996, 3, 15}},
        {" 3 15 96 ", &us, {1996, 3, 15}},
        {"1996/03/15", &us, {1996, 3, 15}},
        {"15.3.96", &de, {1996, 3, 15}},
        {"96-03-15", &iso, {1996, 3, 15}},
        {"2/29/96", &us, {1996, 2, 29}},
        {"2/29/97", &us, {}},
        {"2/30/2024", &us, {}},
        {"13/1/96", &us, {}},
        {"0/1/96", &us, {}},
        {"3/15", &us, {}},
        {"3/15/996", &us, {}},
        {"3/15/96/1", &us, {}},
        {"", &us, {}},
        {"3/15/96x", &us, {}},
        {"12/10/2078", &us, {2078, 12, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = parseTypedDate(c.text, *c.format, today);
        if (c.expected.year == 0)
            EXPECT_FALSE(d);
        else
            EXPECT_EQ(d, c.expected);
    }
}

TEST(FundDates, ShownWithFourDigitYearsInTheSystemOrder)
{
    const Date d{1996, 3, 5};
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("M/d/yy")), "3/5/1996");
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("dd/MM/yyyy")), "05/03/1996");
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("dd.MM.yy")), "05.03.1996");
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("yyyy-MM-dd")), "1996-03-05");
    // With a month-name pattern the date comes out in ISO order instead.
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("d MMM yyyy")), "1996-03-05");
    // What is shown reads back as the same date.
    for (const char *pattern : {"M/d/yy", "dd.MM.yy", "yyyy-MM-dd", "d MMM yyyy"}) {
        const DateFormat f = dateFormatFromPattern(pattern);
        EXPECT_EQ(parseTypedDate(formatDate(d, f), f, {2026, 1, 1}), d) << pattern;
    }
}

TEST(FundDates, DayNumbersAndTheIsoForm)
{
    struct Case {
        Date date;
        long long day;
        const char *iso;
    } cases[] = {
        {{1970, 1, 1}, 0, "1970-01-01"},         {{1969, 12, 31}, -1, "1969-12-31"},
        {{2000, 3, 1}, 11017, "2000-03-01"},     {{2024, 2, 29}, 19782, "2024-02-29"},
        {{2026, 12, 14}, 20801, "2026-12-14"},   {{1, 1, 1}, -719162, "0001-01-01"},
        {{9999, 12, 31}, 2932896, "9999-12-31"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dayNumber(c.date), c.day) << c.iso;
        EXPECT_EQ(isoDate(c.date), c.iso);
        EXPECT_EQ(parseIsoDate(c.iso), c.date);
    }
    // parseIsoDate wants four, two and two digits joined by dashes with nothing after, a real day
    // and a year from 1; each string here breaks one of those.
    for (const char *bad : {"2026-02-29", "2026-13-01", "2026-1-01", "2026/12/14", "20261214",
                            "2026-12-14 ", "0000-01-01", "2026-12-1x"})
        EXPECT_FALSE(parseIsoDate(bad)) << bad;
}

} // namespace
} // namespace tw
