/*
 * Tests the entry boxes and Quick Help of a small calculator window by typing, clicking and moving
 * focus, then reading the box texts, the stored WindowState fields, the grid and the beeps and
 * messages that the fake dialogs collect. The EntryWindow fixture builds the controls, a grid in
 * the same rectangle as the help panel, a QuickHelp and an EntryBoxes. All of them share one
 * WindowState, and a single inputsChanged callback counts runs before passing them on to
 * QuickHelp. QuickHelp is built before EntryBoxes because the callback calls it, and the defaults
 * are loaded before the window is shown and activated. Focus then rests on the calculate button,
 * so each test's first focus on a box is a fresh entry.
 */
#include "widgets/entrybox.h"

#include "core/numfmt.h"
#include "core/session.h"
#include "support/fakedialogs.h"
#include "widgets/controltable.h"
#include "widgets/grid.h"
#include "widgets/quickhelp.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tw
{
namespace
{

// Turns rightAlign's std::string into a QString so that it can be compared with a box's text; the
// width passed is the box's width from its spec.
QString ra(const std::string &text, int width)
{
    return QString::fromStdString(rightAlign(text, width));
}

// Types a key script into a widget: '\b' Backspace, '\x7f' Delete,
// '\r' Enter, '\x01' Home; every other character as itself.
void press(QWidget *w, const char *keys)
{
    // Walks the C string up to its terminating NUL and sends one key click per character, so one
    // script can mix text with editing keys.
    for (const char *k = keys; *k; ++k) {
        switch (*k) {
        case '\b':
            QTest::keyClick(w, Qt::Key_Backspace);
            break;
        case '\x7f':
            QTest::keyClick(w, Qt::Key_Delete);
            break;
        case '\r':
            QTest::keyClick(w, Qt::Key_Return);
            break;
        case '\x01':
            QTest::keyClick(w, Qt::Key_Home);
            break;
        default:
            // QTest's char overload sends the character as its own key, so digits, letters, '.'
            // and '-' reach the box's key filter.
            QTest::keyClick(w, *k);
        }
    }
}

// What a window keeps for its entry boxes and Quick Help.
struct WindowState final : QuickHelp::Form, EntryBoxes::Form {
    // These are the Currency fields that the specs bind through fieldOf; leaving a box writes its
    // value into one of them.
    Currency lumpSum, amount, rate, term, increase;
    // startEdit sets this flag and endEdit clears it; tests read it through inputEdited to see
    // whether a box is in the middle of an edit.
    bool edited = false;
    bool help = false;
    // showResult sets this to 25 and forgetResult sets it to 0, so a 0 after an edit shows the
    // result was dropped.
    int results = 0;

    bool inputEdited() const override { return edited; }
    void startEdit() override { edited = true; }
    void endEdit() override { edited = false; }
    bool helpShown() const override { return help; }
    void toggleHelp() override { help = !help; }
    void helpClosed() override { help = false; }
    void forgetResult() override { results = 0; }
};

// A small calculator window: five entry boxes, a result grid, Quick Help and
// the print, graph and calculate buttons, wired as a tool window wires them.
class EntryWindow : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The "$" reappears in expected texts such as "$1,000.00", so changing it changes every
        // currency case.
        session.currencySymbol = "$";
        setupWindow(&window, "Entry test", 60, 345, 9480, 6360, Colour::Blue);
        c = buildControls(
            &window, {
                         {"InLumpInv", Kind::ComboBox, "", 270, 510, 1700, 315, Colour::Yellow},
                         {"InIncrRate", Kind::ComboBox, "", 270, 2190, 1700, 315, Colour::Yellow},
                         {"InRate", Kind::ComboBox, "", 270, 3030, 1700, 315, Colour::Yellow},
                         {"InTerm", Kind::ComboBox, "", 270, 4710, 1700, 315, Colour::Yellow},
                         {"InAmount", Kind::TextBox, "", 270, 5200, 1700, 315, Colour::Yellow},
                         {"helpPanel", Kind::HelpPanel, "", 2295, 60, 7170, 5835, Colour::Cyan,
                          Colour::Default, 8.25, Hidden},
                         {"printButton", Kind::Button, "To &Printer", 2340, 6000, 1320, 325},
                         {"graphButton", Kind::Button, "&Show Graph", 4050, 6000, 1445, 325},
                         {"helpButton", Kind::Button, "Quick &Help", 6030, 6000, 1445, 325},
                         {"calculateButton", Kind::Button, "&Calculate", 7830, 6000, 1445, 325},
                     });
        // The grid takes the window as its parent, and the fixture keeps only a raw pointer to it.
        // Its rectangle equals the help panel's, because QuickHelp shows one in place of the
        // other.
        grid = new Grid(&window);
        grid->setGeometry(twipsRect(2295, 60, 7170, 5835));
        grid->setRows(25);
        grid->setCols(4);
        // These header texts are checked after edits and after the help closes, to prove that only
        // the rows below row 0 are emptied.
        grid->setText(0, 0, " Year Number");
        grid->setText(0, 1, "     Annual       Investment");

        // QuickHelp receives the print and graph buttons because it disables them while the help
        // panel covers the grid.
        help = std::make_unique<QuickHelp>(st, button("helpButton"), panel(), grid,
                                           c["printButton"], c["graphButton"]);
        help->setText(helpTextFromLines({{1, " Always PgDn to End."}, {3, "third"}}, 6));
        // Enter in the help panel moves focus to this box, as
        // HelpPanelTakesOnlyEnterAndScrollingKeys checks.
        help->setFirstEntry(c["InLumpInv"]);
        // One callback serves both QuickHelp and EntryBoxes, so runs counts every change that a
        // box reports.
        auto inputsChanged = [this] {
            ++runs;
            help->inputsChanged();
        };
        help->setInputsChanged(inputsChanged);
        // Each spec holds the box name, the field it writes, a key filter, patterns, an affix,
        // widths, a default, presets and the control Enter moves to. For example, InRate defaults
        // to 20, shows "20.00%" and hands focus to InTerm. Only InIncrRate has AllowMinus, and
        // InTerm's trailing 50 is the limit its message names.
        boxes = std::make_unique<EntryBoxes>(st, session, c,
                                             std::initializer_list<EntrySpec>{
                                                 {"InLumpInv",
                                                  fieldOf(st.lumpSum),
                                                  KeyFilter::Number,
                                                  "###,,###.00",
                                                  nullptr,
                                                  Affix::Currency,
                                                  15,
                                                  13,
                                                  0,
                                                  {"10000", "15000"},
                                                  "InIncrRate"},
                                                 {"InIncrRate",
                                                  fieldOf(st.increase),
                                                  KeyFilter::Number,
                                                  "###.00",
                                                  nullptr,
                                                  Affix::Percent,
                                                  14,
                                                  0,
                                                  0,
                                                  {"3", "4", "5"},
                                                  "InRate",
                                                  AllowMinus},
                                                 {"InRate",
                                                  fieldOf(st.rate),
                                                  KeyFilter::Number,
                                                  "###.00",
                                                  nullptr,
                                                  Affix::Percent,
                                                  14,
                                                  0,
                                                  20,
                                                  {"10", "12.5", "15", "17.5", "20"},
                                                  "InTerm"},
                                                 {"InTerm",
                                                  fieldOf(st.term),
                                                  KeyFilter::Digit,
                                                  "###",
                                                  nullptr,
                                                  Affix::None,
                                                  17,
                                                  0,
                                                  25,
                                                  {"5", "10", "15"},
                                                  "calculateButton",
                                                  NoEntryFlags,
                                                  50},
                                                 {"InAmount",
                                                  fieldOf(st.amount),
                                                  KeyFilter::Number,
                                                  "###,,###.00",
                                                  "####,,##0.00",
                                                  Affix::Currency,
                                                  13,
                                                  0,
                                                  250,
                                                  {},
                                                  "InLumpInv"},
                                             },
                                             inputsChanged);
        // Writes each default into its box and field before the window shows, so the first test
        // can check the loaded texts without any typing.
        boxes->loadDefaults();
        window.show();
        QApplication::setActiveWindow(&window);
        // Key clicks and focus checks depend on an active window; the ASSERT ends SetUp, and with
        // it the test, if activation never arrives.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Starting on a button means every box begins unedited, and leave() can later move focus
        // back here.
        c["calculateButton"]->setFocus();
    }

    // The static_cast relies on the control's kind in the table; helpButton is built as a Button.
    QAbstractButton *button(const char *name) { return static_cast<QAbstractButton *>(c[name]); }
    QPlainTextEdit *panel() { return static_cast<QPlainTextEdit *>(c["helpPanel"]); }
    QString boxText(const char *name)
    {
        // Combo boxes report their edit text through currentText; every other box here is taken to
        // be a QLineEdit.
        if (auto *combo = qobject_cast<QComboBox *>(c[name]))
            return combo->currentText();
        return static_cast<QLineEdit *>(c[name])->text();
    }
    void enter(const char *name)
    {
        c[name]->setFocus();
        // Asserting focus matters because the boxes act on focus changes, and a box that never
        // took focus would make the checks that follow meaningless.
        ASSERT_TRUE(c[name]->hasFocus()) << name;
    }
    // Moving focus away is what makes a box read, store and reformat its entry.
    void leave() { c["calculateButton"]->setFocus(); }
    void showResult()
    {
        // This fakes one computed row and a result count, so tests can see both being cleared.
        grid->setText(1, 0, "1");
        grid->setText(1, 1, "1,000.00");
        st.results = 25;
    }

    // Members are destroyed in reverse order, so boxes and help go first, then the window with its
    // controls, and then st, session and fake, which they refer to.
    test::FakeDialogs fake;
    Session session;
    WindowState st;
    QWidget window;
    Controls c;
    Grid *grid = nullptr;
    std::unique_ptr<QuickHelp> help;
    std::unique_ptr<EntryBoxes> boxes;
    int runs = 0;
};

