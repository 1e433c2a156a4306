#include "networth/qvwfile.h"

#include "core/fileread.h"
#include "core/itemline.h"
#include "core/safewrite.h"
#include "core/text.h"
#include "core/typedkey.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace tw
{

namespace
{

// The byte limit and the two messages the text readers give when a file is too large or is UTF-16.
constexpr TextRules kQvwText{kMaxQvwBytes,
                             "the file is larger than 64 KiB, far more than a net worth file holds",
                             "the file is UTF-16 text; a net worth file is ANSI or UTF-8 text"};

// Uppercase hex, zero-padded to at least `digits`: ("U+", 0xE9, 4) gives "U+00E9" and ("0x", 0x1B,
// 2) gives "0x1B".
std::string hexCode(const char *prefix, unsigned value, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%0*X", prefix, digits, value);
    return buf;
}

// Why a description read from a file cannot be a line's description, or
// nothing when it can.
std::optional<std::string> descriptionFault(std::string_view text)
{
    // Counts characters, not bytes: `chars` goes up once per loop turn, so "é", two bytes in
    // UTF-8, counts as one.
    int chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) {
        char32_t cp = 0;
        std::size_t len = utf8CharAt(text, i, &cp);
        // A byte that starts no valid UTF-8 sequence stands for the code point of its own value,
        // and the scan moves on by one byte.
        if (len == 0) // not UTF-8 (a caller's text): the byte as it is
            cp = static_cast<unsigned char>(text[i]), len = 1;
        if (!isDescriptionChar(cp)) {
            // C0 controls, DEL and C1 controls are named with two hex digits; any other refused
            // character is named as U+ with four.
            if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F))
                return "holds the control character " + hexCode("0x", cp, 2);
            return "holds the character " + hexCode("U+", cp, 4) +
                   ", which a description cannot hold";
        }
        i += len;
    }
    // The length is checked only after every character passed, so a bad character is reported
    // ahead of an overlong description.
    if (chars > kMaxDescriptionChars)
        return "is " + std::to_string(chars) + " characters long; at most " +
               std::to_string(kMaxDescriptionChars) + " fit";
    return std::nullopt;
}

// A control byte that no text file holds (tab, CR and LF are text): the
// file is binary data. Its offset, or npos.
std::size_t firstBinaryByte(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // DEL and bytes from 0x80 up pass here; they are left for the description check after
        // decoding.
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return i;
    }
    return std::string_view::npos;
}

QvwRead refuse(int line, std::string why)
{
    QvwRead r;
    r.line = line;
    r.error = std::move(why);
    return r;
}

bool isWholeNumber(const Item &item)
{
    // "3" passes, while "3.0" is refused even though its value is whole.
    return item.kind == Item::Number && item.text.find('.') == std::string::npos;
}

} // namespace

