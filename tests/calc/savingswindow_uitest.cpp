/*
 * Drives the savings window through its real widgets, typing keys and clicking buttons, and checks
 * the boxes, grid cells, stored input, messages and printouts. The fixture opens the window for a
 * plan or for comparisons. typePlan types all six inputs in order and ends by pressing Calculate,
 * so the cells read afterwards hold a fresh result. A fake dialog layer records every message,
 * heading prompt and printout, and each test must tell it which messages to expect, or to accept
 * any. The tests cover key handling, worked examples to the cent, the limits on term and entries,
 * Quick Help, printing, the yearly investments dialog, the graph and exit.
 */
#include "calc/savingswindow.h"

#include "calc/yearinvestmentsdialog.h"
#include "core/numfmt.h"
#include "core/session.h"
#include "support/calcwindowtest.h"
#include "support/fakedialogs.h"
#include "widgets/entrybox.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/headingprompt.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace tw
{
namespace
{

using test::ra;
using test::typeKeys;

class SavingsWindowTest : public test::CalcWindowTest<SavingsWindow>
{
  protected:
    // Mode 2 opens comparisons and any other value opens a plan. The printer font is reset to
    // choice 0 first, so every printout is built the same way.
    void open(int mode)
    {
        session.printerFontChoice = 0;
        show(new SavingsWindow(
            session, mode == 2 ? SavingsWindow::Purpose::Compare : SavingsWindow::Purpose::Plan,
            countBack()));
    }
    // Types a whole plan from the first box, Enter from box to box, and
    // Enter on "&Calculate" at the end of the chain.
    void typePlan(const char *lump, const char *yearly, const char *increase, const char *rate,
                  const char *inflation, const char *years)
    {
        // The chain starts in the lump-sum box. The six values go in this order: lump sum, yearly
        // amount, yearly increase, rate, inflation, years.
        typeChain("InLumpInv", {lump, yearly, increase, rate, inflation, years}, "calculateButton");
    }
};

TEST_F(SavingsWindowTest, LoadsWithDefaultsEmptyGridAndFocusInFirstBox)
{
    open(1);
    EXPECT_EQ(window->windowTitle(), "Investment Growth Calculations");
    EXPECT_EQ(box("InLumpInv"), ra("$.00", 15));
    EXPECT_EQ(box("InInvest"), ra("$1,000.00", 13));
    EXPECT_EQ(box("InIncrRate"), ra(".00", 14) + "%");
    EXPECT_EQ(box("InRate"), ra("20.00", 14) + "%");
    EXPECT_EQ(box("inInflatRate"), ra(".00", 14) + "%");
    EXPECT_EQ(box("InTerm"), ra("25", 17));
    EXPECT_EQ(QApplication::focusWidget(), window->control("InLumpInv"));
    // Before any calculation the grid already has 25 rows of 4 columns.
    EXPECT_EQ(window->grid()->rows(), 25);
    EXPECT_EQ(window->grid()->cols(), 4);
    EXPECT_EQ(cell(0, 3), "        Current          Value");
    EXPECT_EQ(window->input().ratePercent, Currency::fromInt(20));
    EXPECT_EQ(window->input().years, Currency::fromInt(25));
    // The rate box is a combo box offering 5 choices.
    EXPECT_EQ(qobject_cast<QComboBox *>(window->control("InRate"))->count(), 5);
}

TEST_F(SavingsWindowTest, AccessKeyCalculatesWithTheBoxBeingTyped)
{
    open(1);
    // Alt+C is sent while the typed text is still in the box. The calculation must use the typed
    // 10 rather than the stored 20, and must reformat the box.
    window->control("InRate")->setFocus();
    typeKeys("10");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // Polls for up to 2 seconds until the result rows appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->resultRows() != 0; }, 2000));
    EXPECT_EQ(window->input().ratePercent, Currency::fromInt(10));
    EXPECT_EQ(box("InRate"), ra("10.00", 14) + "%");
}

TEST_F(SavingsWindowTest, AltLetterNeverTypesIntoABox)
{
    open(1);
    const QString before = box("InLumpInv");
    // The Alt+Z letter must not reach the box: the text stays the same and the input is not marked
    // as edited.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(box("InLumpInv"), before);
    EXPECT_FALSE(window->inputEdited());
}

TEST_F(SavingsWindowTest, AnyKeySequenceInAnyBoxEndsInAResultOrAMessage)
{
    // Keys a user may hit in a box, typing or by mistake.
    const int keys[] = {'0',
                        '1',
                        '5',
                        '9',
                        '.',
                        '-',
                        'a',
                        '$',
                        ',',
                        '%',
                        ' ',
                        '"',
                        Qt::Key_Backspace,
                        Qt::Key_Delete,
                        Qt::Key_Home,
                        Qt::Key_End,
                        Qt::Key_Left,
                        Qt::Key_Escape,
                        Qt::Key_Return};
    const char *boxes[] = {"InLumpInv", "InInvest",     "InIncrRate",
                           "InRate",    "inInflatRate", "InTerm"};
    // Bad input raises messages that cannot be predicted, so the fake accepts all of them instead
    // of expecting each one.
    fake.acceptAnyMessage = true;
    for (int mode : {1, 2}) {
        open(mode);
        // A fixed seed for each mode makes every run type the same keys, so a failure repeats.
        unsigned seed = 12345u + static_cast<unsigned>(mode);
        for (int round = 0; round < 40; ++round) {
            for (const char *name : boxes) {
                window->control(name)->setFocus();
                for (int k = 0; k < 12; ++k) {
                    // A linear congruential step. The bits above the 16th pick the key. Each mode
                    // gets 40 rounds × 6 boxes × 12 keys = 2,880 keys.
                    seed = seed * 1103515245u + 12345u;
                    const int key = keys[(seed >> 16) % std::size(keys)];
                    // When focus has left the window, the key is dropped instead of going to
                    // another widget.
                    if (QWidget *w = QApplication::focusWidget(); w && w->window() == window) {
                        // Printable keys below 128 are sent as characters. The others are Qt::Key
                        // codes, which lie far above 128.
                        if (key < 128)
                            QTest::keyClick(w, static_cast<char>(key));
                        else
                            QTest::keyClick(w, static_cast<Qt::Key>(key));
                    }
                }
            }
            button("calculateButton")->click();
            // Whatever was typed, the result is either a whole table or none.
            if (window->resultRows() != 0) {
                EXPECT_NE(cell(1, 0), "");
            }
        }
        // Closing the window and flushing events ends this mode before the next mode opens its own
        // window.
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(SavingsWindowTest, QuickHelpExamplesTypedWithTheKeyboardComeOutToTheCent)
{
    // The gain is value less invested, so inflation on a lump sum can make it negative: 8,321.69 −
    // 30,000.00 = −21,678.31. With a 5 % yearly increase, the 1,000.00 a year adds up to 47,727.10
    // invested over 25 years.
    struct Case {
        const char *lump, *yearly, *increase, *rate, *inflation, *years;
        const char *invested, *gain, *value;
    } const cases[] = {
        {"0", "1000", "0", "20", "0", "25", "$25,000.00", "$541,377.30", "$566,377.30"},
        {"1000", "0", "0", "20", "0", "25", "$1,000.00", "$94,396.22", "$95,396.22"},
        {"0", "1000", "5", "20", "0", "25", "$47,727.10", "$688,351.78", "$736,078.88"},
        {"30000", "0", "0", "0", "5", "25", "$30,000.00", "$-21,678.31", "$8,321.69"},
        {"30000", "0", "0", "0", "-5", "25", "$30,000.00", "$71,590.65", "$101,590.65"},
    };
    open(1);
    for (const auto &c : cases) {
        typePlan(c.lump, c.yearly, c.increase, c.rate, c.inflation, c.years);
        // Every case runs 25 years: 25 year rows, a blank row 26 and the totals in row 27.
        EXPECT_EQ(window->resultRows(), 25);
        EXPECT_EQ(cell(26, 0), "");
        EXPECT_EQ(cell(27, 0), "Total:");
        EXPECT_EQ(cell(27, 1), c.invested) << c.value;
        EXPECT_EQ(cell(27, 2), c.gain) << c.value;
        EXPECT_EQ(cell(27, 3), c.value);
    }
}

TEST_F(SavingsWindowTest, EveryInputInUseForThreeYears)
{
    open(1);
    typePlan("10000", "1000", "4", "10", "3", "3");
    // Year 1 invests lump sum plus yearly amount, 11,000.00; 10 % of that is 1,100.00; 12,100.00
    // less 3 % inflation is 11,737.00. Year 2 invests 1,040.00 (4 % more); (11,737.00 + 1,040.00)
    // × 10 % = 1,277.70; 14,054.70 × 0.97 = 13,633.06. Invested total 11,000.00 + 1,040.00 +
    // 1,081.60 = 13,121.60. The 2,578.94 gain is value less invested, not the sum of the interest
    // column.
    const char *rows[][4] = {
        {"1", "11,000.00", "1,100.00", "11,737.00"},
        {"2", "1,040.00", "1,277.70", "13,633.06"},
        {"3", "1,081.60", "1,471.47", "15,700.54"},
        {"", "", "", ""},
        {"Total:", "$13,121.60", "$2,578.94", "$15,700.54"},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(cell(r + 1, c), rows[r][c]) << "row " << r + 1 << " column " << c;
    // A 3-year term still leaves the grid at 25 rows.
    EXPECT_EQ(window->grid()->rows(), 25);
    EXPECT_EQ(window->graph().title, "Investment value at end of each Year");
    EXPECT_EQ(box("InInvest"), ra("$1,000.00", 13));
}

TEST_F(SavingsWindowTest, TermDecidesGridLengthAndZeroYearsGivesNoResult)
{
    open(1);
    typePlan("0", "1000", "0", "20", "0", "30");
    // 30 years need more than 25 rows, so the grid grows to 34.
    EXPECT_EQ(window->grid()->rows(), 34);
    EXPECT_EQ(cell(30, 0), "30");
    EXPECT_EQ(cell(31, 0), "");
    EXPECT_EQ(cell(32, 0), "Total:");

    // A term of 0 gives no result, even though the table still shows a year 1 and totals. Graph
    // and Print then refuse with messages titled Advisory and Help.
    typePlan("0", "1000", "0", "20", "0", "0");
    EXPECT_EQ(window->grid()->rows(), 25);
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(3, 0), "Total:");
    EXPECT_EQ(cell(3, 1), "$1,000.00");
    EXPECT_EQ(window->resultRows(), 0);
    // Both messages are expected before the clicks that raise them.
    fake.expectMessage("No Data to work with. Calculate.");
    fake.expectMessage("No data to print. Calculate.");
    button("graphButton")->click();
    button("printButton")->click();
    EXPECT_EQ(fake.messages[0].title, "Advisory");
    EXPECT_EQ(fake.messages[1].title, "Help");
}

TEST_F(SavingsWindowTest, YearsAboveFiftyAndOverflowAreRefusedWithoutAResult)
{
    open(1);
    // The years box brings 55 back to 50 when it is left.
    fake.expectMessage("Wrong entry, 50 year limit.");
    window->control("InTerm")->setFocus();
    // The "\r" leaves the box, and that is when the 50-year limit is applied.
    typeKeys("55\r");
    EXPECT_EQ(box("InTerm"), ra("50", 17));
    EXPECT_EQ(window->input().years, Currency::fromInt(50));

    // A stored term above 50 is refused by the calculation itself.
    window->input().years = Currency::fromInt(51);
    fake.expectMessage("Wrong entry, 50 Years limit.");
    button("calculateButton")->click();
    EXPECT_EQ(fake.messages.back().title, "Investment Growth Calculations");
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 1), "");

    // Amounts beyond the currency range: a message and no table.
    fake.expectMessage("Wrong entry, try again");
    // A lump sum of 900,000,000,000,000 at 900 % for 3 years goes beyond the currency range.
    typePlan("900000000000000", "0", "0", "900", "0", "3");
    EXPECT_EQ(fake.messages.back().title, "Help");
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 1), "");
}

