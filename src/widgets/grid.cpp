#include "widgets/grid.h"

#include "widgets/gridtext.h"
#include "widgets/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tw
{

namespace
{
Qt::Alignment toQt(Grid::Align a)
{
    switch (a) {
    case Grid::Align::Right:
        return Qt::AlignRight;
    case Grid::Align::Centre:
        return Qt::AlignHCenter;
    case Grid::Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// RAII marker for moves the adapter makes itself, which are not reported.
struct Programmatic {
    explicit Programmatic(int &n) : n_(n) { ++n_; }
    ~Programmatic() { --n_; }
    int &n_;
};

int ceilPx(qreal px)
{
    return static_cast<int>(std::ceil(px));
}

// The corner heading's label keeps this many pixels free on either side.
constexpr int kCornerMargin = 2;
// A figure keeps this much room beyond the text margins the view paints it
// with (the grid line and a pixel of air).
constexpr int kCellAir = 2;
} // namespace

Grid::Grid(QWidget *parent) : QWidget(parent)
{
    model_ = new GridModel(this, this);
    view_ = new GridView(this, this);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(view_);
    setFocusProxy(view_);

    view_->setHorizontalHeader(new GridHeader(Qt::Horizontal, view_));
    view_->setVerticalHeader(new GridHeader(Qt::Vertical, view_));
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    // Only a text gives way (figures keep their columns' width).
    view_->setTextElideMode(Qt::ElideRight);
    view_->setCornerButtonEnabled(false);

    QHeaderView *hh = view_->horizontalHeader();
    QHeaderView *vh = view_->verticalHeader();
    for (QHeaderView *h : {hh, vh}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setMinimumSectionSize(1);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setTextElideMode(Qt::ElideNone);
    }
    vh->setTextElideMode(Qt::ElideRight);
    hh->setDefaultSectionSize(twips(kStandardColumnWidth));
    hh->setFixedHeight(twips(headingTwips_));
    vh->setDefaultSectionSize(twips(kStandardRowHeight));
    vh->setFixedWidth(twips(kStandardColumnWidth));

    // The corner cell (row 0, column 0) is the table's corner button; a label
    // inside it shows its text.
    if (auto *cornerButton =
            view_->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        corner_ = new QLabel(cornerButton);
        corner_->setWordWrap(true);
        corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The button is disabled (a click on it would select everything);
        // its text must not look disabled.
        corner_->setStyleSheet(QStringLiteral("QLabel { color: palette(button-text); }"));
        auto *cl = new QVBoxLayout(cornerButton);
        cl->setContentsMargins(2, 0, 2, 0);
        cl->addWidget(corner_);
    }

    extra_.assign(1, 0);
    tableExtra_.assign(1, 0);
    figurePx_.assign(1, 0);
    headingPx_.assign(1, 0);
    shownPx_.assign(1, 0);
    colAlign_.assign(1, Align::Left);
    headAlign_.assign(1, Align::Left);

    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &, const QModelIndex &) { fromViewCurrent(); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &, const QItemSelection &) { fromViewSelection(); });
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex &) {
        if (!movedSincePress_)
            emit currentCellChanged();
    });
    applyCorner();
}

Grid::~Grid()
{
    // The view and the model call back into the grid: they go while it is
    // whole.
    delete view_;
    delete model_;
}

Qt::Alignment Grid::cellAlignment(int col) const
{
    return toQt(colAlign_[col]);
}

Qt::Alignment Grid::headingCellAlignment(int col) const
{
    return toQt(headAlign_[col]);
}

void Grid::pressBegins()
{
    movedSincePress_ = false;
    inPress_ = true;
    pendingMove_ = false;
}

void Grid::pressEnds()
{
    inPress_ = false;
    if (pendingMove_) {
        pendingMove_ = false;
        emit currentCellChanged();
    }
}

QTableView *Grid::view() const
{
    // Whoever looks at the view sees the widths of everything written.
    const_cast<Grid *>(this)->fitWidths();
    return view_;
}

