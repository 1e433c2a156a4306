#include "funds/priceimport.h"

#include "core/csv.h"
#include "core/fileread.h"
#include "core/numfmt.h"
#include "core/text.h"

#include <algorithm>
#include <map>
#include <optional>

namespace tw
{

TypedKeyRules priceEntryRules()
{
    TypedKeyRules rules;
    rules.columns = {CellKind::Locked, CellKind::Amount};
    rules.firstRow = 1;
    rules.lastRow = 30;
    rules.rowLimitMessage = "30 Row limit.";
    rules.rowLimitTitle = "Help";
    // The record form's own limit on an amount: a price times any number
    // of shares stays within the currency range.
    rules.maxIntegerDigits = 7;
    rules.maxDecimals = 4;
    rules.amountPattern = "#,,###.00";
    rules.quoteSilent = false;
    return rules;
}

namespace
{

constexpr TextRules kPriceListText{
    kMaxPriceListBytes, "the file is larger than 1 MiB, far more than a price list holds",
    "the file is UTF-16 text; save the price list as UTF-8 text"};

// A price list's fields and names are trimmed of blanks and tabs only.
constexpr std::string_view kBlanksOfAField = " \t";

// Longer names and prices are shown cut in a message: a line of a broken
// file may be a whole megabyte.
constexpr int kShownChars = 40;
// Lines that name no fund, listed one by one in the message before "and n
// more".
constexpr std::size_t kUnknownListed = 10;

PriceList refuse(int line, std::string why)
{
    PriceList r;
    r.line = line;
    r.error = std::move(why);
    return r;
}

std::string shown(std::string_view text)
{
    if (textWidth(text) <= kShownChars)
        return "\"" + std::string(text) + "\"";
    return "\"" + firstChars(text, kShownChars) + "...\"";
}

std::string hexByte(unsigned char c)
{
    const char *digits = "0123456789ABCDEF";
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

// Upper to lower case for the letters fund names are written in: Latin
// (with Latin-1 and Latin Extended-A), Greek and Cyrillic.
char32_t lowerCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130)
            return U'i';
        if (c == 0x178)
            return 0xFF;
        if (c == 0x17F) // long s
            return U's';
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool evenUpper = c <= 0x137 || (c >= 0x14A && c <= 0x177);
        if ((oddUpper && c % 2 == 1) || (evenUpper && c % 2 == 0 && c != 0x138))
            return c + 1;
        return c;
    }
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c == 0x3C2) // final sigma
        return 0x3C3;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    return c;
}

// The lines of the text without their ends (LF, CR LF or CR); a last line
// end makes no further line.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
        if (lines.size() > static_cast<std::size_t>(kMaxPriceListLines))
            return lines; // the caller refuses the file; no need to go on
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Why a line is no text: a control byte, or bytes that are not UTF-8.
std::optional<std::string> notText(std::string_view line)
{
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return "the file holds the control byte " + hexByte(c) + ", so it is not a text file";
        const std::size_t length = utf8CharAt(line, i);
        if (length == 0)
            return "the file holds the byte " + hexByte(c) +
                   ", which is not UTF-8 text; save the price list as UTF-8 text";
        i += length;
    }
    return std::nullopt;
}

