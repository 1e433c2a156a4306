/*
 * Drives the capital-required window through the keyboard and its buttons, with fake dialogs
 * recording messages and printouts. The tests cover typing into the three boxes, calculating,
 * reading the result grid, limit and failure messages, quick help, printing, the graph round trip
 * and exit back to the menu. The CalcWindowTest base supplies the session, the fake recorder,
 * readers for boxes, cells and rows, and the backToMenu count. Each test registers an expected
 * message with fake.expectMessage before the action that should raise it.
 */
#include "calc/capitalwindow.h"

#include "calc/capinc_uitest_support.h"
#include "core/session.h"
#include "support/fakedialogs.h"
#include "widgets/grid.h"
#include "widgets/headingprompt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>

#include <memory>

namespace tw
{
namespace
{

using test::ra;
using test::typeKeys;

class CapitalWindowTest : public test::CalcWindowTest<CapitalWindow>
{
  protected:
    // The window receives the session and the callback from countBack, whose calls the exit test
    // reads as backToMenu.
    void SetUp() override { show(new CapitalWindow(session, countBack())); }
    // Types the three boxes from the first, Enter from box to box and Enter
    // on "&Calculate" at the end of the chain.
    void typeInputs(const char *capital, const char *rate, const char *years)
    {
        // typeChain starts in the capital box and ends on the Calculate button.
        typeChain("InLumpInv", {capital, rate, years}, "calculateButton");
    }
};

// The defaults are 100,000, 20% and 25 years, with no table yet.
TEST_F(CapitalWindowTest, LoadsWithDefaultsAndNoResult)
{
    EXPECT_EQ(window->windowTitle(), "Amount of Annual Investment Required");
    EXPECT_EQ(box("InLumpInv"), "  $100,000.00");
    // ra right-aligns text in a field of the given width; the rate box adds "%" after a 14-wide
    // figure.
    EXPECT_EQ(box("InRate"), ra("20.00", 14) + "%");
    EXPECT_EQ(box("InTerm"), ra("25", 17));
    // The capital box's preset list has 600000 at index 5.
    EXPECT_EQ(qobject_cast<QComboBox *>(window->control("InLumpInv"))->itemText(5), "600000");
    EXPECT_EQ(window->resultRows(), 0);
    // With no result the grid still has 25 rows. With a result it has years + 4 rows, so 25 years
    // give 29 and 50 give 54.
    EXPECT_EQ(window->grid()->rows(), 25);
    EXPECT_EQ(cell(0, 2), "Interest/Growth Compounded");
    EXPECT_EQ(QApplication::focusWidget(), window->control("InLumpInv"));
    // Messages are recorded in order, so index 0 is the graph refusal and index 1 is the print
    // refusal, each with its own title.
    fake.expectMessage("No Data to work with. Calculate.");
    button("graphButton")->click();
    fake.expectMessage("No data to print. Calculate.");
    button("printButton")->click();
    EXPECT_EQ(fake.messages.at(0).title, "Advisory");
    EXPECT_EQ(fake.messages.at(1).title, "Help");
}

TEST_F(CapitalWindowTest, QuickHelpExampleTypedWithTheKeyboard)
{
    typeInputs("100000", "20", "25");
    EXPECT_EQ(window->resultRows(), 25);
    EXPECT_EQ(window->grid()->rows(), 29);
    EXPECT_EQ(row(1), (QStringList{"1", "176.56", "35.31", "211.87"}));
    EXPECT_EQ(row(2), (QStringList{"2", "176.56", "77.69", "466.12"}));
    EXPECT_EQ(row(3), (QStringList{"3", "176.56", "128.54", "771.22"}));
    EXPECT_EQ(row(25), (QStringList{"25", "176.56", "16,666.67", "100,000.00"}));
    // A blank row separates the last year from the Total row.
    EXPECT_EQ(row(26), (QStringList{"", "", "", ""}));
    EXPECT_EQ(row(27), (QStringList{"Total:", "$4,414.02", "$95,585.98", "$100,000.00"}));
    EXPECT_EQ(window->graph().title, "Investment value at end of each Year");
    EXPECT_EQ(box("InLumpInv"), "  $100,000.00");

    // Choosing a preset discards the result like typing.
    auto *rate = qobject_cast<QComboBox *>(window->control("InRate"));
    rate->setFocus();
    // Alt+Down opens the combo's list, and Return takes the highlighted item, which changes the
    // rate.
    QTest::keyClick(rate, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(rate->view(), Qt::Key_Return);
    // The table is cleared from the grid as well as from the result count.
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 1), "");
}

TEST_F(CapitalWindowTest, LimitsAndFailuresLeaveNoResult)
{
    // 51 years: the box comes back as 50 and 50 years are calculated.
    window->control("InTerm")->setFocus();
    typeKeys("51");
    // The Enter that leaves the term box raises this message and stores 50. The next Enter, now on
    // Calculate, runs the table.
    fake.expectMessage("Wrong entry, 50 year limit.");
    typeKeys("\r");
    EXPECT_EQ(box("InTerm"), ra("50", 17));
    EXPECT_EQ(window->input().years, Currency::fromInt(50));
    typeKeys("\r");
    EXPECT_EQ(window->resultRows(), 50);
    // 50 years + 4 = 54 grid rows.
    EXPECT_EQ(window->grid()->rows(), 54);

    struct Case {
        const char *capital, *rate, *years;
    };
    // A zero rate and a zero term each fail, leave no table and title the message "Help".
    for (const Case &c : {Case{"100000", "0", "25"}, Case{"100000", "20", "0"}}) {
        SCOPED_TRACE(c.rate);
        fake.expectMessage("Wrong entry, try again");
        typeInputs(c.capital, c.rate, c.years);
        EXPECT_EQ(window->resultRows(), 0);
        EXPECT_EQ(cell(1, 1), "");
        EXPECT_EQ(fake.messages.back().title, "Help");
    }

    // A rate of 1e6 % is a true table: almost nothing to invest.
    typeInputs("100000", "1000000", "50");
    EXPECT_EQ(window->resultRows(), 50);
    // Row 52 is the Total row for 50 years (50 + 2); at this rate the investment rounds to $0.00.
    EXPECT_EQ(row(52), (QStringList{"Total:", "$0.00", "$100,000.00", "$100,000.00"}));

    // More than 100 years can only come from a stored value.
    window->input().years = Currency::fromInt(101);
    fake.expectMessage("Wrong entry, 100 Years limit.");
    button("calculateButton")->click();
    // This refusal is titled with the window's name, not "Help".
    EXPECT_EQ(fake.messages.back().title, "Amount of Annual Investment Required");
    EXPECT_EQ(window->resultRows(), 0);
}

TEST_F(CapitalWindowTest, ThreeHundredDigitsAreRefusedNotWrapped)
{
    window->control("InLumpInv")->setFocus();
    // Three hundred nines exceed what the capital can hold.
    typeKeys(std::string(300, '9').c_str());
    fake.expectMessage("Wrong entry, try again");
    typeKeys("\r");
    // The refused entry leaves the capital at a default-constructed Currency.
    EXPECT_EQ(window->input().capital, Currency());
    // A capital of 0 needs no investment: a valid table of zeros.
    typeKeys("\r\r\r");
    EXPECT_EQ(window->resultRows(), 25);
    EXPECT_EQ(row(27), (QStringList{"Total:", "$0.00", "$0.00", "$0.00"}));
}

TEST_F(CapitalWindowTest, AnyKeySequenceEndsInATableOrAMessage)
{
    fake.acceptAnyMessage = true;
    // A fixed seed makes the key sequence the same on every run.
    unsigned seed = 2024u;
    int tables = 0;
    for (int round = 0; round < 40; ++round) {
        for (const char *name : {"InLumpInv", "InRate", "InTerm"}) {
            window->control(name)->setFocus();
            // Twelve keys are sprayed into each box in turn, for forty rounds.
            test::sprayKeys(window, seed, 12);
        }
        button("calculateButton")->click();
        if (window->resultRows() == 0)
            continue;
        // A whole table of true figures: no NaN, no infinity, no cut text.
        const int n = window->resultRows();
        ++tables;
        EXPECT_EQ(cell(n + 2, 0), "Total:");
        // Columns 1 to 3 are checked from the first year through the blank row to the totals.
        for (int r = 1; r <= n + 2; ++r)
            for (int c = 1; c < 4; ++c)
                EXPECT_TRUE(test::looksLikeFigure(cell(r, c))) << cell(r, c).toStdString();
    }
    EXPECT_GT(tables, 0); // the keys did reach a calculation
}

TEST_F(CapitalWindowTest, QuickHelpOpensAndClosingDiscardsTheResult)
{
    button("calculateButton")->click();
    ASSERT_EQ(window->resultRows(), 25);
    button("helpButton")->click();
    // While help is shown, Print is disabled.
    auto *panel = qobject_cast<QPlainTextEdit *>(window->control("helpPanel"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(button("printButton")->isEnabled());
    const QStringList lines = panel->toPlainText().split('\n');
    // Help keeps its fixed layout of 30 lines, ending with "End" indented 50 spaces.
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[4], "100,000.00");
    EXPECT_EQ(lines[9], "           20%");
    EXPECT_EQ(lines[14], "            25");
    EXPECT_EQ(lines[27], " to $100,000.00 at 20% compounded over 25 Years.");
    EXPECT_EQ(lines[29], QString(50, ' ') + "End");
    button("helpButton")->click();
    EXPECT_FALSE(panel->isVisible());
    // Closing help discards the table, unlike a round trip through the graph.
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 1), "");
}