int Grid::rows() const
{
    return model_->rows_;
}

int Grid::cols() const
{
    return model_->cols_;
}

void Grid::setRows(int rows)
{
    rows = std::max(rows, 1);
    {
        Programmatic p(programmatic_);
        model_->resizeRows(rows);
    }
    clampCursor();
}

void Grid::setCols(int cols)
{
    cols = std::max({cols, 1, fixedCols_});
    {
        Programmatic p(programmatic_);
        model_->resizeCols(cols, [&] {
            extra_.resize(cols, 0);
            tableExtra_.resize(cols, 0);
            figurePx_.resize(cols, 0);
            headingPx_.resize(cols, 0);
            shownPx_.resize(cols, 0);
            colAlign_.resize(cols, Align::Left);
            headAlign_.resize(cols, Align::Left);
            pending_.resize(cols);
        });
    }
    layoutColumns();
    headingsDue_ = true;
    model_->schedule();
    clampCursor();
}

void Grid::setFixedCols(int fixed)
{
    fixed = std::clamp(fixed, 0, 1);
    if (fixed == fixedCols_)
        return;
    {
        Programmatic p(programmatic_);
        model_->reset([&] { fixedCols_ = fixed; });
    }
    view_->verticalHeader()->setVisible(fixedCols_ == 1);
    layoutColumns();
    // Column 0 is painted by another view now, in its font.
    refitAll();
    applyCorner();
    syncViewCurrent();
}

void Grid::clampCursor()
{
    row_ = std::clamp(row_, 0, rows() - 1);
    col_ = std::clamp(col_, 0, cols() - 1);
    auto clampRect = [this](int &r, int &c) {
        r = std::clamp(r, 0, rows() - 1);
        c = std::clamp(c, 0, cols() - 1);
    };
    clampRect(selR1_, selC1_);
    clampRect(selR2_, selC2_);
    syncViewCurrent();
}

bool Grid::inModel(int row, int col) const
{
    return row >= 1 && row < rows() && col >= fixedCols_ && col < cols();
}

void Grid::setRow(int row)
{
    setCurrentCell(row, col_);
}

void Grid::setCol(int col)
{
    setCurrentCell(row_, col);
}

void Grid::setCurrentCell(int row, int col)
{
    row_ = std::clamp(row, 0, rows() - 1);
    col_ = std::clamp(col, 0, cols() - 1);
    selR1_ = selR2_ = row_;
    selC1_ = selC2_ = col_;
    syncViewCurrent();
}

void Grid::selectFirstCell()
{
    setCurrentCell(1, fixedCols_);
}

void Grid::syncViewCurrent()
{
    Programmatic p(programmatic_);
    QItemSelectionModel *sm = view_->selectionModel();
    if (inModel(row_, col_)) {
        sm->setCurrentIndex(model_->index(row_ - 1, col_ - fixedCols_),
                            QItemSelectionModel::NoUpdate);
    }
    syncViewSelection();
}

void Grid::syncViewSelection()
{
    Programmatic p(programmatic_);
    QItemSelectionModel *sm = view_->selectionModel();
    const int r1 = std::max(selR1_, 1), r2 = selR2_;
    const int c1 = std::max(selC1_, fixedCols_), c2 = selC2_;
    if (r1 > r2 || c1 > c2 || !inModel(r2, c2)) {
        sm->clearSelection();
        return;
    }
    QItemSelection s(model_->index(r1 - 1, c1 - fixedCols_),
                     model_->index(r2 - 1, c2 - fixedCols_));
    sm->select(s, QItemSelectionModel::ClearAndSelect);
}

void Grid::fromViewCurrent()
{
    if (programmatic_)
        return;
    const QModelIndex cur = view_->selectionModel()->currentIndex();
    if (!cur.isValid())
        return;
    row_ = cur.row() + 1;
    col_ = cur.column() + fixedCols_;
    movedSincePress_ = true;
    if (inPress_)
        pendingMove_ = true;
    else
        emit currentCellChanged();
}