TEST_F(SavingsWindowTest, QuickHelpTextCarriesTheSymbolAndEndsOnItsLine)
{
    const QStringList plan =
        SavingsWindow::helpText(SavingsWindow::Purpose::Plan, "DM").split('\n');
    EXPECT_EQ(plan[26], "Shows the future value of DM1,000.00 invested each year for 25 years at "
                        "a 20% Interest/Growth Rate compounded annually.");
    EXPECT_EQ(plan.size(), 152); // 151 lines and the place of the end marker
    EXPECT_TRUE(plan[143].startsWith("Another situation"));
    const QStringList compare =
        SavingsWindow::helpText(SavingsWindow::Purpose::Compare, "$").split('\n');
    EXPECT_EQ(compare[0], " Change entries in any Input Box and click Calculate for comparisions.");
    EXPECT_EQ(compare[137], "");
    EXPECT_EQ(compare.size(), 159);

    open(1);
    typePlan("0", "1000", "0", "20", "0", "25");
    // Help toggles a panel. While the panel is shown, Print is disabled, and hiding the panel
    // again clears the result.
    button("helpButton")->click();
    auto *panel = qobject_cast<QPlainTextEdit *>(window->control("helpPanel"));
    EXPECT_TRUE(panel->isVisible());
    // The panel ends with the end marker "End" after 50 spaces.
    EXPECT_TRUE(panel->toPlainText().endsWith(QString(50, ' ') + "End"));
    EXPECT_FALSE(button("printButton")->isEnabled());
    button("helpButton")->click();
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_TRUE(button("printButton")->isEnabled());
}

