/*
 * Reads and writes lines of comma-separated items: a text in double quotes, a plain decimal
 * number, a date written #yyyy-mm-dd#, or nothing. ItemReader walks a byte view. next reads one
 * item, and finishItem records in pending_ whether a comma leaves more on the line. nextLine calls
 * next while pending_ holds and, after a bad item, skips past the line so reading can go on.
 * writeItemLine turns items back into this form through writeItem and refuses what the format
 * cannot hold. The number helpers convert between decimal text and scaled 64-bit integers,
 * rounding half to even, and formatDouble writes a double in fixed notation.
 */
#include "core/itemline.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tw
{

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A few characters of an offending item for the message, control bytes
// shown as "?" so the message stays one readable line.
std::string shown(std::string_view token)
{
    // At most 24 bytes are shown, followed by "..." when the item is longer; e.g. a 30-byte token
    // shows its first 24.
    constexpr std::size_t kMax = 24;
    std::string out;
    for (std::size_t i = 0; i < token.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(token[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (token.size() > kMax)
        out += "...";
    return "\"" + out + "\"";
}

int twoDigits(std::string_view s, std::size_t at)
{
    // The caller has already checked that both positions hold digits.
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// "#yyyy-mm-dd#" exactly, a real calendar date.
bool parseDate(std::string_view t, Item &item)
{
    // '#' is at 0, four year digits at 1 to 4, '-' at 5, month at 6 and 7, '-' at 8, day at 9 and
    // 10, '#' at 11. February 29 in a year that is not a leap year has the right shape but fails
    // isValidDate.
    if (t.size() != 12 || t[0] != '#' || t[5] != '-' || t[8] != '-' || t[11] != '#')
        return false;
    for (std::size_t i : {1u, 2u, 3u, 4u, 6u, 7u, 9u, 10u})
        if (!isDigit(t[i]))
            return false;
    // The year is built from two pairs of digits; e.g. digits 1, 2, 3, 4 give 12 * 100 + 34 =
    // 1234.
    int year = twoDigits(t, 1) * 100 + twoDigits(t, 3);
    int month = twoDigits(t, 6);
    int day = twoDigits(t, 9);
    if (!isValidDate(year, month, day))
        return false;
    item = dateItem(year, month, day);
    return true;
}

double nearestDouble(std::string_view decimal)
{
    double d = 0;
    // The text has passed isPlainDecimal. from_chars leaves d untouched when the value is out of
    // range, so the value is then set by hand.
    auto [ptr, ec] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), d,
                                     std::chars_format::fixed);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large (some digit before the point is not 0) or too small.
        bool negative = !decimal.empty() && decimal[0] == '-';
        bool large = false;
        for (char c : decimal) {
            if (c == '.')
                break;
            if (c >= '1' && c <= '9')
                large = true;
        }
        d = large ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative)
            d = -d;
    }
    return d;
}

// The file form of the item, or an error message.
bool writeItem(const Item &item, std::string &out, std::string &error)
{
    switch (item.kind) {
    // An empty item writes nothing: two commas side by side, or a line with only its line end.
    case Item::Empty:
        return true;
    case Item::Text: {
        WriteResult q = quoteText(item.text);
        if (!q.ok) {
            error = q.error;
            return false;
        }
        out += q.text;
        return true;
    }
    case Item::Number:
        if (!isPlainDecimal(item.text)) {
            error = shown(item.text) + " is not a plain decimal number";
            return false;
        }
        // The item's own decimal text is written, so its digits come back exactly as they were
        // read or formatted.
        out += item.text;
        return true;
    case Item::Date: {
        if (!isValidDate(item.year, item.month, item.day)) {
            error = "the date " + std::to_string(item.year) + "-" + std::to_string(item.month) +
                    "-" + std::to_string(item.day) + " does not exist";
            return false;
        }
        char buf[16];
        // Writes v right-aligned in `width` digits with leading zeros, from the last digit back;
        // e.g. month 3 in width 2 gives "03".
        auto put = [&](int v, int width, char *at) {
            for (int i = width - 1; i >= 0; --i, v /= 10)
                at[i] = static_cast<char>('0' + v % 10);
        };
        buf[0] = '#';
        put(item.year, 4, buf + 1);
        buf[5] = '-';
        put(item.month, 2, buf + 6);
        buf[8] = '-';
        put(item.day, 2, buf + 9);
        buf[11] = '#';
        out.append(buf, 12);
        return true;
    }
    }
    // Reached only with a kind outside the enum's four values.
    error = "unknown item kind";
    return false;
}

} // namespace