QvwRead parseQvw(std::string_view bytes)
{
    const TextStart start = textStart(bytes, kQvwText);
    if (!start.ok)
        return refuse(0, start.error);
    const std::string_view raw = start.text;
    if (const std::size_t at = firstBinaryByte(raw); at != std::string_view::npos) {
        const auto line = 1 + std::count(raw.begin(), raw.begin() + static_cast<long>(at), '\n');
        return refuse(static_cast<int>(line),
                      "the file holds binary data (the byte " +
                          hexCode("0x", static_cast<unsigned char>(raw[at]), 2) +
                          "), not the text of a net worth file");
    }
    // An undefined byte of the ANSI code page reads as a C1 control, which a
    // description refuses by its number.
    const std::string text = utf8OrWindows1252(raw, Undefined1252::Control);

    // The lines, without their line ends; empty lines at the end go.
    std::vector<std::string_view> lines;
    // A line ends at a line feed and loses one carriage return before it; a last line without a
    // line feed is kept.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty())
        return refuse(0, "the file is empty; a net worth file has 32 lines");
    if (lines.size() < kQvwLines)
        return refuse(0, "the file has only " + plural(lines.size(), "line", "lines") +
                             "; a net worth file has 32");
    // The fault is put on the first line past the end.
    if (lines.size() > kQvwLines)
        return refuse(kQvwLines + 1,
                      "a net worth file ends after line 32; only empty lines may follow");

    QvwRead r;
    const char *sides[2] = {"asset", "liability"};
    for (int n = 1; n <= kQvwLines; ++n) {
        const ParsedLine parsed = parseItemLine(lines[static_cast<std::size_t>(n - 1)]);
        // Keeping the message from "item " on drops the reader's own line number, which would be 1
        // for every line; n takes its place.
        if (!parsed.ok) { // the item reader says "line 1, item i: ..." of the line alone
            const std::size_t item = parsed.error.find("item ");
            return refuse(n, item == std::string::npos ? parsed.error : parsed.error.substr(item));
        }
        const std::vector<Item> &items = parsed.items;
        const std::size_t want = n == 1 ? 2 : 4;
        if (items.size() != want)
            return refuse(n, "the line has " + plural(items.size(), "item", "items") +
                                 "; it needs " +
                                 (n == 1 ? "2, the numbers of asset and liability lines"
                                         : "4: asset description, asset amount, liability "
                                           "description, liability amount"));
        if (n == 1) {
            for (int i = 0; i < 2; ++i)
                if (!isWholeNumber(items[static_cast<std::size_t>(i)]))
                    return refuse(n, "item " + std::to_string(i + 1) + " (the number of " +
                                         sides[i] + " lines) must be a whole number");
            continue;
        }
        const int row = n - 1;
        NetList *lists[2] = {&r.statement.assets, &r.statement.liabilities};
        for (int side = 0; side < 2; ++side) {
            const Item &desc = items[static_cast<std::size_t>(side * 2)];
            const Item &amount = items[static_cast<std::size_t>(side * 2 + 1)];
            NetLine &line = (*lists[side])[static_cast<std::size_t>(row)];
            const std::string descName =
                "item " + std::to_string(side * 2 + 1) + ", the " + sides[side] + " description, ";
            const std::string amountName =
                "item " + std::to_string(side * 2 + 2) + ", the " + sides[side] + " amount";
            // An empty item leaves the description as the fresh statement has it.
            if (desc.kind == Item::Text) {
                if (auto fault = descriptionFault(desc.text))
                    return refuse(n, descName + *fault);
                line.description = desc.text;
            } else if (desc.kind != Item::Empty) {
                return refuse(n, descName + "must be a text in double quotes, not " +
                                     itemKindName(desc.kind));
            }
            if (amount.kind == Item::Number) {
                // Two decimals give cents, and times 100 gives the raw value with four: "12.5"
                // becomes 1250 cents and raw 125000. Both limits are exclusive.
                std::int64_t cents = 0;
                if (!decimalToScaled(amount.text, 2, &cents) || cents >= kNetAmountLimitCents ||
                    cents <= -kNetAmountLimitCents)
                    return refuse(n, amountName + " " + amount.text.substr(0, 40) +
                                         (amount.text.size() > 40 ? "..." : "") +
                                         ", is too large: amounts are less than "
                                         "1,000,000,000,000");
                line.amount = Currency::fromRaw(cents * 100);
            } else if (amount.kind != Item::Empty) {
                return refuse(n, amountName + ", must be a plain number, not " +
                                     itemKindName(amount.kind));
            }
            // Rows past kNetLines may be present in the file but must hold nothing.
            if (row > kNetLines && !line.empty())
                return refuse(n, "the line must be empty: a statement has at most 30 lines");
        }
    }
    r.ok = true;
    return r;
}

QvwRead readQvwFile(const std::string &path)
{
    const FileRead file = readTextFile(path, kQvwText);
    if (!file.ok)
        return refuse(0, file.error);
    QvwRead r = parseQvw(file.bytes);
    r.stamp = file.stamp;
    return r;
}

QvwWrite qvwBytes(const Statement &s)
{
    QvwWrite w;
    // Stops at the first line the writer refuses, keeping its error; the bytes gathered so far
    // stay behind with ok false.
    auto add = [&w](const std::vector<Item> &items) {
        WriteResult line = writeItemLine(items);
        if (!line.ok) {
            w.error = line.error;
            return false;
        }
        w.bytes += line.text;
        return true;
    };
    if (!add({numberItem(describedLines(s.assets)), numberItem(describedLines(s.liabilities))}))
        return w;
    auto desc = [](const NetLine &l) {
        // An empty description and an absent amount are both written as empty items; amounts go
        // out with four decimals, the raw scale the reader builds.
        return l.description.empty() ? emptyItem() : textItem(l.description);
    };
    auto amount = [](const NetLine &l) {
        return l.amount ? numberItem(l.amount->raw(), 4) : emptyItem();
    };
    // Rows 1 up to kNetRows-1, from row 1 as the reader reads; row 0 is not written.
    for (int k = 1; k < kNetRows; ++k) {
        const NetLine &a = s.assets[k], &l = s.liabilities[k];
        if (!add({desc(a), amount(a), desc(l), amount(l)}))
            return w;
    }
    w.ok = true;
    return w;
}

bool writeQvwFile(const std::string &path, const Statement &s, std::string *error)
{
    // If the text cannot be built, nothing is written to disk, and `error` is set only when it is
    // not null.
    QvwWrite w = qvwBytes(s);
    if (!w.ok) {
        if (error)
            *error = w.error;
        return false;
    }
    return writeFileKeepingBackup(path, w.bytes, error);
}

} // namespace tw