void Grid::fromViewSelection()
{
    if (programmatic_)
        return;
    const QModelIndexList sel = view_->selectionModel()->selectedIndexes();
    if (sel.isEmpty()) {
        selR1_ = selR2_ = row_;
        selC1_ = selC2_ = col_;
        return;
    }
    int r1 = sel.front().row(), r2 = r1, c1 = sel.front().column(), c2 = c1;
    for (const QModelIndex &i : sel) {
        r1 = std::min(r1, i.row());
        r2 = std::max(r2, i.row());
        c1 = std::min(c1, i.column());
        c2 = std::max(c2, i.column());
    }
    selR1_ = r1 + 1;
    selR2_ = r2 + 1;
    selC1_ = c1 + fixedCols_;
    selC2_ = c2 + fixedCols_;
}

QString Grid::text() const
{
    return text(row_, col_);
}

void Grid::setText(const QString &text)
{
    if (!fill_) {
        setText(row_, col_, text);
        return;
    }
    const int r1 = std::min(selR1_, selR2_), r2 = std::max(selR1_, selR2_);
    const int c1 = std::min(selC1_, selC2_), c2 = std::max(selC1_, selC2_);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            model_->cellRef(r, c) = text;
    if (r2 >= 1)
        for (int c = c1; c <= c2; ++c)
            noteText(c, text);
    if (r1 == 0)
        headingsDue_ = true;
    model_->changed(r1, c1, r2, c2);
}

// A text written below the heading row: its column is fitted to the widest
// of them when the change notices go (fitWidths), not text by text.
void Grid::noteText(int col, const QString &text)
{
    if (text.isEmpty())
        return;
    const qreal width = widthsOf(col).of(text);
    Pending &p = pending_[col];
    if (width > p.width) {
        p.width = width;
        p.text = text;
        widthsDue_ = true;
    }
    if (width > p.figureWidth && isFigureText(text)) {
        p.figureWidth = width;
        p.figure = text;
        widthsDue_ = true;
    }
}

void Grid::refitColumn(int col)
{
    pending_[col].refit = true;
    widthsDue_ = true;
    headingsDue_ = true;
    model_->schedule();
}

void Grid::refitAll()
{
    for (int c = 0; c < cols(); ++c)
        refitColumn(c);
}

TextWidths &Grid::widthsOf(int col)
{
    // Column 0, when fixed, is painted by the vertical header in its font.
    std::unique_ptr<TextWidths> &w = col < fixedCols_ ? headerWidths_ : cellWidths_;
    if (!w)
        w = std::make_unique<TextWidths>(col < fixedCols_ ? view_->verticalHeader()->font()
                                                          : view_->font());
    return *w;
}

void Grid::fitWidths()
{
    if (!widthsDue_ && !headingsDue_)
        return;
    if (widthsDue_) {
        const int cellMargin =
            2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) +
            kCellAir;
        const int headerMargin = 2 * view_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr,
                                                                 view_->verticalHeader()) +
                                 kCellAir;
        for (int c = 0; c < cols(); ++c) {
            Pending &p = pending_[c];
            if (p.refit) {
                p.refit = false;
                figurePx_[c] = 0;
                for (int r = 1; r < rows(); ++r)
                    noteText(c, model_->cell(r, c));
            }
            const int margin = c < fixedCols_ ? headerMargin : cellMargin;
            if (!p.figure.isEmpty()) {
                const int figure =
                    std::max(ceilPx(p.figureWidth), ceilPx(widthsOf(c).whole(p.figure))) + margin;
                if (figure > figurePx_[c]) {
                    figurePx_[c] = figure;
                    layoutDue_ = true;
                }
            }
            if (p.text.isEmpty()) {
                p = Pending();
                continue;
            }
            const int have = widthPx(c);
            int need = ceilPx(p.width) + margin;
            if (need > have) // the one text measured whole, kerning and all
                need = std::max(need, ceilPx(widthsOf(c).whole(p.text)) + margin);
            p = Pending();
            if (need > have) {
                // Whole twips, rounded up, so the width stays in the grid's own unit.
                extra_[c] += (need - have) * kTwipsPerPixel;
                layoutDue_ = true;
            }
        }
        widthsDue_ = false;
    }
    if (headingsDue_)
        fitHeadings();
    if (layoutDue_)
        layoutColumns();
}

