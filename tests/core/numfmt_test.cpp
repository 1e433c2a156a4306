/*
 * Checks the display-side number helpers. formatNumber renders doubles, Currency values and
 * integers through picture patterns built from "#", "0", ",,", "." and "%". rightAlign and
 * appendRightField place figures in fixed-width columns, and the key filters decide which key
 * codes a number field admits. readLeadingNumber and readLeadingCurrency read the number at the
 * start of a text. Each test is a table of inputs with the exact text expected.
 */
#include "core/numfmt.h"

#include <gtest/gtest.h>

using tw::Currency;

namespace
{

struct PatternCase {
    double value;
    const char *pattern;
    const char *expected;
};

// From the cases: ",," groups thousands with commas, the count of "0"s after the point sets the
// decimals, and a "0" before the point forces a leading zero. "%" multiplies by 100. A zero
// integer part is dropped otherwise, so 0 under "###" prints as an empty string. The count of "#"
// never limits the digits: 1234567 with "###" prints whole.
TEST(NumberPatterns, RenderEveryPatternOfTheSystem)
{
    const PatternCase cases[] = {
        // grouped, 2 decimals, no leading zero
        {1000000, "####,,###.00", "1,000,000.00"},
        {2345.678, "####,,###.00", "2,345.68"},
        {0.5, "####,,###.00", ".50"},
        {0.5, "#####,,###.00", ".50"},
        {1234567.891, "###,,###.00", "1,234,567.89"},
        {999.995, "##,,###.00", "1,000.00"},
        {12, "#,,###.00", "12.00"},
        {0, "###,,###.00", ".00"},
        // grouped, 2 decimals, leading zero
        {0.5, "####,,##0.00", "0.50"},
        {-1500, "####,,##0.00", "-1,500.00"},
        {0, "#####,,##0.00", "0.00"},
        {566377.3, "###,,##0.00", "566,377.30"},
        {-0.25, "##,,##0.00", "-0.25"},
        {7, "#,,##0.00", "7.00"},
        // 4 decimals
        {12.5, "####,,###.0000", "12.5000"},
        {12345.6789, "###,,###.0000", "12,345.6789"},
        {0.00005, "##,,###.0000", ".0001"},
        {1, "#,,###.0000", "1.0000"},
        {0.5, "####,,##0.0000", "0.5000"},
        // 3 decimals
        {1234.5, "###,,###.000", "1,234.500"},
        {0.1234, "##,,##0.000", "0.123"},
        // ungrouped
        {20, "###.00", "20.00"},
        {0, "###.00", ".00"},
        {0.5, "###.00", ".50"},
        {12345, "##.00", "12345.00"},
        {0, "##0.00", "0.00"},
        {7.25, "###.000", "7.250"},
        {25, "###", "25"},
        {0, "###", ""},
        {2.5, "##", "3"},
        {-2.5, "##", "-3"},
        {1234567, "###", "1234567"},
        {1500, "#,,###", "1,500"},
        {999999.5, "#,,###", "1,000,000"},
        // percent
        {0.123456, "#,,###.0000%", "12.3456%"},
        {0.123456, "#,,###.000%", "12.346%"},
        {12.5, "#,,###.00%", "1,250.00%"},
        {0.2, "###.00%", "20.00%"},
        {0.05, "###.000%", "5.000%"},
        {-0.035, "###.00%", "-3.50%"},
        // halves away from zero, also where the binary value is an exact half
        {0.125, "###.00", ".13"},
        {-0.125, "###.00", "-.13"},
        {2.675, "###.00", "2.67"}, // 2.67499999... in binary
        // a negative value that rounds to zero is written without a sign
        {-0.001, "###.00", ".00"},
    };
    // Each pattern is applied to a double; the rounding cases depend on the double's actual binary
    // value, not its decimal spelling.
    for (const auto &c : cases)
        EXPECT_EQ(tw::formatNumber(c.value, c.pattern), c.expected)
            << c.value << " with " << c.pattern;
}

// Currency::fromRaw takes the value in units of 0.0001, so 26750 is 2.675 and rounds up to "2.68",
// unlike the double 2.675 above.
TEST(NumberPatterns, CurrencyValuesRoundExactlyAtHalves)
{
    // A currency value holds its four decimals exactly, so a half at the third
    // decimal is a true half and goes away from zero.
    EXPECT_EQ(tw::formatNumber(Currency::fromRaw(26750), "###.00"), "2.68");
    EXPECT_EQ(tw::formatNumber(Currency::fromRaw(-26750), "###.00"), "-2.68");
    EXPECT_EQ(tw::formatNumber(Currency::fromRaw(5663773000), "####,,###.00"), "566,377.30");
    // The extreme raw values format without overflow, all groups included.
    EXPECT_EQ(tw::formatNumber(Currency::fromRaw(INT64_MAX), "#,,###.0000"),
              "922,337,203,685,477.5807");
    EXPECT_EQ(tw::formatNumber(Currency::fromRaw(INT64_MIN), "#,,###.00"),
              "-922,337,203,685,477.58");
    EXPECT_EQ(tw::formatNumber(Currency::fromInt(25), "###"), "25");
    // A default Currency is zero, which "###" prints as nothing.
    EXPECT_EQ(tw::formatNumber(Currency(), "###"), "");
    EXPECT_EQ(tw::formatNumber(Currency::fromRaw(1250), "##.00"), ".13");
    EXPECT_EQ(tw::formatNumber(12LL, "##"), "12");
    // An empty pattern prints the shortest decimals with no grouping: raw 125000 becomes "12.5".
    EXPECT_EQ(tw::formatNumber(Currency::fromRaw(125000), ""), "12.5");
}

// Pads on the left to the width; a text as wide as the width or wider comes back unchanged.
TEST(rightAlign, PadsButNeverCutsAFigure)
{
    EXPECT_EQ(tw::rightAlign("$123,456,789.00", 13), "$123,456,789.00");
    EXPECT_EQ(tw::rightAlign("$12,345,678,901.00", 15), "$12,345,678,901.00");
    EXPECT_EQ(tw::rightAlign(".00", 6), "   .00");
    EXPECT_EQ(tw::rightAlign("abc", 3), "abc");
    EXPECT_EQ(tw::rightAlign("", 2), "  ");
    EXPECT_EQ(tw::rightAlign("abc", 0), "abc");
    // Width counts characters, so a euro sign is one column.
    EXPECT_EQ(tw::rightAlign("\u20ac1.00", 7), "  \u20ac1.00");
    EXPECT_EQ(tw::rightAlign("\u20ac1.00", 1), "\u20ac1.00");
}

// The field spans width columns after the current line end, and a figure never touches what
// precedes it. A text that exactly fills the field after non-blank ink gets one blank first. A
// wider text takes the extra columns it needs from the line's trailing blanks and keeps one of
// them. For "ab   " with an 8-character text in width 6, 2 columns are needed, so 2 of the 3
// blanks go, giving "ab 1,234.00". On an all-blank line no blank has to be kept.
TEST(AppendRightField, WideFiguresTakeBlanksBeforeThemAndStayApart)
{
    struct Case {
        const char *name;
        std::string line, text;
        int width;
        std::string expected;
    } const cases[] = {
        {"fits: padded", "ab", "12.00", 7, "ab  12.00"},
        {"exact width after ink: one blank between", "ab", "12.00", 5, "ab 12.00"},
        {"exact width after a blank", "ab ", "12.00", 5, "ab 12.00"},
        {"exact width on an empty line", "", "12.00", 5, "12.00"},
        {"exact width after a percent sign", "  21.64%", "100.00", 6, "  21.64% 100.00"},
        {"the two totals of a comparison line", "  1,165,683.84", "357,352,959.33", 14,
         "  1,165,683.84 357,352,959.33"},
        {"wide: takes blanks, keeps one", "ab   ", "1,234.00", 6, "ab 1,234.00"},
        {"wide: blanks suffice", "ab      ", "1,234.00", 6, "ab    1,234.00"},
        {"wide after a figure: one blank", "12.00", "1,234.00", 6, "12.00 1,234.00"},
        {"wide on an empty line", "", "1,234.00", 6, "1,234.00"},
        {"wide on a blank line: only the blanks it needs", "    ", "1,234.00", 6, "  1,234.00"},
    };
    for (const auto &c : cases) {
        std::string line = c.line;
        tw::appendRightField(line, c.text, c.width);
        EXPECT_EQ(line, c.expected) << c.name;
    }
}

// filterDigitKey passes '0' to '9' and the codes 8 and 127 and returns 0 for everything else.
// filterNumberKey additionally passes '.'. A minus sign, comma, space, non-ASCII code or -1 is
// refused by both.
TEST(KeyFilters, AdmitOnlyKeysThatFormANumber)
{
    struct Case {
        int key, digit, number;
    } const cases[] = {
        {8, 8, 8},      {127, 127, 127}, {'.', 0, '.'}, {'0', '0', '0'}, {'9', '9', '9'},
        {'a', 0, 0},    {'-', 0, 0},     {',', 0, 0},   {13, 0, 0},      {'"', 0, 0},
        {0x20ac, 0, 0}, {-1, 0, 0},      {' ', 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(tw::filterDigitKey(c.key), c.digit) << c.key;
        EXPECT_EQ(tw::filterNumberKey(c.key), c.number) << c.key;
    }
}

// Leading blanks are skipped, then one '+' or '-' that may be followed by blanks. Then come
// digits, which may have blanks between them, and one point. Reading stops at any other character,
// so "1,000" gives 1, "1.2.3" gives 1.2, and "$1,000.00" or "--3" give 0.
TEST(LeadingNumber, ReadsSignDigitsAndOnePoint)
{
    struct Case {
        const char *text;
        double value;
    } const cases[] = {
        {"12.5%", 12.5},    {"$1,000.00", 0}, {"1,000", 1}, {"", 0},
        {"   1,000.00", 1}, {" 1 000", 1000}, {"-5", -5},   {"  -  5.5%", -5.5},
        {"1.2.3", 1.2},     {".5", 0.5},      {"-", 0},     {"abc", 0},
        {"7", 7},           {"+3", 3},        {"--3", 0},   {"       25", 25},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(tw::readLeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// The result has four decimals and rounds half to even: "12.34565" is 123456.5 units and becomes
// 123456, "12.34575" becomes 123458. A value past the int64 range yields no result, while leading
// zeros alone do not count as overflow.
TEST(LeadingNumber, ConvertsExactlyToCurrencyOrReportsOverflow)
{
    EXPECT_EQ(tw::readLeadingCurrency("12.34565")->raw(), 123456); // half to even
    EXPECT_EQ(tw::readLeadingCurrency("12.34575")->raw(), 123458);
    EXPECT_EQ(tw::readLeadingCurrency("12.345651")->raw(), 123457);
    EXPECT_EQ(tw::readLeadingCurrency("-0.00005")->raw(), 0);
    EXPECT_EQ(tw::readLeadingCurrency("1000")->raw(), 10000000);
    EXPECT_EQ(tw::readLeadingCurrency("$5")->raw(), 0);
    EXPECT_EQ(tw::readLeadingCurrency("922337203685477.5807")->raw(), INT64_MAX);
    EXPECT_FALSE(tw::readLeadingCurrency("922337203685477.5808"));
    EXPECT_FALSE(tw::readLeadingCurrency("99999999999999999999999"));
    EXPECT_EQ(tw::readLeadingCurrency("000000000000000000000000001")->raw(), 10000);
}

} // namespace