TEST_F(SavingsWindowTest, ComparisonsKeepTheirRowsUpToTwentyTwo)
{
    open(2);
    EXPECT_EQ(window->windowTitle(), "Investment Growth Comparisons");
    // Comparisons use a 23-row, 8-column grid: one heading row and up to 22 entry rows.
    EXPECT_EQ(window->grid()->rows(), 23);
    EXPECT_EQ(window->grid()->cols(), 8);
    button("calculateButton")->click();
    const char *row1[] = {"25",   ".00",  "1,000.00",  "20.00%",
                          ".00%", ".00%", "25,000.00", "566,377.30"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(cell(1, c), row1[c]) << c;
    EXPECT_EQ(window->comparisons().at(0).name, "Row  1");
    EXPECT_EQ(window->resultRows(), 1);
    EXPECT_EQ(window->graph().title, "Savings Comparisons");

    // Changing an input keeps the entry on screen but discards the result.
    window->control("InRate")->setFocus();
    typeKeys("10\r");
    EXPECT_EQ(cell(1, 7), "566,377.30");
    EXPECT_EQ(window->resultRows(), 0);
    fake.expectMessage("No Data to work with. Calculate.");
    button("graphButton")->click();

    // 21 more clicks bring the count to the limit of 22. A 23rd click only raises a message and
    // keeps all 22 entries as the result.
    for (int k = 2; k <= 22; ++k)
        button("calculateButton")->click();
    EXPECT_EQ(window->entryCount(), 22);
    EXPECT_EQ(cell(22, 0), "25");
    fake.expectMessage("Limit is 22 entries");
    button("calculateButton")->click();
    EXPECT_EQ(window->resultRows(), 22);

    // Quick Help open and closed keeps the rows but not the result.
    button("helpButton")->click();
    button("helpButton")->click();
    EXPECT_EQ(cell(1, 7), "566,377.30");
    EXPECT_EQ(window->resultRows(), 0);
}

TEST_F(SavingsWindowTest, PrintsThePlanAfterTheHeaderPrompt)
{
    open(1);
    // The scripted prompt answers with a heading; an empty optional stands for Cancel.
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("My plan"); });
    typePlan("0", "1000", "0", "20", "0", "30");
    button("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    const auto &pages = fake.printouts[0];
    // 30 years printed with font choice 0 take two pages, and the first ends in its footer.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].lines[0], "");
    EXPECT_EQ(pages[0].lines[1], " My plan");
    EXPECT_EQ(pages[0].lines.back(), std::string(39, ' ') + "Page 1");

    // Cancel prints nothing.
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>(); });
    button("printButton")->click();
    EXPECT_EQ(fake.printouts.size(), 1u);
}

