#pragma once
// The help files' format, read into HTML for the help viewer.
//
// Help file format (UTF-8 text, LF or CR LF line ends):
//   = Text        chapter heading; the first one is the document's title
//   == Text       section heading
//   === Text      sub-section heading
//   - Text        bullet list item
//   1. Text       numbered list item (one to three digits, a point, a blank)
//                 A list begins after a blank line or a heading. Inside a
//                 paragraph, or a list of the other kind, such a line only
//                 continues the text, so wrapped text that happens to start
//                 with "3. " stays text.
//   | Text        fixed-width line; consecutive ones form one block, kept
//                 exactly as written (for tables and worked examples)
//   [contents]    on a line of its own: a list of links to the chapters
//                 and sections
//   blank line    ends a paragraph or a list
// Any other line continues the open paragraph or list item, so text may be
// wrapped freely. There is no inline markup: every character is shown as
// typed (escaped in the HTML). Control characters other than the tab show as
// blanks, and bytes that are not UTF-8 as U+FFFD, so a damaged file still
// shows its readable text.

#include <string>
#include <string_view>
#include <vector>

namespace tw
{

struct HelpBlock {
    enum Kind { Heading, Paragraph, Bullets, Numbers, Fixed, Contents };
    Kind kind = Paragraph;
    int level = 0;                  // headings: 1..3
    std::vector<std::string> parts; // paragraph: its lines; lists: items; fixed: lines
    friend bool operator==(const HelpBlock &, const HelpBlock &) = default;
};

struct HelpDocument {
    std::string title; // the first chapter heading, or empty
    std::string html;
};

std::vector<HelpBlock> parseHelpText(std::string_view text);
HelpDocument renderHelpText(std::string_view text);

} // namespace tw
