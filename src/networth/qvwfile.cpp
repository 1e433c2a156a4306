#include "networth/qvwfile.h"

#include "common/itemline.h"
#include "common/safewrite.h"
#include "common/typedkey.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace tw
{

namespace
{

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t min = 0, cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Windows-1252 bytes 0x80..0x9F; the five it leaves undefined stay C1
// controls (and are then refused in a description like any control).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each code point of a UTF-8 text in turn; false at the first one `ok`
// refuses, or when there are more than `maxChars`.
template <typename F> bool allChars(std::string_view s, int maxChars, F ok)
{
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (!ok(cp) || ++n > maxChars)
            return false;
        i += len;
    }
    return true;
}

QvwRead refuse(std::string why)
{
    QvwRead r;
    r.error = std::move(why);
    return r;
}

std::string at(int line, int item)
{
    return "line " + std::to_string(line) + ", item " + std::to_string(item) + ": ";
}

bool isWholeNumber(const Item &item)
{
    return item.kind == Item::Number && item.text.find('.') == std::string::npos;
}

} // namespace

std::string asUtf8(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else if (c < 0xA0)
            out += utf8Of(kCp1252High[c - 0x80]);
        else
            out += utf8Of(c); // Latin-1 from 0xA0 on
    }
    return out;
}

QvwRead parseQvw(std::string_view raw)
{
    if (raw.size() > kMaxQvwBytes)
        return refuse("the file is larger than 64 KiB");
    if (raw.starts_with("\xEF\xBB\xBF"))
        raw.remove_prefix(3);
    const std::string text = asUtf8(raw);

    // The lines, without their line ends; empty lines at the end go.
    std::vector<std::string_view> lines;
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
    if (lines.size() < kQvwLines)
        return refuse("the file has " + std::to_string(lines.size()) + " lines, not 32");
    if (lines.size() > kQvwLines)
        return refuse("line 33 is not empty");

    QvwRead r;
    for (int n = 1; n <= kQvwLines; ++n) {
        const ParsedLine parsed = parseItemLine(lines[static_cast<std::size_t>(n - 1)]);
        if (!parsed.ok)
            return refuse("line " + std::to_string(n) + ": " + parsed.error);
        const std::vector<Item> &items = parsed.items;
        const std::size_t want = n == 1 ? 2 : 4;
        if (items.size() != want)
            return refuse("line " + std::to_string(n) + " has " + std::to_string(items.size()) +
                          " items, not " + std::to_string(want));
        if (n == 1) {
            for (int i = 0; i < 2; ++i)
                if (!isWholeNumber(items[static_cast<std::size_t>(i)]))
                    return refuse(at(n, i + 1) + "a line count must be a whole number");
            continue;
        }
        const int row = n - 1;
        NetList *lists[2] = {&r.statement.assets, &r.statement.liabilities};
        for (int side = 0; side < 2; ++side) {
            const Item &desc = items[static_cast<std::size_t>(side * 2)];
            const Item &amount = items[static_cast<std::size_t>(side * 2 + 1)];
            NetLine &line = (*lists[side])[static_cast<std::size_t>(row)];
            if (desc.kind == Item::Text) {
                if (!allChars(desc.text, kMaxDescriptionChars, isDescriptionChar))
                    return refuse(at(n, side * 2 + 1) +
                                  "a description holds a control character or is too long");
                line.description = desc.text;
            } else if (desc.kind != Item::Empty) {
                return refuse(at(n, side * 2 + 1) + "a description must be a quoted text");
            }
            if (amount.kind == Item::Number) {
                std::int64_t cents = 0;
                if (!decimalToScaled(amount.text, 2, &cents) || cents >= kNetAmountLimitCents ||
                    cents <= -kNetAmountLimitCents)
                    return refuse(at(n, side * 2 + 2) + "an amount must be below 10^12");
                line.amount = Currency::fromRaw(cents * 100);
            } else if (amount.kind != Item::Empty) {
                return refuse(at(n, side * 2 + 2) + "an amount must be a plain number");
            }
            if (row > kNetLines && !line.empty())
                return refuse("line 32 must be empty: a statement has 30 lines");
        }
    }
    r.ok = true;
    return r;
}

QvwRead readQvwFile(const std::string &path)
{
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0)
        return refuse(path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return refuse(path + " is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > kMaxQvwBytes)
        return refuse(path + " is larger than 64 KiB");
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return refuse(path + ": " + std::strerror(errno));
    std::string bytes(kMaxQvwBytes + 1, '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return refuse(path + ": the file could not be read");
    bytes.resize(got); // a file that grew past the limit meanwhile is refused by the parser
    return parseQvw(bytes);
}

QvwWrite qvwBytes(const Statement &s)
{
    QvwWrite w;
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
        return l.description.empty() ? emptyItem() : textItem(l.description);
    };
    auto amount = [](const NetLine &l) {
        return l.amount ? numberItem(l.amount->raw(), 4) : emptyItem();
    };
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
    QvwWrite w = qvwBytes(s);
    if (!w.ok) {
        if (error)
            *error = w.error;
        return false;
    }
    return writeFileAtomically(path, w.bytes, error);
}

} // namespace tw
