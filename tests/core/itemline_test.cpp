/*
 * Checks the item-line format, in which one line holds comma-separated items: numbers,
 * double-quoted texts, #YYYY-MM-DD# dates and empty items. parseItemLine turns a line into Item
 * values and writeItemLine turns them back, and each table case is run both ways so the two stay
 * inverse. ItemReader is tested as a cursor over many lines. It hands out items one at a time or a
 * line at a time, reports line numbers, and goes on after a malformed line. The rest covers
 * decimal text converted exactly to scaled 64-bit integers, and numbers formatted so they read
 * back equal.
 */
#include "core/itemline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tw;

namespace
{

// Builds an expected number item from its decimal text; a parsed number item keeps that text as
// written (see the "007" case below).
Item num(const char *decimal)
{
    return decimalItem(decimal);
}
Item txt(const char *text)
{
    return textItem(text);
}

// Lines in the exact form the files hold them, with what they read as.
TEST(ItemLine, FileLinesReadAndWriteBackUnchanged)
{
    // A line without its line end and the items it reads as; an empty line reads as one empty
    // item, not as none.
    struct Case {
        const char *line;
        std::vector<Item> items;
    } const cases[] = {
        {"\"$\",2,\"\"", {txt("$"), num("2"), txt("")}},
        {"2,1,\"All Records\",\"31\"", {num("2"), num("1"), txt("All Records"), txt("31")}},
        {"\"Growth Fund\",\" 1\"", {txt("Growth Fund"), txt(" 1")}},
        {"1,10,100,50,0,1050,\"B\",#1996-03-15#",
         {num("1"), num("10"), num("100"), num("50"), num("0"), num("1050"), txt("B"),
          dateItem(1996, 3, 15)}},
        {"1,12.5,-100,0.0001,-0.5,-1150.1234,\"S\",#2000-02-29#",
         {num("1"), num("12.5"), num("-100"), num("0.0001"), num("-0.5"), num("-1150.1234"),
          txt("S"), dateItem(2000, 2, 29)}},
        {"\"House\",500,\"Mortgage\",300", {txt("House"), num("500"), txt("Mortgage"), num("300")}},
        {"\"BlankLine\",,\"BlankLine\",0",
         {txt("BlankLine"), emptyItem(), txt("BlankLine"), num("0")}},
        {"\"Car\",150,,", {txt("Car"), num("150"), emptyItem(), emptyItem()}},
        {",,,", {emptyItem(), emptyItem(), emptyItem(), emptyItem()}},
        {"", {emptyItem()}},
        {"\"a, b #1# 2\"", {txt("a, b #1# 2")}}, // separators inside quotes are text
        {"\"Zoë €\",\"\t\"", {txt("Zoë €"), txt("\t")}},
    };
    // Each case is checked four ways: parse, write, re-parse what was written, and parse with a
    // bare LF ending.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        ParsedLine parsed = parseItemLine(c.line);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.items, c.items);
        WriteResult written = writeItemLine(c.items);
        ASSERT_TRUE(written.ok) << written.error;
        // The writer always ends the line with CR LF, so "\"$\",2,\"\"" is written as
        // "\"$\",2,\"\"\r\n".
        EXPECT_EQ(written.text, std::string(c.line) + "\r\n");
        // A line end, CR LF or bare LF, is part of the line.
        EXPECT_EQ(parseItemLine(written.text).items, c.items);
        EXPECT_EQ(parseItemLine(std::string(c.line) + "\n").items, c.items);
    }
}

// A missing leading zero and extra leading zeros are accepted; the opposite forms "5." and "+5"
// are refused in the next test.
TEST(ItemLine, NumbersWithoutLeadingZeroRead)
{
    ParsedLine parsed = parseItemLine(".5,-.25,007");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.items.size(), 3u);
    EXPECT_EQ(parsed.items[0].number, 0.5);
    EXPECT_EQ(parsed.items[1].number, -0.25);
    EXPECT_EQ(parsed.items[2].number, 7);
    EXPECT_EQ(parsed.items[2].text, "007"); // kept exactly as written
}

