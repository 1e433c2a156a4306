/*
 * Drives the 401(k) window as a user would, through typed keys, Enter chains and button clicks. It
 * checks the boxes, the five-column results grid, messages, graph, printouts and the return to the
 * main menu. The fixture comes from the shared calculator-window test base; its fake dialogs
 * record each message, beep, heading prompt and printout, and a test expecting a message registers
 * it with expectMessage before the action that raises it. In the grid, a balance row comes before
 * the years only when the balance is above 1, and the totals come two rows after the last year.
 * The last tests type pseudo-random keys into every box and open the planner from the main menu.
 */
#include "calc/plan401kwindow.h"

#include "app/startup.h"
#include "core/numfmt.h"
#include "core/session.h"
#include "support/calcwindowtest.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"
#include "widgets/chart.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/headingprompt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using test::ra;
using test::typeKeys;

// The eight entry boxes in the order typeAll fills them, from balance to years; the random-key
// test visits each in turn.
const char *const kBoxes[] = {"InCurrBal",     "InCurrSal",  "InCntrbRate", "InCompRate",
                              "InAnnSalRaise", "InRetnRate", "InInflRate",  "InNumYears"};

class Plan401kWindowTest : public test::CalcWindowTest<Plan401kWindow>
{
  protected:
    void SetUp() override
    {
        // Five cells a row, matching the five grid columns checked below.
        rowCells = 5;
        show(new Plan401kWindow(session, countBack()));
    }
    // Types all eight entries from the first box, Enter from box to box, and
    // Enter on "&Calculate" at the end of the chain. nullptr keeps a box.
    void typeAll(std::initializer_list<const char *> values)
    {
        window->control("InCurrBal")->setFocus();
        for (const char *v : values) {
            if (v)
                typeKeys(v);
            typeKeys("\r");
        }
        // Eight Enters must have walked the whole chain. If any box kept focus, the final Enter
        // would not reach Calculate.
        ASSERT_EQ(QApplication::focusWidget(), window->control("calculateButton"));
        typeKeys("\r");
    }
};

TEST_F(Plan401kWindowTest, LoadsWithDefaultsAndAnEmptyGrid)
{
    EXPECT_EQ(window->windowTitle(), "401(k) Investment Growth Calculations");
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(box("InCurrBal"), ra("$10,000.00", 13));
    EXPECT_EQ(box("InCurrSal"), ra("$50,000.00", 13));
    EXPECT_EQ(box("InCntrbRate"), ra("5.00", 14) + "%");
    EXPECT_EQ(box("InRetnRate"), ra("10.00", 14) + "%");
    EXPECT_EQ(box("InInflRate"), ra(".00", 14) + "%");
    // The years box shows a whole number without decimals, unlike the currency and rate boxes.
    EXPECT_EQ(box("InNumYears"), ra("25", 15));
    EXPECT_EQ(QApplication::focusWidget(), window->control("InCurrBal"));
    // Before any calculation the grid already has 25 rows, with row 0 holding the column headings.
    EXPECT_EQ(window->grid()->rows(), 25);
    EXPECT_EQ(window->grid()->cols(), 5);
    EXPECT_EQ(row(0), (QStringList{"Year Number", "  Annual    Salary", " Combined Contributions",
                                   " Interest/Growth Compounded", "      Current        Value"}));
    EXPECT_EQ(window->input().returnPercent, Currency::fromInt(10));
    EXPECT_EQ(window->input().years, Currency::fromInt(25));
}

