/*
 * Renders the year table shared by the savings plan and the capital required in three forms: a bar
 * chart of periods, numbered grid rows for the screen, and printed lines. The grid and the
 * printout take the same YearRow list and totals row. The printout puts the heading first, then
 * the year lines counted by a PageCounter that repeats the heading on each new page, then a rule
 * and the totals line.
 */
#include "calc/yeartable.h"

#include "core/numfmt.h"

#include <algorithm>

namespace tw
{

namespace
{

const std::string kColumnHeading =
    "Year        Annual Investment      Interest/Growth         Current Value";
// 72 underscores, the exact length of the column heading.
const std::string kRule(72, '_');
constexpr std::string_view kYearPattern = "####,,###.00";
constexpr std::string_view kTotalPattern = "####,,##0.00";

void printColumnHeading(PrintDoc &doc)
{
    doc.print({col(2), kColumnHeading});
    doc.print({col(2), kRule});
    doc.emptyLine();
}

} // namespace

ChartData periodChart(std::string title, std::vector<ChartPoint> points, long long totalsNumber,
                      std::optional<Currency> opening)
{
    if (points.size() == 1)
        points.push_back({std::to_string(totalsNumber), Currency{}});
    return yearSeriesChart(std::move(title), points, opening);
}

int yearTableGridRowCount(long long years, long long maxYears)
{
    const long long n = std::clamp(years, 0LL, maxYears);
    // For example, years 30 gives 34 rows, and years 10 gives 25 because 14 is less. A negative
    // term counts as 0 and gives 25.
    return n + 4 <= 25 ? 25 : static_cast<int>(n + 4);
}

std::vector<YearGridRow> yearTableGridRows(const std::vector<YearRow> &years, const YearRow &totals,
                                           std::string_view currencySymbol)
{
    std::vector<YearGridRow> rows;
    // Grid rows are numbered by their place in the vector, not by r.year.
    int row = 1;
    for (const YearRow &r : years)
        rows.push_back(
            {row++,
             {std::to_string(r.year), formatNumber(r.invested, kYearPattern),
              formatNumber(r.interest, kYearPattern), formatNumber(r.value, kYearPattern)}});
    const std::string sym(currencySymbol);
    // One empty grid row stands between the years and the totals.
    rows.push_back({row + 1,
                    {"Total:", sym + formatNumber(totals.invested, kTotalPattern),
                     sym + formatNumber(totals.interest, kTotalPattern),
                     sym + formatNumber(totals.value, kTotalPattern)}});
    return rows;
}

void printYearTable(PrintDoc &doc, int printerFontChoice, int linesPerPage, int counterStart,
                    const std::vector<YearRow> &years, const YearRow &totals,
                    const std::string &sym)
{
    printColumnHeading(doc);
    // A continued page's header is three empty lines, the heading, the rule and one empty line,
    // which makes the 6 lines the counter starts from there.
    PageCounter counter(doc, printerFontChoice, linesPerPage, counterStart, 6, [](PrintDoc &d) {
        d.emptyLine();
        d.emptyLine();
        d.emptyLine();
        printColumnHeading(d);
    });
    for (const YearRow &r : years) {
        doc.print({col(2), rightField(formatNumber(r.year, "###"), 3), col(17),
                   rightField(formatNumber(r.invested, kYearPattern), 14), col(39),
                   rightField(formatNumber(r.interest, kYearPattern), 13), col(61),
                   rightField(formatNumber(r.value, kYearPattern), 13)});
        counter.countLine();
    }
    doc.print({col(2), kRule});
    doc.emptyLine();
    doc.print({col(2), "Total:", col(17),
               rightField(sym + formatNumber(totals.invested, kYearPattern), 14), col(39),
               rightField(sym + formatNumber(totals.interest, kYearPattern), 13), col(61),
               rightField(sym + formatNumber(totals.value, kYearPattern), 13)});
}

} // namespace tw