// A refused line yields no items at all, even when earlier items were good: "1,\"abc,2" fails at
// item 2 and returns nothing.
TEST(ItemLine, MalformedLinesAreRefusedWithTheItemNamed)
{
    struct Case {
        const char *line;
        const char *where;
        const char *why;
    } const cases[] = {
        {"\"abc", "item 1", "no closing double quote"},
        {"1,\"abc,2", "item 2", "no closing double quote"},
        {"\"ab\"c,1", "item 1", "follow the closing double quote"},
        {"\"ab\" ,1", "item 1", "follow the closing double quote"},
        {"1, 2", "item 2", "not a number"},
        {"1.2.3", "item 1", "not a number"},
        {"1e5", "item 1", "not a number"},
        {"+5", "item 1", "not a number"},
        {"5.", "item 1", "not a number"},
        {"-", "item 1", "not a number"},
        {".", "item 1", "not a number"},
        {"1,000 ", "item 2", "not a number"},
        {"abc", "item 1", "not a number"},
        {"ab\"c\"", "item 1", "not a number"},
        {"1\r2", "item 1", "not a number"},
        {"#2024-13-40#", "item 1", "not a date"},
        {"#2023-02-29#", "item 1", "not a date"},
        {"#2024-00-10#", "item 1", "not a date"},
        {"#0000-01-01#", "item 1", "not a date"},
        {"#24-01-01#", "item 1", "not a date"},
        {"#2024-1-1#", "item 1", "not a date"},
        {"#2024-01-01", "item 1", "not a date"},
        {"#2024-01-01#x", "item 1", "not a date"},
        {"\"a\rb\"", "item 1", "no closing double quote"},
        {"1\r\n2", "", "more than one line"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        ParsedLine parsed = parseItemLine(c.line);
        EXPECT_FALSE(parsed.ok);
        EXPECT_TRUE(parsed.items.empty());
        // The last case has an empty where; find of an empty string returns 0, so it matches any
        // message and only its why is really checked.
        EXPECT_NE(parsed.error.find(c.where), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find(c.why), std::string::npos) << parsed.error;
    }
}

TEST(ItemReader, HandsOutItemsInOrderAcrossLines)
{
    // CR LF, a bare LF, an empty line, and a last line without a line end.
    ItemReader reader("2,\"a\"\r\n#1996-03-15#\n\r\n-1.5,");
    struct Step {
        Item item;
        int line;
        bool endsLine;
    } const steps[] = {
        {num("2"), 1, false},   {txt("a"), 1, true},     {dateItem(1996, 3, 15), 2, true},
        {emptyItem(), 3, true}, {num("-1.5"), 4, false}, {emptyItem(), 4, true},
    };
    for (const auto &s : steps) {
        Item item;
        ASSERT_EQ(reader.next(item), ReadStatus::Ok) << reader.error();
        EXPECT_EQ(item, s.item);
        EXPECT_EQ(reader.line(), s.line);
        EXPECT_EQ(reader.atLineStart(), s.endsLine);
    }
    Item item;
    // After the last item the reader stays at the end, and repeated calls keep returning
    // EndOfFile.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.next(item), ReadStatus::EndOfFile);
    EXPECT_EQ(reader.next(item), ReadStatus::EndOfFile);
}

// The loop stops at the first status that is not Ok. The next call must still be EndOfFile with no
// error text, with or without a final line end, so reaching the end is never reported as
// Malformed.
TEST(ItemReader, EndOfFileIsNotMalformed)
{
    for (const char *bytes : {"", "1\r\n", "1"}) {
        ItemReader reader(bytes);
        std::vector<Item> line;
        while (reader.nextLine(line) == ReadStatus::Ok) {
        }
        EXPECT_EQ(reader.nextLine(line), ReadStatus::EndOfFile) << bytes;
        EXPECT_TRUE(reader.error().empty());
    }
}

TEST(ItemReader, ReadsLineByLineAndGoesOnAfterABadLine)
{
    ItemReader reader("1,2\r\n\"open,3\r\n4,x,5\r\n6");
    std::vector<Item> line;
    ASSERT_EQ(reader.nextLine(line), ReadStatus::Ok);
    EXPECT_EQ(line, (std::vector<Item>{num("1"), num("2")}));

    ASSERT_EQ(reader.nextLine(line), ReadStatus::Malformed);
    EXPECT_NE(reader.error().find("line 2, item 1"), std::string::npos) << reader.error();

    ASSERT_EQ(reader.nextLine(line), ReadStatus::Malformed);
    EXPECT_NE(reader.error().find("line 3, item 2"), std::string::npos) << reader.error();
    // The message quotes the offending text as well as naming the line and the item.
    EXPECT_NE(reader.error().find("\"x\""), std::string::npos) << reader.error();

    ASSERT_EQ(reader.nextLine(line), ReadStatus::Ok);
    EXPECT_EQ(line, (std::vector<Item>{num("6")}));
    EXPECT_EQ(reader.nextLine(line), ReadStatus::EndOfFile);
}

// Nothing the reader would refuse or misread may be written. That covers text holding a double
// quote or a line break, numbers that are not plain decimals, dates that do not exist, and an
// empty item list, since even an empty line reads as one item. A refusal leaves text empty.
TEST(ItemLine, WriterRefusesWhatCannotBeReadBack)
{
    struct Case {
        std::vector<Item> items;
        const char *why;
    } const cases[] = {
        {{txt("ok"), txt("say \"hi\"")}, "item 2: the text \"say \"hi\"\" holds a double quote"},
        {{txt("two\nlines")}, "line break"},
        {{txt("cr\r")}, "line break"},
        {{num("1.2.3")}, "not a plain decimal"},
        {{num("1e5")}, "not a plain decimal"},
        {{num("")}, "not a plain decimal"},
        {{dateItem(2023, 2, 29)}, "does not exist"},
        {{dateItem(10000, 1, 1)}, "does not exist"},
        {{}, "at least one item"},
    };
    for (const auto &c : cases) {
        WriteResult r = writeItemLine(c.items);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.text.empty());
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
    // quoteText applies the same double-quote check to a single text.
    EXPECT_FALSE(quoteText("a\"b").ok);
    EXPECT_EQ(quoteText("a b").text, "\"a b\"");
}

// decimalToScaled stores the value times 10^places in an int64, rounding half to even, and returns
// false for bad text or overflow. At 4 places "0.00005" is 0.5 units and rounds to 0, "0.00015" is
// 1.5 and rounds to 2, and "0.000050001" is just over a half and rounds to 1. "1" at 19 places
// would be 10^19, beyond the int64 range.
TEST(ItemLine, DecimalsConvertToScaledIntegersExactly)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char *decimal;
        int places;
        bool ok;
        std::int64_t scaled;
    } const cases[] = {
        {"10.5", 4, true, 105000},
        {"-1150", 4, true, -11500000},
        {".5", 4, true, 5000},
        {"-.5", 4, true, -5000},
        {"0.1", 4, true, 1000},  // exact, unlike the double 0.1
        {"0.00005", 4, true, 0}, // halves to even
        {"0.00015", 4, true, 2},
        {"0.000050001", 4, true, 1},
        {"-0.00015", 4, true, -2},
        {"2.5", 0, true, 2},
        {"3.5", 0, true, 4},
        {"000000000000000000000000000012", 4, true, 120000},
        {"922337203685477.5807", 4, true, kMax},
        {"922337203685477.5808", 4, false, 0},
        {"-922337203685477.5808", 4, true, kMin},
        {"-922337203685477.5809", 4, false, 0},
        {"922337203685477.58074", 4, true, kMax},
        {"922337203685477.58075", 4, false, 0}, // rounds past the top
        {"99999999999999999999999999999999", 0, false, 0},
        {"1.2.3", 4, false, 0},
        {"", 4, false, 0},
        {"1", 19, false, 0},
    };
    for (const auto &c : cases) {
        // v starts at -1 so a success that leaves it unwritten shows as a mismatch; on failure v
        // is not examined.
        std::int64_t v = -1;
        EXPECT_EQ(decimalToScaled(c.decimal, c.places, &v), c.ok) << c.decimal;
        if (c.ok) {
            EXPECT_EQ(v, c.scaled) << c.decimal;
        }
    }
}

