/*
 * Handles the grid view's keys, mouse presses, focus and painting, reporting to its owner g_. Tab
 * and Backtab are caught in event so the owner can step through cells. Other keys pass through
 * copy, the key commands and navigation first, then go to the window as typed key codes. The
 * vertical header and the view paint blank sections and grid lines below the last row to fill the
 * viewport.
 */
#include "widgets/gridview.h"

#include "widgets/navigationkey.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>

namespace tw
{

bool GridView::event(QEvent *e)
{
    // Tab never reaches keyPressEvent: the widget moves the focus first.
    if (e->type() == QEvent::KeyPress && g_->tabLastRow() > 0) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::AltModifier | Qt::MetaModifier))) {
            const bool forward = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
            k->accept();
            // Ctrl+Tab, or a step the owner refuses, moves the focus out of the grid as usual.
            if ((k->modifiers() & Qt::ControlModifier) || !g_->tabStep(forward))
                QTableView::focusNextPrevChild(forward);
            return true;
        }
    }
    return QTableView::event(e);
}

void GridHeader::paintEvent(QPaintEvent *e)
{
    QHeaderView::paintEvent(e);
    if (orientation() != Qt::Vertical)
        return;
    const int last = count() - 1;
    // Drawing starts under the last section, or at the top when there are none.
    int y = last >= 0 ? sectionViewportPosition(last) + sectionSize(last) : 0;
    const int step = defaultSectionSize();
    if (step <= 0 || y >= height())
        return;
    QPainter p(viewport());
    // Blank sections of the default height fill the rest of the header, as if more rows followed.
    for (; y < height(); y += step) {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(0, y, width(), step);
        opt.state |= QStyle::State_Enabled;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, this);
    }
}

void GridView::paintEvent(QPaintEvent *e)
{
    QTableView::paintEvent(e);
    if (!showGrid() || !model())
        return;
    const int rows = model()->rowCount(), cols = model()->columnCount();
    const int step = verticalHeader()->defaultSectionSize();
    int y = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    QWidget *vp = viewport();
    if (cols <= 0 || step <= 0 || y >= vp->height())
        return;
    const int right = columnViewportPosition(cols - 1) + columnWidth(cols - 1);
    QPainter p(vp);
    // The colour the view draws its own grid lines in.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const auto colour =
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this));
    p.setPen(QColor::fromRgba(colour));
    const int top = y;
    // Each step below the last row gets a line on its bottom pixel, reaching the right edge of the
    // last column. Lines are drawn while a step's top is still inside the viewport.
    for (y += step; y - step < vp->height(); y += step)
        p.drawLine(0, y - 1, right - 1, y - 1);
    for (int c = 0; c < cols; ++c) {
        // Each column's right border is carried down from the last row to the viewport's bottom.
        const int x = columnViewportPosition(c) + columnWidth(c) - 1;
        p.drawLine(x, top, x, vp->height());
    }
}

// The columns are fitted to the room the view has.
bool GridView::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::Resize)
        g_->layoutColumns();
    return QTableView::viewportEvent(e);
}

void GridView::showEvent(QShowEvent *e)
{
    QTableView::showEvent(e);
    g_->layoutColumns();
}

void GridView::keyPressEvent(QKeyEvent *e)
{
    // The owner hears every key first, including the ones handled below.
    g_->pressedKey(e->key());
    if (e->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(g_->copyText());
        e->accept();
        return;
    }
    // A key command registered for this exact combination takes precedence over navigation and
    // typing.
    if (runKeyCommand(QKeySequence(e->keyCombination()))) {
        e->accept();
        return;
    }
    if (isNavigationKey(e->key())) {
        QTableView::keyPressEvent(e);
        return;
    }
    // Delete is accepted and goes no further, so the base class does nothing with it. The owner
    // was already told of it through pressedKey.
    if (e->key() == Qt::Key_Delete) {
        e->accept();
        return;
    }
    const bool chord = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int code = 0;
    // Backspace becomes 8 and Return or Enter becomes 13. Other keys give the first UTF-16 unit of
    // their text, so Shift+A sends 65.
    if (e->key() == Qt::Key_Backspace)
        code = 8;
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        code = 13;
    else if (!e->text().isEmpty())
        code = e->text().at(0).unicode();
    // Chords, and keys with no text and no code, fall through to QTableView.
    if (!chord && code != 0) {
        // No keyboard search and no editing: the window decides.
        e->accept();
        g_->typedKey(code);
        return;
    }
    QTableView::keyPressEvent(e);
}

void GridView::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    // Focus coming back when the window is activated or a popup closes is not reported to the
    // owner.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        g_->focused();
}

// A press makes the cell current before it selects it; the move is
// reported once both are done.
void GridView::mousePressEvent(QMouseEvent *e)
{
    // The owner brackets the base class's press, which makes a cell current and then selects it.
    g_->pressBegins();
    QTableView::mousePressEvent(e);
    g_->pressEnds();
}

bool GridView::runKeyCommand(const QKeySequence &key)
{
    // The first entry matching the key runs, and later duplicates are never reached.
    for (const auto &[k, command] : keyCommands_)
        if (k == key) {
            command();
            return true;
        }
    return false;
}

} // namespace tw