TEST_F(SavingsWindowTest, ComparisonPrintoutEmptiesItsLists)
{
    open(2);
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("Compare"); });
    for (int k = 0; k < 3; ++k)
        button("calculateButton")->click();
    fake.printSucceeds = false; // a failed printout keeps the entries
    button("printButton")->click();
    fake.printSucceeds = true;
    // Only the two printouts that follow are counted.
    fake.printouts.clear();
    button("printButton")->click();
    button("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 2u);
    auto count = [](const std::vector<Page> &pages) {
        int n = 0;
        for (const auto &p : pages)
            for (const auto &l : p.lines)
                n += l.find("566,377.30") != std::string::npos;
        return n;
    };
    // Every default entry shows 566,377.30, so counting lines that hold it counts entries. The
    // first successful printout has all 3 and empties the list, so the next printout has none,
    // while the grid still shows the third row.
    EXPECT_EQ(count(fake.printouts[0]), 3);
    EXPECT_EQ(count(fake.printouts[1]), 0);
    EXPECT_EQ(cell(3, 7), "566,377.30");
}

TEST_F(SavingsWindowTest, YearDialogComputesAndInsertsTheYearlyAmount)
{
    open(1);
    button("calculateButton")->click();
    ASSERT_NE(window->resultRows(), 0);
    QString shownMonthly, shownQuarterly;
    // The dialog is modal, so the click on SmalSav below does not return until the dialog closes.
    // A zero-delay timer runs this lambda inside the dialog's event loop so it can drive the
    // dialog.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<YearInvestmentsDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Investments made during each Year");
        QApplication::setActiveWindow(dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
        dlg->control("inDeposit")->setFocus();
        typeKeys("100\r12\r\r"); // Enter to Calculate, Enter presses it
        auto *result = qobject_cast<QLabel *>(dlg->control("ResultAnt"));
        shownMonthly = result->text();
        // Option2 changes the shown figure without retyping anything.
        qobject_cast<QRadioButton *>(dlg->control("Option2"))->click();
        shownQuarterly = result->text();
        // A changed amount clears the result, and Insert never puts in an
        // amount that is no longer shown.
        dlg->control("inDeposit")->setFocus();
        typeKeys("200");
        EXPECT_EQ(result->text(), "");
        qobject_cast<QPushButton *>(dlg->control("Insert"))->click();
        EXPECT_EQ(window->input().yearlyAmount, Currency());
        // Enter recalculates with 200. Option1 then brings back the first figure, now 2 × 1,278.00
        // = 2,556.00 for the doubled deposit, and Insert writes it into the window.
        typeKeys("\r");
        qobject_cast<QRadioButton *>(dlg->control("Option1"))->click();
        qobject_cast<QPushButton *>(dlg->control("Insert"))->click();
        qobject_cast<QPushButton *>(dlg->control("exitButton"))->click();
    });
    button("SmalSav")->click();
    EXPECT_EQ(shownMonthly, ra("$1,278.00", 13));
    EXPECT_EQ(shownQuarterly, ra("$430.00", 13));
    EXPECT_EQ(box("InInvest"), ra("$2,556.00", 13));
    EXPECT_EQ(window->input().yearlyAmount, Currency::fromInt(2556));
    // The dialog's own amount and rate leave the window's other figures alone.
    SavingsInput untouched; // the defaults but for the amount inserted
    untouched.yearlyAmount = Currency::fromInt(2556);
    untouched.ratePercent = Currency::fromInt(20);
    untouched.years = Currency::fromInt(25);
    EXPECT_EQ(window->input(), untouched);
    // Inserting the amount changes the input, so the old result is dropped and the grid stays
    // empty until Calculate runs again.
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 1), "");
    button("calculateButton")->click();
    EXPECT_EQ(cell(1, 1), "2,556.00");
}

