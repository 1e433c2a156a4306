// Access keys pressed back to back, and storms of keys, across the real
// windows: whatever lands where, nothing crashes, at most one tool is open,
// and no window is left without the window that owns it.

#include "app/startup.h"
#include "core/session.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"
#include "widgets/graphwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace tw
{
namespace
{

// A tool is any top-level window other than the menu, the backdrop, a dialog, a graph window, a
// popup or a tooltip. A tool's own sub-windows count as well, and checkWindows tells them apart by
// their parent.
bool isTool(const QWidget *w, const StartedWindows &s)
{
    return w->isWindow() && w != s.menu.get() && w != s.backdrop.get() &&
           !qobject_cast<const QDialog *>(w) && !qobject_cast<const GraphWindow *>(w) &&
           w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

// The access keys of a window's enabled buttons, from their captions.
std::vector<int> accessKeys(const QWidget *window, const std::vector<QString> &skip = {})
{
    std::vector<int> keys;
    // Disabled buttons and buttons whose object name is in skip are left out, so the menu's exit
    // button never ends the test program.
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isEnabled() || std::find(skip.begin(), skip.end(), b->objectName()) != skip.end())
            continue;
        const QString text = b->text();
        // Only the first '&' counts, and one at the end of a caption gives no key. For "Quick
        // &Help" the key is H, upper-cased so that it equals Qt::Key_H.
        const int amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size())
            keys.push_back(QKeySequence(text.at(amp + 1).toUpper())[0].key());
    }
    return keys;
}

class AccessKeyRace : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Every message is taken as answered and no file is chosen, so a key that raises a message
        // or a file dialog does not stall the test.
        fake.acceptAnyMessage = true;
        fake.fileAnswer.reset();
        windows = startUp(session, folder.dir.path());
        windows.menu->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows.menu.get()));
        // The user answers every dialog that comes up, a little later.
        connect(&dismisser, &QTimer::timeout, [] {
            // Runs every 15 ms whenever a test waits in the event loop, so a modal dialog opened
            // by a key is rejected shortly afterwards.
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->reject();
        });
        dismisser.start(15);
    }
    void TearDown() override
    {
        // Windows are closed before the menu and backdrop are released. Any "could not be
        // completed" message recorded during the test then fails it.
        backToMenu();
        dismisser.stop();
        windows.menu.reset();
        windows.backdrop.reset();
        for (const test::RecordedMessage &m : fake.messages)
            EXPECT_FALSE(m.text.startsWith("The command could not be completed"))
                << m.text.toStdString();
    }

    static void connect(QTimer *t, decltype(&QTimer::timeout), std::function<void()> f)
    {
        // The timer is also the context object, so the lambda stops being called once the timer is
        // destroyed. The second parameter only selects this overload.
        QObject::connect(t, &QTimer::timeout, t, std::move(f));
    }

    std::vector<QWidget *> tools() const
    {
        std::vector<QWidget *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (isTool(w, windows))
                out.push_back(w);
        return out;
    }

    // What must hold whatever keys were pressed.
    void checkWindows(const char *what)
    {
        // Only visible windows count here; tools that are hidden but still alive are counted below
        // by their parent.
        int shownTools = 0;
        bool graphShown = false;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (isTool(w, windows))
                ++shownTools;
            if (qobject_cast<GraphWindow *>(w))
                graphShown = true;
        }
        EXPECT_LE(shownTools, 1) << what;
        // A tool's own windows (the investment manager's record form under
        // its fund menu) have the tool as their parent: one tool each.
        std::size_t ownTools = 0;
        for (QWidget *w : tools())
            ownTools += w->parentWidget() ? 0u : 1u;
        EXPECT_LE(ownTools, 1u + (windows.menu->isVisible() ? 1u : 0u)) << what;
        if (graphShown) {
            EXPECT_FALSE(tools().empty()) << what << ": a graph without its tool";
        }
        std::string shown;
        // Lists every top-level class with "+" when visible and "-" when hidden, for the failure
        // message below.
        for (QWidget *w : QApplication::topLevelWidgets())
            shown += std::string(w->metaObject()->className()) + (w->isVisible() ? "+ " : "- ");
        EXPECT_TRUE(windows.menu->isVisible() || shownTools == 1 || graphShown)
            << what << ": no window left to use: " << shown;
    }

    // Closes dialogs, graphs and tools the way the user would, until the menu is back.
    void backToMenu()
    {
        // Up to 50 rounds of about 5 ms each. A modal dialog is rejected first; otherwise graphs
        // close before tools, so a tool is closed only in a round with no graph showing.
        for (int i = 0; i < 50; ++i) {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                d->reject();
            } else {
                bool closed = false;
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->isVisible() && qobject_cast<GraphWindow *>(w)) {
                        w->close();
                        closed = true;
                    }
                if (!closed)
                    for (QWidget *w : tools())
                        if (w->isVisible())
                            w->close();
            }
            QTest::qWait(5);
            // Windows scheduled for deletion go now, so tools() no longer finds them when the exit
            // condition is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (windows.menu->isVisible() && tools().empty() && !QApplication::activeModalWidget())
                return;
        }
        ADD_FAILURE() << "the menu did not come back";
    }

    // Two access keys to the same window, `gapMs` apart: the second lands
    // on the window the first one may have hidden or covered.
    void pressPair(QWidget *target, int first, int second, int gapMs)
    {
        // If the first key deletes the window, the QPointer becomes null and the second key is
        // dropped.
        QPointer<QWidget> to(target);
        // Both keys are sent from timers on the event loop, so the second arrives while whatever
        // the first opened is showing. With a gap of 0 both fire in the same pass.
        QTimer::singleShot(0, [to, first] {
            if (to)
                QTest::keyClick(to, static_cast<Qt::Key>(first), Qt::AltModifier);
        });
        QTimer::singleShot(gapMs, [to, second] {
            if (to)
                QTest::keyClick(to, static_cast<Qt::Key>(second), Qt::AltModifier);
        });
        // Waits 30 ms past the second key, so whatever that key started has run before the checks.
        QTest::qWait(gapMs + 30);
    }

    test::TempCurrentFolder folder;
    test::FakeDialogs fake;
    Session session;
    StartedWindows windows;
    QTimer dismisser;
};

