/*
 * Exercises Grid through its own cell calls and through the QTableView model it exposes. In that
 * model, row 0 and the fixed first column become header data, and every other cell sits one row up
 * and fixedCols columns left of its grid position. The tests cover resizing, the current cell,
 * selection fill, widths in twips, alignment roles, and texts never being cut (test::cutTexts).
 * With a shown, focused window they also check the signals for user moves, typed keys and focus,
 * and the Ctrl+C clipboard copy. fillNumbered gives each cell a distinct "rc" text, so any cell
 * that lands in the wrong place shows up in a comparison.
 */
#include "widgets/grid.h"

#include "support/gridcheck.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tw
{
namespace
{

// Every cell of the grid, row by row.
std::vector<QString> cells(const Grid &g)
{
    // Collected row by row, so one vector comparison checks both the contents and the positions of
    // the whole grid.
    std::vector<QString> out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            out.push_back(g.text(r, c));
    return out;
}

// Writes row and column as digits, for example "21" at row 2, column 1; the texts stay distinct
// only while both indexes are below 10.
void fillNumbered(Grid &g)
{
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            g.setText(r, c, QStringLiteral("%1%2").arg(r).arg(c));
}

Qt::Alignment alignmentOf(const QVariant &v)
{
    // The alignment role comes back as an int inside a QVariant; casting it to flags lets the
    // tests check single bits with &.
    return Qt::Alignment(v.toInt());
}

TEST(Grid, HeadingRowAndFirstColumnAreWrittenLikeAnyCell)
{
    Grid g;
    g.setRows(4);
    g.setCols(3);
    fillNumbered(g);
    EXPECT_EQ(g.text(0, 0), "00");
    EXPECT_EQ(g.text(0, 2), "02");
    EXPECT_EQ(g.text(3, 0), "30");
    EXPECT_EQ(g.text(2, 1), "21");

    // Row 0 and column 0 are the fixed headers; the rest are the view's cells.
    QAbstractItemModel *m = g.view()->model();
    // A grid of 4 rows and 3 columns, with one heading row and one fixed column, leaves a model of
    // 3 rows by 2 columns.
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->columnCount(), 2);
    // Model index (1, 0) is grid cell (2, 1): one is added to the row for the heading and one to
    // the column for the fixed column.
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), "21");
    // Horizontal section 1 is row 0 of grid column 2, and vertical section 2 is column 0 of grid
    // row 3.
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "02");
    EXPECT_EQ(m->headerData(2, Qt::Vertical).toString(), "30");

    // Without a fixed first column, column 0 is an ordinary one.
    g.setFixedCols(0);
    // With no fixed column, the model's column count equals the grid's and index (1, 0) is grid
    // cell (2, 0), so no vertical header is needed.
    EXPECT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), "20");
    EXPECT_EQ(g.text(2, 0), "20");
    EXPECT_TRUE(g.view()->verticalHeader()->isHidden());
}

TEST(Grid, ResizingKeepsCellsInsideBothSizes)
{
    Grid g;
    g.setRows(4);
    g.setCols(3);
    fillNumbered(g);
    g.setRows(3);
    g.setCols(2);
    // Shrinking to 3 by 2 keeps only the cells inside both sizes, still in place.
    EXPECT_EQ(cells(g), (std::vector<QString>{"00", "01", "10", "11", "20", "21"}));
    g.setRows(4);
    g.setCols(3);
    // Growing back gives empty cells, so texts dropped by the shrink do not return.
    EXPECT_EQ(cells(g),
              (std::vector<QString>{"00", "01", "", "10", "11", "", "20", "21", "", "", "", ""}));
    // Writing outside the grid must not grow it either.
    EXPECT_EQ(g.text(9, 9), ""); // outside: empty, never a crash
    g.setText(9, 9, "x");
    EXPECT_EQ(g.rows(), 4);
}