const char *itemKindName(Item::Kind kind)
{
    switch (kind) {
    case Item::Text:
        return "a text";
    case Item::Number:
        return "a number";
    case Item::Date:
        return "a date";
    case Item::Empty:
        break;
    }
    return "empty";
}

Item emptyItem()
{
    return Item{};
}

Item textItem(std::string text)
{
    Item item;
    item.kind = Item::Text;
    item.text = std::move(text);
    return item;
}

Item numberItem(std::int64_t scaled, int places)
{
    // Goes through formatNumber's text, so the item holds exactly what will be written; e.g. 12345
    // with 2 places gives "123.45".
    return decimalItem(formatNumber(scaled, places));
}

Item decimalItem(std::string_view decimal)
{
    Item item;
    item.kind = Item::Number;
    item.text = std::string(decimal);
    // The double nearest to the text, or 0.0 when the text is not a plain decimal.
    item.number = isPlainDecimal(decimal) ? nearestDouble(decimal) : 0.0;
    return item;
}

Item dateItem(int year, int month, int day)
{
    Item item;
    item.kind = Item::Date;
    item.year = year;
    item.month = month;
    item.day = day;
    return item;
}

bool isPlainDecimal(std::string_view s)
{
    // Accepts an optional '-', then digits, then optionally '.' with at least one digit after it.
    // "5", "-0.25" and ".5" pass; "5.", "-", "+1", "1e3" and "" fail.
    std::size_t i = 0, n = s.size();
    if (i < n && s[i] == '-')
        ++i;
    std::size_t whole = 0, fraction = 0;
    while (i < n && isDigit(s[i]))
        ++i, ++whole;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i]))
            ++i, ++fraction;
        if (fraction == 0)
            return false;
    }
    return i == n && whole + fraction > 0;
}

bool isValidDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last;
}

bool decimalToScaled(std::string_view s, int places, std::int64_t *out)
{
    // isPlainDecimal refuses an empty text, so s[0] exists below. More than 18 places is refused,
    // since 10^19 is beyond int64.
    if (!isPlainDecimal(s) || places < 0 || places > 18)
        return false;
    bool negative = s[0] == '-';
    std::size_t i = negative ? 1 : 0;
    // Past this the value cannot fit, whatever follows; checking early keeps
    // the 128-bit accumulator far from its own limit.
    constexpr unsigned __int128 kCeiling = static_cast<unsigned __int128>(1) << 64;
    // mag takes every digit of the whole part, then exactly `places` fraction digits padded with
    // zeros, giving the value times 10^places.
    unsigned __int128 mag = 0;
    auto push = [&](int digit) {
        mag = mag * 10 + static_cast<unsigned>(digit);
        // Fails once mag passes 2^64, which is above any int64 magnitude; since digits arrive one
        // at a time, mag stays far below the 128-bit limit.
        return mag <= kCeiling;
    };
    for (; i < s.size() && s[i] != '.'; ++i)
        if (!push(s[i] - '0'))
            return false;
    std::string_view fraction = i < s.size() ? s.substr(i + 1) : std::string_view{};
    for (int k = 0; k < places; ++k)
        if (!push(k < static_cast<int>(fraction.size()) ? fraction[k] - '0' : 0))
            return false;
    // Rounds half to even on the dropped digits. "2.345" at 2 places gives mag 234, next digit 5,
    // nothing beyond and 234 even, so it stays 234. "2.355" gives 235, which is odd, so 236.
    // "2.3451" rounds up because of the trailing 1.
    if (fraction.size() > static_cast<std::size_t>(places)) {
        int next = fraction[places] - '0';
        bool beyond = false;
        for (std::size_t k = places + 1; k < fraction.size(); ++k)
            beyond = beyond || fraction[k] != '0';
        if (next > 5 || (next == 5 && (beyond || (mag & 1) != 0)))
            ++mag;
    }
    constexpr unsigned __int128 kMaxPositive = std::numeric_limits<std::int64_t>::max();
    // A negative value may be one above INT64_MAX, which is exactly INT64_MIN; negating that as an
    // int64 would overflow, hence the separate case.
    if (mag > kMaxPositive + (negative ? 1 : 0))
        return false;
    if (negative)
        *out = mag == kMaxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                       : -static_cast<std::int64_t>(mag);
    else
        *out = static_cast<std::int64_t>(mag);
    return true;
}

