/*
 * Tests the one-line heading prompt. HeadingPrompt::ask runs it modally and returns the typed text
 * with double quotes and line breaks removed, or nullopt for any way out but Continue, including a
 * typed "1". whenPromptShows queues the answering code on a zero-delay timer. That code then runs
 * inside ask's modal loop and finds the prompt as the active modal widget. A FakeDialogs script
 * can answer in place of the user, and the caption and button text passed to ask still reach the
 * prompt. QuotelessValidator is also tested alone, with the cursor position and a length limit
 * counted in characters.
 */
#include "widgets/headingprompt.h"

#include "support/fakedialogs.h"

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
void whenPromptShows(std::function<void(HeadingPrompt &)> answer)
{
    // The timer fires once ask's modal loop is running. An ASSERT in the lambda only returns from
    // the lambda.
    QTimer::singleShot(0, [answer] {
        auto *prompt = qobject_cast<HeadingPrompt *>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr) << "no prompt shown";
        ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
        answer(*prompt);
    });
}

TEST(HeadingPrompt, TypedHeaderIsReturnedWithoutQuotes)
{
    QString caption, button;
    whenPromptShows([&](HeadingPrompt &p) {
        caption = p.questionLabel()->text();
        button = p.continueButton()->text();
        EXPECT_EQ(p.windowTitle(), "Input");
        EXPECT_EQ(p.answerBox()->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), p.answerBox());
        QTest::keyClicks(p.answerBox(), "Smith \"family\" plan");
        // Enter in the answer box moves focus to the button instead of accepting; the next Enter
        // presses it.
        QTest::keyClick(p.answerBox(), Qt::Key_Return); // to the button
        EXPECT_EQ(QApplication::focusWidget(), p.continueButton());
        QTest::keyClick(p.continueButton(), Qt::Key_Return); // presses it
    });
    // The quotes around "family" are dropped and the spaces stay.
    EXPECT_EQ(HeadingPrompt::ask(nullptr), "Smith family plan");
    EXPECT_EQ(caption, " Type in one line header information.");
    EXPECT_EQ(button, "Continue &Printout");
}

TEST(HeadingPrompt, EveryWayOutButContinueIsCancel)
{
    // Cancel by click, Alt+C, Escape (after typing, so typed text is discarded too), and closing
    // the window.
    const std::function<void(HeadingPrompt &)> ways[] = {
        [](HeadingPrompt &p) { QTest::mouseClick(p.cancelButton(), Qt::LeftButton); },
        [](HeadingPrompt &p) { QTest::keyClick(&p, Qt::Key_C, Qt::AltModifier); },
        [](HeadingPrompt &p) {
            QTest::keyClicks(p.answerBox(), "typed");
            QTest::keyClick(p.answerBox(), Qt::Key_Escape);
        },
        [](HeadingPrompt &p) { p.close(); },
    };
    for (const auto &way : ways) {
        // Each pass queues its own answer before ask blocks.
        whenPromptShows(way);
        EXPECT_EQ(HeadingPrompt::ask(nullptr), std::nullopt);
    }
}

TEST(HeadingPrompt, TypedOneIsACancel)
{
    whenPromptShows([](HeadingPrompt &p) {
        QTest::keyClicks(p.answerBox(), "1");
        QTest::mouseClick(p.continueButton(), Qt::LeftButton);
    });
    EXPECT_EQ(HeadingPrompt::ask(nullptr), std::nullopt);
}

TEST(HeadingPrompt, EmptyHeaderAndAccessKeyContinue)
{
    // Alt+P comes from "Continue &Printout". An empty box gives "" rather than nullopt, so an
    // empty heading is told apart from a cancel.
    whenPromptShows([](HeadingPrompt &p) { QTest::keyClick(&p, Qt::Key_P, Qt::AltModifier); });
    EXPECT_EQ(HeadingPrompt::ask(nullptr), "");
}

TEST(HeadingPrompt, ScriptSeesTheCaptionsTheCallerGave)
{
    test::FakeDialogs fake;
    QString caption, button;
    fake.scriptHeading([&](HeadingPrompt &p) -> std::optional<QString> {
        caption = p.questionLabel()->text();
        button = p.continueButton()->text();
        // The scripted answer still has its quotes removed before ask returns it.
        return QString("Acme \"Growth\" Fund");
    });
    EXPECT_EQ(
        HeadingPrompt::ask(nullptr, " Type in the name of the fund or company.", "&Add Fund Name"),
        "Acme Growth Fund");
    EXPECT_EQ(caption, " Type in the name of the fund or company.");
    EXPECT_EQ(button, "&Add Fund Name");

    fake.scriptHeading([](HeadingPrompt &) { return std::nullopt; });
    EXPECT_EQ(HeadingPrompt::ask(nullptr), std::nullopt);
}

TEST(QuotelessValidator, DropsQuotesAndLineBreaksAndKeepsWhatFits)
{
    // The limit is 2 characters; validate always returns Acceptable and repairs text and cursor
    // rather than refusing.
    QuotelessValidator v(2, nullptr);
    // A character outside the basic plane takes a surrogate pair, so the limit must count
    // characters, not units: money plus euro (3 units) is kept, and three moneys are cut to two (4
    // units).
    const QString money = QString::fromUtf8("\U0001F4B0"); // one character, two UTF-16 units
    struct Case {
        QString text; // as the box would hold it after the change
        int pos;      // the cursor: after the text typed or pasted
        QString kept;
        int keptPos;
    };
    const Case cases[] = {
        {"", 0, "", 0},
        {"DM", 2, "DM", 2},
        {"D\"", 2, "D", 1},
        {"\"D\r\nM\"", 6, "DM", 2},
        {"abc", 3, "ab", 2}, // pasted "abc": what fits
        {"xab", 1, "ab", 0}, // typed into a full box: refused
        {money + QString::fromUtf8("\u20ac"), 3, money + QString::fromUtf8("\u20ac"), 3},
        {money + money + money, 6, money + money, 4},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString text = c.text;
        int pos = c.pos;
        EXPECT_EQ(v.validate(text, pos), QValidator::Acceptable);
        EXPECT_EQ(text, c.kept);
        EXPECT_EQ(pos, c.keptPos);
    }
}

TEST(HeadingPrompt, PastedHeaderLosesQuotesAndLineBreaks)
{
    whenPromptShows([](HeadingPrompt &p) {
        // insert() bypasses the keyboard but still passes through the validator. The line break is
        // removed with no space put in, which gives "familyplan".
        p.answerBox()->insert("Smith \"family\"\r\nplan");
        QTest::mouseClick(p.continueButton(), Qt::LeftButton);
    });
    EXPECT_EQ(HeadingPrompt::ask(nullptr), "Smith familyplan");
}

} // namespace
} // namespace tw