bool hasDigit(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allDigits(std::string_view s)
{
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What follows a decimal comma ("50" of "12,50") or a thousands comma ("234"
// or "234.50" of "1,234.50").
bool looksLikeNumberTail(std::string_view s)
{
    if (s.size() <= 4)
        return allDigits(s);
    return s[3] == '.' && allDigits(s.substr(0, 3)) && allDigits(s.substr(4));
}

struct TypedPrice {
    Currency price;
    std::string cellText;
};

// The price typed key by key into a price cell: every key must be one the
// cell takes as typed (a key it beeps at or drops means the text is not what
// typing gives).
std::optional<TypedPrice> typePrice(std::string_view text)
{
    if (!hasDigit(text))
        return std::nullopt;
    TypedKeyCycle cycle(priceEntryRules());
    std::optional<TypedPrice> typed;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x80)
            return std::nullopt;
        const KeyOutcome o = cycle.key(code, std::string_view{});
        if (!o.edited() || !o.amount)
            return std::nullopt;
        typed = TypedPrice{*o.amount, o.cellText};
    }
    return typed;
}

std::string priceProblem(std::string_view price)
{
    return "the price " + shown(price) + " is not a number of at most 7 digits and 4 decimals";
}

// What a comma between the fields and a comma in the price make of each
// other: no one can tell which is which.
std::string commaInCommaList(std::string_view price)
{
    if (price.find('.') != std::string_view::npos)
        return "the price " + shown(price) +
               " holds a thousands separator in a comma-separated list: use a semicolon "
               "between the fields, or write the price without it";
    return "the price " + shown(price) +
           " holds a decimal comma in a comma-separated list: use a semicolon between the "
           "fields";
}

// The blanks a spreadsheet writes between groups of digits: the blank, the
// no-break space and the narrow no-break space.
std::string withPlainBlanks(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with("\xC2\xA0")) {
            out += ' ';
            i += 2;
        } else if (text.substr(i).starts_with("\xE2\x80\xAF")) {
            out += ' ';
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The price without a currency symbol before or after it: the user's own,
// or the dollar, euro or pound sign. A symbol that holds a digit could be
// part of the figure, and is not taken off.
std::string_view withoutSymbol(std::string_view text, std::string_view userSymbol)
{
    std::vector<std::string_view> symbols = {"$", "\xE2\x82\xAC", "\xC2\xA3"};
    userSymbol = trimmed(userSymbol, kBlanksOfAField);
    if (!userSymbol.empty() && !hasDigit(userSymbol))
        symbols.insert(symbols.begin(), userSymbol);
    for (const std::string_view symbol : symbols) {
        if (text.starts_with(symbol)) {
            const std::string_view rest = trimmed(text.substr(symbol.size()), kBlanksOfAField);
            if (!rest.empty() &&
                (hasDigit(rest.substr(0, 1)) || rest.front() == '.' || rest.front() == ','))
                return rest;
        }
        if (text.ends_with(symbol)) {
            const std::string_view rest =
                trimmed(text.substr(0, text.size() - symbol.size()), kBlanksOfAField);
            if (!rest.empty() && hasDigit(rest.substr(rest.size() - 1)))
                return rest;
        }
    }
    return text;
}

struct PlainPrice {
    std::string number; // digits, perhaps a point and decimals
    std::string error;  // why the price cannot be read as a number
};

// A price as spreadsheets write it, as the digits and point typing takes:
// a currency symbol before or after it; with a semicolon or a tab between
// the fields a decimal comma, with "." or a blank between groups of
// thousands; or a decimal point with "," or a blank between them. Where
// both "." and "," appear, the last is the decimal mark. In a comma list a
// comma in a (quoted) price groups thousands; one that cannot is a decimal
// comma, which the list's own commas make a guess.
PlainPrice plainPrice(std::string_view field, char separator, std::string_view userSymbol)
{
    const std::string blanks = withPlainBlanks(field);
    const std::string_view text = withoutSymbol(trimmed(blanks, kBlanksOfAField), userSymbol);
    const std::size_t lastPoint = text.rfind('.'), lastComma = text.rfind(',');
    const bool points = lastPoint != std::string_view::npos,
               commas = lastComma != std::string_view::npos;
    const bool commaList = separator == ',';
    auto count = [text](char c) { return std::count(text.begin(), text.end(), c); };

    char decimal = 0;
    if (points && commas)
        decimal = lastPoint > lastComma ? '.' : ',';
    else if (points)
        decimal = count('.') == 1 ? '.' : 0;
    else if (commas && !commaList)
        decimal = count(',') == 1 ? ',' : 0;
    const char thousands = decimal == '.' ? ',' : decimal == ',' ? '.' : points ? '.' : ',';

    std::string_view whole = text, decimals;
    if (decimal != 0) {
        const std::size_t at = decimal == '.' ? lastPoint : lastComma;
        whole = text.substr(0, at);
        decimals = text.substr(at + 1);
        if (count(decimal) != 1 || (!decimals.empty() && !hasDigit(decimals)))
            return {{}, priceProblem(field)};
    }
    // One kind of thousands separator, the blank or the mark.
    std::optional<std::string> digits;
    if (whole.find(' ') != std::string_view::npos) {
        if (whole.find(thousands) == std::string_view::npos)
            digits = groupedDigits(whole, ' ');
    } else {
        digits = groupedDigits(whole, thousands);
    }
    const bool decimalsOk =
        std::all_of(decimals.begin(), decimals.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || !decimalsOk) {
        if (commaList && commas && !points)
            return {{}, commaInCommaList(field)};
        return {{}, priceProblem(field)};
    }
    if (digits->empty() && decimals.empty())
        return {{}, priceProblem(field)};
    std::string number = *digits;
    if (decimal != 0)
        number += "." + std::string(decimals);
    return {number, {}};
}

} // namespace

std::string comparableName(std::string_view name)
{
    name = trimmed(name, kBlanksOfAField);
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        char32_t code = 0;
        const std::size_t length = utf8CharAt(name, i, &code);
        if (length == 0) { // not UTF-8: the byte as it is
            out += name[i++];
            continue;
        }
        out += utf8Of(lowerCase(code));
        i += length;
    }
    return out;
}

