/*
 * Tests that a button built from a control table acts only while its window can take input, and
 * that focus and activation come back to the window after a modal prompt closes. It also checks
 * that a guarded callback stops running once its widget is deleted, and that an exception thrown
 * from an event handler becomes a message while the program carries on. Each test drives real Qt
 * widgets with synthetic shortcut, key and mouse events, then checks click counts, focus or
 * recorded messages. Modal dialogs are driven from single-shot timers, because exec() blocks until
 * the timer's handler rejects the dialog.
 */
#include "support/fakedialogs.h"
#include "widgets/application.h"
#include "widgets/controltable.h"
#include "widgets/guarded.h"

#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tw
{
namespace
{

// A window with one button built from a control table, counting its clicks.
struct Window {
    QWidget w;
    QPushButton *button = nullptr;
    int clicks = 0;
    Window()
    {
        // The & in the caption makes G the access key, which accessKey() sends as Alt+G.
        Controls c = buildControls(&w, {{"Go", Kind::Button, "&Go", 0, 0, 1200, 330,
                                         Colour::Default, Colour::Default, 9.75}});
        button = controlAs<QPushButton>(c, "Go");
        // Using &w as the context drops the connection when w is destroyed, so the lambda's
        // captured this never outlives the Window.
        QObject::connect(button, &QPushButton::clicked, &w, [this] { ++clicks; });
    }
    void accessKey()
    {
        // The shortcut event is sent straight to the button, not through the shortcut map, so only
        // the button's own access-key handling is tested.
        QShortcutEvent ev(QKeySequence(Qt::ALT | Qt::Key_G), 0, false);
        QCoreApplication::sendEvent(button, &ev);
    }
};

TEST(ButtonGuard, AnAccessKeyPressesAtOnceOnlyWhileTheWindowMayAct)
{
    Window win;
    win.w.show();
    win.accessKey();
    // The count is checked with no wait, so a click delivered later by an animation would fail
    // here.
    EXPECT_EQ(win.clicks, 1) << "pressed at once, not after an animation";

    win.w.hide();
    win.accessKey();
    // Waiting 200 ms lets any click queued by the hidden button arrive before the count is
    // checked.
    QTest::qWait(200); // long after any delayed click
    EXPECT_EQ(win.clicks, 1) << "a hidden window's button does nothing";

    win.w.show();
    win.w.setEnabled(false);
    win.accessKey();
    EXPECT_EQ(win.clicks, 1) << "a disabled window's button does nothing";
    win.w.setEnabled(true);

    // A modal dialog over the window: its keys are the dialog's.
    QDialog dialog(&win.w);
    // A zero-delay timer fires inside dialog.exec()'s loop while the dialog is modal; reject()
    // then ends exec().
    QTimer::singleShot(0, &dialog, [&] {
        win.accessKey();
        QTest::keyClick(win.button, Qt::Key_Return);
        QTest::keyClick(win.button, Qt::Key_Space);
        QTest::mouseClick(win.button, Qt::LeftButton);
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(win.clicks, 1) << "nothing acts under a modal dialog";

    // With the dialog gone, Enter on the focused button raises the count from 1 to 2.
    QTest::keyClick(win.button, Qt::Key_Return);
    EXPECT_EQ(win.clicks, 2) << "Enter presses a button as Space does";
}

TEST(ButtonGuard, AWindowClosedByItsFirstKeyIgnoresTheSecond)
{
    auto *win = new Window;
    // Slots run in the order they were connected, so the first key counts a click and then hides
    // the window; the second key finds it hidden.
    QObject::connect(win->button, &QPushButton::clicked, &win->w, [win] { win->w.hide(); });
    win->w.show();
    win->accessKey();
    win->accessKey();
    EXPECT_EQ(win->clicks, 1);
    delete win;
}

// A window whose button opens a prompt, as "To Printer" or "Year" do; while
// the prompt is up, `meanwhile` may change the window under it.
struct PromptWindow {
    QWidget w;
    QPushButton *go = nullptr;
    QLineEdit *next = nullptr;
    // Run, when set, while the prompt is up, before the prompt is rejected.
    std::function<void(PromptWindow &)> meanwhile;
    PromptWindow()
    {
        const Colour D = Colour::Default;
        Controls c = buildControls(&w, {
                                           {"Box", Kind::TextBox, "", 120, 120, 1800, 330, D, D},
                                           {"Go", Kind::Button, "&Go", 120, 600, 1200, 330, D, D},
                                           {"Next", Kind::TextBox, "", 120, 1080, 1800, 330, D, D},
                                       });
        go = controlAs<QPushButton>(c, "Go");
        next = controlAs<QLineEdit>(c, "Next");
        setupWindow(&w, "Prompting", 60, 345, 2400, 1600, Colour::Default);
        // The prompt's exec() blocks inside the click handler, so the whole prompt runs within the
        // press that opened it.
        QObject::connect(go, &QPushButton::clicked, &w, [this] {
            QDialog prompt(&w);
            // After 20 ms the prompt's own timer lets meanwhile change the window, then closes the
            // prompt.
            QTimer::singleShot(20, &prompt, [this, &prompt] {
                if (meanwhile)
                    meanwhile(*this);
                prompt.reject();
            });
            prompt.exec();
        });
    }
};

TEST(ButtonGuard, AfterAPromptTheKeysGoBackToTheWindow)
{
    struct Case {
        const char *what;
        std::function<void(PromptWindow &)> meanwhile;
        const char *focused; // where the next keys go
    };
    // Focus should return to Go while it can still take it; once Go is disabled or hidden, the
    // next control, Next, is expected to get it.
    const Case cases[] = {
        {"the prompt closed", {}, "Go"},
        {"the button disabled under the prompt", [](PromptWindow &p) { p.go->setEnabled(false); },
         "Next"},
        {"the button hidden under the prompt", [](PromptWindow &p) { p.go->hide(); }, "Next"},
    };
    struct Press {
        const char *what;
        std::function<void(PromptWindow &)> press;
    };
    const Press presses[] = {
        {"Alt+G", [](PromptWindow &p) { QTest::keyClick(&p.w, Qt::Key_G, Qt::AltModifier); }},
        {"Enter", [](PromptWindow &p) { QTest::keyClick(p.go, Qt::Key_Return); }},
        {"Space", [](PromptWindow &p) { QTest::keyClick(p.go, Qt::Key_Space); }},
        {"a click", [](PromptWindow &p) { QTest::mouseClick(p.go, Qt::LeftButton); }},
    };
    // Every press is tried with every case (4 × 3), each on a fresh window.
    for (const Press &press : presses)
        for (const Case &c : cases) {
            PromptWindow p;
            p.meanwhile = c.meanwhile;
            p.w.show();
            p.w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&p.w));
            p.go->setFocus(Qt::OtherFocusReason);
            press.press(p);
            // This lets focus or activation changes queued after the prompt closes arrive before
            // they are checked.
            QTest::qWait(20);
            const std::string what = std::string(press.what) + ", " + c.what;
            EXPECT_EQ(QApplication::activeWindow(), &p.w) << what;
            QWidget *focus = QApplication::focusWidget();
            // The check relies on each control's objectName being its table name. "nowhere" stands
            // in for no focus, so the failure reads plainly.
            EXPECT_EQ(focus ? focus->objectName().toStdString() : "nowhere", c.focused) << what;
        }
}

TEST(Guarded, ACallbackIntoAWindowThatIsGoneDoesNothing)
{
    int calls = 0;
    auto *w = new QWidget;
    auto callback = guarded(w, [&calls](int) { ++calls; });
    callback(1);
    delete w;
    // The widget is deleted first, so this call must not reach the lambda and calls stays 1.
    callback(2);
    EXPECT_EQ(calls, 1);
}

// An object whose event handler fails the way a table access out of bounds
// does. (Thrown straight from its handler: an exception that unwinds through
// Qt's own input handling would leave Qt's bookkeeping behind.)
class Failing : public QObject
{
  public:
    int calls = 0;
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // calls is raised before the throw, so only the first User event fails and the second
        // returns true.
        if (++calls == 1)
            throw std::logic_error("table cell (5, 9) out of bounds");
        return true;
    }
};

TEST(Application, AnExceptionInAnEventHandlerBecomesAMessage)
{
    test::FakeDialogs fake;
    fake.expectMessage("The command could not be completed: table cell (5, 9) out of bounds");
    Failing target;
    QEvent ev(QEvent::User);
    // The application's notify catches the throw and reports it as a message with a fixed prefix,
    // under the program's title.
    QCoreApplication::sendEvent(&target, &ev); // through Application::notify
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Thriftwell");
    QCoreApplication::sendEvent(&target, &ev);
    EXPECT_EQ(target.calls, 2) << "the program goes on";
}

} // namespace
} // namespace tw
