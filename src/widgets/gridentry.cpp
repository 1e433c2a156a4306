/*
 * Connects one Grid's signals to a TypedKeyCycle. Typed keys and Delete go to the cycle along with
 * the current cell's text, and apply turns each outcome into a beep, a message, a move down, or a
 * written cell followed by onEdited_. Cell moves and focus returns keep the grid and the cycle on
 * the same cell.
 */
#include "widgets/gridentry.h"

#include "widgets/dialogs.h"
#include "widgets/grid.h"

namespace tw
{

GridEntry::GridEntry(Grid *grid, TypedKeyRules rules, Edited onEdited, QObject *parent)
    : QObject(parent), grid_(grid), cycle_(std::move(rules)), onEdited_(std::move(onEdited))
{
    // The grid starts on the cycle's cell, so the first key typed lands where the cycle expects
    // it.
    grid_->setCurrentCell(cycle_.row(), cycle_.col());
    connect(grid, &Grid::currentCellChanged, this, [this] { cellChanged(); });
    connect(grid, &Grid::gotFocus, this, [this] { gotFocus(); });
    connect(grid, &Grid::keyTyped, this, [this](int code) {
        // grid_ is a QPointer and reads null once the grid is destroyed. Each handler checks it
        // because apply uses grid_ without a check.
        if (grid_)
            apply(cycle_.key(static_cast<char32_t>(code),
                             grid_->text(cycle_.row(), cycle_.col()).toStdString()));
    });
    connect(grid, &Grid::keyDown, this, [this](int qtKey) {
        if (grid_ && qtKey == Qt::Key_Delete) // the key, not the "." that shares its old code
            apply(cycle_.deleteKey());
    });
}

void GridEntry::placeAt(int row, int col)
{
    cycle_.moveTo(row, col);
    if (grid_)
        grid_->setCurrentCell(row, col);
}

void GridEntry::cellChanged()
{
    // The cycle follows a move only when the grid reports the new current cell as selected, and
    // the move restarts its typed text.
    if (grid_ && grid_->currentCellSelected())
        cycle_.moveTo(grid_->row(), grid_->col());
}

void GridEntry::gotFocus()
{
    if (grid_)
        grid_->setCurrentCell(cycle_.row(), cycle_.col());
}

void GridEntry::apply(const KeyOutcome &o)
{
    using A = KeyOutcome::Action;
    switch (o.action) {
    case A::None:
        return;
    case A::Beep:
        dialogs().beep();
        return;
    case A::RowLimit:
        dialogs().message(grid_->window(), QString::fromStdString(cycle_.rules().rowLimitMessage),
                          QString::fromStdString(cycle_.rules().rowLimitTitle), MsgButtons::Ok);
        return;
    case A::MoveDown:
        grid_->setCurrentCell(o.row, o.col);
        grid_->sendDownArrow();
        return;
    case A::Edited:
        // The outcome's cell is made current first, then its text is written, and only then is the
        // window told.
        grid_->setCurrentCell(o.row, o.col);
        grid_->setText(o.row, o.col, QString::fromStdString(o.cellText));
        if (onEdited_)
            onEdited_(o);
        return;
    }
}

} // namespace tw
