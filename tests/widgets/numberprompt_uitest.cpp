/*
 * Tests the numeric prompt. It checks its two question texts, and that ask returns the typed
 * number on OK and nullopt on any other way out or on an empty OK. Refused keys are dropped with a
 * beep, and pasted text is cut down to digits with one decimal point and at most kMaxChars. A
 * FakeDialogs script is typed through the same key filter. Answers run from a zero-delay timer
 * inside ask's modal loop, as in the heading prompt tests.
 */
#include "widgets/numberprompt.h"

#include "support/fakedialogs.h"

#include <QApplication>
#include <QClipboard>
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
void whenPromptShows(std::function<void(NumberPrompt &)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *prompt = qobject_cast<NumberPrompt *>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr) << "no prompt shown";
        ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
        answer(*prompt);
    });
}

TEST(NumberPrompt, AsksForALineNumberOrAPrice)
{
    struct Case {
        QString question;
        const char *shown;
    } cases[] = {
        {NumberPrompt::insertLineQuestion(3), "   Insert a blank line       at line number 3 ?"},
        {NumberPrompt::insertLineQuestion(12), "   Insert a blank line       at line number 12 ?"},
        {NumberPrompt::priceQuestion(), "   Current Price per         Share"},
    };
    for (const Case &c : cases) {
        NumberPrompt prompt(c.question);
        EXPECT_EQ(prompt.questionLabel()->text(), c.shown);
        EXPECT_EQ(prompt.windowTitle(), "Input ");
        // The proposed line number appears only in the question; the box starts empty.
        EXPECT_EQ(prompt.valueBox()->text(), ""); // the proposal is in the question only
    }
}

TEST(NumberPrompt, TypedNumberIsReturnedOnOk)
{
    test::FakeDialogs fake;
    bool focusOnOk = false;
    whenPromptShows([&](NumberPrompt &p) {
        EXPECT_EQ(QApplication::focusWidget(), p.valueBox());
        // "a" and "-" are refused with a beep each (the 2 beeps checked below), leaving "2.5".
        // Backspace removes the 5 and "7" makes "2.7".
        QTest::keyClicks(p.valueBox(), "2a-.5");
        QTest::keyClick(p.valueBox(), Qt::Key_Backspace);
        QTest::keyClicks(p.valueBox(), "7");
        QTest::keyClick(p.valueBox(), Qt::Key_Return);
        // Focus is read inside the lambda because the prompt is gone once ask returns.
        focusOnOk = QApplication::focusWidget() == p.okButton();
        QTest::keyClick(p.okButton(), Qt::Key_Return);
    });
    EXPECT_EQ(NumberPrompt::ask(NumberPrompt::insertLineQuestion(2), nullptr), "2.7");
    EXPECT_TRUE(focusOnOk);
    EXPECT_EQ(fake.beeps, 2);
}

TEST(NumberPrompt, EveryWayOutButOkAndAnEmptyOkGiveNothing)
{
    const std::function<void(NumberPrompt &)> ways[] = {
        [](NumberPrompt &p) {
            QTest::keyClicks(p.valueBox(), "4");
            QTest::mouseClick(p.cancelButton(), Qt::LeftButton);
        },
        [](NumberPrompt &p) {
            QTest::keyClicks(p.valueBox(), "4");
            QTest::keyClick(&p, Qt::Key_C, Qt::AltModifier);
        },
        [](NumberPrompt &p) {
            QTest::keyClicks(p.valueBox(), "4");
            QTest::keyClick(p.valueBox(), Qt::Key_Escape);
        },
        [](NumberPrompt &p) { QTest::mouseClick(p.okButton(), Qt::LeftButton); },
    };
    for (const auto &way : ways) {
        whenPromptShows(way);
        EXPECT_EQ(NumberPrompt::ask(NumberPrompt::priceQuestion(), nullptr), std::nullopt);
    }
}

TEST(NumberPrompt, PastedTextKeepsItsNumber)
{
    NumberPrompt prompt(NumberPrompt::priceQuestion());
    // Only digits and the first point are kept: "$", ",", the second ".", the space and "x" drop
    // out, so "1234.5.6" becomes "1234.56" and the long digit run follows, cut to kMaxChars.
    QApplication::clipboard()->setText(QStringLiteral("$1,234.5.6 x12345678901234567890"));
    prompt.valueBox()->setFocus();
    prompt.valueBox()->paste();
    EXPECT_EQ(prompt.valueBox()->text(),
              QString("1234.5612345678901234").left(NumberPrompt::kMaxChars));
}

TEST(NumberPrompt, ScriptTypesTheAnswerThroughTheKeyFilter)
{
    test::FakeDialogs fake;
    QString asked;
    fake.scriptNumber([&](NumberPrompt &p) -> std::optional<QString> {
        asked = p.questionLabel()->text();
        // The script's answer goes through the key filter: "x" is refused with one beep, giving
        // "3.5".
        return QStringLiteral("3x.5");
    });
    EXPECT_EQ(NumberPrompt::ask(NumberPrompt::insertLineQuestion(4), nullptr), "3.5");
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_EQ(asked, "   Insert a blank line       at line number 4 ?");
    // A script that returns nullopt acts as a cancel.
    fake.scriptNumber([](NumberPrompt &) { return std::nullopt; });
    EXPECT_EQ(NumberPrompt::ask(NumberPrompt::insertLineQuestion(4), nullptr), std::nullopt);
}

} // namespace
} // namespace tw
