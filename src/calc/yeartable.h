#pragma once
// The year table that the savings plan and the capital required share: a
// row a year (the year, what was invested, the interest/growth, the value at
// the end of the year) and a totals row, kept alike in table, on screen
// and on paper.

#include "core/chartdata.h"
#include "core/currency.h"
#include "core/printmodel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

struct YearRow {
    long long year = 0; // the totals row: the number of years (or n + 1)
    Currency invested;
    Currency interest;
    Currency value;
    friend bool operator==(const YearRow &, const YearRow &) = default;
};

struct YearGridRow {
    int row = 0;
    std::array<std::string, 4> cells;
};

// The first n rows of a result's table (all of them when it holds fewer):
// the rows graphed and printed.
template <typename Row> std::vector<Row> leadingRows(const std::vector<Row> &rows, int n)
{
    const auto count = std::min(rows.size(), static_cast<std::size_t>(std::max(n, 0)));
    return {rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count)};
}

// What a year table's printout is built from: the setup's heading and
// font, the inputs, the years printed and the totals.
template <typename Input, typename Row> struct TableReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string currencySymbol;
    Input inputs;
    std::vector<Row> yearRows; // years 1..n
    Row totals;
};

// The report of `years` of a result's rows (its itemCount, or fewer), with
// the result's totals.
template <typename Report, typename Input, typename Result>
Report tableReport(const Input &input, const Result &result, int years, const ReportSetup &setup)
{
    Report report;
    report.heading = setup.heading;
    report.printerFontChoice = setup.printerFontChoice;
    report.currencySymbol = setup.currencySymbol;
    report.inputs = input;
    report.yearRows = leadingRows(result.yearRows, std::min(years, result.itemCount));
    report.totals = result.totals;
    return report;
}

// The graph of a table of numbered periods (years, or a loan's months):
// one bar a point, each point named by its period's number. A single
// period is drawn as two bars, the second named `totalsNumber` (the
// totals row's) and valued 0. With an opening value the bars are the
// values at the start of each period: the opening value, then each
// period's value one bar later.
ChartData periodChart(std::string title, std::vector<ChartPoint> points, long long totalsNumber,
                      std::optional<Currency> opening = std::nullopt);
// The graph of a year table (rows with `year` and `value`): each year's
// value at its end, or at its start from `opening`.
template <typename Row>
ChartData yearTableChart(std::string title, const std::vector<Row> &years, long long totalsYear,
                         std::optional<Currency> opening = std::nullopt)
{
    std::vector<ChartPoint> points;
    points.reserve(years.size());
    for (const Row &r : years)
        points.push_back({std::to_string(r.year), r.value});
    return periodChart(std::move(title), std::move(points), totalsYear, opening);
}
// Rows of the grid for a term: 25, or the years and 4 more when that is more;
// the term is first brought into 0..maxYears.
int yearTableGridRowCount(long long years, long long maxYears);
// Year j in grid row j (the year number, then the amounts in
// "####,,###.00"), an empty grid row, then "Total:" and the totals with the
// currency symbol in "####,,##0.00".
std::vector<YearGridRow> yearTableGridRows(const std::vector<YearRow> &years, const YearRow &totals,
                                           std::string_view currencySymbol);
// The column heading, the year lines and the totals line of a printout. The
// page counter starts at `counterStart` (the lines above the table) and at 6
// on continued pages, which begin with three empty lines and the heading.
void printYearTable(PrintDoc &doc, int printerFontChoice, int linesPerPage, int counterStart,
                    const std::vector<YearRow> &years, const YearRow &totals,
                    const std::string &currencySymbol);

} // namespace tw
