/*
 * Drives a real HelpWindow on screen to check its back and forward history, its zoom that keeps
 * the top line in place, and its find box's wrap-around and not-found messages. Each test gets a
 * fresh window, built in SetUp from generated help text, then shown and made active before any
 * input is sent; TearDown deletes it. Helpers read the browser's document to name the block at the
 * top of the view or the chapter above a position. Clicks, Ctrl+wheel and keys go through QTest or
 * sendEvent, so the window's own event handling runs. Results are read back through the window's
 * actions, status text and find box, and through the browser's scroll bar and text cursor.
 */
#include "helpviewer/helpwindow.h"
#include "widgets/programicon.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

// A help file long enough to scroll through: a contents list, then thirty
// chapters of a few paragraphs each. "amber" stands in chapters 3, 12 and
// 25 only; "quartz" nowhere.
QByteArray helpFixture()
{
    QByteArray text = "= Thriftwell Test Help\n\n[contents]\n\n";
    for (int c = 1; c <= 30; ++c) {
        // The padding makes chapter 7's heading "Chapter 07", while its paragraphs say "chapter
        // 7". A search for "Chapter 07" therefore never lands in body text, even with
        // case-insensitive find.
        text += "== Chapter " + QByteArray::number(c).rightJustified(2, '0') + "\n\n";
        for (int p = 0; p < 4; ++p) {
            text += "Words of chapter " + QByteArray::number(c) + " paragraph " +
                    QByteArray::number(p) + " that go on for a while to fill the line and wrap";
            text += " round so the chapter takes up room on the screen and a zoom moves it.";
            // Only paragraph 2 of each of those chapters gets the word, so each chapter holds
            // exactly one match and each find step moves to a new chapter.
            if (p == 2 && (c == 3 || c == 12 || c == 25))
                text += " Here is amber.";
            text += "\n\n";
        }
    }
    return text;
}

class HelpViewerWindow : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const ShownDocument doc = renderHelpFile(helpFixture());
        window = new HelpWindow(doc, helpWindowTitle(doc.title, QStringLiteral("Test.hlp")));
        window->resize(900, 640);
        window->show();
        // The window must be active before the tests send keys, or Ctrl+F and the Alt shortcuts
        // reach no focused widget. The ASSERT ends the test before any step runs.
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Only the window is deleted in TearDown; this pointer is not freed separately.
        browser = window->browser();
    }
    void TearDown() override { delete window; }

    // The text of the paragraph or heading at the top of the view.
    QString topBlock() const
    {
        // findBlock maps the document position at the top of the view to the paragraph or heading
        // that contains it.
        return browser->document()->findBlock(browser->topPosition()).text();
    }
    // The chapter heading above a place in the text.
    QString chapterOf(int position) const
    {
        // Walks back one block at a time from the position to the nearest block that starts with
        // "Chapter ". It returns an empty string when no earlier block does.
        for (QTextBlock b = browser->document()->findBlock(position); b.isValid(); b = b.previous())
            if (b.text().startsWith(QLatin1String("Chapter ")))
                return b.text();
        return {};
    }
    // Clicks the contents link that reads `text`.
    void followLink(const QString &text)
    {
        const QTextCursor link = browser->document()->find(text);
        ASSERT_FALSE(link.isNull());
        QTextCursor middle = link;
        // Clicks at the middle of the found text, so the click falls inside the link rather than
        // on its edge.
        middle.setPosition((link.selectionStart() + link.selectionEnd()) / 2);
        const QPoint at = browser->cursorRect(middle).center();
        // A link scrolled out of view could not be clicked. An ASSERT here only leaves this
        // helper, and the calling test goes on after the failure.
        ASSERT_TRUE(browser->viewport()->rect().contains(at)) << text.toStdString();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    }
    QString buttonText(QAction *action) const
    {
        auto *bar = window->findChild<QToolBar *>(QStringLiteral("GoBar"));
        // Gives an empty string when the toolbar, its button or the button's visibility is
        // missing. A wrong setup then shows as a text mismatch rather than a crash.
        auto *button = qobject_cast<QToolButton *>(bar ? bar->widgetForAction(action) : nullptr);
        return button && button->isVisible() ? button->text() : QString();
    }
    void ctrlWheel(int angle)
    {
        const QPointF at(browser->viewport()->rect().center());
        // angleDelta is (0, angle) with Ctrl held, at the viewport centre. At 120 per wheel notch,
        // ctrlWheel(240) is two notches.
        QWheelEvent wheel(at, browser->viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers the wheel event at once, so the zoom has happened before the next
        // check.
        QApplication::sendEvent(browser->viewport(), &wheel);
    }

    HelpWindow *window = nullptr;
    HelpBrowser *browser = nullptr;
};