// Each heading wraps within its row at the places its text may break: its
// column is made at least as wide as its widest unbreakable piece; the
// heading row's height follows from the widths shown (layoutColumns).
void Grid::fitHeadings()
{
    headingsDue_ = false;
    QHeaderView *hh = view_->horizontalHeader();
    const int headerMargin = 2 * hh->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, hh);
    for (int c = 0; c < cols(); ++c) {
        const QString text = shownHeading(model_->cell(0, c));
        const bool corner = c < fixedCols_;
        headingPx_[c] = 0;
        if (text.isEmpty() || (corner && !corner_))
            continue;
        const QFont font = corner ? corner_->font() : hh->font();
        const int margin = corner ? 2 * kCornerMargin : headerMargin;
        const int have = widthPx(c);
        const int need = ceilPx(widestUnbreakable(text, font)) + margin;
        headingPx_[c] = need;
        if (need > have)
            extra_[c] += (need - have) * kTwipsPerPixel;
    }
    layoutDue_ = true;
}

// The heading row as high as its tallest wrapped heading at the widths
// shown, never lower than the window set it.
void Grid::fitHeadingHeight()
{
    QHeaderView *hh = view_->horizontalHeader();
    const int headerMargin = 2 * hh->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, hh);
    int high = twips(headingTwips_);
    for (int c = 0; c < cols(); ++c) {
        const QString text = shownHeading(model_->cell(0, c));
        const bool corner = c < fixedCols_;
        if (text.isEmpty() || (corner && !corner_))
            continue;
        const QFont font = corner ? corner_->font() : hh->font();
        const int margin = corner ? 2 * kCornerMargin : headerMargin;
        const int lines =
            QFontMetrics(font)
                .boundingRect(QRect(0, 0, std::max(1, shownPx_[c] - margin), 1 << 20),
                              Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, text)
                .height();
        high = std::max(high, lines + (corner ? 0 : headerMargin));
    }
    if (hh->height() != high)
        hh->setFixedHeight(high);
}

// The least a column may give way to: its widest figure and the widest word
// of its heading, and (first) the width the window set, or else a few
// characters.
int Grid::floorPx(int col, bool toTable) const
{
    const int least = toTable
                          ? twips(kStandardColumnWidth + tableExtra_[col])
                          : QFontMetrics(view_->font()).horizontalAdvance(QStringLiteral("0000"));
    return std::max({figurePx_[col], headingPx_[col], least});
}

void Grid::layoutColumns()
{
    if (layingOut_)
        return;
    layingOut_ = true;
    layoutDue_ = false;
    const int n = cols();
    std::vector<int> shown(static_cast<std::size_t>(n));
    long long total = 0;
    for (int c = 0; c < n; ++c)
        total += shown[c] = widthPx(c);
    // Hidden, the view has no room of its own yet: every column as wide as
    // its texts.
    if (view_->isVisible()) {
        const long long room =
            view_->viewport()->width() + (fixedCols_ ? view_->verticalHeader()->width() : 0);
        for (const bool toTable : {true, false}) {
            if (total <= room)
                break;
            std::vector<int> give(static_cast<std::size_t>(n));
            long long giving = 0;
            for (int c = 0; c < n; ++c)
                giving += give[c] = std::max(0, shown[c] - floorPx(c, toTable));
            if (giving == 0)
                continue;
            const long long take = std::min(total - room, giving);
            long long taken = 0;
            for (int c = 0; c < n; ++c) {
                // Rounded up, so what is taken covers the overflow.
                const long long t =
                    std::min<long long>(give[c], (give[c] * take + giving - 1) / giving);
                shown[c] -= static_cast<int>(t);
                taken += t;
            }
            total -= taken;
        }
        if (total < room)
            shareSpareWidth(shown, room - total);
    }
    for (int c = 0; c < n; ++c) {
        shownPx_[c] = shown[c];
        if (c < fixedCols_)
            view_->verticalHeader()->setFixedWidth(shown[c]);
        else
            view_->horizontalHeader()->resizeSection(c - fixedCols_, shown[c]);
    }
    fitHeadingHeight();
    layingOut_ = false;
}

