/*
 * Serves a grid's cells through QAbstractTableModel with an offset. Model row r is stored row r+1,
 * because row 0 is the horizontal header. Model column c is stored column c+fixedCols(), because a
 * fixed column 0 is the vertical header. Writes go through setCell and changed, which gather
 * repaint notices through schedule into one queued flush.
 */
#include "widgets/gridmodel.h"

#include "widgets/gridtext.h"

#include <QMetaObject>

namespace tw
{

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    // Example: with one fixed column, model index (0,0) reads stored row 1, column 1.
    const int r = index.row() + 1, c = index.column() + g_->fixedCols();
    if (role == Qt::DisplayRole)
        return g_->shownCellText(c, cell(r, c));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(g_->cellAlignment(c) | Qt::AlignVCenter);
    // Only a text shown cut gets the whole text as its tooltip.
    if (role == Qt::ToolTipRole)
        return g_->elided(c, cell(r, c)) ? QVariant(cell(r, c)) : QVariant();
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal) {
        const int c = section + g_->fixedCols();
        // Sections past the stored columns have no heading.
        if (c >= cols_)
            return {};
        if (role == Qt::DisplayRole)
            return shownHeading(cell(0, c));
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(g_->headingCellAlignment(c) | Qt::AlignVCenter |
                                       Qt::Alignment(Qt::TextWordWrap));
        return {};
    }
    const int r = section + 1;
    // Without a fixed column the vertical header shows nothing.
    if (g_->fixedCols() == 0 || r >= rows_)
        return {};
    if (role == Qt::DisplayRole)
        return g_->shownCellText(0, cell(r, 0));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(g_->cellAlignment(0) | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole)
        return g_->elided(0, cell(r, 0)) ? QVariant(cell(r, 0)) : QVariant();
    return {};
}

void GridModel::changed(int r1, int c1, int, int)
{
    // Row 0 of a fixed column is the corner cell, which the owner draws itself.
    if (r1 == 0 && c1 < g_->fixedCols())
        g_->applyCorner();
    schedule();
}

void GridModel::schedule()
{
    // A queued flush already covers every cell, so only the first change of a fill queues one.
    if (flushPending_)
        return;
    flushPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

void GridModel::flush()
{
    // Cleared before the notices go, so a change made during the flush queues a new flush.
    flushPending_ = false;
    // Widths are fitted before the notices so the views repaint at the new widths.
    g_->fitWidths();
    const int rows = rowCount(), cols = columnCount();
    if (cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rows > 0 && g_->fixedCols() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rows - 1);
    if (rows > 0 && cols > 0)
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
}

bool GridModel::setCell(int r, int c, const QString &text)
{
    QString &slot = cellRef(r, c);
    // An unchanged text sends no notice.
    if (slot == text)
        return false;
    slot = text;
    changed(r, c, r, c);
    return true;
}

void GridModel::resizeRows(int rows)
{
    if (rows == rows_)
        return;
    if (rows > rows_) {
        // Model rows are one fewer than rows_, so growing rows_ from 3 to 5 inserts model rows 2
        // to 3. Rows are contiguous blocks of cols_ cells, so resizing the vector adds whole rows
        // at the end.
        beginInsertRows({}, rows_ - 1, rows - 2);
        cells_.resize(static_cast<std::size_t>(rows) * cols_);
        rows_ = rows;
        endInsertRows();
    } else {
        // Shrinking rows_ from 5 to 3 removes model rows 2 to 3, dropping the last stored rows.
        beginRemoveRows({}, rows - 1, rows_ - 2);
        cells_.resize(static_cast<std::size_t>(rows) * cols_);
        rows_ = rows;
        endRemoveRows();
    }
}

} // namespace tw
