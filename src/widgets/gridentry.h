#pragma once
// The Qt side of the typed-key cycle (core/typedkey.h): ties one editable
// Grid to its own TypedKeyCycle. Each grid of a window gets its own
// GridEntry, so each keeps its own row, column and typed text.
//
//  - A move of the current cell by the user (click, arrow key, the Down
//    that Enter sends) restarts the typed text on the new cell, when the
//    grid reports that cell as selected.
//  - When the grid gets the focus back, its current cell is set back to
//    the cycle's row and column; the typed text stays, so typing goes on
//    where it stopped.
//  - A typed key or the Delete key goes through the cycle: a refused key
//    beeps, a key past the last row shows the rules' row-limit message
//    (title and OK button from the rules), Enter moves one row down, and
//    an edit makes the cycle's cell current again, writes its new text and
//    then calls the window's `onEdited` with the outcome (row, column, and
//    the description or amount to store).
//
// Messages and beeps go through dialogs(), parented to the grid's window.

#include "core/typedkey.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace tw
{

class Grid;

class GridEntry : public QObject
{
  public:
    using Edited = std::function<void(const KeyOutcome &)>;

    // The grid's current cell is placed on the cycle's starting cell.
    GridEntry(Grid *grid, TypedKeyRules rules, Edited onEdited, QObject *parent = nullptr);

    TypedKeyCycle &cycle() { return cycle_; }
    const TypedKeyCycle &cycle() const { return cycle_; }
    Grid *grid() const { return grid_; }

    // The window moves the current cell itself: grid and cycle go there and
    // the typed text restarts.
    void placeAt(int row, int col);
    // The cell's content was redrawn (a calculation): the next key starts a
    // new content, the current cell stays.
    void restart() { cycle_.moveTo(cycle_.row(), cycle_.col()); }

  private:
    void cellChanged();
    void gotFocus();
    void apply(const KeyOutcome &o);

    QPointer<Grid> grid_;
    TypedKeyCycle cycle_;
    Edited onEdited_;
};

} // namespace tw
