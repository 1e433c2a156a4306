/*
 * Decodes, checks and converts text bytes. utf8CharAt reads one UTF-8 sequence and returns its
 * length, or 0 for anything malformed. isStrictUtf8 walks a whole string with it.
 * utf8OrWindows1252 keeps input that passes that check and otherwise maps each high byte through
 * windows1252Char, re-encoding it with utf8Of. firstChars and trimmed cut texts by character count
 * and by a set of blank bytes.
 */
#include "core/text.h"

namespace tw
{

namespace
{

// Windows-1252 0x80..0x9F; 0 marks the five bytes it leaves undefined.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

std::size_t utf8CharAt(std::string_view s, std::size_t i, char32_t *code)
{
    if (i >= s.size())
        return 0;
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    char32_t min = 0, cp = 0;
    if (c < 0x80)
        extra = 0, cp = c;
    else if ((c & 0xE0) == 0xC0)
        extra = 1, min = 0x80, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        extra = 2, min = 0x800, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        extra = 3, min = 0x10000, cp = c & 0x07;
    else
        return 0;
    // Returns 0 when fewer than extra bytes follow the lead byte: a two-byte lead as the last byte
    // (i = 3 in a 4-byte string, extra 1) gives 1 <= 1.
    if (s.size() - i <= extra)
        return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80, so it returns 0.
    // Surrogate halves and values past U+10FFFF are refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    if (code)
        *code = cp;
    return extra + 1;
}

bool isStrictUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = utf8CharAt(s, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string utf8Of(char32_t c)
{
    std::string out;
    // Code points that UTF-8 cannot hold give an empty string, so appending the result adds
    // nothing.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char32_t windows1252Char(unsigned char byte, Undefined1252 undefined)
{
    if (byte < 0x80 || byte >= 0xA0) // ASCII, and Latin-1 from 0xA0 on
        return byte;
    if (const char16_t c = kCp1252High[byte - 0x80])
        return c;
    // Control keeps an undefined byte as the control character of the same value; any other choice
    // gives U+FFFD.
    return undefined == Undefined1252::Control ? char32_t{byte} : char32_t{0xFFFD};
}

std::string utf8OrWindows1252(std::string_view bytes, Undefined1252 undefined)
{
    // One invalid sequence anywhere sends the whole input down the byte-by-byte path, so valid
    // multi-byte characters elsewhere are reinterpreted byte by byte as well.
    if (isStrictUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else
            out += utf8Of(windows1252Char(byte, undefined));
    }
    return out;
}

std::string firstChars(std::string_view text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        // Only lead bytes are counted. In firstChars("héllo", 2) the count reaches 2 at the 'l' at
        // byte 3, so "hé" (3 bytes) is returned. A maxChars of 0 gives an empty string.
        if (!continuation && chars++ == maxChars)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

std::string_view trimmed(std::string_view text, std::string_view blanks)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // The result is a view into text, so it must not outlive the string it came from.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string plural(std::size_t n, std::string_view word, std::string_view words)
{
    return std::to_string(n) + " " + std::string(n == 1 ? word : words);
}

} // namespace tw
