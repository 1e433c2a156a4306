/*
 * Turns a help file's bytes into HTML and shows it in a main window built around a QTextBrowser
 * subclass, with Back and Forward actions, a find bar and zoom keys. The browser serves its single
 * page from memory through loadResource. It keeps side margins so the text stays in a column of
 * readable width. For each history index it records the document position at the top of the view,
 * so Back, Forward and zoom return to the same text rather than to a pixel offset. The window
 * wires its actions and shortcuts to the browser and searches the browser's document, reporting a
 * wrap-around or a miss in the status bar.
 */
#include "helpviewer/helpwindow.h"

#include "core/helpfile.h"
#include "widgets/programicon.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QTextLayout>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tw
{

namespace
{
// The one page of the viewer; links inside it are anchors of this page.
const QUrl kDocumentUrl(QStringLiteral("thriftwell-help:document"));
} // namespace

// The bytes are viewed as a string_view without a copy; the title and HTML come back as
// std::string and are read as UTF-8 by QString::fromStdString.
ShownDocument renderHelpFile(const QByteArray &bytes)
{
    const HelpDocument doc =
        renderHelpText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return {QString::fromStdString(doc.title), QString::fromStdString(doc.html)};
}

QString helpWindowTitle(const QString &docTitle, const QString &fileName)
{
    // With no title, the file's name without its folder is used: "docs/Twluse.hlp" gives
    // "Twluse.hlp", and the window title then has the prefix added.
    const QString base = docTitle.isEmpty() ? QFileInfo(fileName).fileName() : docTitle;
    // A base that already begins with the program's name is returned as it is, so the name is not
    // shown twice.
    if (base.startsWith(QLatin1String("Thriftwell")))
        return base;
    return QStringLiteral("Thriftwell - ") + base;
}

// ---------------------------------------------------------------------------

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(true);
    // Links are followed inside this view through setSource; none is handed to the desktop's own
    // handler.
    setOpenExternalLinks(false);
}

void HelpBrowser::showDocument(const QString &html)
{
    // html_ must be set before setSource, because setSource asks loadResource for the page and
    // loadResource returns html_.
    html_ = html;
    // Places are keyed by history index, and a new document starts a new history, so old places
    // would be applied to the wrong pages.
    places_.clear();
    clearHistory();
    // Loaded as a page (not set as text) so that it is the first entry of
    // the history: Back then leads from the first link followed to here.
    setSource(kDocumentUrl, QTextDocument::HtmlResource);
    // The root frame's margins are fitted again, since loading the page gave the document a fresh
    // root frame.
    fitColumn();
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // The page itself; the help files name no other resource, and none is
    // fetched from anywhere else.
    if (type == QTextDocument::HtmlResource && name.scheme() == kDocumentUrl.scheme())
        return html_;
    // An empty QVariant for anything else, so nothing but the page itself can be shown.
    return {};
}

void HelpBrowser::fitColumn()
{
    // Wide enough for 95 characters of text and for the 84-character lines
    // of the fixed-width blocks (set in Courier New or the font that stands
    // in for it).
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSizeF(font().pointSizeF());
    // The larger of the two widths wins: with an average width of 8 px the text needs 760 px; if a
    // fixed-width digit is 9 px, the blocks need 756 px, so the column is 760 px.
    const int column = qMax(fontMetrics().averageCharWidth() * 95,
                            QFontMetrics(mono).horizontalAdvance(QString(84, u'0')));
    // The space left over is split between the two sides, with at least 24 px each: a 1000 px
    // viewport with a 760 px column gets 120 px margins, while a 600 px one gets 24 px, because
    // (600 - 760) / 2 is negative.
    const int side = qMax(24, (viewport()->width() - column) / 2);
    QTextFrame *root = document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // Resizing calls this often, and a new frame format makes the document lay itself out again,
    // so an unchanged margin is left alone.
    if (int(format.leftMargin()) == side && int(format.rightMargin()) == side)
        return;
    format.setLeftMargin(side);
    format.setRightMargin(side);
    root->setFrameFormat(format);
}