// A view wider than the columns: its spare width is shared among them in
// proportion to their widths, the columns of texts (names, descriptions)
// counting double, so that the table fills the view instead of leaving a
// band to its right.
void Grid::shareSpareWidth(std::vector<int> &shown, long long spare) const
{
    const int n = static_cast<int>(shown.size());
    long long weights = 0;
    std::vector<long long> weight(shown.size());
    for (int c = 0; c < n; ++c)
        weights += weight[c] =
            static_cast<long long>(shown[c]) * (columnHolds(c) == Holds::Texts ? 2 : 1);
    if (weights <= 0)
        return;
    long long given = 0;
    int widest = 0;
    for (int c = 0; c < n; ++c) {
        const long long add = spare * weight[c] / weights;
        shown[c] += static_cast<int>(add);
        given += add;
        if (weight[c] > weight[widest])
            widest = c;
    }
    // What rounding left goes to the column that weighs most.
    shown[widest] += static_cast<int>(spare - given);
}

int Grid::shownWidth(int col) const
{
    if (col < 0 || col >= cols())
        return 0;
    const_cast<Grid *>(this)->fitWidths();
    return shownPx_[col];
}

int Grid::leastViewWidth() const
{
    const_cast<Grid *>(this)->fitWidths();
    int least = 2 * view_->frameWidth() + view_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < cols(); ++c)
        least += std::min(widthPx(c), floorPx(c, false));
    return least;
}

bool Grid::elided(int col, const QString &text) const
{
    if (text.isEmpty() || col < 0 || col >= cols())
        return false;
    return QFontMetricsF(cellFont(col)).horizontalAdvance(text) > textRoom(col);
}

// The font a column's cells are painted in: column 0, when fixed, is the
// vertical header's.
QFont Grid::cellFont(int col) const
{
    return col < fixedCols_ ? view_->verticalHeader()->font() : view_->font();
}

// The width a text of a column has inside its cell (pixels): the cell less
// the margins the view paints it with and the grid line drawn inside it.
qreal Grid::textRoom(int col) const
{
    const bool header = col < fixedCols_;
    const int margin =
        header
            ? 2 * view_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr,
                                              view_->verticalHeader())
            : 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1);
    return shownPx_[col] - margin - 1;
}

// Eliding here rather than leaving it to the view: the header of the fixed
// column cuts its texts without "...", and a centred cell loses both ends.
QString Grid::shownCellText(int col, const QString &text) const
{
    if (!elided(col, text))
        return text;
    return QFontMetricsF(cellFont(col))
        .elidedText(text, Qt::ElideRight, std::max<qreal>(0, textRoom(col)));
}

QString Grid::shownText(int row, int col) const
{
    if (row < 1 || row >= rows() || col < 0 || col >= cols())
        return {};
    const_cast<Grid *>(this)->fitWidths();
    return shownCellText(col, model_->cell(row, col));
}

QString Grid::text(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        return {};
    return model_->cell(row, col);
}

void Grid::setText(int row, int col, const QString &text)
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        return;
    if (!model_->setCell(row, col, text))
        return; // measured when it was written
    if (row >= 1)
        noteText(col, text);
    else
        headingsDue_ = true;
}

