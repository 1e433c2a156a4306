/*
 * Drives the retirement window through its real widgets. The CalcWindowTest fixture shows a fresh
 * RetirementWindow built on the session and countBack(). Helpers type into boxes, press Space on
 * options, and read grid cells and the help panel. Fake dialogs record messages, heading answers
 * and printouts, so each expected message is declared before the key or click that raises it. The
 * tests cover both choices (percentage of current value and fixed monthly amount): their defaults
 * and worked tables, the highlight, refusals, random typing, quick help, printing, the graph, and
 * the exit back to the menu.
 */
#include "calc/retirementwindow.h"

#include "calc/capinc_uitest_support.h"
#include "core/session.h"
#include "support/fakedialogs.h"
#include "widgets/grid.h"
#include "widgets/headingprompt.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

#include <string_view>

namespace tw
{
namespace
{

using test::ra;
using test::typeKeys;

class RetirementWindowTest : public test::CalcWindowTest<RetirementWindow>
{
  protected:
    // Each test gets a newly built window, so each starts from the window's load state.
    void SetUp() override { show(new RetirementWindow(session, countBack())); }
    QComboBox *combo(const char *name) const
    {
        // Controls are looked up by object name. qobject_cast yields null if the named control is
        // not a combo box.
        return qobject_cast<QComboBox *>(window->control(name));
    }
    // Types the boxes from the first, Enter from box to box, then Enter on
    // "&Calculate" where the chain ends.
    void typeInputs(std::initializer_list<const char *> values)
    {
        // An empty string presses only Enter and keeps the box's current value. In fixed mode the
        // term box is hidden, so three values reach the Calculate button.
        typeChain("InInvest", values, "calculateButton");
    }
    void choose(const char *name)
    {
        // The keyboard way: focus the option and press Space.
        option(name)->setFocus();
        // Space toggles the focused radio button as a keyboard user would. Other tests click
        // instead.
        QTest::keyClick(option(name), Qt::Key_Space);
    }
    QString helpLine(int line) const
    {
        auto *panel = qobject_cast<QPlainTextEdit *>(window->control("helpPanel"));
        // Help lines count from 1. QStringList::value returns an empty string past the end, so a
        // short panel compares unequal instead of crashing.
        return panel->toPlainText().split('\n').value(line - 1);
    }
};

TEST_F(RetirementWindowTest, LoadsInPercentageModeWithTheDefaults)
{
    EXPECT_EQ(window->windowTitle(), "Retirement Income Calculation");
    EXPECT_TRUE(option("Option1")->isChecked());
    EXPECT_FALSE(window->fixedAmount());
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_FALSE(window->inputEdited());
    // The boxes show formatted values: the capital with its symbol, rates right-aligned in 14
    // characters plus %, and the term right-aligned in 17.
    EXPECT_EQ(box("InInvest"), "  $500,000.00");
    EXPECT_EQ(box("InRate"), ra("10.00", 14) + "%");
    EXPECT_EQ(box("InRateDrawn"), ra("8.00", 14) + "%");
    EXPECT_EQ(box("InTerm"), ra("20", 17));
    EXPECT_EQ(combo("InRate")->itemText(1), "12.5 ");
    EXPECT_EQ(combo("InRateDrawn")->count(), 5);
    EXPECT_EQ(combo("InTerm")->itemText(4), "30");
    EXPECT_EQ(qobject_cast<QLabel *>(window->control("Label4"))->text(),
              " Annual Income Withdrawn  as a (%) of Current Value.");
    EXPECT_EQ(cell(0, 2), "   Annual Income     Withdrawn");
    // Before any calculation the grid has 25 rows. It grows to years + 4 for longer terms: 29 rows
    // for 25 years and 54 for 50.
    EXPECT_EQ(window->grid()->rows(), 25);
    // The message is declared first because the message box opens during the click.
    fake.expectMessage("No Data to work with. Calculate.");
    button("graphButton")->click();
    fake.expectMessage("No data to print. Calculate.");
    button("printButton")->click();
}

TEST_F(RetirementWindowTest, PercentageExamplesTypedWithTheKeyboard)
{
    // The defaults, with Enter through every box.
    typeInputs({"", "", "", ""});
    // The defaults are 500,000 at 10% with 8% drawn over 20 years. Year 1 earns 50,000 and draws
    // 40,000, ending at 510,000.
    EXPECT_EQ(window->resultRows(), 20);
    EXPECT_EQ(row(1), (QStringList{"1", "50,000.00", "40,000.00", "510,000.00"}));
    EXPECT_EQ(row(19), (QStringList{"19", "71,412.31", "57,129.84", "728,405.51"}));
    EXPECT_EQ(row(20), (QStringList{"20", "72,840.55", "58,272.44", "742,973.62"}));
    // Row 21 is left empty and the totals sit in row n + 2.
    EXPECT_EQ(row(22), (QStringList{"Total:", "$1,214,868.43", "$971,894.68", "$742,973.62"}));
    EXPECT_EQ(window->graph().title, "Retirement value at end of each Year");
    EXPECT_EQ(window->yearsText(), " 20");

    typeInputs({"100000", "20", "15", "25"});
    EXPECT_EQ(window->resultRows(), 25);
    EXPECT_EQ(window->grid()->rows(), 29);
    EXPECT_EQ(row(1), (QStringList{"1", "20,000.00", "15,000.00", "105,000.00"}));
    EXPECT_EQ(row(2), (QStringList{"2", "21,000.00", "15,750.00", "110,250.00"}));
    EXPECT_EQ(row(3), (QStringList{"3", "22,050.00", "16,537.50", "115,762.50"}));
    EXPECT_EQ(row(25), (QStringList{"25", "64,501.97", "48,376.47", "338,635.34"}));
    EXPECT_EQ(row(27), (QStringList{"Total:", "$954,541.72", "$715,906.19", "$338,635.34"}));
}

TEST_F(RetirementWindowTest, FixedAmountChoiceAndItsExamples)
{
    // The typed capital is discarded when the choice switches, and 100,000 shows instead.
    typeKeys("700000\r"); // a typed capital is replaced by the choice
    choose("Option2");
    EXPECT_TRUE(window->fixedAmount());
    EXPECT_FALSE(window->control("InTerm")->isVisible());
    EXPECT_FALSE(window->control("Label3")->isVisible());
    EXPECT_EQ(qobject_cast<QLabel *>(window->control("Label4"))->text(),
              " Monthly Amount of Cash     Withdrawn.");
    EXPECT_EQ(box("InInvest"), "  $100,000.00");
    EXPECT_EQ(box("InRate"), ra("10.00", 14) + "%");
    EXPECT_EQ(box("InRateDrawn"), "    $1,000.00");
    EXPECT_EQ(box("InTerm"), "");
    EXPECT_EQ(combo("InRateDrawn")->itemText(3), "4000");

    // Enter from the withdrawal box goes to "&Calculate".
    typeInputs({"", "", ""});
    // The money lasts 17 years, so the grid stays at its 25-row minimum.
    EXPECT_EQ(window->resultRows(), 17);
    EXPECT_EQ(window->grid()->rows(), 25);
    EXPECT_EQ(row(1), (QStringList{"1", "9,491.53", "12,000.00", "97,491.53"}));
    EXPECT_EQ(row(16), (QStringList{"16", "1,473.01", "12,000.00", "9,558.44"}));
    EXPECT_EQ(row(17), (QStringList{"17", "417.21", "9,975.65", ".00"}));
    // The grid's totals show a zero value as $0.00, while the year row and the printed report show
    // .00.
    EXPECT_EQ(row(19), (QStringList{"Total:", "$101,975.65", "$201,975.65", "$0.00"}));
    // Fixed mode graphs start-of-year values, while percentage mode graphs end-of-year values.
    EXPECT_EQ(window->graph().title, "Retirement value at start of each Year");
    EXPECT_EQ(window->yearsText(), " 17");

    // 20 %: the capital grows for 50 years, with no final year.
    typeInputs({"", "20", "1000"});
    EXPECT_EQ(window->resultRows(), 50);
    EXPECT_EQ(window->grid()->rows(), 54);
    EXPECT_EQ(cell(50, 0), "50");
    EXPECT_EQ(cell(52, 0), "Total:");
    EXPECT_EQ(cell(52, 2), "$600,000.00");

    // Back to percentages: 8 % and 20 years, the 100,000.00 and the rate kept.
    choose("Option1");
    EXPECT_FALSE(window->fixedAmount());
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_TRUE(window->control("InTerm")->isVisible());
    EXPECT_EQ(box("InInvest"), "  $100,000.00");
    EXPECT_EQ(box("InRate"), ra("20.00", 14) + "%");
    EXPECT_EQ(box("InRateDrawn"), ra("8.00", 14) + "%");
    EXPECT_EQ(box("InTerm"), ra("20", 17));
    EXPECT_EQ(window->input().capital, Currency::fromInt(100000));
    EXPECT_EQ(window->input().withdrawal, Currency::fromInt(8));
}

// The grey highlight goes with the choice: the option not chosen looks like
// the window around it.
TEST_F(RetirementWindowTest, OnlyTheChosenOptionIsHighlighted)
{
    // An option counts as highlighted only if it fills its background and its Window colour is the
    // light grey.
    const QColor grey = colourOf(Colour::LightGrey);
    auto highlighted = [this, grey](const char *name) {
        QRadioButton *o = option(name);
        return o->autoFillBackground() && o->palette().color(QPalette::Window) == grey;
    };
    EXPECT_TRUE(highlighted("Option1"));
    EXPECT_FALSE(highlighted("Option2"));
    // The loop switches back and forth so the highlight is checked moving in both directions.
    for (const char *chosen : {"Option2", "Option1", "Option2"}) {
        choose(chosen);
        const char *other = std::string_view(chosen) == "Option1" ? "Option2" : "Option1";
        EXPECT_TRUE(highlighted(chosen)) << chosen;
        EXPECT_FALSE(highlighted(other)) << chosen;
        // The option not chosen must match the window's own colour, not merely differ from grey.
        EXPECT_EQ(option(other)->palette().color(QPalette::Window),
                  window->palette().color(QPalette::Window))
            << chosen;
    }
}

TEST_F(RetirementWindowTest, RefusalsLeaveNoTable)
{
    // Drawing 100% of the value a year is refused with this message under the window's title, and
    // the grid stays empty.
    fake.expectMessage("Cannot withdraw Annually more than you have in Savings.");
    typeInputs({"100000", "10", "100", "20"});
    EXPECT_EQ(fake.messages.back().title, "Retirement Income Calculation");
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 1), "");

