/*
 * Turns the kept history into printed pages. historyPrintout prints the heading line and the
 * title, then the date table built by historyTable, counting each line on a PageCounter that is
 * handed dateTableHeading. When the report asks for it and a date is kept, it goes on to the
 * by-line table from byLineTable, in blocks of at most four date columns. The second counter
 * starts from the first one's value, so the page position carries on.
 */
#include "networth/historyreport.h"

#include "core/text.h"

#include <algorithm>

namespace tw
{

namespace
{

constexpr int kDescriptionChars = 25;
constexpr int kDatesPerBlock = 4;

void dateTableHeading(PrintDoc &doc)
{
    doc.print({col(2), "Date", col(13), rightField("Total Assets", 14), col(28),
               rightField("Total Liabilities", 17), col(46), rightField("Net Worth", 12), col(59),
               rightField("Change", 12), col(72), rightField("Change %", 8)});
    doc.print({col(1), " " + std::string(78, '_')});
}

void dateTable(PrintDoc &doc, PageCounter &counter, const History &history,
               const DateFormat &format)
{
    const TextTable t = historyTable(history, format);
    for (std::size_t r = 1; r < t.size(); ++r) {
        const std::vector<std::string> &c = t[r];
        // A row of only empty cells is the blank row before the span line, and it prints as a
        // rule.
        if (std::all_of(c.begin(), c.end(), [](const std::string &s) { return s.empty(); })) {
            doc.print({col(1), " " + std::string(78, '_')});
        } else if (c[1].empty()) { // the span line: its label may run into the totals
            doc.print({col(2), c[0], col(59), rightField(c[4], 12), col(72), rightField(c[5], 8)});
        } else {
            doc.print({col(2), c[0], col(13), rightField(c[1], 14), col(28), rightField(c[2], 17),
                       col(46), rightField(c[3], 12), col(59), rightField(c[4], 12), col(72),
                       rightField(c[5], 8)});
        }
        // Every printed row is counted so that the counter can break the page.
        counter.countLine();
    }
}

// Dates from..to-1 of the by-line table (its columns 2 on), the lines
// under their list's name.
void byLineBlock(PrintDoc &doc, PageCounter &counter, const TextTable &t, std::size_t from,
                 std::size_t to)
{
    auto row = [&](const std::vector<std::string> &c) {
        std::vector<PrintItem> items{col(2), firstChars(c[0], kDescriptionChars)};
        for (std::size_t d = from; d < to; ++d) {
            // Block column d-from is 0..3, giving columns 28, 41, 54 and 67; a 13-wide field at 67
            // ends at column 79.
            items.push_back(col(28 + 13 * int(d - from)));
            // Columns 0 and 1 are Description and List, so date d is cell d+2. Shorter rows, such
            // as the empty row before the totals, print blanks.
            items.push_back(rightField(d + 2 < c.size() ? c[d + 2] : std::string(), 13));
        }
        doc.print(items);
        counter.countLine();
    };
    auto line = [&](std::initializer_list<PrintItem> items) {
        doc.print(items);
        counter.countLine();
    };
    line({});
    row(t[0]);
    line({col(1), " " + std::string(78, '_')});
    std::string list;
    for (std::size_t r = 1; r < t.size(); ++r) {
        // A caption is printed only when List changes. Total rows have an empty List and leave
        // `list` as it is, so they get no caption. Each block starts with an empty `list` and
        // repeats its captions.
        if (t[r].size() > 1 && !t[r][1].empty() && t[r][1] != list) {
            list = t[r][1];
            line({col(2), list == "Asset" ? "Assets:" : "Liabilities:"});
        }
        row(t[r]);
    }
}

} // namespace

std::vector<Page> historyPrintout(const History &history, const HistoryReport &report)
{
    PrintDoc doc;
    // selectPrinterFont sets this through its reference parameter.
    int linesPerPage = 0;
    selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.emptyLine();
    doc.print({col(2), report.heading});
    doc.emptyLine();
    doc.print({col(31), "NET WORTH HISTORY"});
    doc.emptyLine();
    dateTableHeading(doc);
    PageCounter counter(doc, report.printerFontChoice, linesPerPage, 7, 3, dateTableHeading);
    dateTable(doc, counter, history, report.dateFormat);

    if (report.byLine && !history.entries.empty()) {
        const TextTable t = byLineTable(history, report.dateFormat);
        PageCounter lines(doc, report.printerFontChoice, linesPerPage, counter.value(), 1, nullptr);
        doc.emptyLine();
        lines.countLine();
        doc.print({col(31), "NET WORTH BY LINE"});
        lines.countLine();
        const std::size_t dates = history.entries.size();
        // With 10 dates the blocks are 0..3, 4..7 and 8..9.
        for (std::size_t from = 0; from < dates; from += kDatesPerBlock)
            byLineBlock(doc, lines, t, from, std::min(dates, from + kDatesPerBlock));
    }
    finishPrintout(doc);
    return doc.pages();
}

} // namespace tw