void Grid::setSelection(int startRow, int startCol, int endRow, int endCol)
{
    auto r = [this](int v) { return std::clamp(v, 0, rows() - 1); };
    auto c = [this](int v) { return std::clamp(v, 0, cols() - 1); };
    selR1_ = std::min(r(startRow), r(endRow));
    selR2_ = std::max(r(startRow), r(endRow));
    selC1_ = std::min(c(startCol), c(endCol));
    selC2_ = std::max(c(startCol), c(endCol));
    syncViewSelection();
}

void Grid::clearBelowHeading()
{
    if (rows() < 2)
        return;
    for (int r = 1; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            model_->cellRef(r, c).clear();
    // What was waiting to be fitted is gone.
    for (Pending &p : pending_) {
        p.width = p.figureWidth = 0;
        p.text.clear();
        p.figure.clear();
    }
    model_->changed(1, 0, rows() - 1, cols() - 1);
}

void Grid::setColumnExtraWidth(int col, int extraTwips)
{
    if (col < 0 || col >= cols())
        return;
    extra_[col] = tableExtra_[col] = extraTwips;
    applyColumnWidth(col);
    // A narrower column still holds what it shows.
    refitColumn(col);
}

int Grid::columnWidth(int col) const
{
    if (col < 0 || col >= cols())
        return 0;
    const_cast<Grid *>(this)->fitWidths();
    return kStandardColumnWidth + extra_[col];
}

int Grid::widthPx(int col) const
{
    return std::max(1, twips(kStandardColumnWidth + extra_[col]));
}

void Grid::applyColumnWidth(int)
{
    layoutColumns();
}

void Grid::setHeadingHeight(int twipsHigh)
{
    headingTwips_ = std::max(twipsHigh, 15);
    view_->horizontalHeader()->setFixedHeight(twips(headingTwips_));
    headingsDue_ = true;
    model_->schedule();
}

void Grid::changeEvent(QEvent *event)
{
    if (view_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        // Everything written is measured again in the new font.
        cellWidths_.reset();
        headerWidths_.reset();
        refitAll();
    }
    QWidget::changeEvent(event);
}

void Grid::setColumnAlignment(int col, Align a)
{
    if (col < 0 || col >= cols())
        return;
    colAlign_[col] = a;
    if (rows() > 1)
        model_->changed(1, col, rows() - 1, col);
}

void Grid::setHeadingAlignment(int col, Align a)
{
    if (col < 0 || col >= cols())
        return;
    headAlign_[col] = a;
    model_->changed(0, col, 0, col);
}

Grid::Align Grid::columnAlignment(int col) const
{
    return (col >= 0 && col < cols()) ? colAlign_[col] : Align::Left;
}

Grid::Align Grid::headingAlignment(int col) const
{
    return (col >= 0 && col < cols()) ? headAlign_[col] : Align::Left;
}

void Grid::applyCorner()
{
    if (!corner_)
        return;
    corner_->setVisible(fixedCols_ == 1);
    corner_->setText(fixedCols_ == 1 ? shownHeading(model_->cell(0, 0)) : QString());
    corner_->setAlignment(toQt(headAlign_[0]) | Qt::AlignVCenter);
}

bool Grid::tabStep(bool forward)
{
    const int first = fixedCols_, last = cols() - 1;
    const int lastRow = std::min(tabLastRow_, rows() - 1);
    int row = row_, col = col_;
    if (row < 1 || col < first) { // on a heading: the first cell
        row = 1;
        col = first;
    } else if (row > lastRow) { // below the walk (a totals row)
        if (forward)
            return false;
        row = lastRow;
        col = last;
    } else if (forward) {
        if (col < last) {
            ++col;
        } else if (row < lastRow) {
            ++row;
            col = first;
        } else {
            return false;
        }
    } else {
        if (col > first) {
            --col;
        } else if (row > 1) {
            --row;
            col = last;
        } else {
            return false;
        }
    }
    if (!inModel(row, col))
        return false;
    // A move by the user: selected and reported like an arrow key's.
    const QModelIndex to = model_->index(row - 1, col - fixedCols_);
    view_->selectionModel()->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(to);
    return true;
}

bool Grid::currentCellSelected() const
{
    const QItemSelectionModel *sm = view_->selectionModel();
    const QModelIndex cur = sm->currentIndex();
    return cur.isValid() && sm->isSelected(cur) && inModel(row_, col_) && cur.row() + 1 == row_ &&
           cur.column() + fixedCols_ == col_;
}

void Grid::sendDownArrow()
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(view_, &down);
}

