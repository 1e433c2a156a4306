#pragma once
// The result and list grids of every window: a table of text cells, rows and
// columns counted from 0, with a fixed heading row 0 and (unless switched off)
// a fixed first column 0 that stay in view while the rest scrolls. Windows
// write the headings like any other cell. The grid never edits a cell itself:
// editable grids build each cell from the keys they receive through keyTyped.
//
// Widths are in twips: every column starts at kStandardColumnWidth and a
// window widens (or narrows) it by a number of twips. Nothing written is shown
// cut: a column grows to hold its widest cell and the widest word of its
// heading, and the heading row grows to hold its wrapped headings. Where the
// columns so sized do not fit the view, the columns that hold texts give way
// (their texts elided, whole in the tooltip), first down to the width the
// window set, then down to their widest figure or heading word; a column is
// never narrower than its widest figure. A wider view gives them back, and
// a view wider still shares its spare width among the columns, those of
// texts first; below the last row the view draws empty rows to its foot. The texts
// written in one go are measured together, once per column, with the change
// notices sent from the event loop, or sooner when a width is asked for
// (columnWidth, view).

#include "widgets/gridmodel.h"
#include "widgets/gridview.h"

#include <QFont>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QTableView;
class QLabel;
class QMenu;

namespace tw
{

class TextWidths;

class Grid : public QWidget, private GridModel::Owner, private GridView::Owner
{
    Q_OBJECT

  public:
    // The width every column has before a window widens it, and the height
    // of the rows below the heading row (twips).
    static constexpr int kStandardColumnWidth = 555;
    static constexpr int kStandardRowHeight = 240;

    enum class Align { Left, Right, Centre };

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // Size, heading row and (fixed) first column included. The new size takes
    // effect at once; cells inside both the old and the new size keep their
    // text, new cells are empty. At least 1 row and 1 column.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    // 1 (default): column 0 is fixed like the heading row; 0: column 0 is an
    // ordinary column (the net worth lists type into it).
    int fixedCols() const override { return fixedCols_; }
    void setFixedCols(int fixed);

    // The current cell. Writing makes that cell current and the selection
    // that one cell; heading cells can be made current to be written.
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int row);
    void setCol(int col);
    void setCurrentCell(int row, int col);
    // Current cell on row 1, first column that is not fixed, selected alone.
    void selectFirstCell();

