/*
 * Checks the text helpers: strict UTF-8 validation, decoding one character at a byte offset, and
 * the fallback that reads bytes that are not UTF-8 as Windows-1252. It also checks cutting text by
 * characters, trimming by a given set of blanks, and phrases that join a count and a noun.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace tw;

TEST(Text, StrictUtf8RefusesEveryMalformedSequence)
{
    const struct {
        const char *name;
        std::string bytes;
        bool ok;
    } cases[] = {
        {"empty", "", true},
        {"ASCII", "Growth Fund", true},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x92\xB0", true},
        {"the last code point", "\xF4\x8F\xBF\xBF", true},
        {"a stray continuation byte", "a\x80", false},
        {"cut short", "\xE2\x82", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a Windows-1252 byte", "Caf\xE9", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isStrictUtf8(c.bytes), c.ok);
    }
    // utf8CharAt decodes the character that starts at a byte offset, stores its code point and
    // returns its length in bytes, or 0 when the offset is at the end.
    char32_t code = 0;
    EXPECT_EQ(utf8CharAt("x\xE2\x82\xAC", 1, &code), 3u);
    EXPECT_EQ(code, U'\u20AC');
    EXPECT_EQ(utf8CharAt("x", 1), 0u); // past the end
}

TEST(Text, AnsiTextIsReadAsWindows1252)
{
    // Valid UTF-8 stays as it is; anything else is read byte by byte.
    EXPECT_EQ(utf8OrWindows1252("plain \xC3\xA9"), "plain \xC3\xA9");
    // With Undefined1252::Replacement the undefined bytes become U+FFFD instead of the default C1
    // control.
    EXPECT_EQ(utf8OrWindows1252("\x80\x93x\x94\x81", Undefined1252::Replacement),
              "\xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D\xEF\xBF\xBD");
    EXPECT_EQ(utf8OrWindows1252("Caf\xE9 \xA0"), "Caf\xC3\xA9 \xC2\xA0"); // Latin-1 above 0x9F
    // The five undefined bytes: a C1 control of the same number, or U+FFFD.
    for (const unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        SCOPED_TRACE(static_cast<int>(b));
        EXPECT_EQ(windows1252Char(b), char32_t{b});
        EXPECT_EQ(windows1252Char(b, Undefined1252::Replacement), U'\uFFFD');
    }
    EXPECT_EQ(windows1252Char(0x9F), U'\u0178');
}

// firstChars counts characters, not bytes: asking for 1 from the text that starts with the euro
// sign keeps that whole three-byte sign, and a count past the end returns the text unchanged.
TEST(Text, FirstCharsNeverCutsACharacterInHalf)
{
    const struct {
        std::string text;
        std::size_t chars;
        std::string first;
    } cases[] = {
        {"Growth Fund of Canada", 6, "Growth"},
        {"ab", 6, "ab"},
        {"abc", 0, ""},
        {"\u20ac1.00", 1, "\u20ac"},
        {"\u00e9t\u00e9", 2, "\u00e9t"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(firstChars(c.text, c.chars), c.first) << c.text << " " << c.chars;
}

// Only characters in the given blanks set come off, and only at the two ends: with a single space
// as blanks, the tab in the fourth case survives.
TEST(Text, TrimmedTakesTheBlanksItIsGiven)
{
    const struct {
        std::string text, blanks, trimmed;
    } cases[] = {
        {" \t Growth \r\n", std::string(kBlanks), "Growth"},
        {"\v\f", std::string(kBlanks), ""},
        {"", std::string(kBlanks), ""},
        {" \t2 ", " ", "\t2"},
        {"\tGrowth Fund \t\r", " \t", "Growth Fund \t\r"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(trimmed(c.text, c.blanks), c.trimmed) << c.text;
}

TEST(Text, PluralFollowsTheCount)
{
    // The count comes first, and 0 takes the plural form just as 2 does.
    EXPECT_EQ(plural(1, "line", "lines"), "1 line");
    EXPECT_EQ(plural(0, "line", "lines"), "0 lines");
    EXPECT_EQ(plural(2, "price was set", "prices were set"), "2 prices were set");
}

} // namespace