QString Grid::copyText() const
{
    int r1 = 0, r2 = rows() - 1, c1 = 0, c2 = cols() - 1;
    const QModelIndexList sel = view_->selectionModel()->selectedIndexes();
    if (sel.size() > 1) {
        r1 = selR1_;
        r2 = selR2_;
        c1 = selC1_;
        c2 = selC2_;
    } else {
        // The whole table, without the empty rows at its end.
        auto rowEmpty = [&](int r) {
            for (int c = c1; c <= c2; ++c)
                if (!model_->cell(r, c).trimmed().isEmpty())
                    return false;
            return true;
        };
        while (r2 > 0 && rowEmpty(r2))
            --r2;
    }
    QString out;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (c > c1)
                out += QLatin1Char('\t');
            out += model_->cell(r, c).trimmed();
        }
        out += QLatin1Char('\n');
    }
    return out;
}

// A right-click anywhere on the grid (cells, headings, corner) or the menu
// key while it has the focus.
void Grid::contextMenuEvent(QContextMenuEvent *event)
{
    if (!contextMenu_) {
        QWidget::contextMenuEvent(event);
        return;
    }
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse) {
        // From the keyboard: at the current cell, when it is in view.
        const QRect cell = inModel(row_, col_)
                               ? view_->visualRect(model_->index(row_ - 1, col_ - fixedCols_))
                               : QRect();
        at = cell.isValid() && view_->viewport()->rect().intersects(cell)
                 ? view_->viewport()->mapToGlobal(cell.center())
                 : mapToGlobal(rect().center());
    }
    contextMenu_()->popup(at);
    event->accept();
}

void Grid::addKeyCommand(const QKeySequence &key, std::function<void()> command)
{
    view_->addKeyCommand(key, std::move(command));
}

void Grid::setColumnHolds(int col, Holds what)
{
    if (col < 0)
        return;
    if (holds_.size() <= static_cast<std::size_t>(col))
        holds_.resize(static_cast<std::size_t>(col) + 1, Holds::Figures);
    holds_[static_cast<std::size_t>(col)] = what;
}

Grid::Holds Grid::columnHolds(int col) const
{
    return col >= 0 && static_cast<std::size_t>(col) < holds_.size()
               ? holds_[static_cast<std::size_t>(col)]
               : Holds::Figures;
}

void Grid::setCsvText(int row, int col, const QString &text)
{
    if (text.isNull())
        csvTexts_.erase({row, col});
    else
        csvTexts_[{row, col}] = {this->text(row, col), text};
}

QString Grid::csvText(int row, int col) const
{
    const QString shown = text(row, col);
    const auto at = csvTexts_.find({row, col});
    return at != csvTexts_.end() && at->second.first == shown ? at->second.second : shown;
}

void Grid::markRuleRow(int row)
{
    QStringList shown;
    for (int c = 0; c < cols(); ++c)
        shown << text(row, c);
    ruleRows_[row] = shown;
}

bool Grid::isRuleRow(int row) const
{
    const auto at = ruleRows_.find(row);
    if (at == ruleRows_.end() || at->second.size() != cols())
        return false;
    for (int c = 0; c < cols(); ++c)
        if (text(row, c) != at->second[c])
            return false;
    return true;
}

} // namespace tw