TEST_F(EntryWindow, LoadShowsDefaultsWithLoadPatternAndWidth)
{
    // InLumpInv is expected at width 15 after loading but at width 13 after typing, matching the
    // two numbers in its spec.
    EXPECT_EQ(boxText("InLumpInv"), ra("$.00", 15));
    EXPECT_EQ(boxText("InRate"), ra("20.00", 14) + "%");
    EXPECT_EQ(boxText("InTerm"), ra("25", 17));
    EXPECT_EQ(boxText("InAmount"), ra("$250.00", 13));
    EXPECT_EQ(st.rate, Currency::fromInt(20));
    EXPECT_EQ(static_cast<QComboBox *>(c["InRate"])->count(), 5);
    EXPECT_FALSE(st.inputEdited());
}

struct TypingCase {
    const char *name;
    const char *box;
    // A pointer to member lets one parameterised test check whichever WindowState field the case's
    // box writes.
    Currency WindowState::*field;
    const char *keys;
    QString shown; // after leaving the box
    double stored;
    // Counts the keys the filter refused, each of which beeps once.
    int beeps;
    int runs; // InputsChanged
    const char *message = nullptr;
};

class Typing : public EntryWindow, public ::testing::WithParamInterface<TypingCase>
{
};

TEST_P(Typing, FirstKeyEmptiesAndLeavingStoresAndFormats)
{
    const TypingCase &t = GetParam();
    // The expected message is registered before typing, because it appears during leave() when the
    // entry is read.
    if (t.message)
        fake.expectMessage(t.message);
    enter(t.box);
    press(c[t.box], t.keys);
    leave();
    EXPECT_EQ(boxText(t.box), t.shown);
    // The stored value is compared after leaving, because the field is written only when the box
    // loses focus.
    EXPECT_EQ(st.*t.field, Currency::fromDouble(t.stored));
    EXPECT_EQ(fake.beeps, t.beeps);
    EXPECT_EQ(runs, t.runs);
    // Leaving ends the edit in every case, even those that show a message.
    EXPECT_FALSE(st.inputEdited());
    if (t.message) {
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].title, "Help");
        EXPECT_EQ(fake.messages[0].buttons, MsgButtons::Ok);
    }
}