TEST_F(SavingsWindowTest, GraphReplacesTheWindowAndExitReleasesEverything)
{
    open(1);
    button("calculateButton")->click();
    button("graphButton")->click();
    // The graph window takes the savings window's place; the savings window stays hidden until the
    // graph's exit brings it back.
    EXPECT_FALSE(window->isVisible());
    GraphWindow *found = test::visibleGraph();
    ASSERT_NE(found, nullptr);
    found->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->resultRows(), 25); // the result is intact

    button("exitButton")->click();
    QApplication::processEvents();
    // Exiting the savings window must return to the menu exactly once.
    EXPECT_EQ(backToMenu, 1);
    // The window and every figure it calculated are gone together.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 1000));
}

} // namespace
} // namespace tw

namespace tw
{
namespace
{

// Figures wider than their box or column are shown whole, never cut.
TEST_F(SavingsWindowTest, WideFiguresAreShownWholeInTheBoxesAndTheGrid)
{
    open(1);
    // A lump sum of 12,345,678,901 at 30 % produces figures wider than usual in both the boxes and
    // the grid.
    typePlan("12345678901", "17726", "0", "30", "0", "25");
    auto *lump = qobject_cast<QComboBox *>(window->control("InLumpInv"));
    EXPECT_EQ(lump->currentText().trimmed(), "$12,345,678,901.00");
    QLineEdit *edit = lump->lineEdit();
    // The text is measured in the edit's own font against the edit's content width.
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text().trimmed()),
              edit->contentsRect().width())
        << "the box's text fits it";

    const int last = window->resultRows();
    ASSERT_EQ(last, 25);
    const QString value = cell(last, 3);
    // The last value must begin with the currency symbol or a digit.
    EXPECT_TRUE(value.startsWith("$") || value.front().isDigit()) << value.toStdString();
    QTableView *view = window->grid()->view();
    const int shownWidth = view->horizontalHeader()->sectionSize(2);
    EXPECT_LE(view->fontMetrics().horizontalAdvance(value), shownWidth)
        << value.toStdString() << " fits its column";
}

} // namespace
} // namespace tw