    // 0 years: only the totals row, and nothing to print or draw.
    typeInputs({"100000", "10", "8", "0"});
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(row(2), (QStringList{"Total:", "$0.00", "$0.00", "$0.00"}));
    fake.expectMessage("No data to print. Calculate.");
    button("printButton")->click();

    window->control("InTerm")->setFocus();
    // The 50-year message comes on Enter, not while typing, and the term is then set to 50.
    typeKeys("99");
    fake.expectMessage("Wrong entry, 50 year limit.");
    typeKeys("\r");
    EXPECT_EQ(window->input().years, Currency::fromInt(50));

    choose("Option2");
    fake.expectMessage("Cannot withdraw Annually more than you have in Savings.");
    // 10,000 capital with 1,000 a month means 12,000 a year, more than the savings.
    typeInputs({"10000", "", ""});
    fake.expectMessage("Wrong entry, try again");
    // Zero capital and a zero withdrawal give the generic message, titled Help instead of the
    // window's name.
    typeInputs({"0", "", "0"});
    EXPECT_EQ(fake.messages.back().title, "Help");
    EXPECT_EQ(window->resultRows(), 0);
    // A rate of 1e6 % over 50 years grows past the currency range.
    fake.expectMessage("Wrong entry, try again");
    typeInputs({"100000", "1000000", ""});
    EXPECT_EQ(window->resultRows(), 0);
}