TEST_F(AccessKeyRace, EveryPairOfMenuKeys)
{
    // Exit ends the program; every other button takes part.
    const std::vector<int> keys = accessKeys(windows.menu.get(), {"exitButton"});
    ASSERT_FALSE(keys.empty());
    // Every ordered pair of menu keys, the same key twice included, at a gap of 0 and then 50 ms,
    // each followed by a return to the menu.
    for (int gap : {0, 50})
        for (int a : keys)
            for (int b : keys) {
                const std::string what = "Alt+" + QKeySequence(a).toString().toStdString() +
                                         " then Alt+" + QKeySequence(b).toString().toStdString() +
                                         " " + std::to_string(gap) + " ms later";
                pressPair(windows.menu.get(), a, b, gap);
                checkWindows(what.c_str());
                backToMenu();
            }
}

TEST_F(AccessKeyRace, EveryPairOfSavingsWindowKeys)
{
    QTest::keyClick(windows.menu.get(), Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(tools().size(), 1u);
    const std::vector<int> keys = accessKeys(tools().front());
    // The savings window must offer at least six access keys for the race to be worth running.
    ASSERT_GE(keys.size(), 6u);
    for (int gap : {0, 50})
        for (int a : keys)
            for (int b : keys) {
                // When a pair closed the savings window, Alt+S on the menu opens it again, so
                // every pair starts from it.
                if (tools().empty() || !tools().front()->isVisible()) {
                    backToMenu();
                    QTest::keyClick(windows.menu.get(), Qt::Key_S, Qt::AltModifier);
                }
                ASSERT_EQ(tools().size(), 1u);
                QWidget *tool = tools().front();
                // A result to print and draw, half of the time.
                if ((a + b) % 2)
                    QTest::keyClick(tool, Qt::Key_C, Qt::AltModifier);
                const std::string what = "savings: Alt+" +
                                         QKeySequence(a).toString().toStdString() + " then Alt+" +
                                         QKeySequence(b).toString().toStdString() + " " +
                                         std::to_string(gap) + " ms later";
                pressPair(tool, a, b, gap);
                checkWindows(what.c_str());
                // Whatever is left open must still work.
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *graph = qobject_cast<GraphWindow *>(w); graph && graph->isVisible())
                        graph->close();
                // After the graphs are closed and a short wait, the same rules must still hold.
                QTest::qWait(5);
                checkWindows(what.c_str());
            }
}

TEST_F(AccessKeyRace, AStormOfKeysAcrossTheWindows)
{
    std::vector<int> keys = accessKeys(windows.menu.get(), {"exitButton"});
    // The pool is the menu's keys plus ten letters and digits, sent to whichever window is in
    // front at the time.
    for (int k : {Qt::Key_C, Qt::Key_P, Qt::Key_S, Qt::Key_H, Qt::Key_X, Qt::Key_Y, Qt::Key_2,
                  Qt::Key_3, Qt::Key_T, Qt::Key_O})
        keys.push_back(k);
    // A fixed seed makes every run press the same sequence of keys.
    QRandomGenerator rng(20261213);
    for (int i = 0; i < 400; ++i) {
        // Keys go to the modal dialog if there is one, else to the active window, else to the last
        // visible top-level window other than the backdrop.
        QWidget *target = QApplication::activeModalWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target || !target->isVisible()) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != windows.backdrop.get())
                    target = w;
        }
        if (!target)
            break;
        // pick also covers four values past the end of the pool, which send an unmodified key
        // chosen by parity. With 20 keys, picks 20 and 22 send 5, while 21 and 23 send Return.
        const int pick = static_cast<int>(rng.bounded(static_cast<quint32>(keys.size() + 4)));
        // Alt+X on the menu is skipped because it ends the program. The skip still uses up one of
        // the 400 turns.
        const bool endsProgram = target == windows.menu.get() &&
                                 pick < static_cast<int>(keys.size()) &&
                                 keys[static_cast<std::size_t>(pick)] == Qt::Key_X;
        if (endsProgram)
            continue;
        if (pick < static_cast<int>(keys.size()))
            QTest::keyClick(target, static_cast<Qt::Key>(keys[static_cast<std::size_t>(pick)]),
                            Qt::AltModifier);
        else
            QTest::keyClick(target, pick % 2 ? Qt::Key_Return : Qt::Key_5);
        // About one key in four is followed by a wait of 0 to 19 ms, so timers and the dismisser
        // run between some keys.
        if (rng.bounded(4u) == 0)
            QTest::qWait(static_cast<int>(rng.bounded(20u)));
        checkWindows(("storm key " + std::to_string(i)).c_str());
    }
}

} // namespace
} // namespace tw
