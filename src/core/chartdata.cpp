/*
 * Turns lists of points into ChartData for three chart kinds: a year series, comparisons and
 * funds. Each builder sizes itself with chartPoints, so a single point becomes two entries, and
 * pointAt supplies an empty default point for the second. A year series given an opening value
 * shifts its values one bar later.
 */
#include "core/chartdata.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tw
{

namespace
{

// Whole units, rounded towards minus infinity.
double wholeDown(Currency c)
{
    std::int64_t q = c.raw() / Currency::kScale;
    // Division truncates towards zero, so a negative fraction needs one unit less: -1.5 units
    // gives -2, not -1.
    if (c.raw() % Currency::kScale < 0)
        --q;
    return static_cast<double>(q);
}

// Point k (from 0) of `points`, or an empty one past the last.
template <typename Point> Point pointAt(const std::vector<Point> &points, int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < points.size()
               ? points[static_cast<std::size_t>(k)]
               : Point{};
}

int pointsOf(std::size_t held)
{
    // Sizes above INT_MAX are capped before the conversion.
    return chartPoints(static_cast<int>(std::min<std::size_t>(held, INT_MAX)));
}

} // namespace

int chartPoints(int rows)
{
    if (rows == 1)
        return 2;
    // Zero or a negative count gives no points.
    return rows > 0 ? rows : 0;
}

ChartData withAxisTitles(ChartData d, std::string_view measure, std::string_view unit,
                         std::string category)
{
    d.axisTitle = std::string(measure);
    // An empty unit leaves the measure alone; "Value" with "($)" gives "Value ($)".
    if (!unit.empty())
        d.axisTitle += " " + std::string(unit);
    if (d.kind == ChartKind::YearSeries)
        d.categoryTitle = std::move(category);
    return d;
}

ChartData yearSeriesChart(std::string title, const std::vector<ChartPoint> &points,
                          std::optional<Currency> opening)
{
    ChartData d;
    d.kind = ChartKind::YearSeries;
    d.title = std::move(title);
    const int n = pointsOf(points.size());
    for (int k = 0; k < n; ++k) {
        d.labels.push_back(pointAt(points, k).name);
        // With opening 100 and point values 110 and 121, the bars are 100 and 110 under the labels
        // of the first and second points; the last value is not drawn.
        const Currency value = !opening ? pointAt(points, k).value
                                        : (k == 0 ? *opening : pointAt(points, k - 1).value);
        d.values.push_back(value.toDouble());
    }
    return d;
}

ChartData comparisonsChart(std::string title, std::string axisTitle,
                           const std::vector<ChartPoint> &entries)
{
    ChartData d;
    d.kind = ChartKind::Comparisons;
    d.title = std::move(title);
    d.axisTitle = std::move(axisTitle);
    const int n = pointsOf(entries.size());
    for (int k = 0; k < n; ++k) {
        const ChartPoint e = pointAt(entries, k);
        d.legend.push_back(e.name);
        d.values.push_back(e.value.toDouble());
    }
    return d;
}

ChartData fundsChart(const std::vector<FundPoint> &funds)
{
    ChartData d;
    d.kind = ChartKind::Funds;
    const int n = pointsOf(funds.size());
    for (int k = 0; k < n; ++k) {
        const FundPoint f = pointAt(funds, k);
        d.legend.push_back(f.name);
        d.values.push_back(f.gainPercent.toDouble());
        // The pie uses whole units rounded down, and the bars use the gain percent.
        d.pieValues.push_back(wholeDown(f.value));
    }
    return d;
}

} // namespace tw