TEST_F(RetirementWindowTest, AnyKeySequenceInEitherChoiceEndsInATableOrAMessage)
{
    // Every message is closed without being declared, since the random keys may raise any of them.
    fake.acceptAnyMessage = true;
    unsigned seed = 77u;
    int tables = 0;
    for (int round = 0; round < 40; ++round) {
        // Odd rounds use the fixed amount. choose runs only when the wrong option is checked, so
        // the choice flips only when needed.
        const bool fixed = round % 2 == 1;
        if (fixed != option("Option2")->isChecked())
            choose(fixed ? "Option2" : "Option1");
        for (const char *name : {"InInvest", "InRate", "InRateDrawn", "InTerm"}) {
            // The term box is hidden in fixed mode and gets no keys.
            if (!window->control(name)->isVisible())
                continue;
            window->control(name)->setFocus();
            test::sprayKeys(window, seed, 12);
        }
        button("calculateButton")->click();
        if (window->resultRows() == 0)
            continue;
        const int n = window->resultRows();
        ++tables;
        // Each produced table must put its totals at row n + 2, and every cell in columns 1 to 3
        // up to that row must pass looksLikeFigure.
        EXPECT_EQ(cell(n + 2, 0), "Total:");
        for (int r = 1; r <= n + 2; ++r)
            for (int c = 1; c < 4; ++c)
                EXPECT_TRUE(test::looksLikeFigure(cell(r, c))) << cell(r, c).toStdString();
    }
    // At least one round must produce a table, or the checks above prove nothing.
    EXPECT_GT(tables, 0); // the keys did reach a calculation
}