TEST_F(CapitalWindowTest, PrintsTheTableAndHandsItToTheGraph)
{
    button("calculateButton")->click();
    // The scripted prompt answers the heading request, and that heading becomes the printout's
    // second line.
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("Plan for Pat"); });
    button("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    const auto &lines = fake.printouts[0].at(0).lines;
    EXPECT_EQ(lines.at(1), " Plan for Pat");
    EXPECT_EQ(lines.at(16).substr(0, 4), "   1");
    EXPECT_NE(lines.back().find("$4,414.02"), std::string::npos);

    button("graphButton")->click();
    // The window hides while the graph is shown.
    EXPECT_FALSE(window->isVisible());
    GraphWindow *graph = test::visibleGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->chart()->pointCount(), 25);
    EXPECT_EQ(graph->chart()->label(25), "25");
    // The last point is the final year's value, which is the capital asked for.
    EXPECT_NEAR(graph->chart()->value(25), 100000.0, 0.01);
    test::closeGraph(graph);
    EXPECT_TRUE(window->isVisible());
    // After the graph is closed the window returns with its table intact.
    EXPECT_EQ(window->resultRows(), 25);

    button("exitButton")->click();
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);
    // The window and every figure it calculated are gone together.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 1000));
}

} // namespace
} // namespace tw