TEST(Grid, CurrentCellAndFillOfTheSelection)
{
    Grid g;
    g.setRows(5);
    g.setCols(4);
    g.setRow(0);
    g.setCol(2);
    // Without coordinates, setText writes the current cell, and the heading row can be current.
    g.setText("Heading");
    EXPECT_EQ(g.text(0, 2), "Heading");
    EXPECT_EQ(g.text(), "Heading");

    fillNumbered(g);
    // The corners (3, 2) and (1, 0) span rows 1 to 3 and columns 0 to 2.
    g.setSelection(3, 2, 1, 0); // corners in any order
    g.setFillSelection(true);
    // While fill is on, one setText writes every selected cell; it is turned off again so later
    // writes touch a single cell.
    g.setText("x");
    g.setFillSelection(false);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const bool inside = r >= 1 && r <= 3 && c <= 2;
            EXPECT_EQ(g.text(r, c), inside ? QString("x") : QStringLiteral("%1%2").arg(r).arg(c))
                << r << "," << c;
        }

    // Rows 1 and below are emptied, but row 0 keeps the "0c" texts that fillNumbered wrote over
    // "Heading".
    g.clearBelowHeading();
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g.text(0, c), QStringLiteral("0%1").arg(c));
        for (int r = 1; r < 5; ++r)
            EXPECT_EQ(g.text(r, c), "");
    }

    // The first cell is (1, 1), below the heading and right of the fixed column, and it becomes
    // the whole selection.
    g.selectFirstCell();
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);
    EXPECT_TRUE(g.currentCellSelected());
    EXPECT_EQ(g.selStartRow(), 1);
    EXPECT_EQ(g.selEndCol(), 1);
}

TEST(Grid, WidthsHeightAndAlignments)
{
    Grid g;
    g.setRows(3);
    g.setCols(4);
    // Extra widths are in twips and are added to kStandardColumnWidth; column 0 is the fixed
    // column, so its width becomes the vertical header's width.
    g.setColumnExtraWidth(0, 300);
    g.setColumnExtraWidth(1, 1400);
    g.setColumnExtraWidth(3, -80);
    g.setHeadingHeight(500);
    EXPECT_EQ(g.columnWidth(0), Grid::kStandardColumnWidth + 300);
    EXPECT_EQ(g.columnWidth(2), Grid::kStandardColumnWidth);
    EXPECT_EQ(g.view()->verticalHeader()->width(), twips(Grid::kStandardColumnWidth + 300));
    // Horizontal section 0 is grid column 1 and section 2 is grid column 3, which shows that a
    // negative extra narrows the column.
    EXPECT_EQ(g.view()->horizontalHeader()->sectionSize(0),
              twips(Grid::kStandardColumnWidth + 1400));
    EXPECT_EQ(g.view()->horizontalHeader()->sectionSize(2), twips(Grid::kStandardColumnWidth - 80));
    // The heading height becomes the horizontal header's height, converted from twips.
    EXPECT_EQ(g.view()->horizontalHeader()->height(), twips(500));

    // Widths survive a change of the column count.
    g.setCols(5);
    EXPECT_EQ(g.view()->horizontalHeader()->sectionSize(0),
              twips(Grid::kStandardColumnWidth + 1400));

    g.setColumnAlignment(0, Grid::Align::Centre);
    g.setColumnAlignment(2, Grid::Align::Right);
    g.setHeadingAlignment(2, Grid::Align::Centre);
    QAbstractItemModel *m = g.view()->model();
    // Model column 1 is grid column 2, which is set to Right; model column 0 is grid column 1,
    // which has no alignment set and reads as left.
    EXPECT_TRUE(alignmentOf(m->data(m->index(0, 1), Qt::TextAlignmentRole)) & Qt::AlignRight);
    EXPECT_TRUE(alignmentOf(m->data(m->index(0, 0), Qt::TextAlignmentRole)) & Qt::AlignLeft);
    // Horizontal section 1 is grid column 2's heading, so the heading alignment set above applies
    // to it.
    const Qt::Alignment head = alignmentOf(m->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole));
    EXPECT_TRUE(head & Qt::AlignHCenter);
    EXPECT_TRUE(head & Qt::TextWordWrap); // multi-line headings wrap in the heading row
    // Grid column 0's Centre shows in the vertical header, because that column is the fixed one.
    EXPECT_TRUE(alignmentOf(m->headerData(0, Qt::Vertical, Qt::TextAlignmentRole)) &
                Qt::AlignHCenter);
    EXPECT_EQ(g.columnAlignment(2), Grid::Align::Right);
    EXPECT_EQ(g.headingAlignment(2), Grid::Align::Centre);
}

