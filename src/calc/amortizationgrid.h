#pragma once
// The amortization grid that the mortgage and loan window and Pay More
// share: its columns, and the period rows written straight from the
// engine's rows (a long loan has some 2,000 cells, and their texts are
// plain digits, commas and points).

#include "calc/calculatorwindow.h"
#include "calc/mortgage.h"

#include <vector>

namespace tw
{

class Grid;

// The four columns: the period ("Year Number" or "Month Number"), the
// interest, the principal and the remaining balance.
std::vector<CalculatorWindow::GridColumn> amortizationGridColumns(bool months);

// Period j of `rows` into grid row j: the number, then the three amounts in
// "####,,###.00".
void fillAmortizationRows(Grid &grid, const std::vector<MortgageRow> &rows);

} // namespace tw
