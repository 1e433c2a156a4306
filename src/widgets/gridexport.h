#pragma once
// Every grid's table out as CSV: "Copy" puts it on the clipboard, "Save as
// CSV..." writes it to a file. The grid offers both in its context menu and
// on Ctrl+C and Ctrl+Shift+S while it has the focus (offerCsv), and a
// window of one grid takes Ctrl+Shift+S wherever its focus is; the text
// itself is built by core/csv.h from the texts the grid shows, by what each
// column holds (Grid::setColumnHolds) and with the texts the grid gives the
// file instead of the shown ones (Grid::setCsvText).

#include "core/csv.h"

#include <QDateTime>
#include <QKeySequence>
#include <QString>

class QLocale;
class QMenu;
class QWidget;

namespace tw
{

class Grid;

inline constexpr char kCopyCaption[] = "Copy";
inline constexpr char kSaveCsvCaption[] = "Save as CSV...";
// The usual "Save As" key of the desktops.
inline const QKeySequence kSaveCsvKey{Qt::CTRL | Qt::SHIFT | Qt::Key_S};

// The CSV form a spreadsheet set up for `locale` reads without being asked:
// the semicolon form where numbers have a decimal comma.
CsvForm csvFormFor(const QLocale &locale);

// The whole table as CSV text: the heading row, then every row that is not
// blank and not one of the grid's own rules (Grid::markRuleRow), the
// figures of figure columns as plain numbers.
QString gridCsv(const Grid &grid, CsvForm form = CsvForm::CommaPoint);

// The name proposed for the file: the window's title, the date and the time
// to the second ("Mortgage Tables 2026-12-14 14-05-09.csv", as the printouts
// saved as PDFs are named), so two tables saved one after the other get two
// names; without the characters a file name cannot hold.
QString csvFileName(const QString &title, const QDateTime &when);

// Puts gridCsv on the clipboard.
void copyGridCsv(const Grid &grid);

// Asks for a file (starting in the user's files folder, proposing
// csvFileName of the grid's window and today) and writes gridCsv into it,
// in the form chosen as the file type (the system's number locale selects
// one at first), after a UTF-8 byte-order mark. A failure is told to the
// user. False when nothing was written.
bool saveGridCsv(Grid &grid);

// Gives `grid` its context menu (gridMenu) and Ctrl+Shift+S while it has
// the focus: for every grid of a control table (widgets/controltable.h).
void offerCsv(Grid &grid);

// Ctrl+Shift+S saves `grid` wherever the focus is in its window: for the
// windows that show one grid.
void saveKeyForWindow(Grid &grid);

// The grid's context menu, "Copy" and "Save as CSV...", made for `grid` and
// deleted when it closes.
QMenu *gridMenu(Grid &grid);

} // namespace tw