int HelpBrowser::topPosition() const
{
    // Any point of the top line will do; the middle of the view lies in the
    // text column whatever the margins.
    return cursorForPosition(QPoint(viewport()->width() / 2, 0)).position();
}

void HelpBrowser::scrollToPosition(int position)
{
    QTextCursor cursor(document());
    // characterCount counts the final paragraph separator, so characterCount() - 1 is the last
    // valid position; a stored place past the end lands on the last line, and one below zero lands
    // on the first.
    cursor.setPosition(qBound(0, position, document()->characterCount() - 1));
    const QTextBlock block = cursor.block();
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    // The block's place also lays the document out up to it.
    double top = layout->blockBoundingRect(block).top();
    int lineNumber = 0;
    if (const QTextLayout *lines = block.layout()) {
        const QTextLine line = lines->lineForTextPosition(cursor.positionInBlock());
        if (line.isValid()) {
            top += line.y();
            lineNumber = line.lineNumber();
        }
    }
    // The first line is shown with the document's margin above it.
    if (block == document()->firstBlock() && lineNumber == 0)
        top = 0;
    // The scroll bar's value is the pixel offset of the document layout, which is the unit of top.
    verticalScrollBar()->setValue(qRound(top));
}

void HelpBrowser::zoomKeepingPlace(int steps)
{
    if (steps == 0)
        return;
    // The place is taken before zooming: the zoom changes every pixel offset, but not the
    // character positions.
    const int place = topPosition();
    if (steps > 0)
        zoomIn(steps);
    else
        zoomOut(-steps);
    // The zoom changes the font and so the column's width in pixels. The margins are refitted
    // before scrolling, so the scroll uses the final layout.
    fitColumn();
    scrollToPosition(place);
}

void HelpBrowser::rememberPlace()
{
    // backwardHistoryCount is the index of the current page in the history: 0 on the first page, 1
    // after following one link from it.
    places_[backwardHistoryCount()] = topPosition();
}

void HelpBrowser::returnToPlace()
{
    // After a move, backwardHistoryCount is the index of the page now shown. A page never left has
    // no entry and keeps the browser's own scrolling.
    const auto it = places_.find(backwardHistoryCount());
    if (it != places_.end())
        scrollToPosition(it->second);
}

void HelpBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    // Runs for every link followed, before the history grows, so the page being left keeps its
    // place under its own index.
    rememberPlace();
    QTextBrowser::doSetSource(name, type);
}

void HelpBrowser::backward()
{
    // With nowhere to go, no place is recorded or moved.
    if (!isBackwardAvailable())
        return;
    rememberPlace();
    QTextBrowser::backward();
    // The base class has scrolled to its own pixel offset; the stored text position overrides
    // that.
    returnToPlace();
}

void HelpBrowser::forward()
{
    if (!isForwardAvailable())
        return;
    rememberPlace();
    QTextBrowser::forward();
    returnToPlace();
}

void HelpBrowser::resizeEvent(QResizeEvent *event)
{
    // The base class runs first, so the viewport already has its new width when fitColumn reads
    // it.
    QTextBrowser::resizeEvent(event);
    fitColumn();
}

void HelpBrowser::wheelEvent(QWheelEvent *event)
{
    // Ctrl with the wheel zooms as the keys do, keeping the place.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextBrowser::wheelEvent(event);
        return;
    }
    // Angle deltas build up until a whole notch of 120 is reached. Small touchpad deltas of 40, 40
    // and 50 make 130, which is one step with 10 kept for later; integer division truncates, so
    // -130 gives -1 step and -10 kept.
    wheelAngle_ += event->angleDelta().y();
    const int steps = wheelAngle_ / 120;
    wheelAngle_ -= steps * 120;
    zoomKeepingPlace(steps);
    // The base class's own wheel handling is skipped entirely while Ctrl is held.
    event->accept();
}

// ---------------------------------------------------------------------------

