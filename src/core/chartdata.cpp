#include "core/chartdata.h"

#include <cstdio>

namespace tw
{

namespace
{

// A count may run past a table the tool filled; such a cell reads as empty.
Currency cellOf(const Array2<Currency> &t, int col, int row)
{
    if (!t.dimensioned() || col < 0 || col > t.columnUpper() || row < 0 || row > t.rowUpper())
        return {};
    return t(col, row);
}

std::string nameOf(const Array2<std::string> &t, int row)
{
    if (!t.dimensioned() || t.columnUpper() < 0 || row < 0 || row > t.rowUpper())
        return {};
    return t(0, row);
}

// A period number on the category axis: "1", "2", ... (no trailing zeros).
std::string numberLabel(Currency c)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", c.toDouble());
    return text;
}

// Whole units, rounded towards minus infinity.
double wholeDown(Currency c)
{
    std::int64_t q = c.raw() / Currency::Scale;
    if (c.raw() % Currency::Scale < 0)
        --q;
    return static_cast<double>(q);
}

} // namespace

int chartPoints(int rows)
{
    if (rows == 1)
        return 2;
    return rows > 0 ? rows : 0;
}

ChartData yearSeriesChart(std::string title, const Array2<Currency> &table, int rows,
                          std::optional<Currency> opening)
{
    ChartData d;
    d.kind = ChartKind::YearSeries;
    d.title = std::move(title);
    const int n = chartPoints(rows);
    for (int i = 1; i <= n; ++i) {
        d.labels.push_back(numberLabel(cellOf(table, YearColumn, i)));
        Currency value;
        if (opening)
            value = i == 1 ? *opening
                           : (i - 1 <= rows ? cellOf(table, EndValueColumn, i - 1) : Currency());
        else
            value = cellOf(table, i <= rows ? EndValueColumn : TotalColumn, i);
        d.values.push_back(value.toDouble());
    }
    return d;
}

ChartData comparisonsChart(std::string title, std::string axisTitle,
                           const Array2<std::string> &names, const Array2<Currency> &entries,
                           int rows)
{
    ChartData d;
    d.kind = ChartKind::Comparisons;
    d.title = std::move(title);
    d.axisTitle = std::move(axisTitle);
    const int n = chartPoints(rows);
    for (int i = 1; i <= n; ++i) {
        d.legend.push_back(nameOf(names, i));
        d.values.push_back(cellOf(entries, ComparedColumn, i).toDouble());
    }
    return d;
}

ChartData fundsChart(const Array2<std::string> &names, const Array2<Currency> &summary, int funds,
                     int gainColumn, int valueColumn)
{
    ChartData d;
    d.kind = ChartKind::Funds;
    const int n = chartPoints(funds);
    for (int i = 1; i <= n; ++i) {
        d.legend.push_back(nameOf(names, i));
        d.values.push_back(cellOf(summary, gainColumn, i).toDouble());
        d.pieValues.push_back(wholeDown(cellOf(summary, valueColumn, i)));
    }
    return d;
}

} // namespace tw