TEST_F(Plan401kWindowTest, DefaultsTypedWithTheKeyboardComeOutToTheCent)
{
    typeAll({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(window->resultRows(), 25);
    EXPECT_EQ(window->graph().title, "Investment value at end of each Year");
    // Row 1 is the balance row, holding only the starting value; year n is on row n + 1.
    EXPECT_EQ(row(1), (QStringList{"", "", "", "", "10,000.00"}));
    EXPECT_EQ(row(2), (QStringList{"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"}));
    EXPECT_EQ(row(3), (QStringList{"2", "52,000.00", "4,680.00", "2,063.00", "22,693.00"}));
    EXPECT_EQ(row(4), (QStringList{"3", "54,080.00", "4,867.20", "2,756.02", "30,316.22"}));
    EXPECT_EQ(cell(7, 3), "5,407.33"); // 5,407.325, the half rounded up
    EXPECT_EQ(cell(11, 4), "117,801.02");
    EXPECT_EQ(row(26), (QStringList{"25", "128,165.21", "11,534.87", "71,116.26", "782,278.81"}));
    // Row 27 stays blank between year 25 and the totals, and only the totals carry the currency
    // symbol.
    EXPECT_EQ(row(27), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(row(28), (QStringList{"Total:", "", "$197,406.58", "$584,872.23", "$782,278.81"}));
    // After the calculation the grid's current row is 1, the first result row.
    EXPECT_EQ(window->grid()->row(), 1);
}

TEST_F(Plan401kWindowTest, TypedCasesOfTheYearTable)
{
    // With 3 % inflation each year's value drops by 3 %: 15,950.00 × 0.97 = 15,471.50. Year 2's
    // interest is then 10 % of 15,471.50 + 4,680.00 = 2,015.15, and (15,471.50 + 4,680.00 +
    // 2,015.15) × 0.97 = 21,501.65.
    struct Case {
        const char *name;
        std::initializer_list<const char *> typed;
        int gridRow;
        QStringList cells;
    };
    // With the default balance, year n is on row n + 1. With a balance of 0 or 1 there is no
    // balance row and year n is on row n; for example, 450.10 is 10 % of 1 + 4,500.00.
    const Case cases[] = {
        {"inflation 3 %, year 1",
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "3", nullptr},
         2,
         {"1", "50,000.00", "4,500.00", "1,450.00", "15,471.50"}},
        {"inflation 3 %, year 2",
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "3", nullptr},
         3,
         {"2", "52,000.00", "4,680.00", "2,015.15", "21,501.65"}},
        // No balance row at 0: year 1 is on row 1.
        {"no raise and no balance, year 1",
         {"0", nullptr, nullptr, nullptr, "0", nullptr, nullptr, nullptr},
         1,
         {"1", "50,000.00", "4,500.00", "450.00", "4,950.00"}},
        {"no raise, year 5",
         {nullptr, nullptr, nullptr, nullptr, "0", nullptr, nullptr, nullptr},
         6,
         {"5", "50,000.00", "4,500.00", "4,211.40", "46,325.35"}},
        {"a balance of 1 has no row",
         {"1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "2"},
         1,
         {"1", "50,000.00", "4,500.00", "450.10", "4,951.10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every box back to its default first.
        window->close();
        QApplication::processEvents();
        // The window is rebuilt with a callback that does nothing, so each case starts from
        // default boxes; it must be active before keys are typed.
        window = new Plan401kWindow(session, [] {});
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        typeAll(c.typed);
        EXPECT_EQ(row(c.gridRow), c.cells);
    }
}

TEST_F(Plan401kWindowTest, YearsBoxTakesAPointAndItsLimit)
{
    // 12.5 years: stored as typed, shown rounded, computed as 12.
    typeAll({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "12.5"});
    EXPECT_EQ(window->input().years, Currency::fromDouble(12.5));
    EXPECT_EQ(box("InNumYears"), ra("13", 15));
    EXPECT_EQ(window->resultRows(), 12);
    EXPECT_EQ(cell(13, 0), "12");
    // Balance on row 1, years on rows 2 to 13, a blank row 14 and the totals on row 15.
    EXPECT_EQ(cell(15, 0), "Total:");

    // Above 50 on leaving: the message, and the box becomes 50.
    fake.expectMessage("Wrong entry, 50 year limit.");
    window->control("InNumYears")->setFocus();
    // Enter leaves the box, which raises the message and clamps the stored years to 50.
    typeKeys("75\r");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Help");
    EXPECT_EQ(window->input().years, Currency::fromInt(50));
    EXPECT_EQ(box("InNumYears"), ra("50", 15));
    typeKeys("\r");
    EXPECT_EQ(window->resultRows(), 50);
    EXPECT_EQ(window->grid()->rows(), 55);
    EXPECT_EQ(cell(53, 0), "Total:"); // balance row, 50 years, an empty row

    // The box never lets more than 50 through; the calculation's own limit
    // guards a stored value (50.6 rounds to 51).
    window->input().years = Currency::fromDouble(50.6);
    fake.expectMessage("Wrong entry, 50 Years limit.");
    button("calculateButton")->click();
    // The calculation's refusal is titled with the window caption, unlike the box's Help message,
    // and it leaves the grid empty.
    EXPECT_EQ(fake.messages.back().title, "401(k) Investment Growth Calculations");
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 4), "");
}

TEST_F(Plan401kWindowTest, YearsZeroShowsYearOneButGivesNoGraphOrPrintout)
{
    // With years 0 the grid still shows year 1 and a totals row at row 4, yet resultRows is 0, so
    // graph and print both refuse.
    typeAll({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0"});
    EXPECT_EQ(row(2), (QStringList{"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"}));
    EXPECT_EQ(cell(4, 0), "Total:");
    EXPECT_EQ(window->resultRows(), 0);
    fake.expectMessage("No Data to work with. Calculate.");
    button("graphButton")->click();
    fake.expectMessage("No data to print. Calculate.");
    button("printButton")->click();
    ASSERT_EQ(fake.messages.size(), 2u);
    // The graph refusal is titled Advisory and the print refusal Help; the window stays up and
    // nothing is printed.
    EXPECT_EQ(fake.messages[0].title, "Advisory");
    EXPECT_EQ(fake.messages[1].title, "Help");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(fake.printouts.empty());
}

TEST_F(Plan401kWindowTest, DeleteEmptiesTheWholeBoxAndDiscardsTheResult)
{
    button("calculateButton")->click();
    ASSERT_EQ(window->resultRows(), 25);
    window->control("InCurrBal")->setFocus();
    // "\x7f" clears the whole box at once, and the result and grid are dropped right then, not on
    // leaving.
    typeKeys("\x7f");
    EXPECT_EQ(box("InCurrBal"), "");
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(2, 4), "");
    typeKeys("\r"); // leaving stores 0
    EXPECT_EQ(window->input().balance, Currency());
    // An empty box stores zero and shows again as $.00.
    EXPECT_EQ(box("InCurrBal"), ra("$.00", 13));
    button("calculateButton")->click();
    // A zero balance is not above 1, so year 1 now starts on row 1.
    EXPECT_EQ(cell(1, 0), "1"); // no balance row now
}

TEST_F(Plan401kWindowTest, BadInputIsAnsweredAndLeavesNoResult)
{
    struct Case {
        const char *name;
        const char *box;
        std::string typed;
        const char *leaveMessage; // shown when the box is left, or nullptr
        const char *calcMessage;  // shown by Calculate, or nullptr for a table
    };
    // Box and calculation check different things. 300 digits are refused on leaving, while a
    // million-percent return and a very large salary pass the box and are refused by Calculate.
    // 100 % inflation and "-a$5" still give a full table.
    const Case cases[] = {
        {"a return of a million percent", "InRetnRate", "1000000", nullptr,
         "Wrong entry, try again"},
        {"300 digits", "InCurrSal", std::string(300, '9'), "Wrong entry, try again", nullptr},
        {"a salary past the range of the products", "InCurrSal", "900000000000000", nullptr,
         "Wrong entry, try again"},
        {"inflation of 100 %", "InInflRate", "100", nullptr, nullptr},
        {"letters and signs are refused", "InCntrbRate", "-a$5", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.messages.clear();
        window->control(c.box)->setFocus();
        if (c.leaveMessage)
            fake.expectMessage(c.leaveMessage);
        typeKeys(c.typed.c_str());
        // Moving focus to the years box leaves the tested box, and that is when its leave message
        // appears.
        window->control("InNumYears")->setFocus();
        if (c.calcMessage)
            fake.expectMessage(c.calcMessage);
        button("calculateButton")->click();
        // Every message registered for this case has been shown.
        EXPECT_TRUE(fake.expected.empty());
        if (c.calcMessage) {
            EXPECT_EQ(window->resultRows(), 0);
            EXPECT_EQ(cell(1, 0), "");
            EXPECT_EQ(fake.messages.back().title, "Help");
        } else {
            EXPECT_EQ(window->resultRows(), 25);
        }
        // Back to a sound value for the next case.
        window->control(c.box)->setFocus();
        typeKeys("5");
        window->control("InNumYears")->setFocus();
    }
    EXPECT_EQ(window->input().contributionPercent, Currency::fromInt(5)); // "-a$5" kept only the 5
}

TEST_F(Plan401kWindowTest, QuickHelpLinesFaceTheirBoxes)
{
    button("calculateButton")->click();
    button("helpButton")->click();
    // While the panel is open the button reads Close &Help, print and graph are disabled and the
    // grid is hidden.
    EXPECT_EQ(button("helpButton")->text(), "Close &Help");
    EXPECT_FALSE(button("printButton")->isEnabled());
    EXPECT_FALSE(button("graphButton")->isEnabled());
    EXPECT_FALSE(window->grid()->isVisible());
    auto *panel = qobject_cast<QPlainTextEdit *>(window->control("helpPanel"));
    ASSERT_TRUE(panel->isVisible());
    const QStringList lines = panel->toPlainText().split('\n');
    // Thirty-three lines: each box's help text sits on the line facing that box, with blank lines
    // between, and End comes last after 50 blanks.
    ASSERT_EQ(lines.size(), 33);
    EXPECT_EQ(lines[0], " For results click Calculate. Click any yellow box and type in your "
                        "figures.");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], " If you already have a plan, type the current balance. If none type 0.");
    EXPECT_EQ(lines[5], " Type in your current annual salary.");
    EXPECT_EQ(lines[9], " Type in your annual contribution rate.");
    EXPECT_EQ(lines[13], " Your company contribution rate. If none type 0.");
    EXPECT_EQ(lines[17], " Type in the estimated percentage of annual salary increase.");
    EXPECT_EQ(lines[21], " Type in the estimated annual income/growth rate of your plan.");
    EXPECT_EQ(lines[24],
              " Leave at 0 unless you want to see the purchasing power in today's dollars.");
    EXPECT_EQ(lines[25],
              " Type in inflation rate. Current Value each year will be reduced at this rate.");
    EXPECT_EQ(lines[28], " Type in the estimated number of years to retirement.");
    EXPECT_EQ(lines[32], QString(50, ' ') + "End");
    for (int i : {3, 4, 6, 7, 8, 10, 11, 12, 14, 15, 16, 18, 19, 20, 22, 23, 26, 27, 29, 30, 31})
        EXPECT_EQ(lines[i], "") << i;

    // A key typed in the panel beeps; Enter goes to the first box.
    QTest::keyClick(panel, Qt::Key_A);
    EXPECT_EQ(fake.beeps, 1);
    QTest::keyClick(panel, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->control("InCurrBal"));

    button("helpButton")->click();
    EXPECT_EQ(button("helpButton")->text(), "Quick &Help");
    EXPECT_TRUE(button("printButton")->isEnabled());
    EXPECT_TRUE(window->grid()->isVisible());
    EXPECT_EQ(window->resultRows(), 0); // closing the panel discards the result
    EXPECT_EQ(cell(2, 0), "");
}

TEST_F(Plan401kWindowTest, GraphTakesTheYearValuesAndExitShowsTheWindowAgain)
{
    button("calculateButton")->click();
    button("graphButton")->click();
    // The planner hides while its graph is shown.
    EXPECT_FALSE(window->isVisible());
    GraphWindow *graph = test::visibleGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->shownGraph(), 3);
    ASSERT_EQ(graph->chart()->pointCount(), 25);
    EXPECT_EQ(graph->chart()->label(25), "25");
    // The chart receives the unrounded value, 782278.8099, while the grid shows it rounded to
    // 782,278.81.
    EXPECT_DOUBLE_EQ(graph->chart()->value(25), 782278.8099);
    graph->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    // Coming back from the graph keeps the calculated result and grid.
    EXPECT_EQ(window->resultRows(), 25);
    EXPECT_EQ(cell(26, 4), "782,278.81");
}

TEST_F(Plan401kWindowTest, FiftyYearPrintoutBreaksItsPages)
{
    window->control("InNumYears")->setFocus();
    typeKeys("50");
    // Alt+C fires the &Calculate accelerator from the years box; the wait gives the table time to
    // reach 50 rows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->resultRows() == 50; }, 2000));

    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("Fifty years"); });
    button("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    const auto &pages = fake.printouts[0];
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].lines[1], " Fifty years");
    EXPECT_EQ(pages[0].lines[27].substr(0, 4), "   1");
    EXPECT_EQ(pages[0].lines.back(), std::string(39, ' ') + "Page 1");
    // Page 2: the continued heading, years 25 to 50, the rule and the totals.
    EXPECT_EQ(pages[1].lines[7].substr(0, 4), "  25");
    EXPECT_EQ(pages[1].lines[7 + 25].substr(0, 4), "  50");
    EXPECT_EQ(pages[1].lines.back().substr(0, 7), " Total:");

    // Cancelling the heading prints nothing.
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>(); });
    button("printButton")->click();
    EXPECT_EQ(fake.printouts.size(), 1u);
}