TEST_F(HelpViewerWindow, BackAndForwardAreShownWithTheirKeysAndOnlyWhereThereIsSomewhereToGo)
{
    EXPECT_EQ(window->windowTitle(), "Thriftwell Test Help");
    // The program's own icon, not the desktop's blank one.
    EXPECT_EQ(window->windowIcon().pixmap(32).toImage(), programIcon().pixmap(32).toImage());
    // The button text carries the shortcut, which the test expects in brackets after the label.
    EXPECT_EQ(buttonText(window->backAction()), "Back (Alt+Left)");
    EXPECT_EQ(buttonText(window->forwardAction()), "Forward (Alt+Right)");
    // A fresh window has no history, so neither action has anywhere to go.
    EXPECT_FALSE(window->backAction()->isEnabled());
    EXPECT_FALSE(window->forwardAction()->isEnabled());

    // The first link followed already has a way back to the start.
    followLink(QStringLiteral("Chapter 07"));
    EXPECT_EQ(topBlock(), "Chapter 07");
    EXPECT_TRUE(window->backAction()->isEnabled());
    EXPECT_FALSE(window->forwardAction()->isEnabled());

    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    // Going back from the first link returns to the very start, which is scroll position 0.
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(window->backAction()->isEnabled());
    EXPECT_TRUE(window->forwardAction()->isEnabled());

    // Forward finds the chapter again although a zoom has moved every line.
    QTest::keyClick(browser, Qt::Key_Plus, Qt::ControlModifier);
    // A forward step taken after the zoom must still land on the chapter heading, not on the old
    // pixel offset.
    QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(topBlock(), "Chapter 07");
    EXPECT_TRUE(window->backAction()->isEnabled());
    EXPECT_FALSE(window->forwardAction()->isEnabled());

    // Triggers the action itself rather than its key, checking that the action and the shortcut
    // lead the same way.
    window->backAction()->trigger();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
}

TEST_F(HelpViewerWindow, ZoomKeepsTheTextAtTheTopOfTheView)
{
    browser->scrollToAnchor(QStringLiteral("h20"));
    ASSERT_EQ(topBlock(), "Chapter 20");
    // Later checks compare against this starting size.
    const qreal size = browser->font().pointSizeF();

    QTest::keyClick(browser, Qt::Key_Plus, Qt::ControlModifier);
    // Ctrl+Plus and Ctrl+= both zoom in, so the view is now two steps above the start.
    QTest::keyClick(browser, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(browser->font().pointSizeF(), size);
    EXPECT_EQ(topBlock(), "Chapter 20");

    QTest::keyClick(browser, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(browser, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(browser, Qt::Key_Minus, Qt::ControlModifier);
    // Three steps out after two in leaves one step below the starting size.
    EXPECT_LT(browser->font().pointSizeF(), size);
    EXPECT_EQ(topBlock(), "Chapter 20");

    // Two notches in from one step below leaves one step above the start, hence EXPECT_GT.
    ctrlWheel(240);
    EXPECT_GT(browser->font().pointSizeF(), size);
    EXPECT_EQ(topBlock(), "Chapter 20");
}

TEST_F(HelpViewerWindow, FindSaysWhenItGoesRoundAndWhenNothingIsFound)
{
    QLineEdit *box = window->findBox();
    // Ctrl+F goes to the window, not the box; the window has to move focus there.
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(box->hasFocus());
    // Typing alone runs the search; the first step expects the first match, in chapter 03, with no
    // status.
    QTest::keyClicks(box, QStringLiteral("amber"));

    struct Step {
        const char *how; // typed, next (Enter), previous (Shift+F3), scroll to 20 (then F3)
        const char *chapter;
        const char *status;
    };
    // Next from the last match, in chapter 25, wraps to chapter 03 and says so. Previous from
    // chapter 03 wraps back to chapter 25.
    const Step steps[] = {
        {"typed", "Chapter 03", ""},
        {"next", "Chapter 12", ""},
        {"next", "Chapter 25", ""},
        {"next", "Chapter 03", "Search went on from the top."},
        {"previous", "Chapter 25", "Search went on from the bottom."},
        {"previous", "Chapter 12", ""},
        // Scrolled away from the last match, the search goes on from what
        // is shown.
        {"scroll to 20", "Chapter 25", ""},
    };
    for (const Step &step : steps) {
        const std::string how = step.how;
        if (how == "next") {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (how == "previous") {
            QTest::keyClick(box, Qt::Key_F3, Qt::ShiftModifier);
        } else if (how == "scroll to 20") {
            browser->scrollToAnchor(QStringLiteral("h20"));
            QTest::keyClick(box, Qt::Key_F3);
        }
        // The found match is the browser's text selection.
        const QTextCursor hit = browser->textCursor();
        EXPECT_EQ(hit.selectedText(), "amber") << how;
        EXPECT_EQ(chapterOf(hit.position()), step.chapter) << how;
        EXPECT_EQ(window->statusText(), step.status) << how;
        // Each match must also be scrolled into the visible viewport.
        EXPECT_TRUE(browser->viewport()->rect().contains(browser->cursorRect(hit).center())) << how;
    }

    // Not found: said so; the view and the last match stay.
    const int scrolled = browser->verticalScrollBar()->value();
    // The failing search below must leave both the scroll position and this selection alone.
    const int matched = browser->textCursor().selectionStart();
    // Selecting all first makes the typed word replace "amber" rather than append to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("quartz"));
    EXPECT_EQ(window->statusText(), "\"quartz\" was not found.");
    EXPECT_EQ(browser->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(browser->textCursor().selectionStart(), matched);
    EXPECT_EQ(browser->textCursor().selectedText(), "amber");
    // Repeating a failed search keeps the same message.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(window->statusText(), "\"quartz\" was not found.");

    // A new search clears the old word.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("amber"));
    // A successful new search clears the not-found message.
    EXPECT_EQ(window->statusText(), "");
}

} // namespace
} // namespace tw
