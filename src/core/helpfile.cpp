/*
 * Turns help text into HTML in two passes. parseHelpText makes the bytes valid UTF-8, then walks
 * the lines and groups them into blocks; the `open` flag decides whether a plain line extends the
 * last block or starts a paragraph. renderHelpText first numbers every heading as an anchor, takes
 * the first level-one heading as the title and collects the other level-one and level-two headings
 * into a contents list. It then emits each block, placing that list wherever a contents block
 * stands. All text goes through escaped, and paragraphs and list items also pass through prose.
 */
#include "core/helpfile.h"

#include "core/fileread.h"
#include "core/text.h"

#include <cstdint>

namespace tw
{

namespace
{

// The text as valid UTF-8: a byte order mark dropped, every byte that does
// not start a well-formed sequence replaced by U+FFFD, control characters
// (C0 but the tab, DEL, C1) by blanks. Line feeds are kept for the split.
std::string sanitized(std::string_view in)
{
    static const char kReplacement[] = "\xEF\xBF\xBD";
    in = textStart(in, {}).text;
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            // CR is kept so that parseHelpText can strip it from CR LF line ends.
            if (b == '\n' || b == '\t' || b == '\r')
                out.push_back(static_cast<char>(b));
            else if (b < 0x20 || b == 0x7F)
                out.push_back(' ');
            else
                out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = utf8CharAt(in, i, &cp);
        // A byte that starts no well-formed sequence becomes one U+FFFD, and the scan resumes at
        // the next byte, so each such byte gets its own replacement.
        if (len == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // Code points U+0080 to U+009F are the C1 controls; like C0, they become blanks.
        if (cp >= 0x80 && cp <= 0x9F)
            out.push_back(' ');
        else
            out.append(in.substr(i, len));
        i += len;
    }
    return out;
}

int headingLevel(const std::string &line)
{
    std::size_t n = 0;
    while (n < line.size() && line[n] == '=')
        ++n;
    // The line needs one to three '=', a blank and some text; e.g. "=== Notes" gives 3, while
    // "==== x", "=x" or "= " give 0, and such a line is read as text.
    if (n < 1 || n > 3 || n >= line.size() || line[n] != ' ')
        return 0;
    return trimmed(std::string_view(line).substr(n + 1)).empty() ? 0 : static_cast<int>(n);
}

// "12. Text": the text after the marker, or false.
bool numberedItem(const std::string &line, std::string &text)
{
    std::size_t n = 0;
    // Counting stops at four digits, which is enough for n > 3 to reject "1234. x" without
    // scanning a long number.
    while (n < line.size() && n < 4 && line[n] >= '0' && line[n] <= '9')
        ++n;
    if (n < 1 || n > 3 || n + 1 >= line.size() || line[n] != '.' || line[n + 1] != ' ')
        return false;
    text = trimmed(std::string_view(line).substr(n + 2));
    return true;
}

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// Running text: a per cent sign stays on the line of its number ("5 %").
std::string prose(std::string_view text)
{
    const std::string html = escaped(text);
    std::string out;
    for (std::size_t i = 0; i < html.size(); ++i) {
        // Only a blank directly before '%' becomes a non-breaking space; e.g. "5 %" becomes
        // "5&nbsp;%".
        if (html[i] == ' ' && i + 1 < html.size() && html[i + 1] == '%')
            out += "&nbsp;";
        else
            out.push_back(html[i]);
    }
    return out;
}

std::string joined(const std::vector<std::string> &parts, char sep)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out.push_back(sep);
        out += parts[i];
    }
    return out;
}

} // namespace