std::string formatNumber(std::int64_t scaled, int places)
{
    if (places < 0)
        places = 0;
    if (places > 18)
        places = 18;
    bool negative = scaled < 0;
    // Unsigned negation gives the magnitude even for INT64_MIN.
    std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(scaled) : scaled;
    // Zero gives "0" with no sign and no point.
    if (mag == 0)
        return "0";
    std::string digits = std::to_string(mag);
    // Pads so that at least one whole digit remains; e.g. 5 with 3 places becomes "0005", whole
    // "0" and fraction "005", written "0.005".
    if (digits.size() <= static_cast<std::size_t>(places))
        digits.insert(0, places + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - places);
    std::string fraction = digits.substr(digits.size() - places);
    // Trailing zeros of the fraction go, and an empty fraction drops the point; e.g. 1200 with 2
    // places gives "12".
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string out = negative ? "-" : "";
    out += whole;
    if (!fraction.empty())
        out += "." + fraction;
    return out;
}

std::optional<std::string> formatDouble(double value)
{
    // Infinity and NaN have no decimal form.
    if (!std::isfinite(value))
        return std::nullopt;
    // Both +0.0 and -0.0 give "0".
    if (value == 0)
        return std::string("0");
    char buf[512]; // the longest fixed form of a double is about 330 characters
    // Fixed notation, with the fewest digits that read back as the same double.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc())
        return std::nullopt;
    return std::string(buf, ptr);
}

WriteResult quoteText(std::string_view text)
{
    WriteResult r;
    // The format has no escape for a quote or a line break, so such a text is refused rather than
    // written.
    for (char c : text) {
        if (c == '"') {
            r.error =
                "the text " + shown(text) + " holds a double quote, which the file cannot keep";
            return r;
        }
        if (c == '\r' || c == '\n') {
            r.error = "the text " + shown(text) + " holds a line break, which the file cannot keep";
            return r;
        }
    }
    r.ok = true;
    r.text.reserve(text.size() + 2);
    r.text += '"';
    r.text += text;
    r.text += '"';
    return r;
}

WriteResult writeItemLine(const std::vector<Item> &items)
{
    WriteResult r;
    if (items.empty()) {
        r.error = "a line needs at least one item";
        return r;
    }
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            line += ',';
        std::string error;
        if (!writeItem(items[i], line, error)) {
            r.error = "item " + std::to_string(i + 1) + ": " + error;
            return r;
        }
    }
    // Each written line ends in CR LF; the reader also accepts a bare LF.
    line += "\r\n";
    r.ok = true;
    r.text = std::move(line);
    return r;
}

ParsedLine parseItemLine(std::string_view line)
{
    ParsedLine r;
    // An empty line reads as a single empty item.
    if (line.empty()) {
        r.ok = true;
        r.items.push_back(emptyItem());
        return r;
    }
    ItemReader reader(line);
    if (reader.nextLine(r.items) != ReadStatus::Ok) {
        r.items.clear();
        r.error = reader.error();
        return r;
    }
    // Any text after the first line end makes the whole parse fail, and no items are kept.
    if (!reader.atEnd()) {
        r.items.clear();
        r.error = "more than one line";
        return r;
    }
    r.ok = true;
    return r;
}

ReadStatus ItemReader::fail(std::string what)
{
    // item_ counts from 1 within the line, because next increments it before reading.
    error_ = "line " + std::to_string(line_) + ", item " + std::to_string(item_) + ": " + what;
    return ReadStatus::Malformed;
}

// Moves past the separator that ends the item at pos_ and notes whether
// another item follows on the same line.
void ItemReader::finishItem()
{
    const std::size_t n = bytes_.size();
    pending_ = false;
    if (pos_ >= n)
        return;
    if (bytes_[pos_] == ',') {
        ++pos_;
        pending_ = true;
    } else if (bytes_[pos_] == '\r') {
        // finishItem is called only at a separator, so this CR is followed by LF or ends the data.
        pos_ += (pos_ + 1 < n) ? 2 : 1; // CR LF, or a CR that ends the data
    } else {
        ++pos_; // LF
    }
}

