/*
 * Reads, writes and reports a net-worth history kept as a CSV file with the heading
 * Date,List,Description,Amount and one row per asset or liability line. parseHistory checks and
 * splits each line and gathers the rows into one entry per date, ordered by date. At the first bad
 * line it refuses the whole file, with the line number and a message. readHistoryFile reads the
 * file first and treats a missing one as an empty history. historyBytes writes entries back in the
 * same form, keepEntry and deleteEntry edit the date-ordered list, and historyRows derives totals
 * and changes, from which the tables and charts are built.
 */
#include "networth/history.h"

#include "core/fileread.h"
#include "core/numfmt.h"
#include "core/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace tw
{

namespace
{

// The only two accepted words of the List column, matched with exact case; historyBytes and
// byLineTable write them back.
const char *const kAssetWord = "Asset";
const char *const kLiabilityWord = "Liability";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The fields of one line by RFC 4180, without line breaks: a quoted field
// may hold commas and doubled quotes; an unquoted one is taken as it is.
bool splitFields(std::string_view line, std::vector<std::string> &fields, std::string &error)
{
    // Fields from an earlier call are cleared first, since the caller reuses one vector for every
    // line.
    fields.clear();
    std::size_t i = 0;
    for (;;) {
        std::string field;
        // In a quoted field a doubled quote stands for one quote, so "a ""b"", c" gives the field
        // a "b", c.
        if (i < line.size() && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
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
                error = "a double quote opens a field and none closes it";
                return false;
            }
            // After the closing quote only a comma or the end of the line may follow: "ab"x is
            // refused.
            if (i < line.size() && line[i] != ',') {
                error = "something other than a comma follows the quoted field \"" + field + "\"";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ',')
                field += line[i++];
            if (field.find('"') != std::string::npos) {
                error = "a double quote stands inside the unquoted field \"" + field + "\"";
                return false;
            }
        }
        fields.push_back(std::move(field));
        // A line ending in a comma gives one more, empty field: "a," splits into "a" and "", and
        // an empty line gives one empty field.
        if (i >= line.size())
            return true;
        ++i; // the comma
    }
}

// A plain amount: an optional "-", digits, an optional point with at most
// two decimals; below 10^12 in magnitude. Cents.
std::optional<std::int64_t> amountCents(std::string_view text, std::string &error)
{
    // The untrimmed text is kept for the message, so the user sees the field as written.
    const std::string_view shown = text;
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Refused inputs include "", "-", ".", "+5", "1,5", "1e3" and "1.234". Accepted forms include
    // "-.5", which is -50 cents, and "5.", which is 500 cents.
    if ((whole.empty() && decimals.empty()) || !digits(whole) || !digits(decimals) ||
        decimals.size() > 2) {
        error = "the amount \"" + std::string(shown) +
                "\" is not a plain amount with at most two decimals, such as 1500.00";
        return std::nullopt;
    }
    // Leading zeros are not counted toward the limit, but the last digit is always kept:
    // "0000000000000001" has one significant digit.
    std::size_t lead = 0;
    while (lead + 1 < whole.size() && whole[lead] == '0')
        ++lead;
    // At most 12 digits before the point keeps the largest value, 99999999999999 cents, well
    // inside an int64.
    if (whole.size() - lead > 12) {
        error =
            "the amount \"" + std::string(shown) + "\" has more than 12 digits before the point";
        return std::nullopt;
    }
    // "12.5" builds 12, then 125, then 1250 cents; "-0.07" builds 7 and returns -7. "-0" gives 0.
    std::int64_t cents = 0;
    for (char c : whole)
        cents = cents * 10 + (c - '0');
    for (std::size_t k = 0; k < 2; ++k)
        cents = cents * 10 + (k < decimals.size() ? decimals[k] - '0' : 0);
    return negative ? -cents : cents;
}

std::string centsText(Currency amount)
{
    // parseHistory stores cents as fromRaw(cents * 100), so dividing raw by 100 gives cents back;
    // division truncates toward zero, so any part below a cent is dropped.
    const std::int64_t cents = amount.raw() / 100;
    // The magnitude is taken in unsigned arithmetic, so even the most negative value negates
    // without overflow.
    const std::uint64_t magnitude =
        cents < 0 ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
    char text[40];
    // -1234 cents is written "-12.34", and -5 cents is written "-0.05".
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return text;
}

std::string descriptionField(const std::string &d)
{
    // Quoted when empty, holding a comma or quote, or starting or ending with a space or tab;
    // quotes are doubled, so say "hi" becomes "say ""hi""".
    const bool quote = d.empty() || d.find_first_of(",\"") != std::string::npos ||
                       isBlank(d.front()) || isBlank(d.back());
    if (!quote)
        return d;
    std::string out = "\"";
    for (char c : d) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

bool hasControl(std::string_view s)
{
    // Bytes below 0x20 and DEL count, so a tab anywhere in a line refuses it. A carriage return at
    // the end has already been removed by the caller.
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

Currency listTotal(const std::vector<HistoryLine> &lines)
{
    Currency total;
    // Lines whose description isSubTotal accepts are left out of the total.
    for (const HistoryLine &l : lines)
        if (!isSubTotal(l.description))
            total += l.amount;
    return total;
}

std::optional<double> percentOf(Currency change, Currency base)
{
    // A zero base gives no percentage rather than a division by zero.
    if (base == Currency())
        return std::nullopt;
    // Dividing by the base's absolute value makes the sign follow the change: going from -1000 to
    // -500 is +500 over 1000, or +50%.
    const double p = change.toDouble() / std::abs(base.toDouble()) * 100.0;
    if (!std::isfinite(p))
        return std::nullopt;
    return p;
}

HistoryRead refused(int line, std::string error)
{
    HistoryRead r;
    r.line = line;
    r.error = std::move(error);
    return r;
}

} // namespace

std::string historyPathFor(const std::string &statementPath)
{
    // Only '/' is taken as a folder separator.
    const std::size_t slash = statementPath.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = statementPath.find_last_of('.');
    // A leading dot is a hidden file's name, not an extension.
    if (dot == std::string::npos || dot <= nameStart)
        dot = statementPath.size();
    return statementPath.substr(0, dot) + ".history.csv";
}

HistoryRead parseHistory(std::string_view bytes)
{
    TextRules rules;
    rules.maxBytes = kMaxHistoryBytes;
    rules.tooLarge = "the file is larger than 16 MiB: no history is that large";
    rules.utf16 = "the file is UTF-16 text: save it from the spreadsheet as CSV (UTF-8)";
    const TextStart start = textStart(bytes, rules);
    // A failure before any line is read is reported with 0 as the line, meaning the file as a
    // whole.
    if (!start.ok)
        return refused(0, start.error);
    const std::string text = utf8OrWindows1252(start.text);

    // Rows gathered per date in the order met; the file's order of dates
    // may be a spreadsheet's.
    std::map<long long, HistoryEntry> byDay;
    std::vector<std::string> fields;
    std::string error;
    int lineNo = 0;
    bool headingSeen = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Lines ending in CRLF are read the same as LF ones.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Blank lines are skipped anywhere, even before the heading, but they still count toward
        // lineNo, so messages match the file's lines.
        if (trimmed(line).empty())
            continue; // a spreadsheet may add empty rows at the end
        if (hasControl(line))
            return refused(lineNo, "the line holds a control character: this is no CSV text");
        if (!headingSeen) {
            // Heading names are compared after trimming and with exact case:
            // "date,List,Description,Amount" is refused.
            if (!splitFields(line, fields, error) || fields.size() != 4 ||
                trimmed(fields[0]) != "Date" || trimmed(fields[1]) != "List" ||
                trimmed(fields[2]) != "Description" || trimmed(fields[3]) != "Amount")
                return refused(lineNo, std::string("the first line must be the heading ") +
                                           kHistoryHeading);
            headingSeen = true;
            continue;
        }
        if (!splitFields(line, fields, error))
            return refused(lineNo, error);
        if (fields.size() != 4)
            return refused(lineNo, "the line has " + std::to_string(fields.size()) +
                                       (fields.size() == 1 ? " field" : " fields") +
                                       "; it must have 4: Date, List, Description, Amount");
        const std::optional<Date> date = parseIsoDate(trimmed(fields[0]));
        if (!date)
            return refused(lineNo, "the date \"" + fields[0] +
                                       "\" is not a calendar date written as 2026-12-14");
        const std::string_view list = trimmed(fields[1]);
        const bool liability = list == kLiabilityWord;
        if (!liability && list != kAssetWord)
            return refused(lineNo, "the list \"" + fields[1] + "\" is neither Asset nor Liability");
        // The description is taken untrimmed; only an empty one is refused, so a single space
        // passes.
        const std::string &description = fields[2];
        if (description.empty())
            return refused(lineNo, "the description is empty");
        // firstChars cuts the text to at most that many characters; any difference in size means
        // the description is longer.
        if (firstChars(description, kMaxDescriptionChars).size() != description.size())
            return refused(lineNo, "the description is longer than " +
                                       std::to_string(kMaxDescriptionChars) + " characters");
        const std::optional<std::int64_t> cents = amountCents(fields[3], error);
        if (!cents)
            return refused(lineNo, error);

        // The first row of a date adds an empty entry for it; later rows of that date reuse it.
        auto [it, added] = byDay.try_emplace(dayNumber(*date));
        if (added) {
            // The count is checked just after the new date is added, so the first date past the
            // limit refuses the file.
            if (byDay.size() > std::size_t(kMaxHistoryDates))
                return refused(lineNo, "the file holds more than 1,000 dates");
            it->second.date = *date;
        }
        std::vector<HistoryLine> &lines = liability ? it->second.liabilities : it->second.assets;
        // The limit applies to each list of each date separately.
        if (lines.size() >= std::size_t(kNetLines))
            return refused(lineNo, "more than 30 " +
                                       std::string(liability ? "liabilities" : "assets") + " on " +
                                       isoDate(*date));
        lines.push_back({description, Currency::fromRaw(*cents * 100)});
    }
    if (!headingSeen && !text.empty() && !trimmed(text).empty())
        return refused(1, std::string("the first line must be the heading ") + kHistoryHeading);

    HistoryRead r;
    r.ok = true;
    for (auto &[day, entry] : byDay)
        r.history.entries.push_back(std::move(entry));
    return r;
}

HistoryRead readHistoryFile(const std::string &path)
{
    const FileRead file = readBoundedFile(
        path, kMaxHistoryBytes, "the file is larger than 16 MiB: no history is that large");
    if (!file.ok) {
        // A missing file is not an error: the result is ok, marked missing, with no entries. Any
        // other failure refuses the file.
        if (file.err == ENOENT) {
            HistoryRead r;
            r.ok = true;
            r.missing = true;
            return r;
        }
        return refused(0, file.error);
    }
    HistoryRead r = parseHistory(file.bytes);
    r.stamp = file.stamp;
    return r;
}

std::string historyBytes(const History &history)
{
    // CRLF line ends throughout. Within each date the assets come before the liabilities, and
    // parseHistory reads either order back into the same entry.
    std::string out = kHistoryHeading;
    out += "\r\n";
    for (const HistoryEntry &e : history.entries) {
        const std::string date = isoDate(e.date);
        for (bool liability : {false, true})
            for (const HistoryLine &l : liability ? e.liabilities : e.assets) {
                out += date;
                out += liability ? ",Liability," : ",Asset,";
                out += descriptionField(l.description);
                out += ',';
                out += centsText(l.amount);
                out += "\r\n";
            }
    }
    return out;
}

HistoryEntry entryOf(Date date, const StatementResult &statement)
{
    HistoryEntry e;
    e.date = date;
    auto take = [](const NetList &list, int count, std::vector<HistoryLine> &out) {
        for (int k = 1; k <= count && k <= kNetLines; ++k) {
            const NetLine &l = list[std::size_t(k)];
            if (!l.description.empty())
                out.push_back({l.description, l.amount.value_or(Currency())});
        }
    };
    take(statement.statement.assets, statement.assetCount, e.assets);
    take(statement.statement.liabilities, statement.liabilityCount, e.liabilities);
    return e;
}

std::optional<std::size_t> findEntry(const History &history, Date date)
{
    for (std::size_t i = 0; i < history.entries.size(); ++i)
        if (history.entries[i].date == date)
            return i;
    return std::nullopt;
}

KeepOutcome keepEntry(History &history, HistoryEntry entry)
{
    // An entry with no lines is not kept.
    if (entry.assets.empty() && entry.liabilities.empty())
        return KeepOutcome::Empty;
    // A date already present has its whole entry replaced, even when the history is full.
    if (const std::optional<std::size_t> at = findEntry(history, entry.date)) {
        history.entries[*at] = std::move(entry);
        return KeepOutcome::Replaced;
    }
    // The limit only stops new dates.
    if (history.entries.size() >= std::size_t(kMaxHistoryDates))
        return KeepOutcome::Full;
    // lower_bound keeps entries in ascending date order; it relies on that order already holding,
    // as parseHistory and this function both leave it.
    const auto place = std::lower_bound(history.entries.begin(), history.entries.end(), entry.date,
                                        [](const HistoryEntry &e, Date d) { return e.date < d; });
    history.entries.insert(place, std::move(entry));
    return KeepOutcome::Added;
}

bool deleteEntry(History &history, Date date)
{
    const std::optional<std::size_t> at = findEntry(history, date);
    if (!at)
        return false;
    history.entries.erase(history.entries.begin() + std::ptrdiff_t(*at));
    return true;
}

std::vector<HistoryRow> historyRows(const History &history)
{
    std::vector<HistoryRow> rows;
    rows.reserve(history.entries.size());
    for (const HistoryEntry &e : history.entries) {
        HistoryRow r;
        r.date = e.date;
        r.assets = listTotal(e.assets);
        r.liabilities = listTotal(e.liabilities);
        r.netWorth = r.assets - r.liabilities;
        // The first row has no change. Each later row is compared with the row before: net worth
        // of 1000 then 1200 gives a change of 200 and 20%.
        if (!rows.empty()) {
            const Currency before = rows.back().netWorth;
            r.change = r.netWorth - before;
            r.changePercent = percentOf(*r.change, before);
        }
        rows.push_back(r);
    }
    return rows;
}

std::optional<HistorySpan> historySpan(const std::vector<HistoryRow> &rows)
{
    if (rows.empty())
        return std::nullopt;
    HistorySpan s;
    s.first = rows.front().date;
    s.last = rows.back().date;
    // The span compares the last net worth with the first, whatever lies between.
    s.change = rows.back().netWorth - rows.front().netWorth;
    s.changePercent = percentOf(s.change, rows.front().netWorth);
    return s;
}

std::vector<ByLineRow> byLineRows(const History &history)
{
    const std::size_t dates = history.entries.size();
    std::vector<ByLineRow> out;
    for (bool liability : {false, true}) {
        // (description, how many times met before in the same statement)
        std::map<std::pair<std::string, int>, std::size_t> rowOf;
        std::vector<ByLineRow> rows;
        for (std::size_t d = 0; d < dates; ++d) {
            const HistoryEntry &e = history.entries[d];
            std::map<std::string, int> seen;
            for (const HistoryLine &l : liability ? e.liabilities : e.assets) {
                const std::pair<std::string, int> key{l.description, seen[l.description]++};
                auto [it, added] = rowOf.try_emplace(key, rows.size());
                if (added) {
                    rows.push_back({liability, l.description, {}});
                    // One slot per date; a date without the line stays empty, which the table
                    // shows as a blank cell.
                    rows.back().amounts.resize(dates);
                }
                rows[it->second].amounts[d] = l.amount;
            }
        }
        // Asset rows come first, then liability rows, each in the order first met.
        std::move(rows.begin(), rows.end(), std::back_inserter(out));
    }
    return out;
}

std::string historyAmountText(Currency amount)
{
    return formatNumber(amount, "####,,##0.00");
}

std::string historyPercentText(std::optional<double> p)
{
    if (!p)
        return {};
    return formatNumber(*p, "##0.00") + "%";
}

std::string historyDateText(Date date, const DateFormat &format)
{
    return formatDate(date, format);
}

std::string spanLabel(const HistorySpan &span, const DateFormat &format)
{
    return "From " + formatDate(span.first, format) + " to " + formatDate(span.last, format);
}

TextTable historyTable(const History &history, const DateFormat &format)
{
    TextTable t;
    t.push_back({"Date", "Total Assets", "Total Liabilities", "Net Worth", "Change", "Change %"});
    const std::vector<HistoryRow> rows = historyRows(history);
    for (const HistoryRow &r : rows)
        t.push_back({formatDate(r.date, format), historyAmountText(r.assets),
                     historyAmountText(r.liabilities), historyAmountText(r.netWorth),
                     r.change ? historyAmountText(*r.change) : std::string(),
                     historyPercentText(r.changePercent)});
    if (const std::optional<HistorySpan> span = historySpan(rows)) {
        // An empty row separates the dates from the span row; no span row is added when there are
        // no dates.
        t.push_back(std::vector<std::string>(6));
        t.push_back({spanLabel(*span, format), "", "", "", historyAmountText(span->change),
                     historyPercentText(span->changePercent)});
    }
    return t;
}

TextTable byLineTable(const History &history, const DateFormat &format)
{
    TextTable t;
    std::vector<std::string> heading{"Description", "List"};
    for (const HistoryEntry &e : history.entries)
        heading.push_back(formatDate(e.date, format));
    const std::size_t width = heading.size();
    t.push_back(std::move(heading));
    for (const ByLineRow &r : byLineRows(history)) {
        std::vector<std::string> row{r.description, r.liability ? kLiabilityWord : kAssetWord};
        for (const std::optional<Currency> &a : r.amounts)
            row.push_back(a ? historyAmountText(*a) : std::string());
        t.push_back(std::move(row));
    }
    if (history.entries.empty())
        return t;
    // An empty row, then the three total rows. byLineChart relies on this layout: row 0 is the
    // heading, rows 1 to n are the lines, row n + 1 is empty, and rows n + 2 to n + 4 are the
    // totals.
    t.push_back(std::vector<std::string>(width));
    const std::vector<HistoryRow> rows = historyRows(history);
    const char *labels[] = {"Total Assets", "Total Liabilities", "Net Worth"};
    for (int k = 0; k < 3; ++k) {
        std::vector<std::string> row{labels[k], ""};
        for (const HistoryRow &r : rows)
            row.push_back(historyAmountText(k == 0   ? r.assets
                                            : k == 1 ? r.liabilities
                                                     : r.netWorth));
        t.push_back(std::move(row));
    }
    return t;
}

namespace
{

ChartData datedChart(const History &history, const DateFormat &format, std::string title)
{
    ChartData c;
    c.kind = ChartKind::DatedLines;
    c.title = std::move(title);
    for (const HistoryEntry &e : history.entries) {
        // Each point carries both the date's day number and its formatted label.
        c.days.push_back(dayNumber(e.date));
        c.labels.push_back(formatDate(e.date, format));
    }
    return c;
}

} // namespace

ChartData historyChart(const History &history, const DateFormat &format)
{
    ChartData c = datedChart(history, format, "Net Worth over Time");
    DatedSeries lines[3] = {{"Total Assets", {}}, {"Total Liabilities", {}}, {"Net Worth", {}}};
    for (const HistoryRow &r : historyRows(history)) {
        lines[0].values.push_back(r.assets.toDouble());
        lines[1].values.push_back(r.liabilities.toDouble());
        lines[2].values.push_back(r.netWorth.toDouble());
    }
    c.lines.assign(std::begin(lines), std::end(lines));
    return c;
}

ChartData byLineChart(const History &history, const std::vector<int> &tableRows,
                      const DateFormat &format)
{
    ChartData c = datedChart(history, format, "Net Worth by Line");
    const std::vector<ByLineRow> lines = byLineRows(history);
    const std::vector<HistoryRow> totals = historyRows(history);
    const int n = int(lines.size());
    // tableRows are rows of byLineTable. With 5 lines, rows 1 to 5 are lines, row 6 is empty, and
    // rows 7, 8 and 9 are Total Assets, Total Liabilities and Net Worth. Any other row is skipped.
    for (int row : tableRows) {
        DatedSeries s;
        if (row >= 1 && row <= n) {
            const ByLineRow &l = lines[std::size_t(row - 1)];
            s.name = l.description + (l.liability ? " (Liability)" : " (Asset)");
            // A date without the line gives no value, leaving a gap in its series.
            for (const std::optional<Currency> &a : l.amounts)
                s.values.push_back(a ? std::optional<double>(a->toDouble()) : std::nullopt);
        } else if (row >= n + 2 && row <= n + 4 && !totals.empty()) {
            const int k = row - n - 2;
            s.name = k == 0 ? "Total Assets" : k == 1 ? "Total Liabilities" : "Net Worth";
            for (const HistoryRow &r : totals)
                s.values.push_back((k == 0   ? r.assets
                                    : k == 1 ? r.liabilities
                                             : r.netWorth)
                                       .toDouble());
        } else {
            continue; // the heading or the empty row between
        }
        c.lines.push_back(std::move(s));
    }
    return c;
}

} // namespace tw