PriceList parsePriceList(std::string_view bytes, const std::vector<std::string> &fundNames,
                         std::string_view currencySymbol)
{
    const TextStart start = textStart(bytes, kPriceListText);
    if (!start.ok)
        return refuse(0, start.error);
    // Spreadsheets save CSV in the system's code page: without a byte-order
    // mark, a list that is not UTF-8 is read as Windows-1252, as the data
    // files are. After a mark the bytes must be UTF-8.
    std::string converted;
    std::string_view text = start.text;
    const bool marked = start.text.size() != bytes.size();
    if (!marked && !isStrictUtf8(text)) {
        converted = utf8OrWindows1252(text, Undefined1252::Replacement);
        text = converted;
    }

    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.size() > static_cast<std::size_t>(kMaxPriceListLines))
        return refuse(0, "the file has more than " + std::to_string(kMaxPriceListLines) +
                             " lines, far more than a price list needs");
    // The whole file is text before any line is taken for a price.
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (std::optional<std::string> why = notText(lines[n]))
            return refuse(static_cast<int>(n + 1), std::move(*why));

    char separator = 0;
    for (std::string_view line : lines)
        if ((separator = csvSeparatorOf(line)) != 0)
            break;

    std::vector<std::string> funds;
    funds.reserve(fundNames.size());
    for (const std::string &name : fundNames)
        funds.push_back(comparableName(name));

    PriceList r;
    std::map<int, ImportedPrice> byRow;
    bool firstLine = true, anyPrice = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n + 1);
        CsvLine split = csvFields(lines[n], separator);
        if (split.fault == CsvLine::UnclosedQuote)
            return refuse(lineNo, "a quote opens a field and none closes it");
        if (split.fault == CsvLine::TextAfterQuote)
            return refuse(lineNo, "text follows the closing quote of " + shown(split.faultField));
        std::vector<std::string> &f = split.fields;
        if (f.empty()) // blank, or separators only
            continue;
        if (firstLine) {
            firstLine = false;
            if (f.size() < 2 || !hasDigit(f[1])) {
                r.headingLine = lineNo;
                r.heading = std::string(trimmed(lines[n], kBlanksOfAField));
                continue;
            }
        }
        if (f.size() > 3)
            return refuse(lineNo, "the line has " + std::to_string(f.size()) +
                                      " fields; a price list line holds a fund name, a price "
                                      "and perhaps a date");
        if (f.size() < 2)
            return refuse(lineNo, "the line holds no price; put a comma, semicolon or tab "
                                  "between the fund name and its price");
        if (f[0].empty())
            return refuse(lineNo, "the fund name is missing before the price");
        if (f[1].empty())
            return refuse(lineNo, "there is no price for " + shown(f[0]));
        // "Growth Fund,12,50" or "Growth Fund,1,234.50": a decimal comma or a
        // thousands separator in a comma list would otherwise read as the
        // price 12 or 1 with a "date" of 50 or 234.50. Only a date of a year
        // alone ("2024") is refused with them.
        if (separator == ',' && f.size() == 3 && allDigits(f[1]) && looksLikeNumberTail(f[2]))
            return refuse(lineNo, commaInCommaList(f[1] + "," + f[2]));
        const PlainPrice plain = plainPrice(f[1], separator, currencySymbol);
        if (!plain.error.empty())
            return refuse(lineNo, plain.error);
        const std::optional<TypedPrice> typed = typePrice(plain.number);
        if (!typed)
            return refuse(lineNo, priceProblem(f[1]));
        anyPrice = true;

        const std::string key = comparableName(f[0]);
        bool named = false;
        for (std::size_t i = 0; i < funds.size(); ++i) {
            if (funds[i] != key)
                continue;
            named = true;
            const int row = static_cast<int>(i + 1);
            const auto [at, fresh] =
                byRow.try_emplace(row, ImportedPrice{row, lineNo, typed->price, typed->cellText});
            if (!fresh && at->second.price != typed->price)
                return refuse(lineNo, shown(f[0]) + " has a different price on line " +
                                          std::to_string(at->second.line) +
                                          "; say which one is meant");
        }
        if (!named)
            r.unknown.push_back({lineNo, f[0]});
    }
    if (!anyPrice)
        return refuse(0, "the file holds no prices");

    r.ok = true;
    r.windows1252 = !converted.empty();
    for (auto &[row, price] : byRow)
        r.prices.push_back(std::move(price));
    for (int row = 1; row <= static_cast<int>(fundNames.size()); ++row)
        if (!byRow.contains(row))
            r.fundsWithout.push_back(row);
    return r;
}