// Examples: "a5" in InRate beeps for the 'a', but that first key still empties the box, so 5 is
// stored. "57-2" in InIncrRate starts a new entry at the minus, giving -2 and a second run. Home
// then Delete removes "$" from InAmount, which reads as 0, while InRate keeps 20. A 20-digit sum
// too large for Currency shows a message and stores 0. The last lambda names each instance after
// its name field.
INSTANTIATE_TEST_SUITE_P(
    EntryBox, Typing,
    ::testing::Values(
        TypingCase{"amount", "InLumpInv", &WindowState::lumpSum, "1000", ra("$1,000.00", 13), 1000, 0, 1},
        TypingCase{"rate", "InRate", &WindowState::rate, "12.5", ra("12.50", 14) + "%", 12.5, 0, 1},
        TypingCase{"years", "InTerm", &WindowState::term, "30", ra("30", 17), 30, 0, 1},
        TypingCase{"textBoxEditPattern", "InAmount", &WindowState::amount, "7", ra("$7.00", 13), 7, 0, 1},
        TypingCase{"refusedFirstKeyStillEmpties", "InRate", &WindowState::rate, "a5", ra("5.00", 14) + "%", 5, 1, 1},
        TypingCase{"firstBackspaceEmpties", "InRate", &WindowState::rate, "\b", ra(".00", 14) + "%", 0, 0, 1},
        TypingCase{"backspaceThenEdits", "InTerm", &WindowState::term, "123\b", ra("12", 17), 12, 0, 1},
        TypingCase{"deleteInAmountReadsCurrencySymbol", "InAmount", &WindowState::amount, "\x01\x7f", ra("$0.00", 13),
                   0, 0, 1},
        TypingCase{"deleteInRateReadsNumber", "InRate", &WindowState::rate, "\x01\x7f", ra("20.00", 14) + "%", 20, 0,
                   1},
        TypingCase{"digitFilterRefusesPoint", "InTerm", &WindowState::term, "2.5", ra("25", 17), 25, 1, 1},
        TypingCase{"minusRefusedInPlainRate", "InRate", &WindowState::rate, "-3", ra("3.00", 14) + "%", 3, 1, 1},
        TypingCase{"minusStartsNewEntry", "InIncrRate", &WindowState::increase, "57-2", ra("-2.00", 14) + "%", -2, 0, 2},
        TypingCase{"minusAsFirstKey", "InIncrRate", &WindowState::increase, "-5", ra("-5.00", 14) + "%", -5, 0, 1},
        TypingCase{"yearsAboveFifty", "InTerm", &WindowState::term, "55", ra("50", 17), 50, 0, 1,
                   "Wrong entry, 50 year limit."},
        TypingCase{"tooLargeForCurrency", "InLumpInv", &WindowState::lumpSum, "99999999999999999999", ra("$.00", 13), 0,
                   0, 1, "Wrong entry, try again"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EntryWindow, EnterMovesFocusWithoutEditing)
{
    enter("InRate");
    // Enter on an unedited box only moves focus to the next control from the spec; nothing is
    // reread and runs stays 0.
    press(c["InRate"], "\r");
    EXPECT_TRUE(c["InTerm"]->hasFocus());
    EXPECT_EQ(boxText("InRate"), ra("20.00", 14) + "%");
    EXPECT_EQ(runs, 0);

    // After an edit, Enter leaves the box, which reads the entry.
    press(c["InTerm"], "9\r");
    EXPECT_TRUE(c["calculateButton"]->hasFocus());
    EXPECT_EQ(boxText("InTerm"), ra("9", 17));
    EXPECT_EQ(st.term, Currency::fromInt(9));
}

TEST_F(EntryWindow, KeysThatTypeNothingLeaveTheBoxAlone)
{
    enter("InLumpInv");
    // Copy, cursor keys, End and a bare Shift type nothing, so they neither start an edit nor
    // beep.
    QTest::keyClick(c["InLumpInv"], Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(c["InLumpInv"], Qt::Key_Left);
    QTest::keyClick(c["InLumpInv"], Qt::Key_End);
    QTest::keyClick(c["InLumpInv"], Qt::Key_Shift);
    EXPECT_EQ(boxText("InLumpInv"), ra("$.00", 15));
    EXPECT_FALSE(st.inputEdited());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(fake.beeps, 0);
}

TEST_F(EntryWindow, PasteGoesThroughTheFilter)
{
    // The comma and the letter are both refused, yet the paste beeps once and counts one run,
    // because the filter handles the paste as a whole.
    QApplication::clipboard()->setText("1,2a3");
    enter("InRate");
    QTest::keyClick(c["InRate"], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boxText("InRate"), "123");
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_EQ(runs, 1);
    leave();
    EXPECT_EQ(st.rate, Currency::fromInt(123));
}

TEST_F(EntryWindow, YearsLimitIsCheckedEvenWithoutAnEdit)
{
    // The field is set directly and then shown, so the box holds 60 without any edit.
    st.term = Currency::fromInt(60);
    boxes->show("InTerm");
    enter("InTerm");
    fake.expectMessage("Wrong entry, 50 year limit.");
    leave();
    // The box shows a bare "50" rather than the right-aligned form, and the field keeps 60 because
    // nothing was edited.
    EXPECT_EQ(boxText("InTerm"), "50");
    EXPECT_EQ(st.term, Currency::fromInt(60)); // not edited: nothing stored

    // Exactly 50 passes.
    enter("InTerm");
    press(c["InTerm"], "50");
    leave();
    // Exactly 50 passes the limit, so no second message appears and 50 is stored.
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(st.term, Currency::fromInt(50));
}

TEST_F(EntryWindow, ChoosingAPresetIsAnEdit)
{
    auto *rate = static_cast<QComboBox *>(c["InRate"]);
    // Index 3 is "17.5"; refresh brings the box's state in line with the new selection before
    // focus arrives.
    rate->setCurrentIndex(3);
    boxes->refresh();
    enter("InRate");
    // Down arrow selects preset 4, "20". The box shows the raw preset text until it is left, yet
    // the choice already counts as an edit.
    QTest::keyClick(rate, Qt::Key_Down); // the next preset, "20"
    EXPECT_EQ(boxText("InRate"), "20");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(st.inputEdited());
    leave();
    EXPECT_EQ(boxText("InRate"), ra("20.00", 14) + "%");
    EXPECT_EQ(st.rate, Currency::fromInt(20));
}

TEST_F(EntryWindow, AnEditDiscardsTheResult)
{
    showResult();
    enter("InAmount");
    press(c["InAmount"], "1");
    // Rows below the header are emptied and the result count is reset as soon as the first key is
    // typed.
    EXPECT_EQ(grid->text(1, 1), "");
    EXPECT_EQ(grid->text(1, 0), "");
    EXPECT_EQ(grid->text(0, 1), "     Annual       Investment");
    EXPECT_EQ(st.results, 0);
}

TEST_F(EntryWindow, QuickHelpOpensOverTheGridAndClosesEmptyingIt)
{
    showResult();
    QTest::mouseClick(button("helpButton"), Qt::LeftButton);
    EXPECT_EQ(button("helpButton")->text(), "Close &Help");
    EXPECT_FALSE(c["printButton"]->isEnabled());
    EXPECT_FALSE(c["graphButton"]->isEnabled());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(panel()->hasFocus());
    EXPECT_TRUE(st.helpShown());
    const QStringList lines = panel()->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], " Always PgDn to End.");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "third");
    // The end marker is 50 spaces followed by "End" on the last of the 6 lines.
    EXPECT_EQ(lines[5], QString(50, ' ') + "End");

    // An edit while the help is shown only marks the entry.
    enter("InRate");
    // While help is shown, an edit only marks the entry as edited; the panel stays open.
    press(c["InRate"], "7");
    EXPECT_EQ(button("helpButton")->text(), "Close &Help");
    EXPECT_TRUE(st.inputEdited());
    leave();
    EXPECT_EQ(st.rate, Currency::fromInt(7));

    QTest::mouseClick(button("helpButton"), Qt::LeftButton);
    EXPECT_EQ(button("helpButton")->text(), "Quick &Help");
    EXPECT_TRUE(c["printButton"]->isEnabled());
    EXPECT_TRUE(c["graphButton"]->isEnabled());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(panel()->isVisible());
    // Closing the help empties the panel and the grid rows, resets the result count and clears the
    // edit flag.
    EXPECT_EQ(panel()->toPlainText(), "");
    EXPECT_EQ(grid->text(1, 1), "");
    EXPECT_EQ(grid->text(0, 0), " Year Number");
    EXPECT_EQ(st.results, 0);
    EXPECT_FALSE(st.helpShown());
    EXPECT_FALSE(st.inputEdited());
}

