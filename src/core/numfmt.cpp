/*
 * Turns currency, double and integer values into one Decimal of digit strings, and render applies
 * a pattern to it: the percent shift, rounding half away from zero to the placeholders after the
 * point, optional grouping by three, and a sign only on a nonzero result. The field helpers
 * measure width in UTF-8 code points, and appendRightField takes blanks from the end of the line
 * for a text wider than its field. The reverse path scans an entry box's text into the same
 * Decimal; readLeadingNumber hands it to strtod, and readLeadingCurrency builds an exact scaled
 * integer in 128 bits.
 */
#include "core/numfmt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tw
{

namespace
{

// A decimal number as text digits: sign, integer digits, fraction digits.
struct Decimal {
    bool negative = false;
    std::string whole = "0"; // no leading zeros except a single "0"
    std::string frac;        // any number of digits
};

// An empty or all-zero whole part becomes "0"; "0012" becomes "12".
void trimWhole(Decimal &d)
{
    std::size_t nz = d.whole.find_first_not_of('0');
    d.whole = (nz == std::string::npos) ? "0" : d.whole.substr(nz);
}

// Moves the point two places to the right (the "%" patterns).
void timesHundred(Decimal &d)
{
    // The fraction is padded to two digits first: 0.5 (whole "0", frac "5") becomes whole "050",
    // frac "", then trimmed to "50".
    while (d.frac.size() < 2)
        d.frac += '0';
    d.whole += d.frac.substr(0, 2);
    d.frac.erase(0, 2);
    trimWhole(d);
}

// Rounds to `places` fraction digits, halves away from zero.
void roundAwayFromZero(Decimal &d, std::size_t places)
{
    // A fraction already short enough is only padded with zeros; nothing is rounded.
    if (d.frac.size() <= places) {
        d.frac.append(places - d.frac.size(), '0');
        return;
    }
    // Only the first dropped digit decides. The sign is kept apart, so rounding the magnitude up
    // is halves away from zero for negatives too.
    bool up = d.frac[places] >= '5';
    d.frac.resize(places);
    if (!up)
        return;
    // The carry runs through fraction and whole together: 9.96 at one place gives digits "99",
    // which carries to "00" and gets a leading "1", so whole "10" and frac "0".
    std::string digits = d.whole + d.frac;
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            break;
        }
    }
    if (i < 0)
        digits.insert(digits.begin(), '1');
    // The last `places` digits are the fraction again; with places 0 the fraction comes back
    // empty.
    d.whole = digits.substr(0, digits.size() - places);
    d.frac = digits.substr(digits.size() - places);
    trimWhole(d);
}

Decimal fromCurrency(Currency c)
{
    Decimal d;
    std::string s = c.toDecimalString();
    if (s[0] == '-') {
        d.negative = true;
        s.erase(0, 1);
    }
    auto dot = s.find('.');
    d.whole = s.substr(0, dot);
    d.frac = s.substr(dot + 1);
    trimWhole(d);
    return d;
}

Decimal fromDouble(double v)
{
    Decimal d;
    // NaN and infinities render as the default Decimal, zero.
    if (!std::isfinite(v))
        return d;
    // glibc prints the exact binary value correctly rounded at 30 places,
    // far past any pattern's rounding digit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.30f", std::fabs(v));
    // The sign comes from signbit, so -0.0 is marked negative; render and plain both drop the "-"
    // when the value is zero.
    d.negative = std::signbit(v);
    const char *dot = std::strchr(buf, '.');
    d.whole.assign(static_cast<const char *>(buf), dot);
    d.frac.assign(dot + 1);
    trimWhole(d);
    return d;
}

std::string groupThousands(const std::string &digits)
{
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: "1234567"
        // gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string plain(Decimal d)
{
    while (!d.frac.empty() && d.frac.back() == '0')
        d.frac.pop_back();
    // Zero is tested after the trailing zeros are dropped, so a negative zero prints "0".
    bool zero = d.whole == "0" && d.frac.empty();
    std::string s = (d.negative && !zero) ? "-" : "";
    s += d.whole;
    if (!d.frac.empty())
        s += "." + d.frac;
    return s;
}

std::string render(Decimal d, std::string_view pattern)
{
    if (pattern.empty())
        return plain(d);
    bool percent = pattern.back() == '%';
    // The shift by 100 comes before the places are counted and rounded, so "###.0%" rounds the
    // percentage, not the fraction.
    if (percent) {
        pattern.remove_suffix(1);
        timesHundred(d);
    }
    auto dot = pattern.find('.');
    std::string_view intPart = pattern.substr(0, dot);
    std::size_t places = 0;
    if (dot != std::string_view::npos) {
        // Only "0" and "#" after the point count as places; any other character there is ignored.
        for (char ch : pattern.substr(dot + 1))
            if (ch == '0' || ch == '#')
                ++places;
    }
    bool grouped = intPart.find(',') != std::string_view::npos;
    char lastPlaceholder = 0;
    for (char ch : intPart)
        if (ch == '0' || ch == '#')
            lastPlaceholder = ch;

    roundAwayFromZero(d, places);
    // Zero is judged after rounding: -0.004 with ".00" prints ".00" without a "-".
    bool zero = d.whole == "0" && d.frac.find_first_not_of('0') == std::string::npos;

    std::string out;
    if (d.negative && !zero)
        out += '-';
    if (d.whole != "0")
        out += grouped ? groupThousands(d.whole) : d.whole;
    else if (lastPlaceholder == '0')
        out += '0';
    if (dot != std::string_view::npos)
        out += "." + d.frac;
    if (percent)
        out += '%';
    return out;
}

} // namespace