TEST_F(Plan401kWindowTest, ExitReleasesTheArrays)
{
    button("calculateButton")->click();
    // Exit has to call back to the menu exactly once.
    button("exitButton")->click();
    QApplication::processEvents();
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

TEST_F(Plan401kWindowTest, AnyKeySequenceEndsInAWholeTableOrAMessage)
{
    // The keys are digits, a point, signs, letters, separators and editing keys including Delete,
    // Escape and Return. Random sequences of them reach both accepted and refused entries.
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
                        Qt::Key_Backspace,
                        Qt::Key_Delete,
                        Qt::Key_Home,
                        Qt::Key_End,
                        Qt::Key_Left,
                        Qt::Key_Escape,
                        Qt::Key_Return};
    // Every message box is accepted, so random input never stalls on a dialog.
    fake.acceptAnyMessage = true;
    // A fixed seed makes every run type the same keys.
    unsigned seed = 4711u;
    int tables = 0;
    for (int round = 0; round < 40; ++round) {
        for (const char *name : kBoxes) {
            window->control(name)->setFocus();
            for (int k = 0; k < 10; ++k) {
                // A linear congruential step; the bits from 16 upward choose the key.
                seed = seed * 1103515245u + 12345u;
                const int key = keys[(seed >> 16) % std::size(keys)];
                // A key is sent only while focus is inside this window; otherwise it is skipped.
                if (QWidget *w = QApplication::focusWidget(); w && w->window() == window) {
                    // Characters below 128 are sent as text, and Qt::Key codes as named keys.
                    if (key < 128)
                        QTest::keyClick(w, static_cast<char>(key));
                    else
                        QTest::keyClick(w, static_cast<Qt::Key>(key));
                }
            }
        }
        button("calculateButton")->click();
        if (window->resultRows() != 0) {
            ++tables;
            // A whole table: the last year row and the totals are there.
            const int first = window->input().balance > Currency::fromInt(1) ? 2 : 1;
            EXPECT_EQ(cell(first + window->resultRows() - 1, 0),
                      QString::number(window->resultRows()));
            // The last year row shows the year count, and the totals follow after one blank row.
            EXPECT_EQ(cell(first + window->resultRows() + 1, 0), "Total:");
        }
        // Row 2 never shows a NaN, whether or not the round produced a table.
        for (int c = 0; c < 5; ++c)
            EXPECT_FALSE(cell(2, c).contains("nan", Qt::CaseInsensitive));
    }
    // At least one of the 40 rounds has to produce a table.
    EXPECT_GT(tables, 0);
}

} // namespace
} // namespace tw