PriceList readPriceListFile(const std::string &path, const std::vector<std::string> &fundNames,
                            std::string_view currencySymbol)
{
    const FileRead file = readTextFile(path, kPriceListText);
    if (!file.ok)
        return refuse(0, file.error);
    return parsePriceList(file.bytes, fundNames, currencySymbol);
}

std::string priceListMessage(const PriceList &list, std::string_view fileName,
                             const std::vector<std::string> &fundNames)
{
    if (!list.ok) {
        std::string where(fileName);
        if (list.line > 0)
            where += (where.empty() ? "" : ", ") + std::string("line ") + std::to_string(list.line);
        return where + (where.empty() ? "" : ": ") + list.error + ".\n\nNo price was changed.";
    }
    auto fundName = [&fundNames](int row) {
        return row >= 1 && row <= static_cast<int>(fundNames.size())
                   ? fundNames[static_cast<std::size_t>(row - 1)]
                   : std::string();
    };
    std::string text = list.prices.empty()
                           ? std::string("No price was set")
                           : plural(list.prices.size(), "price was set", "prices were set");
    text += " from " + std::string(fileName) + ".";
    if (!list.fundsWithout.empty()) {
        text += "\n\nNo price in the file for: ";
        for (std::size_t i = 0; i < list.fundsWithout.size(); ++i)
            text += (i ? ", " : "") + fundName(list.fundsWithout[i]);
        text += list.fundsWithout.size() == 1 ? ". Its price stays as it was."
                                              : ". Their prices stay as they were.";
    }
    if (!list.unknown.empty()) {
        text += "\n\nLines that name no fund: line ";
        const std::size_t listed = std::min(list.unknown.size(), kUnknownListed);
        for (std::size_t i = 0; i < listed; ++i)
            text += (i ? ", line " : "") + std::to_string(list.unknown[i].line) + " " +
                    shown(list.unknown[i].name);
        if (list.unknown.size() > listed)
            text += " and " + std::to_string(list.unknown.size() - listed) + " more";
        text += ".";
    }
    if (list.headingLine > 0)
        text += "\n\nLine " + std::to_string(list.headingLine) +
                " was read as a heading: " + shown(list.heading) + ".";
    if (list.windows1252)
        text += "\n\nThe file is not UTF-8 text; it was read as Windows-1252 (Western "
                "European), as spreadsheets save it.";
    return text;
}

} // namespace tw
