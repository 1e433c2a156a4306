/*
 * Tests parseHelpText, which turns a small plain-text markup into blocks (headings, paragraphs,
 * bullets, numbered lists, fixed lines and a contents marker), and renderHelpText, which turns the
 * same text into escaped HTML with a title and a table of contents. Input is cleaned first: a
 * byte-order mark and CR before LF are dropped, control characters become blanks, and invalid
 * UTF-8 bytes become U+FFFD.
 */
#include "core/helpfile.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using B = HelpBlock;

TEST(HelpFile, BlocksOfEveryShape)
{
    // A case fails unless kind, level and every item text all match, since blocks are compared
    // whole.
    struct Case {
        const char *name;
        std::string text;
        std::vector<HelpBlock> blocks;
    } const cases[] = {
        {"headings by level",
         "= One\n== Two\n=== Three\n==== Four",
         {{B::Heading, 1, {"One"}},
          {B::Heading, 2, {"Two"}},
          {B::Heading, 3, {"Three"}},
          {B::Paragraph, 0, {"==== Four"}}}},
        {"a heading needs its blank and a text", "=One\n= \n", {{B::Paragraph, 0, {"=One ="}}}},
        {"wrapped lines join a paragraph",
         "first\n  second\n\nthird",
         {{B::Paragraph, 0, {"first second"}}, {B::Paragraph, 0, {"third"}}}},
        {"bullets and their continuation",
         "- one\n  more\n- two",
         {{B::Bullets, 0, {"one more", "two"}}}},
        {"a number inside a paragraph is text",
         "Pay\n3. times",
         {{B::Paragraph, 0, {"Pay 3. times"}}}},
        {"numbered list after a blank line",
         "Pay\n\n1. a\n22. b\n1234. c",
         {{B::Paragraph, 0, {"Pay"}}, {B::Numbers, 0, {"a", "b 1234. c"}}}},
        {"fixed lines kept as written, after a paragraph too",
         "text\n| a  b\n|\n|   c",
         {{B::Paragraph, 0, {"text"}}, {B::Fixed, 0, {"a  b", "", "  c"}}}},
        {"contents marker", "[contents]", {{B::Contents, 0, {}}}},
        {"CR LF, byte order mark",
         "\xEF\xBB\xBF= T\r\nx\r\n",
         {{B::Heading, 1, {"T"}}, {B::Paragraph, 0, {"x"}}}},
        {"controls become blanks, bad bytes U+FFFD",
         "a\x01"
         "b\xC2\x85"
         "c\xFF"
         "d\xC0\xAF",
         {{B::Paragraph,
           0,
           {"a b c\xEF\xBF\xBD"
            "d\xEF\xBF\xBD\xEF\xBF\xBD"}}}},
        {"a truncated sequence at the end",
         "x\xE2\x82",
         {{B::Paragraph, 0, {"x\xEF\xBF\xBD\xEF\xBF\xBD"}}}},
        {"empty file", "", {}},
    };
    // "=" to "===" with a blank and a text make a heading, and anything else joins a paragraph.
    // Indented lines continue the item before them. A numbered line starts a list only after a
    // blank line, and "1234. c" is taken as text of the item before. In "\xC0\xAF" and the cut-off
    // "\xE2\x82", each bad byte becomes its own U+FFFD.
    for (const Case &c : cases)
        EXPECT_EQ(parseHelpText(c.text), c.blocks) << c.name;
}

TEST(HelpFile, RendersEscapedHtmlWithContentsAndTitle)
{
    // The first level-1 heading becomes the title. Levels 2 and 3 render as h3 and h4. Every
    // heading gets an anchor h0, h1, h2 in order, and here only the level-2 heading is listed in
    // the contents.
    const HelpDocument doc = renderHelpText(
        "= Guide\n\n[contents]\n\n== Loans & <rates>\nPay 5 % \"now\"\n=== Deep\n| a<b\n");
    EXPECT_EQ(doc.title, "Guide");
    // The blank before "%" becomes &nbsp; so that the sign stays on the number's line, and &, <, >
    // and " are escaped in headings, text and pre blocks alike.
    EXPECT_EQ(doc.html, "<html><body>\n"
                        "<h1 class=\"title\"><a name=\"h0\"></a>Guide</h1>\n"
                        "<div class=\"contents\">\n"
                        "<p class=\"toc2\"><a href=\"#h1\">Loans &amp; &lt;rates&gt;</a></p>\n"
                        "</div>\n"
                        "<h3><a name=\"h1\"></a>Loans &amp; &lt;rates&gt;</h3>\n"
                        "<p>Pay 5&nbsp;% &quot;now&quot;</p>\n"
                        "<h4><a name=\"h2\"></a>Deep</h4>\n"
                        "<pre>a&lt;b</pre>\n"
                        "</body></html>\n");
}

} // namespace
} // namespace tw