namespace tw
{
namespace
{

TEST(MainMenuOpens, The401kPlannerAndTheCompoundGrowthFinder)
{
    test::FakeDialogs fake;
    test::TempCurrentFolder folder;
    Session session;
    // startUp builds the main menu for this session in a temporary current folder, with fake
    // dialogs in place.
    StartedWindows w = startUp(session, folder.dir.path());
    struct Case {
        const char *button;
        Qt::Key accessKey;
        const char *caption;
    };
    for (const Case c : {Case{"plan401k", Qt::Key_4, "401(k) Investment Growth Calculations"},
                         Case{"compound", Qt::Key_F, "Find Annual Compound Rate"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(w.menu->button(c.button)->isEnabled());
        QApplication::setActiveWindow(w.menu.get());
        QTest::keyClick(w.menu.get(), c.accessKey, Qt::AltModifier);
        QWidget *tool = nullptr;
        // The tool is found among the visible top-level windows by its caption.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QWidget *t : QApplication::topLevelWidgets())
                    if (t->isVisible() && t->windowTitle() == c.caption)
                        tool = t;
                return tool != nullptr;
            },
            2000));
        // The menu hides while a tool is open and shows again once the tool's exit is clicked.
        EXPECT_FALSE(w.menu->isVisible());
        tool->findChild<QPushButton *>(c.button == std::string("plan401k") ? "exitButton"
                                                                           : "exitButton")
            ->click();
        QApplication::processEvents();
        EXPECT_TRUE(w.menu->isVisible());
    }
}

} // namespace
} // namespace tw