TEST_F(EntryWindow, HelpPanelTakesOnlyEnterAndScrollingKeys)
{
    QTest::mouseClick(button("helpButton"), Qt::LeftButton);
    ASSERT_TRUE(panel()->hasFocus());
    const QString text = panel()->toPlainText();
    for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End, Qt::Key_PageUp})
        QTest::keyClick(panel(), k);
    QTest::keyClick(panel(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(fake.beeps, 0);
    // Typing and Backspace are refused with one beep each, and the panel text stays unchanged.
    QTest::keyClick(panel(), 'x');
    QTest::keyClick(panel(), Qt::Key_Backspace);
    EXPECT_EQ(fake.beeps, 2);
    EXPECT_EQ(panel()->toPlainText(), text);
    // Enter sends focus to the first entry box but leaves the help open.
    QTest::keyClick(panel(), Qt::Key_Return);
    EXPECT_TRUE(c["InLumpInv"]->hasFocus());
    EXPECT_EQ(button("helpButton")->text(), "Close &Help");
}

TEST_F(EntryWindow, CalculateClosesTheHelpThroughInputsChanged)
{
    QTest::mouseClick(button("helpButton"), Qt::LeftButton);
    // What a calculate button does first.
    st.helpClosed();
    help->inputsChanged();
    EXPECT_EQ(button("helpButton")->text(), "Quick &Help");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(st.inputEdited());

    // A window that keeps its rows (comparison entries) passes false.
    showResult();
    // Passing false keeps the grid rows but still sets the result count to 0.
    help->inputsChanged(false);
    EXPECT_EQ(grid->text(1, 1), "1,000.00");
    EXPECT_EQ(st.results, 0);
}

TEST_F(EntryWindow, AccessKeyOfAButtonReadsTheBoxFirst)
{
    Currency seen;
    QObject::connect(button("calculateButton"), &QAbstractButton::clicked,
                     [&] { seen = st.rate; });
    enter("InRate");
    press(c["InRate"], "5");
    // Alt+C is the calculate button's access key; the box must read its entry before the button's
    // clicked handler looks at st.rate.
    QTest::keyClick(c["InRate"], Qt::Key_C, Qt::AltModifier);
    // The access key clicks the button a moment later (an animated click).
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == Currency::fromInt(5); }, 2000));
    EXPECT_EQ(boxText("InRate"), ra("5.00", 14) + "%");
}