std::vector<HelpBlock> parseHelpText(std::string_view raw)
{
    const std::string text = sanitized(raw);
    std::vector<HelpBlock> blocks;
    bool open = false; // the last block still takes continuation lines

    std::size_t start = 0;
    // The `<=` also visits the text after the last line feed, even when it is empty, so a final
    // line without LF is still read.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trim(trimmed(line));

        // The check is made on the untrimmed line: leading blanks make it text, and the content
        // after "| " keeps its own blanks. A lone "|" gives an empty fixed line.
        if (!line.empty() && line[0] == '|' && (line.size() == 1 || line[1] == ' ')) {
            // Consecutive fixed lines share one block; a blank line between them closes it, so the
            // next fixed line starts a new block.
            if (!open || blocks.back().kind != HelpBlock::Fixed) {
                blocks.push_back({HelpBlock::Fixed, 0, {}});
                open = true;
            }
            blocks.back().parts.push_back(line.size() > 2 ? line.substr(2) : std::string());
            continue;
        }
        // A blank line only closes what is open; the block itself is kept.
        if (trim.empty()) {
            open = false;
            continue;
        }
        if (const int level = headingLevel(trim)) {
            blocks.push_back({HelpBlock::Heading,
                              level,
                              {std::string(trimmed(std::string_view(trim).substr(
                                  static_cast<std::size_t>(level) + 1)))}});
            open = false;
            continue;
        }
        if (trim == "[contents]") {
            blocks.push_back({HelpBlock::Contents, 0, {}});
            open = false;
            continue;
        }
        // A list item marker counts only where no text is open or inside a
        // list of its own kind; elsewhere it is wrapped text.
        const auto canStart = [&](HelpBlock::Kind kind) {
            // A Fixed block counts as closed here, so a list item right after fixed lines starts a
            // list.
            return !open || blocks.back().kind == HelpBlock::Fixed || blocks.back().kind == kind;
        };
        if (canStart(HelpBlock::Bullets) && trim.size() >= 2 && trim[0] == '-' && trim[1] == ' ') {
            if (!open || blocks.back().kind != HelpBlock::Bullets) {
                blocks.push_back({HelpBlock::Bullets, 0, {}});
                open = true;
            }
            blocks.back().parts.emplace_back(trimmed(std::string_view(trim).substr(2)));
            continue;
        }
        std::string item;
        if (canStart(HelpBlock::Numbers) && numberedItem(trim, item)) {
            if (!open || blocks.back().kind != HelpBlock::Numbers) {
                blocks.push_back({HelpBlock::Numbers, 0, {}});
                open = true;
            }
            blocks.back().parts.push_back(item);
            continue;
        }
        // Plain text: continues an open paragraph or list item.
        if (open && blocks.back().kind != HelpBlock::Fixed) {
            // The text joins the last part with one blank: the paragraph's line, or the last list
            // item.
            std::string &last = blocks.back().parts.back();
            last += ' ';
            last += trim;
            continue;
        }
        blocks.push_back({HelpBlock::Paragraph, 0, {trim}});
        open = true;
    }
    return blocks;
}

HelpDocument renderHelpText(std::string_view text)
{
    const std::vector<HelpBlock> blocks = parseHelpText(text);

    HelpDocument doc;
    // Maps a block index to its heading's anchor number; -1 for blocks that are not headings.
    std::vector<int> anchorOf(blocks.size(), -1);
    int anchors = 0;
    std::string contents;
    bool titleSeen = false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const HelpBlock &b = blocks[i];
        if (b.kind != HelpBlock::Heading)
            continue;
        // Every heading gets an anchor, the title and level three included, so the numbers in the
        // contents match those written in the second pass.
        anchorOf[i] = anchors++;
        if (b.level == 1 && !titleSeen) {
            titleSeen = true;
            doc.title = b.parts.front();
            continue;
        }
        // Level-three headings get an anchor but no entry in the contents.
        if (b.level > 2)
            continue;
        contents += "<p class=\"toc" + std::to_string(b.level) + "\"><a href=\"#h" +
                    std::to_string(anchorOf[i]) + "\">" + escaped(b.parts.front()) + "</a></p>\n";
    }

    std::string &html = doc.html;
    html += "<html><body>\n";
    // Reset so that the second pass takes the same heading as the title as the first pass did.
    titleSeen = false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const HelpBlock &b = blocks[i];
        switch (b.kind) {
        case HelpBlock::Heading: {
            const bool isTitle = b.level == 1 && !titleSeen;
            if (isTitle)
                titleSeen = true;
            // Other headings move down one tag (level 1 becomes h2, level 3 h4), leaving h1 to the
            // title.
            const std::string tag = "h" + std::to_string(isTitle ? 1 : b.level + 1);
            html += "<" + tag + (isTitle ? " class=\"title\"" : "") + "><a name=\"h" +
                    std::to_string(anchorOf[i]) + "\"></a>" + escaped(b.parts.front()) + "</" +
                    tag + ">\n";
            break;
        }
        case HelpBlock::Paragraph:
            html += "<p>" + prose(joined(b.parts, ' ')) + "</p>\n";
            break;
        case HelpBlock::Bullets:
        case HelpBlock::Numbers: {
            const std::string tag = b.kind == HelpBlock::Bullets ? "ul" : "ol";
            html += "<" + tag + ">";
            for (const std::string &item : b.parts)
                html += "<li>" + prose(item) + "</li>";
            html += "</" + tag + ">\n";
            break;
        }
        case HelpBlock::Fixed:
            // Fixed text is escaped but does not pass through prose, so a blank before '%' stays
            // as typed.
            html += "<pre>" + escaped(joined(b.parts, '\n')) + "</pre>\n";
            break;
        case HelpBlock::Contents:
            // With no level-one or level-two headings besides the title, a [contents] line writes
            // nothing; each [contents] line repeats the list.
            if (!contents.empty())
                html += "<div class=\"contents\">\n" + contents + "</div>\n";
            break;
        }
    }
    html += "</body></html>\n";
    return doc;
}

} // namespace tw