// A shown grid of 8 rows and 4 columns in the table font, as the windows
// have them.
struct TableWindow {
    // The grid is a child of the window and goes with it; the font is set before the rows and
    // columns are.
    TableWindow()
    {
        window.resize(600, 400);
        grid = new Grid(&window);
        grid->setGeometry(0, 0, 580, 380);
        grid->setFont(sansBold(8.25));
        grid->setRows(8);
        grid->setCols(4);
        window.show();
    }
    QWidget window;
    Grid *grid = nullptr;
};

// Whatever order texts, widths and fonts come in, no heading or cell is shown
// narrower (or a heading taller) than its text.
TEST(GridText, HeadingsAndCellsAreShownWhole)
{
    // Each case gets a new TableWindow, so no case sees another's texts, widths or font.
    struct Case {
        const char *what;
        std::function<void(Grid &)> write;
    };
    const Case cases[] = {
        {"a heading word wider than its column",
         [](Grid &g) { g.setText(0, 1, "Type of Transaction"); }},
        {"a heading the line may break after its slash",
         [](Grid &g) { g.setText(0, 2, "Total Gain/Loss"); }},
        {"the corner heading", [](Grid &g) { g.setText(0, 0, "Type of Transaction"); }},
        {"a heading of more lines than the heading row holds",
         [](Grid &g) { g.setText(0, 3, "Interest or Growth Compounded at the Yearly Rate"); }},
        {"figures in the fixed column and in the others",
         [](Grid &g) {
             g.setText(1, 0, "1,234,567,890.00");
             g.setText(2, 1, "-987,654,321.00");
             g.setText(3, 3, "100.00%");
         }},
        {"a fill of figures growing down the rows",
         [](Grid &g) {
             // Grows the grid from 8 to 300 rows, far more than the window shows.
             g.setRows(300);
             for (int r = 1; r < 300; ++r)
                 for (int c = 0; c < 4; ++c)
                     g.setText(r, c, QString::number(r * 98765.4321 + c, 'f', 2));
         }},
        {"a column narrowed after its texts were written",
         [](Grid &g) {
             g.setText(0, 1, "Transaction");
             g.setText(1, 1, "1,234,567.89");
             g.setColumnExtraWidth(1, -400);
         }},
        {"a larger font after the texts were written",
         [](Grid &g) {
             g.setText(0, 1, "Transaction");
             g.setText(1, 0, "1,234,567.89");
             g.setText(1, 2, "1,234,567.89");
             g.setFont(sansBold(14));
         }},
        {"the selection filled with one text",
         [](Grid &g) {
             g.setSelection(1, 1, 3, 2);
             g.setFillSelection(true);
             g.setText("12,345,678.90");
         }},
        {"column 0 made an ordinary column after its texts were written",
         [](Grid &g) {
             g.setText(0, 0, "Type of Transaction");
             g.setText(1, 0, "1,234,567.89");
             g.setFixedCols(0);
         }},
        {"texts beyond Latin",
         [](Grid &g) {
             g.setText(0, 2, QString::fromUtf8("Überschuss/Verlust"));
             g.setText(1, 1, QString::fromUtf8("€1,234,567.89"));
             g.setText(2, 2, QString::fromUtf8("Ελληνικά και Кириллица"));
             g.setText(3, 3, QString::fromUtf8("שלום עולם ותודה"));
             g.setText(4, 1, QString::fromUtf8("Cafe\u0301 creme\u0300s"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TableWindow t;
        c.write(*t.grid);
        // cutTexts lists every heading or cell shown cut short; an empty vector means none are.
        EXPECT_EQ(test::cutTexts(*t.grid), std::vector<std::string>{});
    }
}

TEST(GridText, ColumnsAndTheHeadingRowGrowOnlyAsFarAsTheirTextsNeed)
{
    TableWindow t;
    Grid &g = *t.grid;
    QTableView *view = g.view();
    g.setHeadingHeight(500);
    // Extra widths for columns 0 to 3, in twips.
    const int extra[] = {480, 1300, 1410, 1410};
    for (int c = 0; c < 4; ++c)
        g.setColumnExtraWidth(c, extra[c]);

    // Texts that fit leave the window's widths and height alone.
    g.setText(0, 1, "    Interest     Payment");
    for (int r = 1; r < 8; ++r)
        g.setText(r, 1, "12,345.67");
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.columnWidth(c), Grid::kStandardColumnWidth + extra[c]) << c;
    EXPECT_EQ(view->horizontalHeader()->height(), twips(500));

    // Wider figures widen their column by the time the grid paints, with no
    // one asking for a width.
    for (int r = 1; r < 8; ++r)
        g.setText(r, 2, QString::number(r) + "234,567,890,123.45");
    // Pending events are processed first, because the widening is only expected by the time the
    // grid paints.
    QApplication::processEvents();
    // The widest figure written, measured in the view's font; section 1 is grid column 2.
    const int fits = view->fontMetrics().horizontalAdvance("7234,567,890,123.45");
    EXPECT_GT(view->horizontalHeader()->sectionSize(1), fits);
    // Column 3 got no wider text, so its width stays exactly as set.
    EXPECT_EQ(g.columnWidth(3), Grid::kStandardColumnWidth + extra[3]);

    // A heading of many lines makes the heading row higher, and a shorter one
    // gives the window's height back.
    // (Longer than the column, widened by the view's spare width, holds on two lines.)
    g.setText(0, 3,
              "The Remaining Balance of the Loan at the End of the Month, after its Payment and "
              "the Interest of the Month, as the Bank States it");
    QApplication::processEvents();
    // After pending events, the long heading has raised the header above the set 500 twips.
    EXPECT_GT(view->horizontalHeader()->height(), twips(500));
    g.setText(0, 3, "  Remaining     Balance");
    QApplication::processEvents();
    // The shorter heading brings the header back to exactly 500 twips, while headingHeight still
    // reports the value that was set.
    EXPECT_EQ(view->horizontalHeader()->height(), twips(500));
    EXPECT_EQ(g.headingHeight(), 500);
    EXPECT_EQ(test::cutTexts(g), std::vector<std::string>{});
}

// A shown grid, for the events of the editable grids and the clipboard.
class ShownGrid : public ::testing::Test
{
  protected:
    // The window must be active and the grid focused, or QTest's key and mouse events would not
    // reach the view.
    void SetUp() override
    {
        window.resize(600, 400);
        grid = new Grid(&window);
        grid->setGeometry(0, 0, 580, 380);
        grid->setRows(8);
        grid->setCols(3);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }
    QPoint centreOf(int row, int col)
    {
        QTableView *v = grid->view();
        // Turns a grid position into the view's coordinates by taking off one row for the heading
        // and fixedCols columns.
        return v->visualRect(v->model()->index(row - 1, col - grid->fixedCols())).center();
    }
    QWidget window;
    Grid *grid = nullptr;
};

TEST_F(ShownGrid, UserMovesAreReportedProgrammaticOnesAreNot)
{
    QSignalSpy moved(grid, &Grid::currentCellChanged);
    // A move made by the program is not reported.
    grid->setCurrentCell(2, 1);
    EXPECT_EQ(moved.count(), 0);

    // Down from (2, 1) reaches (3, 1) and counts as a user move.
    QTest::keyClick(grid->view(), Qt::Key_Down);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(grid->col(), 1);
    EXPECT_TRUE(grid->currentCellSelected());

    // sendDownArrow is reported like a real key press.
    grid->sendDownArrow();
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(grid->row(), 4);

    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, centreOf(6, 2));
    EXPECT_EQ(moved.count(), 3);
    EXPECT_EQ(grid->row(), 6);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_TRUE(grid->currentCellSelected());
    // A click on the current cell is reported again.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, centreOf(6, 2));
    EXPECT_EQ(moved.count(), 4);
}

TEST_F(ShownGrid, TypedKeysGoToTheWindowNeverIntoACell)
{
    grid->setText(5, 1, "apple");
    grid->setCurrentCell(1, 1);
    QSignalSpy typed(grid, &Grid::keyTyped);
    QSignalSpy down(grid, &Grid::keyDown);
    QSignalSpy moved(grid, &Grid::currentCellChanged);
    // Five keys are sent from (1, 1): a letter, Return, Backspace, Delete and Ctrl+C.
    QTest::keyClick(grid->view(), 'a');
    QTest::keyClick(grid->view(), Qt::Key_Return);
    QTest::keyClick(grid->view(), Qt::Key_Backspace);
    QTest::keyClick(grid->view(), Qt::Key_Delete);
    QTest::keyClick(grid->view(), Qt::Key_C, Qt::ControlModifier);
    // Only 'a', Return (13) and Backspace (8) arrive as typed characters; Delete and Ctrl+C come
    // only as key downs.
    ASSERT_EQ(typed.count(), 3);
    EXPECT_EQ(typed[0][0].toInt(), 'a');
    EXPECT_EQ(typed[1][0].toInt(), 13);
    EXPECT_EQ(typed[2][0].toInt(), 8);
    // The first three key downs are 'a', Return and Backspace, so index 3 is Delete.
    ASSERT_GE(down.count(), 5); // the Ctrl key itself is a key down too
    EXPECT_EQ(down[3][0].toInt(), int(Qt::Key_Delete));
    EXPECT_EQ(moved.count(), 0); // no keyboard search to "apple"
    EXPECT_EQ(grid->row(), 1);
    // Typed keys leave the current cell's text alone.
    EXPECT_EQ(grid->text(1, 1), "");
    EXPECT_EQ(grid->text(5, 1), "apple");
}

TEST_F(ShownGrid, GotFocusIsReported)
{
    // Focus is cleared first, so setFocus is a real change of focus and is reported exactly once.
    grid->clearFocus();
    QSignalSpy focus(grid, &Grid::gotFocus);
    grid->setFocus();
    EXPECT_EQ(focus.count(), 1);
}

TEST_F(ShownGrid, CtrlCCopiesTheSelectionOrTheWholeTable)
{
    grid->setRows(6);
    grid->setText(0, 0, " Year");
    grid->setText(0, 1, "     Annual       Investment");
    grid->setText(0, 2, " Value");
    grid->setText(1, 0, "1");
    grid->setText(1, 1, "   1,000.00");
    grid->setText(1, 2, "   1,200.00");
    grid->setText(2, 0, "2");
    grid->setText(2, 1, "   1,000.00");
    // Rows 4 and 5 are empty, and the expected copy has no lines for them.
    grid->setText(3, 0, "Total:"); // rows 4 and 5 stay empty

    grid->selectFirstCell();
    // With only the first cell selected, Ctrl+C copies the whole table including the heading row.
    // Leading spaces are trimmed but inner runs are kept, cells are joined by tabs and each row
    // ends in a newline.
    QTest::keyClick(grid->view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Year\tAnnual       Investment\tValue\n"
                                                 "1\t1,000.00\t1,200.00\n"
                                                 "2\t1,000.00\t\n"
                                                 "Total:\t\t\n");

    // A selection of several cells copies only those cells, without their headings.
    grid->setSelection(1, 1, 2, 2);
    QTest::keyClick(grid->view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1,000.00\t1,200.00\n1,000.00\t\n");
}

} // namespace
} // namespace tw
