/*
 * Builds the four-column table and the cell texts of the amortization grid. fillAmortizationRows
 * walks the engine's rows in order and puts the k-th row (counting from 0) into grid row k + 1,
 * below the heading. The period text comes from a table of number texts built on first use. Each
 * amount is formatted into one stack buffer and copied out as a Latin-1 QString before the buffer
 * is reused.
 */
#include "calc/amortizationgrid.h"

#include "widgets/grid.h"

#include <QString>

namespace tw
{

namespace
{
// The period numbers of the first column, made once: every table numbers
// its rows from 1, and a shared text costs a cell no allocation.
const QString &periodText(long long period)
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t(static_cast<std::size_t>(kLoanMaxMonths) + 1);
        for (std::size_t p = 1; p < t.size(); ++p)
            t[p] = QString::number(p);
        return t;
    }();
    // A period below 1 or beyond kLoanMaxMonths falls back to slot 0, which the loop never fills,
    // so that cell is left blank.
    if (period < 1 || period >= static_cast<long long>(texts.size()))
        return texts[0];
    return texts[static_cast<std::size_t>(period)];
}
} // namespace

std::vector<CalculatorWindow::GridColumn> amortizationGridColumns(bool months)
{
    return {{months ? "Month Number" : "Year Number", 480, Grid::Align::Centre},
            {"    Interest     Payment", 1300, Grid::Align::Right},
            {"    Principal     Payment", 1410, Grid::Align::Right},
            {"  Remaining     Balance", 1410, Grid::Align::Right}};
}

void fillAmortizationRows(Grid &grid, const std::vector<MortgageRow> &rows)
{
    char buf[kTableAmountMax];
    auto latin1 = [&buf](std::size_t n) {
        return QString::fromLatin1(buf, static_cast<qsizetype>(n));
    };
    // Grid row 0 holds the headings, so the first engine row lands in row 1.
    int gridRow = 1;
    for (const MortgageRow &r : rows) {
        grid.setText(gridRow, 0, periodText(r.period));
        grid.setText(gridRow, 1, latin1(tableAmountInto(r.interest, buf)));
        grid.setText(gridRow, 2, latin1(tableAmountInto(r.principal, buf)));
        grid.setText(gridRow, 3, latin1(tableAmountInto(r.balance, buf)));
        ++gridRow;
    }
}

} // namespace tw