    // The current cell's text. In fill mode a write goes into every cell of
    // the selection rectangle instead.
    QString text() const;
    void setText(const QString &text);
    // Direct access to any cell (no effect on the current cell or selection).
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);

    // The selection rectangle (corners in any order) and the fill mode.
    void setSelection(int startRow, int startCol, int endRow, int endCol);
    int selStartRow() const { return selR1_; }
    int selStartCol() const { return selC1_; }
    int selEndRow() const { return selR2_; }
    int selEndCol() const { return selC2_; }
    void setFillSelection(bool on) { fill_ = on; }
    bool fillSelection() const { return fill_; }
    // Empties every cell below the heading row, all columns, without moving
    // the current cell or the selection.
    void clearBelowHeading();

    // Column width as the standard width plus `extraTwips` (may be negative),
    // or more where a text of the column needs it.
    void setColumnExtraWidth(int col, int extraTwips);
    int columnWidth(int col) const; // twips
    // The width a column is shown at in the view now (pixels): its width,
    // or less where a text of it gives way to fit the view.
    int shownWidth(int col) const;
    // The narrowest the view can be (pixels, frame and vertical scroll bar
    // included) with every column at the least it may give way to.
    int leastViewWidth() const;
    // Height of the heading row (twips) as the window sets it; the row is
    // shown higher where a wrapped heading needs it.
    void setHeadingHeight(int twipsHigh);
    int headingHeight() const { return headingTwips_; }
    // Alignment of a column's ordinary cells and of its heading cell.
    void setColumnAlignment(int col, Align a);
    void setHeadingAlignment(int col, Align a);
    Align columnAlignment(int col) const;
    Align headingAlignment(int col) const;

    // True when the current cell is also selected (a click or arrow key
    // selects the cell it moves to).
    bool currentCellSelected() const;

    // Tab and Shift+Tab walk the cells as in a spreadsheet: along a row, then
    // on to the first cell of the next row (back to the last cell of the row
    // before), over rows 1..lastRow. Ctrl+Tab (Ctrl+Shift+Tab), Tab after the
    // last cell of lastRow and Shift+Tab before the first cell of row 1 leave
    // the grid for the next (previous) control. 0, the default: Tab leaves
    // the grid at once.
    void setTabWalksCells(int lastRow) { tabLastRow_ = lastRow; }

    // The Down-arrow keystroke, as if typed: the current cell moves one row
    // down and currentCellChanged is reported.
    void sendDownArrow();

    // What Ctrl+C puts on the clipboard: the selected cells, or the whole
    // table without its empty rows at the end when one cell is selected, a
    // tab between cells and a line break after each row. ("Copy" of the
    // context menu puts the whole table as CSV; widgets/gridexport.h.)
    QString copyText() const override;

    QTableView *view() const;

    // A cell below the heading row as the view paints it: its text, or
    // where the text gives way, as much of it as fits ending in "...".
    QString shownText(int row, int col) const;

    // Commands others add to the grid (the CSV ones, widgets/gridexport.h):
    // a key that runs `command` while the grid has the focus, and the menu
    // its context menu shows (made anew each time, to pop up at the cell).
    void addKeyCommand(const QKeySequence &key, std::function<void()> command);
    void setContextMenu(std::function<QMenu *()> make) { contextMenu_ = std::move(make); }

    // ---- The table as CSV (widgets/gridexport.h) ----
    // What a column holds: figures (the standard) are written as plain
    // numbers, texts as they are shown, whatever they look like.
    enum class Holds { Figures, Texts };
    void setColumnHolds(int col, Holds what);
    Holds columnHolds(int col) const;
    // The currency symbol the figures show, which the CSV takes off them.
    void setCurrencySymbol(const QString &symbol) { symbol_ = symbol; }
    QString currencySymbol() const { return symbol_; }
    // The text the CSV writes for a cell instead of the one shown, for as
    // long as the cell shows what it shows now: a heading with its unit, a
    // label the screen splits over two cells written whole in the first (and
    // "" in the second), a heading over two rows written in the first. A
    // null text forgets it.
    void setCsvText(int row, int col, const QString &text);
    // The text the CSV writes for the cell.
    QString csvText(int row, int col) const;
    // A row of the tool's own rules (a line drawn under a heading), which
    // the CSV leaves out for as long as the row shows what it shows now; a
    // user's text that happens to look like a rule is never taken for one.
    void markRuleRow(int row);
    bool isRuleRow(int row) const;

  protected:
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

  signals:
    // The user moved the current cell (click, arrow or paging key, or
    // sendDownArrow); a click on the current cell reports it again.
    // Programmatic moves do not report.
    void currentCellChanged();
    // A character typed into the grid: its code (Backspace 8, Enter 13,
    // Escape 27 ...). Keys with Ctrl or Alt and Delete are not typed keys.
    void keyTyped(int key);
    // Every key pressed, as its Qt::Key code (Qt::Key_Delete for Delete),
    // before keyTyped.
    void keyDown(int qtKey);
    // The grid got the keyboard focus (not on mere window activation).
    void gotFocus();

  private:
    // What the model and the view ask of the grid and tell it.
    Qt::Alignment cellAlignment(int col) const override;
    Qt::Alignment headingCellAlignment(int col) const override;
    int tabLastRow() const override { return tabLastRow_; }
    void pressedKey(int qtKey) override { emit keyDown(qtKey); }
    void typedKey(int code) override { emit keyTyped(code); }
    void focused() override { emit gotFocus(); }
    void pressBegins() override;
    void pressEnds() override;

    bool inModel(int row, int col) const;
    void syncViewCurrent();
    void syncViewSelection();
    void applyColumnWidth(int col);
    void layoutColumns() override;
    void shareSpareWidth(std::vector<int> &shown, long long spare) const;
    int widthPx(int col) const;
    int floorPx(int col, bool toTable) const;
    void noteText(int col, const QString &text);
    void refitColumn(int col);
    void refitAll();
    void fitWidths() override;
    void fitHeadings();
    void fitHeadingHeight();
    bool elided(int col, const QString &text) const override;
    QString shownCellText(int col, const QString &text) const override;
    QFont cellFont(int col) const;
    qreal textRoom(int col) const;
    TextWidths &widthsOf(int col);
    void applyCorner() override;
    void fromViewCurrent();
    void fromViewSelection();
    void clampCursor();
    // Tab or Shift+Tab inside the grid; false when the key leaves it.
    bool tabStep(bool forward) override;

    GridModel *model_ = nullptr;
    GridView *view_ = nullptr;
    QLabel *corner_ = nullptr;
    int fixedCols_ = 1;
    int tabLastRow_ = 0;
    int row_ = 0, col_ = 0;
    int selR1_ = 0, selC1_ = 0, selR2_ = 0, selC2_ = 0;
    bool fill_ = false;
    int headingTwips_ = kStandardRowHeight;
    std::vector<int> extra_;
    // Per column: the extra twips the window set; the pixels its widest
    // figure and the widest word of its heading need; the width shown.
    std::vector<int> tableExtra_, figurePx_, headingPx_, shownPx_;
    bool layingOut_ = false;
    std::vector<Align> colAlign_, headAlign_;
    // The widest text (by its characters' advances) written into each column
    // since the widths were last fitted; `refit` asks for the whole column.
    struct Pending {
        qreal width = 0;
        QString text;
        qreal figureWidth = 0;
        QString figure;
        bool refit = false;
    };
    std::vector<Pending> pending_ = std::vector<Pending>(1);
    bool widthsDue_ = false, headingsDue_ = false, layoutDue_ = false;
    std::unique_ptr<TextWidths> cellWidths_, headerWidths_;
    int programmatic_ = 0; // >0 while the adapter itself moves the view
    bool movedSincePress_ = false;
    bool inPress_ = false, pendingMove_ = false;
    std::vector<Holds> holds_;
    QString symbol_;
    // (row, col) -> the text shown when the CSV's text was set, the CSV's text.
    std::map<std::pair<int, int>, std::pair<QString, QString>> csvTexts_;
    std::map<int, QStringList> ruleRows_; // what each rule row showed when marked
    std::function<QMenu *()> contextMenu_;
};

} // namespace tw
