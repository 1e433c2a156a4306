#pragma once
// What a graph window draws, built by the tool that opens it. The window
// knows nothing of the tool's tables: it draws these points as they are.

#include "core/currency.h"
#include "core/tables.h"

#include <optional>
#include <string>
#include <vector>

namespace tw
{

enum class ChartKind {
    YearSeries,  // one bar a period, labelled by the period's number
    Comparisons, // one bar an entry, named in the legend
    Funds,       // gains a fund as bars, or the value of each fund as a pie
};

struct ChartData {
    ChartKind kind = ChartKind::YearSeries;
    std::string title;
    std::string axisTitle; // beside the value axis; may be empty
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

    int points() const { return static_cast<int>(values.size()); }
};

// How many points a count of result rows draws: a single row is drawn as
// two points (the second takes whatever row 2 holds), none as none.
int chartPoints(int rows);

// The columns of a calculator's year table the graph reads.
inline constexpr int YearColumn = 1, EndValueColumn = 4, TotalColumn = 5;
// The column of a comparison table the graph reads.
inline constexpr int ComparedColumn = 5;

// A year table's graph: bars labelled by the year column. Without an
// opening value, each year's end value (the row after the last shows the
// total column); with one, the value at the start of each period: the
// opening value, then each period's end value one row later.
ChartData yearSeriesChart(std::string title, const Array2<Currency> &table, int rows,
                          std::optional<Currency> opening = std::nullopt);
// A comparison list's graph: one bar an entry, named from column 0 of `names`.
ChartData comparisonsChart(std::string title, std::string axisTitle,
                           const Array2<std::string> &names, const Array2<Currency> &entries,
                           int rows);
// The funds' graph: the gain column as bars, the value column (whole units,
// rounded down) as the pie.
ChartData fundsChart(const Array2<std::string> &names, const Array2<Currency> &summary, int funds,
                     int gainColumn, int valueColumn);

} // namespace tw