std::string formatNumber(Currency value, std::string_view pattern)
{
    return render(fromCurrency(value), pattern);
}

std::string formatNumber(double value, std::string_view pattern)
{
    return render(fromDouble(value), pattern);
}

std::string formatNumber(long long value, std::string_view pattern)
{
    Decimal d;
    d.negative = value < 0;
    // The magnitude is taken in unsigned arithmetic, so the most negative long long does not
    // overflow when negated.
    unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    d.whole = std::to_string(mag);
    return render(d, pattern);
}

int textWidth(std::string_view text)
{
    int n = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), i.e. one per code point.
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string rightAlign(std::string_view text, int width)
{
    // A figure is never cut: a text wider than its field comes back whole.
    const int n = textWidth(text);
    if (n >= width)
        return std::string(text);
    return std::string(static_cast<std::size_t>(width - n), ' ') + std::string(text);
}

void appendRightField(std::string &line, std::string_view text, int width)
{
    const int n = textWidth(text);
    if (n <= width) {
        line.append(static_cast<std::size_t>(width - n), ' ');
        // A text exactly as wide as its field, right after ink, would run
        // into it: one blank keeps the two apart.
        if (n == width && !text.empty() && text.front() != ' ' && !line.empty() &&
            line.back() != ' ')
            line.push_back(' ');
        line.append(text);
        return;
    }
    // Too wide: take the blanks that end the line, but leave one after
    // whatever was written before, so two figures never run together.
    const std::size_t lastInk = line.find_last_not_of(' ');
    // Example: line "ab   " has three blanks after its ink, so two are spare; a text of 6 in a
    // field of 4 is 2 over, both blanks go, and the result is "ab 123456".
    const std::size_t blanks =
        lastInk == std::string::npos ? line.size() : line.size() - lastInk - 1;
    const std::size_t spare = lastInk == std::string::npos ? blanks : (blanks > 0 ? blanks - 1 : 0);
    // A negative width counts as 0.
    const std::size_t over = static_cast<std::size_t>(n - std::max(width, 0));
    line.erase(line.size() - std::min(spare, over));
    // With no blank after the ink there was nothing spare, so one blank is added to keep the
    // figures apart.
    if (lastInk != std::string::npos && line.size() == lastInk + 1)
        line.push_back(' ');
    line.append(text);
}

int filterDigitKey(int key)
{
    // Backspace (8) and delete (127) pass along with the digits so that editing keys still work.
    if (key == 8 || key == 127 || (key >= '0' && key <= '9'))
        return key;
    return 0;
}

int filterNumberKey(int key)
{
    if (key == '.')
        return key;
    return filterDigitKey(key);
}

namespace
{
// The sign, digits and point of the leading number, blanks removed.
Decimal leadingDecimal(std::string_view text, bool &any)
{
    Decimal d;
    std::string whole, frac;
    bool signSeen = false, pointSeen = false;
    any = false;
    // Blanks and tabs are skipped anywhere, even between digits: "1 000" reads as 1000.
    for (char ch : text) {
        if (ch == ' ' || ch == '\t')
            continue;
        // A sign is taken once, and only before any digit or point.
        if (!signSeen && !any && !pointSeen && (ch == '-' || ch == '+')) {
            signSeen = true;
            d.negative = ch == '-';
            continue;
        }
        if (ch >= '0' && ch <= '9') {
            any = true;
            (pointSeen ? frac : whole) += ch;
            continue;
        }
        if (ch == '.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        // Any other character, a second point included, ends the number.
        break;
    }
    d.whole = whole.empty() ? "0" : whole;
    d.frac = frac;
    trimWhole(d);
    return d;
}
} // namespace

double readLeadingNumber(std::string_view text)
{
    bool any = false;
    Decimal d = leadingDecimal(text, any);
    if (!any)
        return 0.0;
    // The digits are rebuilt as "-W.F", with "0" standing in for an empty fraction, and parsed by
    // strtod.
    std::string s = (d.negative ? "-" : "") + d.whole + "." + (d.frac.empty() ? "0" : d.frac);
    return std::strtod(s.c_str(), nullptr);
}

std::optional<Currency> readLeadingCurrency(std::string_view text)
{
    bool any = false;
    Decimal d = leadingDecimal(text, any);
    if (!any)
        return Currency();
    // More than 18 whole digits cannot fit 64 bits at four decimals. The limit also keeps the
    // 128-bit accumulation of at most 22 digits in range.
    if (d.whole.size() > 18)
        return std::nullopt;
    // Exact: scaled integer from the digits, rounded half to even at 4 places.
    std::string frac = d.frac;
    std::string first4 = frac.substr(0, std::min<std::size_t>(4, frac.size()));
    first4.append(4 - first4.size(), '0');
    __int128 scaled = 0;
    for (char ch : d.whole + first4)
        scaled = scaled * 10 + (ch - '0');
    // Example: fraction "12345" keeps 1234 because the tie goes to the even digit, while "12355"
    // takes 1235 up to 1236.
    if (frac.size() > 4) {
        std::string rest = frac.substr(4);
        bool above = rest[0] > '5' ||
                     (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        bool half = rest[0] == '5' && !above;
        if (above || (half && scaled % 2 != 0))
            scaled += 1;
    }
    if (d.negative)
        scaled = -scaled;
    // The range is checked after the sign is applied, so the most negative int64 is still
    // accepted.
    if (scaled > std::numeric_limits<std::int64_t>::max() ||
        scaled < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Currency::fromRaw(static_cast<std::int64_t>(scaled));
}

} // namespace tw
