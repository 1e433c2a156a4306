#pragma once
// The net worth history: the statements kept on their dates, beside the
// statement's file ("home.qvw" keeps "home.history.csv"), and what is
// worked out of them: the totals and changes from date to date, and the
// table of each line's amount on each date.
//
// The file is CSV that a spreadsheet opens: the heading row
// "Date,List,Description,Amount", then one row per line of a kept
// statement, dates in ISO form ("2026-12-14"), List "Asset" or "Liability",
// amounts plain with a point and two decimals ("350000.00", "-12.50"). Each
// record ends in CR LF. A description is quoted when it holds a comma, a
// double quote (written twice) or a blank at either end.
//
// The reader accepts what the writer writes and what a spreadsheet makes of
// it when saved again (LF line ends, amounts with fewer decimals, rows in
// another order, a byte-order mark, Windows-1252 text): a file at most
// kMaxHistoryBytes, at most kMaxHistoryDates dates of at most 30 assets and
// 30 liabilities each. Anything else is refused naming the line and the
// cause, and no history comes of it.

#include "core/chartdata.h"
#include "core/currency.h"
#include "core/date.h"
#include "core/filestamp.h"
#include "networth/networth.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr int kMaxHistoryDates = 1000;
// A thousand dates of sixty lines with descriptions of ordinary length fit
// many times over; far more than the program ever writes is refused unread.
inline constexpr std::size_t kMaxHistoryBytes = 16 * 1024 * 1024;
inline constexpr const char *kHistoryHeading = "Date,List,Description,Amount";

struct HistoryLine {
    std::string description;
    Currency amount; // to the cent
    friend bool operator==(const HistoryLine &, const HistoryLine &) = default;
};

// One kept statement: its lines in the statement's order, "Sub Total"
// lines included (their amounts as calculated).
struct HistoryEntry {
    Date date;
    std::vector<HistoryLine> assets, liabilities;
    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};

// The kept statements, oldest first, one per date.
struct History {
    std::vector<HistoryEntry> entries;
    friend bool operator==(const History &, const History &) = default;
};

// "/home/u/home.qvw" -> "/home/u/home.history.csv" (same folder, same stem;
// a name without an extension keeps its whole name as the stem).
std::string historyPathFor(const std::string &statementPath);

struct HistoryRead {
    bool ok = false;
    History history;      // whole only when ok
    int line = 0;         // the file's line at fault; 0 when it is the whole file
    std::string error;    // why it was refused, for the user (no file name)
    bool missing = false; // no file there yet: ok, with an empty history
    FileStamp stamp;      // of the bytes read (also when refused)
};

HistoryRead parseHistory(std::string_view bytes);
// A missing file is an empty history (ok and `missing`); a FIFO, a device,
// a folder or a file above the limit is refused.
HistoryRead readHistoryFile(const std::string &path);

// The file's bytes: the heading row, then each date's assets and
// liabilities in order.
std::string historyBytes(const History &history);

// The statement as calculated, kept on `date`: lines 1..count of each list,
// an empty amount kept as 0.
HistoryEntry entryOf(Date date, const StatementResult &statement);

// The index of the entry of `date`, if one is kept.
std::optional<std::size_t> findEntry(const History &history, Date date);

enum class KeepOutcome { Added, Replaced, Full, Empty };
// Puts `entry` in date order, replacing one of the same date. Full: already
// kMaxHistoryDates other dates; Empty: the entry has no line. Nothing
// changes unless Added or Replaced.
KeepOutcome keepEntry(History &history, HistoryEntry entry);
// False when no entry has that date.
bool deleteEntry(History &history, Date date);

// The totals of one kept date ("Sub Total" lines are not added) and the
// change since the date before.
struct HistoryRow {
    Date date;
    Currency assets, liabilities, netWorth;
    std::optional<Currency> change;      // none on the first row
    std::optional<double> changePercent; // of the earlier net worth's size; none from 0
};
std::vector<HistoryRow> historyRows(const History &history);

// The change over the whole span: from the first kept date to the last.
struct HistorySpan {
    Date first, last;
    Currency change;
    std::optional<double> changePercent;
};
std::optional<HistorySpan> historySpan(const std::vector<HistoryRow> &rows);

// One line of the by-line table: its amount on each date (none where the
// statement of that date does not have it). A description met twice in one
// statement (two "Sub Total" lines) is two lines: the first of each date
// together, the second together.
struct ByLineRow {
    bool liability = false;
    std::string description;
    std::vector<std::optional<Currency>> amounts; // one per entry, oldest first
};
// Assets first, then liabilities, each in the order the lines first appear.
std::vector<ByLineRow> byLineRows(const History &history);

// The texts the window, the printout and the CSV show.
std::string historyAmountText(Currency amount);          // "####,,##0.00"
std::string historyPercentText(std::optional<double> p); // "12.50%", "" when none
std::string historyDateText(Date date, const DateFormat &format);
std::string spanLabel(const HistorySpan &span, const DateFormat &format);

// The two tables as grids show them: row 0 the headings.
using TextTable = std::vector<std::vector<std::string>>;
// Date, Total Assets, Total Liabilities, Net Worth, Change, Change %; then,
// after an empty row, the "From <first> to <last>" line with the change
// over the span.
TextTable historyTable(const History &history, const DateFormat &format);
// Description, List, then one column per date; after the lines, an empty
// row and the three totals per date.
TextTable byLineTable(const History &history, const DateFormat &format);

// The graph of the kept dates: the total assets, the total liabilities and
// the net worth as three lines over time.
ChartData historyChart(const History &history, const DateFormat &format);
// The graph of rows of the by-line table (numbered as in byLineTable, the
// heading row 0): one line per row chosen that holds a line or a total.
ChartData byLineChart(const History &history, const std::vector<int> &tableRows,
                      const DateFormat &format);

} // namespace tw
