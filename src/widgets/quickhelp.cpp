#include "widgets/quickhelp.h"

#include "widgets/dialogs.h"
#include "widgets/grid.h"
#include "widgets/navigationkey.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tw
{

namespace
{
// The text's distance from the panel's frame.
constexpr int kPanelPadding = 4;
} // namespace

HelpPanel::HelpPanel(QWidget *parent) : QPlainTextEdit(parent)
{
    // The padding is kept by the view's margins instead, which do not
    // scroll, so that every line starts on the line grid of the view.
    document()->setDocumentMargin(0);
    fitWholeLines();
}

int HelpPanel::lineHeight() const
{
    // Laid out as the panel lays out its lines (leading included, a
    // negative leading taken off).
    QTextLayout layout(QStringLiteral("X"), font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1000);
    layout.endLayout();
    int height = static_cast<int>(std::ceil(line.height()));
    if (line.leading() < 0)
        height += static_cast<int>(std::ceil(line.leading()));
    return std::max(1, height);
}

void HelpPanel::fitWholeLines()
{
    // Room for n lines and one pixel row more: the panel's own count of the
    // lines that fit at the end wants that row, and a line's top row is blank.
    const int room = contentsRect().height() - 2 * kPanelPadding;
    const int line = lineHeight();
    const int spare = room > line ? (room - 1) % line : 0;
    const QMargins margins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding + spare);
    if (margins == margins_)
        return;
    margins_ = margins;
    setViewportMargins(margins);
}

void HelpPanel::resizeEvent(QResizeEvent *event)
{
    fitWholeLines();
    QPlainTextEdit::resizeEvent(event);
}

void HelpPanel::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        document()->setDocumentMargin(0);
        fitWholeLines();
    }
}

const char *const kQuickHelpCaption = "Quick &Help";
const char *const kCloseHelpCaption = "Close &Help";

QString helpTextFromLines(std::initializer_list<std::pair<int, QString>> lines, int endLine)
{
    return helpTextFromLines(std::vector<std::pair<int, QString>>(lines), endLine);
}

QString helpTextFromLines(const std::vector<std::pair<int, QString>> &lines, int endLine)
{
    int last = endLine > 0 ? endLine - 1 : 0;
    for (const auto &l : lines)
        if (endLine <= 0)
            last = std::max(last, l.first);
    QStringList out(last);
    for (const auto &[number, text] : lines)
        if (number >= 1 && number <= last)
            out[number - 1] = text;
    QString joined;
    for (const QString &l : out) {
        joined += l;
        joined += QLatin1Char('\n');
    }
    return joined;
}

QuickHelp::QuickHelp(Form &form, QAbstractButton *helpButton, QPlainTextEdit *panel, Grid *grid,
                     QWidget *printButton, QWidget *graphButton, QObject *parent)
    : QObject(parent), form_(form), button_(helpButton), panel_(panel), grid_(grid),
      print_(printButton), graph_(graphButton)
{
    panel_->setReadOnly(true);
    panel_->installEventFilter(this);
    connect(button_, &QAbstractButton::clicked, this, [this] { toggle(); });
}

bool QuickHelp::isOpen() const
{
    return button_->text() == QLatin1String(kCloseHelpCaption);
}

QString QuickHelp::panelText() const
{
    return text_ + QString(blanks_, QLatin1Char(' ')) + QStringLiteral("End");
}

void QuickHelp::toggle()
{
    form_.toggleHelp();
    if (isOpen()) {
        if (windowRoutine_)
            windowRoutine_();
        else
            inputsChanged();
        return;
    }
    button_->setText(QLatin1String(kCloseHelpCaption));
    if (print_)
        print_->setEnabled(false);
    if (graph_)
        graph_->setEnabled(false);
    for (QWidget *w : others_)
        w->setEnabled(false);
    grid_->hide();
    panel_->show();
    panel_->setFocus(Qt::OtherFocusReason);
    panel_->setPlainText(panelText());
    panel_->moveCursor(QTextCursor::Start);
}

void QuickHelp::inputsChanged(bool clearGrid)
{
    form_.startEdit();
    if (form_.helpShown())
        return;
    // Clearing resets the panel's document even when it is empty, on every
    // calculation.
    if (!panel_->document()->isEmpty())
        panel_->clear();
    if (clearGrid)
        grid_->clearBelowHeading();
    if (isOpen()) {
        button_->setText(QLatin1String(kQuickHelpCaption));
        if (print_)
            print_->setEnabled(true);
        if (graph_)
            graph_->setEnabled(true);
        for (QWidget *w : others_)
            w->setEnabled(true);
        panel_->hide();
        grid_->show();
        form_.endEdit();
    }
    form_.helpClosed();
    form_.forgetResult();
}

namespace
{
// Keys that only move through the text (the help says to page down to its
// end) or move the focus away; they are not typed characters.
bool readsOnly(const QKeyEvent *e)
{
    if (isNavigationKey(e->key()) || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return true;
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll))
        return true;
    // Access keys of the window's buttons, and keys that type nothing.
    if (e->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return true;
    return e->text().isEmpty() && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter;
}
} // namespace

bool QuickHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != panel_ || event->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        if (firstEntry_)
            firstEntry_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (readsOnly(ke))
        return false;
    dialogs().beep();
    return true;
}

} // namespace tw
