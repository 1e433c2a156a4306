#pragma once
// The year table that the savings plan and the capital required share: a
// row a year (the year, what was invested, the interest/growth, the value at
// the end of the year) and a totals row, kept alike in table, on screen
// and on paper.

#include "calc/calcstate.h"
#include "core/currency.h"
#include "core/printmodel.h"

#include <array>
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

// table columns 1-4 of one row, the year rounded to a whole number.
YearRow yearRowOf(const CalcState &state, int row);
// Year j into table row j, the totals into row n + 1.
void storeYearTable(CalcState &state, const std::vector<YearRow> &years, const YearRow &totals);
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
