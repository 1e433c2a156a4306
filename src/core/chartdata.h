#pragma once
// What a graph window draws, built by the tool that opens it. The window
// knows nothing of the tool's tables: it draws these points as they are.

#include "core/currency.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

enum class ChartKind {
    YearSeries,  // one bar a period, labelled by the period's number
    Comparisons, // one bar an entry, named in the legend
    Funds,       // gains a fund as bars, or the value of each fund as a pie
    DatedLines,  // lines over a time axis: the points spaced by their days
};

// One line of a dated chart: a value per date, none where it has no point
// (the line breaks there).
struct DatedSeries {
    std::string name; // in the legend
    std::vector<std::optional<double>> values;
    friend bool operator==(const DatedSeries &, const DatedSeries &) = default;
};

struct ChartData {
    ChartKind kind = ChartKind::YearSeries;
    std::string title;
    std::string axisTitle;     // beside the value axis; may be empty
    std::string categoryTitle; // under a year series' labels; may be empty
    // One per point, all of the same length. `labels` are written under the
    // bars of a year series, `legend` names the points of the other kinds.
    std::vector<std::string> labels;
    std::vector<std::string> legend;
    std::vector<double> values;
    // Funds only: each fund's value for the pie, one per point.
    std::vector<double> pieValues;
    // A year series may carry a second series beside the first, one value a
    // point (empty: one series). `seriesNames` then names the two in the
    // legend, the first series first.
    std::vector<double> secondValues;
    std::vector<std::string> seriesNames;

    // DatedLines only: the day number of each date (the distance between two
    // dates is the difference of theirs), the dates' texts in `labels`, and
    // the lines, each with a value per date.
    std::vector<long long> days;
    std::vector<DatedSeries> lines;

    int points() const { return static_cast<int>(values.size()); }
};

// How many points a count of result rows draws: a single row is drawn as
// two points (the second takes whatever row 2 holds), none as none.
int chartPoints(int rows);

// One point as a tool hands it over: its name (the period's number under a
// year series' bar, or the entry's name in the legend) and its value.
struct ChartPoint {
    std::string name;
    Currency value;
    friend bool operator==(const ChartPoint &, const ChartPoint &) = default;
};

// One fund of the funds' graph: its gain (a percentage) for the bars and
// its current value for the pie.
struct FundPoint {
    std::string name;
    Currency gainPercent;
    Currency value;
    friend bool operator==(const FundPoint &, const FundPoint &) = default;
};

// The axes titled by what a tool's graph shows: the value axis by its
// measure and unit ("Balance $"), a year series' labels by what each counts
// ("Year").
ChartData withAxisTitles(ChartData d, std::string_view measure, std::string_view unit,
                         std::string category);

// The builders below draw a single point as two, the second empty, as the
// tools' own charts do.

// A year series: one bar a point, labelled by its name. Without an opening
// value each bar is its point's value; with one, the value at the start of
// each period: the opening value, then each point's value one bar later.
ChartData yearSeriesChart(std::string title, const std::vector<ChartPoint> &points,
                          std::optional<Currency> opening = std::nullopt);
// A comparison list's graph: one bar an entry, named in the legend.
ChartData comparisonsChart(std::string title, std::string axisTitle,
                           const std::vector<ChartPoint> &entries);
// The funds' graph: the gains as bars, the values (whole units, rounded
// down) as the pie.
ChartData fundsChart(const std::vector<FundPoint> &funds);

} // namespace tw