HelpWindow::HelpWindow(const ShownDocument &doc, const QString &title, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(title);
    setWindowIcon(programIcon());

    browser_ = new HelpBrowser(this);
    QFont font = browser_->font();
    // The text is at least 12 points. A font sized in pixels reports -1 points, which also gives
    // 12.
    font.setPointSizeF(qMax(font.pointSizeF(), 12.0));
    browser_->setFont(font);
    // The default style sheet applies to HTML set after it, so it has to come before showDocument.
    browser_->document()->setDefaultStyleSheet(
        QStringLiteral("h1.title { color: #003c8f; margin-bottom: 18px; }"
                       "h2 { color: #003c8f; margin-top: 28px; }"
                       "h3 { color: #1f5fa8; margin-top: 20px; }"
                       "h4 { color: #1f5fa8; margin-top: 14px; }"
                       "p { margin-top: 6px; margin-bottom: 6px; }"
                       "pre { background-color: #f1f4f8; margin-top: 6px; margin-bottom: 8px; }"
                       "p.toc1 { margin-top: 4px; margin-bottom: 0px; margin-left: 12px; }"
                       "p.toc2 { margin-top: 0px; margin-bottom: 0px; margin-left: 40px; }"
                       "a { color: #1f5fa8; text-decoration: none; }"));
    browser_->showDocument(doc.html);

    // Back and Forward name their keys on the buttons: the keys are the
    // usual ones of a browser, but nothing else would tell.
    const QKeySequence backKey(Qt::ALT | Qt::Key_Left);
    const QKeySequence forwardKey(Qt::ALT | Qt::Key_Right);
    auto *go = new QToolBar(QStringLiteral("Go"), this);
    go->setObjectName(QStringLiteral("GoBar"));
    go->setMovable(false);
    go->setFloatable(false);
    go->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    go->setContextMenuPolicy(Qt::PreventContextMenu);
    back_ =
        go->addAction(style()->standardIcon(QStyle::SP_ArrowBack),
                      QStringLiteral("Back (%1)").arg(backKey.toString(QKeySequence::NativeText)));
    back_->setToolTip(QStringLiteral("Back to where you were before the last link"));
    // Each action also answers the dedicated Back and Forward keys that some keyboards have.
    back_->setShortcuts({backKey, QKeySequence(Qt::Key_Back)});
    forward_ = go->addAction(
        style()->standardIcon(QStyle::SP_ArrowForward),
        QStringLiteral("Forward (%1)").arg(forwardKey.toString(QKeySequence::NativeText)));
    forward_->setToolTip(QStringLiteral("Forward again to where Back came from"));
    forward_->setShortcuts({forwardKey, QKeySequence(Qt::Key_Forward)});
    // The initial state is set directly, because the availability signals only report later
    // changes.
    back_->setEnabled(browser_->isBackwardAvailable());
    forward_->setEnabled(browser_->isForwardAvailable());
    addToolBar(Qt::TopToolBarArea, go);
    // The actions call the overrides that keep the place in the text, not the plain history moves.
    connect(back_, &QAction::triggered, browser_, [this] { browser_->backward(); });
    connect(forward_, &QAction::triggered, browser_, [this] { browser_->forward(); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);

    auto *findLabel = new QLabel(QStringLiteral("&Find:"), this);
    findBox_ = new QLineEdit(this);
    findBox_->setMaximumWidth(320);
    findBox_->setClearButtonEnabled(true);
    findLabel->setBuddy(findBox_);
    auto *next = new QPushButton(QStringLiteral("&Next"), this);
    auto *previous = new QPushButton(QStringLiteral("&Previous"), this);
    auto *closeButton = new QPushButton(QStringLiteral("&Close"), this);
    next->setAutoDefault(false);
    previous->setAutoDefault(false);
    closeButton->setAutoDefault(false);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 8, 6);
    bar->addWidget(findLabel);
    bar->addWidget(findBox_);
    bar->addWidget(next);
    bar->addWidget(previous);
    bar->addStretch(1);
    bar->addWidget(closeButton);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(browser_, 1);
    layout->addLayout(bar);
    setCentralWidget(central);
    // Calling statusBar() creates the bar that search writes to and statusText reads.
    statusBar()->setSizeGripEnabled(false);

    connect(next, &QPushButton::clicked, this, [this] { find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { find(true); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(findBox_, &QLineEdit::returnPressed, this,
            [this] { find(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    // Typing searches at once, from where the last match began.
    connect(findBox_, &QLineEdit::textEdited, this, [this] { search(false, true); });

    auto *findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        findBox_->setFocus();
        // The old text is selected, so typing replaces it.
        findBox_->selectAll();
    });
    auto *nextKey = new QShortcut(QKeySequence::FindNext, this);
    connect(nextKey, &QShortcut::activated, this, [this] { find(false); });
    auto *previousKey = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previousKey, &QShortcut::activated, this, [this] { find(true); });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Ctrl+= as well: on many keyboards the plus sign needs Shift.
    for (const QKeySequence &key :
         {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)}) {
        auto *zoomIn = new QShortcut(key, this);
        connect(zoomIn, &QShortcut::activated, this, [this] { zoom(1); });
    }
    auto *zoomOut = new QShortcut(QKeySequence::ZoomOut, this);
    connect(zoomOut, &QShortcut::activated, this, [this] { zoom(-1); });

    // The text view has the focus at the start, so the arrow and page keys scroll it.
    browser_->setFocus();
}

QString HelpWindow::statusText() const
{
    return statusBar()->currentMessage();
}

void HelpWindow::find(bool backward)
{
    search(backward, false);
}

void HelpWindow::search(bool backward, bool fromMatchStart)
{
    const QString needle = findBox_->text();
    // An empty box clears any earlier message and leaves the view and selection as they were.
    if (needle.isEmpty()) {
        statusBar()->clearMessage();
        return;
    }
    // No case or whole-word flag is set, so the match ignores case and may lie inside a word.
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextDocument *doc = browser_->document();

    // From the last match while it is in view; once the user has scrolled
    // elsewhere, from the part of the text that is shown.
    QTextCursor from = browser_->textCursor();
    // While typing, the search restarts at the match's start so the match can grow: after "n"
    // matched at 500, typing "e" searches from 500 again, and "ne" found there keeps the same
    // place.
    if (fromMatchStart)
        from.setPosition(from.selectionStart());
    const QRect shown = browser_->viewport()->rect();
    // cursorRect is in viewport coordinates. A cursor outside the viewport means the user has
    // scrolled away, so the search starts from the top-left corner going forward, or from the
    // bottom-right corner going backward.
    if (!shown.intersects(browser_->cursorRect(from))) {
        const QPoint corner = backward ? QPoint(shown.right(), shown.bottom()) : QPoint(0, 0);
        from = browser_->cursorForPosition(corner);
    }

    QTextCursor hit = doc->find(needle, from, flags);
    bool wentRound = false;
    if (hit.isNull()) {
        // The search goes round once, from the start of the document going forward or from its end
        // going backward; wentRound is true only if that second search finds the text.
        QTextCursor end(doc);
        end.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        hit = doc->find(needle, end, flags);
        wentRound = !hit.isNull();
    }
    if (hit.isNull()) {
        // The view and the last match stay as they were.
        statusBar()->showMessage(QStringLiteral("\"%1\" was not found.").arg(needle));
        return;
    }
    browser_->setTextCursor(hit);
    // Bring the match to the middle of the window, with its context.
    QScrollBar *bar = browser_->verticalScrollBar();
    // The match's centre minus half the viewport height: a match at y = 900 in a 600 px view gives
    // an offset of 600, which puts the match at 300. The scroll bar stops at its ends, so a match
    // near the top or bottom of the document stays off centre.
    const int offset = browser_->cursorRect().center().y() - browser_->viewport()->height() / 2;
    bar->setValue(bar->value() + offset);
    if (wentRound)
        statusBar()->showMessage(backward ? QStringLiteral("Search went on from the bottom.")
                                          : QStringLiteral("Search went on from the top."));
    else
        statusBar()->clearMessage();
}

} // namespace tw
