#pragma once
// Every grid's table out as CSV: "Copy" puts it on the clipboard, "Save as
// CSV..." writes it to a file. The grid offers both in its context menu and
// on Ctrl+C and Ctrl+Shift+S while it has the focus (widgets/grid.cpp); the
// text itself is built by core/csv.h from the texts the grid shows.

#include <QDate>
#include <QKeySequence>
#include <QString>

class QMenu;
class QWidget;

namespace tw
{

class Grid;

inline constexpr char CopyCaption[] = "Copy";
inline constexpr char SaveCsvCaption[] = "Save as CSV...";
// The usual "Save As" key of the desktops.
inline const QKeySequence SaveCsvKey{Qt::CTRL | Qt::SHIFT | Qt::Key_S};

// The whole table as CSV text: the heading row, then every row that is not
// blank, figures as plain numbers.
QString gridCsv(const Grid &grid);

// The name proposed for the file: the window's title and the date
// ("Mortgage Tables 2026-12-14.csv"), without the characters a file name
// cannot hold.
QString csvFileName(const QString &title, const QDate &date);

// Puts gridCsv on the clipboard.
void copyGridCsv(const Grid &grid);

// Asks for a file (starting in the user's files folder, proposing
// csvFileName of the grid's window and today) and writes gridCsv into it.
// A failure is told to the user. False when nothing was written.
bool saveGridCsv(Grid &grid);

// The grid's context menu, "Copy" and "Save as CSV...", made for `grid` and
// deleted when it closes.
QMenu *gridMenu(Grid &grid);

} // namespace tw