TEST_F(RetirementWindowTest, QuickHelpFollowsTheChoiceWhileOpen)
{
    // Calculating first lets the test show that closing help clears the table.
    button("calculateButton")->click();
    button("helpButton")->click();
    EXPECT_EQ(helpLine(1), "                    With Percentage Option highlighted.");
    EXPECT_EQ(helpLine(8), "         20%");
    EXPECT_EQ(helpLine(18), "          25");
    EXPECT_TRUE(helpLine(20).startsWith("Shows $100,000.00 lump sum"));
    EXPECT_EQ(helpLine(24), QString(50, ' ') + "End");

    // Changing the choice while help is open rewrites the panel for that choice, keeps the Close
    // caption, and leaves focus in the panel.
    option("Option2")->click();
    EXPECT_EQ(button("helpButton")->text(), "Close &Help");
    EXPECT_EQ(helpLine(1), "                   With Fixed Amount Option highlighted.");
    EXPECT_EQ(helpLine(13), "   1,000.00");
    EXPECT_EQ(helpLine(21), "See 'How to use the Program' for more complex retirement planning.");
    EXPECT_EQ(helpLine(23), QString(50, ' ') + "End");
    EXPECT_EQ(QApplication::focusWidget(), window->control("helpPanel"));

    // Closing help hides the panel and also empties the table computed before.
    button("helpButton")->click();
    EXPECT_FALSE(window->control("helpPanel")->isVisible());
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(cell(1, 1), "");
}

TEST_F(RetirementWindowTest, PrintsBothChoicesAndHandsOverTheGraph)
{
    // The heading prompt is answered with a fixed heading, so printing goes ahead without a
    // dialog.
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("Pat retires"); });
    button("calculateButton")->click();
    button("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    EXPECT_EQ(fake.printouts[0].at(0).lines.at(12).substr(0, 14), " Time in Years");

    button("graphButton")->click();
    GraphWindow *graph = test::visibleGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->chart()->pointCount(), 20);
    // The first point is year 1's end value, 510,000.
    EXPECT_NEAR(graph->chart()->value(1), 510000.0, 0.01);
    test::closeGraph(graph);
    EXPECT_TRUE(window->isVisible());

    choose("Option2");
    button("calculateButton")->click();
    button("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 2u);
    const auto &lines = fake.printouts[1].at(0).lines;
    EXPECT_EQ(lines.at(10).substr(0, 33), " Monthly Amount of Cash Withdrawn");
    // The fixed-amount page has a 16-line heading, 17 year rows and 3 closing lines.
    EXPECT_EQ(lines.size(), 16u + 17u + 3u);

    // Values at the start of each year: the capital, then each year's end.
    button("graphButton")->click();
    graph = test::visibleGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->chart()->pointCount(), 17);
    // Start-of-year values: point 1 is the 100,000 capital and point 17 is year 16's end value,
    // 9,558.44.
    EXPECT_NEAR(graph->chart()->value(1), 100000.0, 0.01);
    EXPECT_NEAR(graph->chart()->value(17), 9558.4429, 0.01);
    test::closeGraph(graph);

    button("exitButton")->click();
    // processEvents delivers the queued signal back to the menu. window is a QPointer, so it turns
    // null once the deferred delete runs, which is why the test waits up to 1000 ms.
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);
    // The window and every figure it calculated are gone together.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 1000));
}

} // namespace
} // namespace tw
