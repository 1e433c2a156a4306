#pragma once
// All cells of a grid, heading row and first column included, row by row, as
// the table model its view reads. Row 0 is served as the horizontal header,
// column 0 (when fixed) as the vertical header; the model's own cells are the
// rest. What depends on how the grid shows its columns (how many are fixed,
// their alignment, which texts give way) the model asks of its owner.

#include <QAbstractTableModel>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tw
{

class GridModel : public QAbstractTableModel
{
  public:
    // What the model asks of the grid it serves.
    class Owner
    {
      public:
        virtual int fixedCols() const = 0;
        virtual Qt::Alignment cellAlignment(int col) const = 0;
        virtual Qt::Alignment headingCellAlignment(int col) const = 0;
        // Whether the text of a cell of `col` gives way (its tooltip shows it),
        // and the text as shown: cut to the column's width with "...".
        virtual bool elided(int col, const QString &text) const = 0;
        virtual QString shownCellText(int col, const QString &text) const = 0;
        // The corner cell (row 0 of a fixed column) was written.
        virtual void applyCorner() = 0;
        // Before the change notices go: the columns fitted to their texts.
        virtual void fitWidths() = 0;

      protected:
        ~Owner() = default;
    };

    GridModel(Owner *owner, QObject *parent) : QAbstractTableModel(parent), g_(owner) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : rows_ - 1;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : cols_ - g_->fixedCols();
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    const QString &cell(int r, int c) const
    {
        return cells_[static_cast<std::size_t>(r) * cols_ + c];
    }
    QString &cellRef(int r, int c) { return cells_[static_cast<std::size_t>(r) * cols_ + c]; }

    // Cells in rows r1..r2, columns c1..c2 changed. The cells are read live
    // by the views; they only need to repaint, so the notices of a whole
    // fill are gathered into one, sent from the event loop before painting.
    void changed(int r1, int c1, int, int);

    // The widths a fill asks for are fitted with the same notice.
    void schedule();
    void flush();

    // False when the cell already held the text.
    bool setCell(int r, int c, const QString &text);

    void resizeRows(int rows);

    // Column vectors of the grid are resized by the caller between the
    // begin and end notifications, through `adjust`.
    template <typename F> void resizeCols(int cols, F adjust)
    {
        if (cols == cols_)
            return;
        const int f = g_->fixedCols();
        std::vector<QString> next(static_cast<std::size_t>(rows_) * cols);
        const int keep = std::min(cols, cols_);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < keep; ++c)
                next[static_cast<std::size_t>(r) * cols + c] = std::move(cellRef(r, c));
        if (cols > cols_)
            beginInsertColumns({}, cols_ - f, cols - f - 1);
        else
            beginRemoveColumns({}, cols - f, cols_ - f - 1);
        const bool grow = cols > cols_;
        cells_ = std::move(next);
        cols_ = cols;
        adjust();
        if (grow)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    template <typename F> void reset(F change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    int rows_ = 1, cols_ = 1;
    std::vector<QString> cells_ = std::vector<QString>(1);
    bool flushPending_ = false;

  private:
    Owner *g_;
};

} // namespace tw