// Skips a bad item up to the comma or line end that closes it.
void ItemReader::skipItem()
{
    // Stops at a comma or LF; finishItem then steps past it and sets pending_ when it was a comma.
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\n')
        ++pos_;
    finishItem();
}

ReadStatus ItemReader::next(Item &item)
{
    const std::size_t n = bytes_.size();
    // A new line starts only when no comma is pending. After a comma at the very end of the data,
    // pending_ still yields one more empty item; e.g. "a," reads "a", then an empty item.
    if (!pending_) {
        if (pos_ >= n)
            return ReadStatus::EndOfFile;
        line_ = nextLine_++;
        item_ = 0;
    }
    ++item_;
    pending_ = false;

    // A CR counts as a separator only before LF or at the end of the data; a CR elsewhere belongs
    // to the item.
    auto atSeparator = [&](std::size_t p) {
        return p >= n || bytes_[p] == ',' || bytes_[p] == '\n' ||
               (bytes_[p] == '\r' && (p + 1 >= n || bytes_[p + 1] == '\n'));
    };

    if (pos_ < n && bytes_[pos_] == '"') {
        std::size_t close = pos_ + 1;
        // A quoted text cannot span lines: the closing quote must come before any CR or LF.
        while (close < n && bytes_[close] != '"' && bytes_[close] != '\n' && bytes_[close] != '\r')
            ++close;
        if (close >= n || bytes_[close] != '"') {
            // Without a closing quote, the rest of the line is skipped and pending_ stays false,
            // since a comma inside the open quote cannot be told from text.
            pos_ = close;
            while (pos_ < n && bytes_[pos_] != '\n')
                ++pos_;
            if (pos_ < n)
                ++pos_;
            return fail("a text has no closing double quote");
        }
        std::string_view text = bytes_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        // e.g. "ab"x, or "ab" followed by a blank, is refused, since only a comma or a line end
        // may follow the quote.
        if (!atSeparator(pos_)) {
            skipItem();
            return fail("characters follow the closing double quote of " + shown(text));
        }
        item = textItem(std::string(text));
        finishItem();
        return ReadStatus::Ok;
    }

    // An unquoted item runs to the next comma or line end.
    std::size_t end = pos_;
    while (end < n && bytes_[end] != ',' && bytes_[end] != '\n')
        ++end;
    std::size_t tokenEnd = end;
    // A CR right before the LF, or at the end of the data, belongs to the line end and not to the
    // token; e.g. "12" CR LF gives the token "12".
    if (tokenEnd > pos_ && bytes_[tokenEnd - 1] == '\r' && (end >= n || bytes_[end] == '\n'))
        --tokenEnd;
    std::string_view token = bytes_.substr(pos_, tokenEnd - pos_);
    // Nothing between separators is an empty item, e.g. the middle item of "1,,2".
    if (token.empty()) {
        item = emptyItem();
    } else if (token[0] == '#') {
        Item date;
        if (!parseDate(token, date)) {
            skipItem();
            return fail(shown(token) + " is not a date of the form #yyyy-mm-dd#");
        }
        item = date;
    } else if (isPlainDecimal(token)) {
        item = decimalItem(token);
    } else {
        skipItem();
        return fail(shown(token) + " is not a number, a text in double quotes or a date");
    }
    // pos_ moves past the token only, leaving a stripped CR for finishItem.
    pos_ += token.size();
    finishItem();
    return ReadStatus::Ok;
}

ReadStatus ItemReader::nextLine(std::vector<Item> &items)
{
    items.clear();
    if (atEnd())
        return ReadStatus::EndOfFile;
    Item item;
    do {
        if (next(item) == ReadStatus::Malformed) {
            // pending_ here means the bad item ended at a comma; the rest of the line is dropped
            // so that the next call starts on a new line.
            if (pending_) { // the rest of the line goes with the bad item
                while (pos_ < bytes_.size() && bytes_[pos_] != '\n')
                    ++pos_;
                if (pos_ < bytes_.size())
                    ++pos_;
                pending_ = false;
            }
            // A bad line yields no items, not even those read before the bad one.
            items.clear();
            return ReadStatus::Malformed;
        }
        items.push_back(std::move(item));
    } while (pending_);
    return ReadStatus::Ok;
}

} // namespace tw