// Scaled values are written in shortest file form, with trailing zeros and a bare point dropped
// but a leading zero kept. 105000 at 4 places is "10.5", 10500000 is "1050" and -5 is "-0.0005",
// and each text reads back to the same integer.
TEST(ItemLine, ScaledNumbersFormatInFileFormAndReadBack)
{
    struct Case {
        std::int64_t scaled;
        int places;
        const char *text;
    } const cases[] = {
        {105000, 4, "10.5"},
        {10500000, 4, "1050"},
        {0, 4, "0"},
        {-5, 4, "-0.0005"},
        {-11500000, 4, "-1150"},
        {12345678, 4, "1234.5678"},
        {7, 0, "7"},
        {std::numeric_limits<std::int64_t>::min(), 4, "-922337203685477.5808"},
        {std::numeric_limits<std::int64_t>::max(), 4, "922337203685477.5807"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatNumber(c.scaled, c.places), c.text);
        std::int64_t back = 0;
        ASSERT_TRUE(decimalToScaled(c.text, c.places, &back));
        EXPECT_EQ(back, c.scaled);
    }
}

// formatDouble gives no text for NaN or infinity, and otherwise the shortest plain decimal that
// reads back to the same double. It never uses an exponent, so 1e20 comes out as 21 digits, and
// -0.0 comes out as "0".
TEST(ItemLine, DoublesFormatShortestAndReadBackTheSame)
{
    EXPECT_EQ(formatDouble(0.1), "0.1");
    EXPECT_EQ(formatDouble(-150.5), "-150.5");
    EXPECT_EQ(formatDouble(-0.0), "0");
    EXPECT_EQ(formatDouble(1e20), "100000000000000000000");
    EXPECT_FALSE(formatDouble(std::nan("")));
    EXPECT_FALSE(formatDouble(std::numeric_limits<double>::infinity()));
    for (double d : {0.1, 1.0 / 3, -2.5e-7, 123456789.125, std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min()}) {
        auto text = formatDouble(d);
        ASSERT_TRUE(text);
        // Even the largest and the smallest subnormal double must come out as plain decimals,
        // however long.
        ASSERT_TRUE(isPlainDecimal(*text)) << *text;
        EXPECT_EQ(decimalItem(*text).number, d) << *text;
    }
    // A number too large for a double still reads; its double is infinite.
    std::string huge = "-1" + std::string(400, '0');
    // The 401-digit text is still a valid item; only its double overflows, while the text is kept
    // whole.
    ParsedLine parsed = parseItemLine(huge);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.items[0].number, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parsed.items[0].text, huge);
}

} // namespace
