/*
 * Turns grids as shown into CSV text and reads CSV lines back into fields. On the writing side,
 * tableCsv works row by row. Headings go through headingText, and cells of figure columns are
 * tried with plainNumber. plainNumber relies on groupedDigits for the thousands groups and,
 * failing that, retries with the settings' currency symbol taken off. A cell left as text gets the
 * apostrophe guard before csvField quotes it with the form's separator. On the reading side,
 * csvSeparatorOf picks the separator from one line, and csvFields splits each line with it,
 * reporting an unclosed quote or text after a closing quote. No function holds state.
 */
#include "core/csv.h"

#include "core/text.h"

#include <algorithm>

namespace tw
{

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters that belong to the number itself (or to a text), never to a
// currency symbol.
bool endsSymbol(char c)
{
    // A letter or any other byte counts as symbol, each byte of a multi-byte UTF-8 character
    // included: "kr12.00" has a two-character symbol, "USD1.00" three, which plainNumber refuses.
    return isDigit(c) || isBlank(c) || c == '.' || c == ',' || c == '-' || c == '+' || c == '(' ||
           c == ')' || c == '%';
}

// The length in bytes of the UTF-8 character starting with `lead`.
std::size_t charBytes(unsigned char lead)
{
    // ASCII and the continuation bytes 0x80 to 0xBF count as one byte, so a stray continuation
    // byte is stepped over on its own.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

char csvSeparator(CsvForm form)
{
    return form == CsvForm::SemicolonComma ? ';' : ',';
}

std::string csvField(std::string_view text, bool quoted, char separator)
{
    // The form's own separator is in the set, so in the semicolon form a decimal comma needs no
    // quotes while ";" does.
    const char mustQuote[] = {separator, '"', '\r', '\n'};
    if (!quoted &&
        text.find_first_of(std::string_view(mustQuote, sizeof mustQuote)) == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    // Each double quote inside is doubled: a"b is written "a""b".
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csvRecord(const std::vector<std::string> &fields)
{
    std::string out;
    // Always joined by ",", whatever form tableCsv would use.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += csvField(fields[i]);
    }
    out += "\r\n";
    return out;
}

std::optional<std::string> plainNumber(std::string_view shown)
{
    std::string_view s = trimmed(shown);
    bool negative = false;
    // Parentheses are taken first, so "(-12.00)" meets a second sign and is refused, while
    // "-12.00" and "(12.00)" both give -12.00.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = trimmed(s.substr(1, s.size() - 2));
    }
    auto takeMinus = [&] {
        if (!s.empty() && s.front() == '-') {
            if (negative)
                return false; // a second sign
            negative = true;
            s.remove_prefix(1);
        }
        return true;
    };
    if (!takeMinus())
        return std::nullopt;

    // The currency symbol, the user's own: any one or two characters.
    int symbolChars = 0;
    // A lead byte takes its whole UTF-8 sequence, clipped to what is left, so a cut-off sequence
    // cannot step past the end.
    while (!s.empty() && !endsSymbol(s.front())) {
        const std::size_t n = std::min(charBytes(static_cast<unsigned char>(s.front())), s.size());
        s.remove_prefix(n);
        ++symbolChars;
    }
    if (symbolChars > 2)
        return std::nullopt;
    const bool symbol = symbolChars > 0;
    if (symbol && !takeMinus()) // "$-12.00": the sign after the symbol
        return std::nullopt;

    // With a symbol the "%" stays, so "$12.00%" fails on its decimals.
    if (!symbol && !s.empty() && s.back() == '%')
        s.remove_suffix(1);

    const std::size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    // A "+" or a letter still left here makes groupedDigits fail, so "+12" is not a figure.
    const std::optional<std::string> digits = groupedDigits(whole, ',');
    if (!digits || !std::all_of(decimals.begin(), decimals.end(), isDigit))
        return std::nullopt;
    if (digits->empty() && decimals.empty())
        return std::nullopt; // no digit at all
    // A symbol needs the point but not decimals: "$12." gives "12".
    if (symbol && point == std::string_view::npos)
        return std::nullopt;

    std::string out = negative ? "-" : "";
    out += digits->empty() ? "0" : *digits;
    if (!decimals.empty())
        out += "." + std::string(decimals);
    return out;
}

std::optional<std::string> plainNumber(std::string_view shown, std::string_view currencySymbol)
{
    if (std::optional<std::string> number = plainNumber(shown))
        return number;
    // The symbol as the settings hold it, and without its blanks.
    for (const std::string_view symbol : {currencySymbol, trimmed(currencySymbol)}) {
        if (symbol.empty())
            continue;
        std::string_view s = trimmed(shown);
        std::string sign;
        // The sign is taken off around the symbol and put back before what follows it: "-F.1.50"
        // with the symbol "F." is retried as "-1.50", "(F.1.50)" as "(1.50)".
        if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
            sign = "(";
            s = trimmed(s.substr(1, s.size() - 2));
        }
        // A symbol that itself starts with "-" keeps its dash, so the text is matched against it
        // whole.
        if (s.starts_with('-') && !symbol.starts_with('-')) {
            sign += '-';
            s.remove_prefix(1);
        }
        if (!s.starts_with(symbol))
            continue;
        s.remove_prefix(symbol.size());
        std::string rest = sign + std::string(trimmed(s));
        if (sign.starts_with('('))
            rest += ')';
        // The rest is read as a figure without a symbol: "Fr 15" with the symbol "Fr" gives "15",
        // though plainNumber alone refuses it for the blank and the missing point.
        if (std::optional<std::string> number = plainNumber(rest))
            return number;
    }
    return std::nullopt;
}

std::string headingText(std::string_view heading)
{
    // A gap is only written before a following character, so leading blanks and a trailing run
    // never reach the output.
    std::string out;
    bool gap = false;
    for (const char c : heading) {
        if (isBlank(c)) {
            gap = !out.empty() && out.back() != '/';
            continue;
        }
        if (gap)
            out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

bool looksLikeFormula(std::string_view text)
{
    return !text.empty() && (text.front() == '=' || text.front() == '+' || text.front() == '-' ||
                             text.front() == '@' || text.front() == '\t' || text.front() == '\r');
}

bool needsFormulaGuard(std::string_view text)
{
    // A text that starts with apostrophes before such a character gets one
    // more too, so that taking one guard off always gives the text typed.
    const std::size_t first = text.find_first_not_of('\'');
    // An empty text, or one of apostrophes only, gets no guard.
    return first != std::string_view::npos && looksLikeFormula(text.substr(first));
}

std::string tableCsv(const std::vector<std::vector<std::string>> &cells,
                     const std::vector<CsvColumn> &columns, std::string_view currencySymbol,
                     CsvForm form)
{
    const char separator = csvSeparator(form);
    // Every row is written this wide, so a shorter row ends in empty fields and each record has
    // the same count.
    std::size_t width = 0;
    for (const auto &row : cells)
        width = std::max(width, row.size());
    std::string out;
    std::vector<std::string> fields;
    std::vector<bool> quoted;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        const auto &row = cells[r];
        fields.assign(width, std::string());
        quoted.assign(width, false);
        bool blank = true;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The view stays empty in row 0, so the heading row is never tested as blank and never
            // turned into a number; its text comes from headingText below.
            std::string_view text = r == 0 ? std::string_view() : trimmed(row[c]);
            if (r == 0)
                fields[c] = headingText(row[c]);
            const bool figures = c >= columns.size() || columns[c] == CsvColumn::Figures;
            if (r > 0) {
                blank = blank && text.empty();
                std::optional<std::string> number =
                    figures ? plainNumber(text, currencySymbol) : std::nullopt;
                // The decimal comma is put in after the number is made, and csvField is then given
                // ";" as the separator, so "-1234.50" is written unquoted as -1234,50.
                if (number && form == CsvForm::SemicolonComma)
                    std::replace(number->begin(), number->end(), '.', ',');
                fields[c] = number ? *number : std::string(text);
                // A number skips the formula guard: "-12.00" is written as -12.00, not as '-12.00.
                if (number)
                    continue;
            }
            // Headings pass through the guard too: "=Total" is written "'=Total", in quotes.
            if (needsFormulaGuard(fields[c])) {
                fields[c].insert(0, 1, '\'');
                quoted[c] = true;
            }
        }
        // The spacer rows between a table's parts carry nothing.
        if (r > 0 && blank)
            continue;
        for (std::size_t c = 0; c < width; ++c) {
            if (c > 0)
                out += separator;
            // quoted[c] forces quotes on a guarded field even when it holds no separator.
            out += csvField(fields[c], quoted[c], separator);
        }
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> groupedDigits(std::string_view whole, char mark)
{
    std::string digits;
    int group = 0;
    bool marked = false;
    // "1,234,567" gives "1234567". "1234,567" fails at its mark (a first group of four), and
    // ",123" and "1,,234" fail on an empty group.
    for (const char c : whole) {
        if (isDigit(c)) {
            digits += c;
            ++group;
        } else if (c == mark) {
            // The first group holds 1..3 digits, every later one 3.
            if (group == 0 || group > 3 || (marked && group != 3))
                return std::nullopt;
            marked = true;
            group = 0;
        } else {
            return std::nullopt;
        }
    }
    // The last group has no mark after it, so it is checked here: "12,34" fails.
    if (marked && group != 3)
        return std::nullopt;
    return digits;
}

char csvSeparatorOf(std::string_view line)
{
    bool quoted = false, tab = false, semicolon = false, comma = false;
    for (const char c : line) {
        // A quote toggles the state, so a separator inside a quoted field is not seen; a doubled
        // quote toggles twice and changes nothing.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted)
            tab |= c == '\t', semicolon |= c == ';', comma |= c == ',';
    }
    // Presence decides, not count: one tab outside quotes makes the line tab-separated however
    // many commas it holds.
    return tab ? '\t' : semicolon ? ';' : comma ? ',' : 0;
}

CsvLine csvFields(std::string_view line, char separator)
{
    constexpr std::string_view blanks = " \t";
    // Shadows the file's isBlank. Only blank and tab count, and never the separator itself, so a
    // tab-separated line keeps its empty fields.
    auto isBlank = [separator, blanks](char c) {
        return c != separator && blanks.find(c) != std::string_view::npos;
    };
    CsvLine out;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // Two quotes in a row inside a quoted field stand for one quote of the text.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (!closed) {
                // The fields read before the faulty one stay in `fields`.
                out.fault = CsvLine::UnclosedQuote;
                return out;
            }
            while (i < line.size() && isBlank(line[i]))
                ++i;
            // Blanks between the closing quote and the separator are allowed and dropped.
            if (i < line.size() && line[i] != separator) {
                out.fault = CsvLine::TextAfterQuote;
                out.faultField = std::move(field);
                return out;
            }
        } else {
            // With separator 0 the rest of the line is one field.
            const std::size_t end = separator ? line.find(separator, i) : std::string_view::npos;
            field = std::string(
                trimmed(line.substr(i, end == std::string_view::npos ? end : end - i), blanks));
            i = end == std::string_view::npos ? line.size() : end;
        }
        out.fields.push_back(std::move(field));
        if (i >= line.size())
            break;
        ++i; // the separator; one at the very end leaves an empty last field
        if (i == line.size()) {
            out.fields.emplace_back();
            break;
        }
    }
    // "a,b,," gives two fields, and an empty line or one of separators only gives none.
    while (!out.fields.empty() && out.fields.back().empty())
        out.fields.pop_back();
    return out;
}

} // namespace tw