TEST(EntryBoxLifetime, WindowDestroyedWhileABoxIsEdited)
{
    // The same steps run twice, without and with release; the field is checked only after a
    // release.
    for (bool released : {false, true}) {
        test::FakeDialogs fake;
        Session session;
        WindowState st;
        auto window = std::make_unique<QWidget>();
        Controls c = buildControls(
            window.get(), {{"InRate", Kind::ComboBox, "", 0, 0, 1700, 315},
                           {"calculateButton", Kind::Button, "&Calculate", 0, 400, 1400, 325}});
        EntryBoxes boxes(st, session, c,
                         {{"InRate",
                           fieldOf(st.lumpSum),
                           KeyFilter::Number,
                           "###.00",
                           nullptr,
                           Affix::Percent,
                           14,
                           0,
                           20,
                           {"10", "20"},
                           "calculateButton"}},
                         [&] { st.startEdit(); });
        boxes.loadDefaults();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        c["InRate"]->setFocus();
        // Typing 7 leaves InRate mid-edit, so destroying the window takes focus from a box that
        // has not been read yet.
        QTest::keyClicks(c["InRate"], "7");
        // The tool's exit releases the boxes: from then on nothing is written
        // into the window's input, however the window goes.
        const Currency atRelease = st.lumpSum;
        if (released)
            boxes.release();
        // The window and its controls are destroyed while boxes still exists, because boxes lives
        // until the end of the loop body.
        window.reset();
        if (released) {
            EXPECT_EQ(st.lumpSum, atRelease);
        }
    }
}

TEST(HelpText, LinesAreNumberedFromOneAndEndMarkerGoesOnEndLine)
{
    // Lines are numbered from 1, a missing number becomes an empty line, and the count of 5 fixes
    // the total: "a", "", "c", "", "", joined by newlines.
    EXPECT_EQ(helpTextFromLines({{1, "a"}, {3, "c"}}, 5), "a\n\nc\n\n");
    EXPECT_EQ(helpTextFromLines({{2, "b"}}), "\nb\n");
}

} // namespace
} // namespace tw
