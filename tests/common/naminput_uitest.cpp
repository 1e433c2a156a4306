/*
 * Drives the modal header prompt NamInput through its static ask, with each answer queued on a
 * zero-delay timer before ask is called so that it runs inside the prompt's own event loop. The
 * tests check what the caller gets back. Typed text comes back with its double quotes gone. Every
 * way out other than Continue returns "1", and Continue with nothing typed returns an empty
 * string. The static setScript replaces the user and has to be reset to nullptr, or later asks
 * would stay scripted. QuotelessValidator is checked for refusing quotes and for counting length
 * in characters.
 */
#include "common/naminput.h"

#include "app/workspace.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

// Runs `answer` on the modal prompt once it is up.
void whenPromptShows(std::function<void(NamInput &)> answer)
{
    // A zero-delay single shot only fires once an event loop runs, here the modal loop inside ask,
    // so whenPromptShows must come before ask. A failed ASSERT returns from this lambda only.
    QTimer::singleShot(0, [answer] {
        auto *prompt = qobject_cast<NamInput *>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr) << "no prompt shown";
        // Waiting for activation makes sure the key clicks below reach the focused field.
        ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
        answer(*prompt);
    });
}

TEST(NamInput, TypedHeaderIsReturnedWithoutQuotes)
{
    Workspace ws;
    // The preset "old" shows that ask overwrites ReportHeading with the new answer.
    ws.ReportHeading = "old";
    QString caption, button;
    whenPromptShows([&](NamInput &p) {
        // The captions are read while the dialog exists, because it is gone once ask returns.
        caption = p.fName()->text();
        button = p.acept()->text();
        EXPECT_EQ(p.windowTitle(), "Input");
        EXPECT_EQ(p.inFName()->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), p.inFName());
        // The validator rejects each quote keystroke, so the field ends up holding "Smith family
        // plan".
        QTest::keyClicks(p.inFName(), "Smith \"family\" plan");
        QTest::keyClick(p.inFName(), Qt::Key_Return); // to the button
        EXPECT_EQ(QApplication::focusWidget(), p.acept());
        QTest::keyClick(p.acept(), Qt::Key_Return); // presses it
    });
    // Called without captions, ask uses its default caption and button text, which are checked
    // below.
    EXPECT_EQ(NamInput::ask(ws, nullptr), "Smith family plan");
    EXPECT_EQ(ws.ReportHeading, "Smith family plan");
    EXPECT_EQ(caption, " Type in one line header information.");
    EXPECT_EQ(button, "Continue &Printout");
}

TEST(NamInput, EveryWayOutButContinueIsCancel)
{
    // The four exits are the Cancel button, its Alt+C access key, Escape after typing (the typed
    // text is thrown away) and closing the window.
    const std::function<void(NamInput &)> ways[] = {
        [](NamInput &p) { QTest::mouseClick(p.nAcept(), Qt::LeftButton); },
        [](NamInput &p) { QTest::keyClick(&p, Qt::Key_C, Qt::AltModifier); },
        [](NamInput &p) {
            QTest::keyClicks(p.inFName(), "typed");
            QTest::keyClick(p.inFName(), Qt::Key_Escape);
        },
        [](NamInput &p) { p.close(); },
    };
    for (const auto &way : ways) {
        // The timer fires once per call, so it is queued again for each way, with a fresh
        // Workspace.
        Workspace ws;
        whenPromptShows(way);
        EXPECT_EQ(NamInput::ask(ws, nullptr), "1");
    }
}

TEST(NamInput, EmptyHeaderAndAccessKeyContinue)
{
    Workspace ws;
    // Alt+P is the access key of "Continue &Printout". An empty answer gives "", which is not the
    // "1" of a cancel.
    whenPromptShows([](NamInput &p) { QTest::keyClick(&p, Qt::Key_P, Qt::AltModifier); });
    EXPECT_EQ(NamInput::ask(ws, nullptr), "");
}

TEST(NamInput, ScriptSeesTheCaptionsTheCallerGave)
{
    Workspace ws;
    QString caption, button;
    // The script gets the built prompt with the caller's captions and answers without the dialog
    // being shown. Its text loses its quotes just as typed text does.
    NamInput::setScript([&](NamInput &p) -> std::optional<QString> {
        caption = p.fName()->text();
        button = p.acept()->text();
        return QString("Acme \"Growth\" Fund");
    });
    EXPECT_EQ(
        NamInput::ask(ws, nullptr, " Type in the name of the fund or company.", "&Add Fund Name"),
        "Acme Growth Fund");
    EXPECT_EQ(caption, " Type in the name of the fund or company.");
    EXPECT_EQ(button, "&Add Fund Name");

    // A script that returns nullopt counts as a cancel.
    NamInput::setScript([](NamInput &) { return std::nullopt; });
    EXPECT_EQ(NamInput::ask(ws, nullptr), "1");
    // The script is static state, so it is cleared here for later tests.
    NamInput::setScript(nullptr);
}

TEST(QuotelessValidator, RefusesQuotesAndCountsCharacters)
{
    // Allows at most two characters.
    QuotelessValidator v(2, nullptr);
    struct Case {
        QString text;
        QValidator::State state;
    };
    const Case cases[] = {
        {"", QValidator::Acceptable},
        {"DM", QValidator::Acceptable},
        {"D\"", QValidator::Invalid},
        {"abc", QValidator::Invalid},
        {QString::fromUtf8("\U0001F4B0\u20ac"), QValidator::Acceptable}, // one pair, one unit
        {QString::fromUtf8("\U0001F4B0\U0001F4B0\U0001F4B0"), QValidator::Invalid},
    };
    for (Case c : cases) {
        int pos = 0;
        EXPECT_EQ(v.validate(c.text, pos), c.state) << c.text.toStdString();
    }
}

} // namespace
} // namespace tw
