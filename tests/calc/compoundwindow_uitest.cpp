/*
 * Drives the compound rate window with keys and buttons through fake dialogs. Each Calculate that
 * passes the checks adds one entry, up to 22, to the window's list and one row to its grid. The
 * list survives edits, quick help and the graph, and it feeds the printout. The tests cover the
 * defaults, worked examples typed in, how leaving the name box ends its edit, refusal order, help
 * text, the graph round trip, printout paging, release on exit, and random keys that must keep the
 * list and grid in step.
 */
#include "calc/compoundwindow.h"

#include "calc/compoundreport.h"

#include "core/session.h"
#include "support/calcwindowtest.h"
#include "support/fakedialogs.h"
#include "support/gridcheck.h"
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

using test::typeKeys;

class CompoundWindowTest : public test::CalcWindowTest<CompoundWindow>
{
  protected:
    void SetUp() override
    {
        // Rows in this grid have six cells, the name and five figures, and the row and cell
        // readers read that many.
        rowCells = 6;
        show(new CompoundWindow(session, countBack()));
    }
    // Types cost, value, term and name from the first box with Enter between
    // them; Enter in the name box goes to "&Calculate", and Enter presses it.
    void typeEntry(const QString &cost, const QString &value, const QString &term,
                   const QString &name)
    {
        window->control("InCost")->setFocus();
        typeKeys(cost + "\r" + value + "\r" + term + "\r");
        // Enter from the term box lands in the name box.
        ASSERT_EQ(QApplication::focusWidget(), window->control("NamInv"));
        // Select the old name so the typed one replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // For an empty name the selected text is deleted, leaving the box blank.
        if (name.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else
            typeKeys(name);
        typeKeys("\r");
        ASSERT_EQ(QApplication::focusWidget(), window->control("calculateButton"));
        typeKeys("\r");
    }
};

TEST_F(CompoundWindowTest, LoadsWithDefaultsAndCalculatesThemToRowOne)
{
    EXPECT_EQ(window->windowTitle(), "Find Annual Compound Rate");
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(box("InCost"), "      $10,000.00");
    EXPECT_EQ(box("InValNow"), "      $20,000.00");
    EXPECT_EQ(box("InTerm"), "               5");
    EXPECT_EQ(box("NamInv"), "XYZ mutual fund.");
    EXPECT_EQ(window->grid()->rows(), 24);
    EXPECT_EQ(row(0), (QStringList{"     Name of      Investment", "Term in Years",
                                   "   Cost of     Investment", "  Current or    Future Value",
                                   "Annual Compound", "Total Gain/Loss"}));

    // Alt+C triggers the "&Calculate" mnemonic, and the row is awaited for up to two seconds.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->resultRows() == 1; }, 2000));
    EXPECT_EQ(row(1), (QStringList{"XYZ mutual fund.", "5", "$10,000.00", "$20,000.00", "14.870%",
                                   "100.00%"}));
    ASSERT_EQ(window->list().size(), 1u);
    // The list keeps four decimals of the rate, while the grid shows three.
    EXPECT_EQ(window->list()[0].ratePercent.toDecimalString(), "14.8698");
    EXPECT_EQ(window->list()[0].name, "XYZ mutual fund.");
    // "Total Gain/Loss" with its slash and "100.00%" whole, beside the scroll
    // bar rather than under it.
    EXPECT_EQ(test::cutTexts(*window->grid()), std::vector<std::string>{});
    EXPECT_EQ(test::columnsPastTheEdge(*window->grid()), std::vector<std::string>{});
}

TEST_F(CompoundWindowTest, WorkedExamplesTypedWithTheKeyboardFillTheList)
{
    // New entries take their currency symbol from the session.
    session.currencySymbol = "£";
    typeEntry("1000", "2000", "5", "Mutual fund");
    typeEntry("25000", "200000", "20", "House");
    typeEntry("500", "1000", "6", "");
    typeEntry("10000", "5000", "5", "Loss");
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(window->resultRows(), 4);
    // The count of filled rows stays equal to the number of entries.
    EXPECT_EQ(window->rowsFilled(), 4);
    EXPECT_EQ(row(1),
              (QStringList{"Mutual fund", "5", "£1,000.00", "£2,000.00", "14.870%", "100.00%"}));
    EXPECT_EQ(row(2),
              (QStringList{"House", "20", "£25,000.00", "£200,000.00", "10.957%", "700.00%"}));
    // An unnamed entry leaves the name cell empty.
    EXPECT_EQ(row(3), (QStringList{"", "6", "£500.00", "£1,000.00", "12.246%", "100.00%"}));
    EXPECT_EQ(row(4), (QStringList{"Loss", "5", "£10,000.00", "£5,000.00", "-12.945%", "-50.00%"}));
    const char *stored[] = {"14.8698", "10.9569", "12.2462", "-12.9449"};
    ASSERT_EQ(window->list().size(), 4u);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(window->list()[k - 1].ratePercent.toDecimalString(), stored[k - 1]);
    EXPECT_EQ(box("InTerm"), QString(18, ' ') + "5");
    // The report keeps four decimals.
    const std::string firstPage = compoundReport(window->list(), {}).firstPage;
    EXPECT_NE(firstPage.find("10.9569%"), std::string::npos);
    EXPECT_NE(firstPage.find("-12.9449%"), std::string::npos);
}

TEST_F(CompoundWindowTest, LeavingTheNameBoxEndsItsEdit)
{
    // Typed name, then straight to the cost box: its first key must still
    // replace the shown value, or the cost would read as 0.
    window->control("NamInv")->setFocus();
    typeKeys("Bonds");
    window->control("InCost")->setFocus();
    typeKeys("5000");
    window->control("InValNow")->setFocus();
    EXPECT_EQ(window->input().cost, Currency::fromInt(5000));
    EXPECT_EQ(box("InCost"), "       $5,000.00");
    button("calculateButton")->click();
    // The typed name is added after the unselected old name instead of replacing it.
    EXPECT_EQ(row(1)[0], "XYZ mutual fund.Bonds");
    EXPECT_EQ(cell(1, 2), "$5,000.00");
}

TEST_F(CompoundWindowTest, RefusalsAddNothingAndComeInTheirOrder)
{
    // A zero is refused; nothing is added and the grid stays empty.
    fake.expectMessage("All three boxes must contain figures");
    typeEntry("0", "2000", "5", "Nothing");
    EXPECT_EQ(fake.messages.back().title, "Help");
    EXPECT_EQ(window->resultRows(), 0);
    // A refused entry leaves the first grid row empty.
    EXPECT_EQ(cell(1, 0), "");

    // A total loss has no rate: the failure message, never a NaN.
    fake.expectMessage("All three boxes must contain figures");
    // A zero value is caught as missing figures before any arithmetic is tried.
    typeEntry("1000", "0", "5", "Lost");
    window->input().value = Currency::fromInt(-5); // no key types a sign; stored some other way
    fake.expectMessage("Wrong entry, try again");
    // A negative value reaches the arithmetic check and fails there, adding no row.
    button("calculateButton")->click();
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(window->rowsFilled(), 0);

    // 60 years is the calculation's limit, looked at first.
    window->input().value = Currency::fromInt(2000);
    window->input().years = Currency::fromInt(61);
    fake.expectMessage("Wrong entry, 60 Years limit.");
    button("calculateButton")->click();
    // The years refusal is titled with the window's name.
    EXPECT_EQ(fake.messages.back().title, "Find Annual Compound Rate");

    // The box itself stops at 50.
    fake.expectMessage("Wrong entry, 50 year limit.");
    window->control("InTerm")->setFocus();
    // A typed 75 is replaced by 50 when Enter leaves the box.
    typeKeys("75\r");
    EXPECT_EQ(box("InTerm"), QString(17, ' ') + "50");
    EXPECT_EQ(window->input().years, Currency::fromInt(50));

    // 22 entries, then the 23rd is refused and changes nothing.
    for (int k = 1; k <= 22; ++k)
        button("calculateButton")->click();
    EXPECT_EQ(window->resultRows(), 22);
    EXPECT_EQ(cell(22, 1), "50");
    fake.expectMessage("Limit of 22 entries");
    button("calculateButton")->click();
    EXPECT_EQ(window->resultRows(), 22);
    // The refused 23rd entry leaves row 23 empty.
    EXPECT_EQ(cell(23, 0), "");
    EXPECT_EQ(fake.messages.back().title, "Help");
}

TEST_F(CompoundWindowTest, EditsAndQuickHelpKeepTheList)
{
    button("calculateButton")->click();
    window->control("InCost")->setFocus();
    typeKeys("2000\r");
    EXPECT_EQ(cell(1, 0), "XYZ mutual fund."); // an edit prepares the next entry only
    EXPECT_EQ(window->resultRows(), 1);

    // The window is rebuilt so that it reads the changed currency symbol at start-up. The new one
    // gets a callback that does nothing, so backToMenu is not counted for it.
    session.currencySymbol = "€";
    window->close();
    QApplication::processEvents();
    window = new CompoundWindow(session, [] {});
    window->show();
    // The default amounts show the user's currency symbol.
    EXPECT_EQ(box("InCost"), "      €10,000.00");
    EXPECT_EQ(box("InValNow"), "      €20,000.00");
    button("calculateButton")->click();
    EXPECT_EQ(cell(1, 2), "€10,000.00");
    button("helpButton")->click();
    // The help button's text toggles between the two labels, and Print and Graph are disabled
    // while help is shown.
    EXPECT_EQ(button("helpButton")->text(), "Close &Help");
    EXPECT_FALSE(button("printButton")->isEnabled());
    EXPECT_FALSE(button("graphButton")->isEnabled());
    auto *panel = qobject_cast<QPlainTextEdit *>(window->control("helpPanel"));
    const QStringList lines = panel->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], " To compare different investments on an annual compound yield basis.");
    EXPECT_EQ(lines[3], " Enter the Cost of your Investment, then the Present or Future Value and");
    EXPECT_EQ(lines[4], " the term in years it has or will be held. Change any entry and "
                        "Calculate again.");
    // The help examples use the session's currency symbol.
    EXPECT_EQ(lines[6],
              " Example 1. Amount invested in Mutual Fund = €1,000.00, 5 years later with");
    EXPECT_EQ(lines[7],
              " all dividends and capital gains reinvested it is worth €2,000.00 for an annual");
    EXPECT_EQ(lines[8], " compound growth rate of 14.8698%.");
    EXPECT_EQ(lines[10], " Example 2. House bought for €25,000.00, 20 years ago now worth 200,000");
    EXPECT_EQ(lines[11], " for an annual compound growth rate of 10.9569%.");
    EXPECT_EQ(lines[13],
              " Example 3. Stripped Bond with a redemption value of €1,000.00 in 6 years");
    EXPECT_EQ(lines[14], " bought for €500.00. Annual compound growth rate = 12.2462%.");
    for (int i = 15; i < 29; ++i)
        EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[29], QString(50, ' ') + "End");

    button("helpButton")->click();
    EXPECT_EQ(button("helpButton")->text(), "Quick &Help");
    EXPECT_TRUE(button("printButton")->isEnabled());
    EXPECT_TRUE(window->grid()->isVisible());
    // Closing help brings the grid back with the list unchanged.
    EXPECT_EQ(window->resultRows(), 1);
    EXPECT_EQ(cell(1, 4), "14.870%");
}

TEST_F(CompoundWindowTest, GraphShowsTheRatesAndReturnsToTheList)
{
    fake.expectMessage("No Data to work with. Calculate.");
    button("graphButton")->click();
    EXPECT_EQ(fake.messages.back().title, "Advisory");

    typeEntry("1000", "2000", "5", "A");
    typeEntry("500", "1000", "6", "");
    button("graphButton")->click();
    EXPECT_EQ(window->graph().title, "Annual compound growth comparisons");
    EXPECT_FALSE(window->isVisible());
    GraphWindow *graph = test::visibleGraph();
    ASSERT_NE(graph, nullptr);
    // The graph window reports 6 as the graph it is showing.
    EXPECT_EQ(graph->shownGraph(), 6);
    ASSERT_EQ(graph->chart()->pointCount(), 2);
    EXPECT_EQ(graph->chart()->legendText(1), "A");
    // The unnamed entry's legend is empty.
    EXPECT_EQ(graph->chart()->legendText(2), "");
    // Each bar's height is the entry's stored four-decimal rate.
    EXPECT_DOUBLE_EQ(graph->chart()->value(2), 12.2462);
    // Leaving the graph through its exit button returns to the window with both entries intact,
    // and new entries still follow them.
    graph->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->resultRows(), 2);
    EXPECT_EQ(cell(2, 4), "12.246%");
    typeEntry("1000", "3000", "10", "After the graph");
    EXPECT_EQ(cell(3, 0), "After the graph");
}

TEST_F(CompoundWindowTest, PrintoutPutsEntriesFromThirteenOnPageTwo)
{
    // Printing with an empty list is refused with a "Help" message.
    fake.expectMessage("No data to print.");
    button("printButton")->click();
    EXPECT_EQ(fake.messages.back().title, "Help");

    window->control("NamInv")->setFocus();
    // Clearing the name makes all thirteen entries unnamed, three lines each.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    for (int k = 1; k <= 13; ++k)
        button("calculateButton")->click();
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("Thirteen"); });
    button("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    const auto &pages = fake.printouts[0];
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].lines[1], " Thirteen");
    EXPECT_EQ(pages[0].lines[3], std::string(26, ' ') + "Annual Compounding Comparisons");
    // Nine heading lines, twelve three-line entries and the closing blank line.
    EXPECT_EQ(pages[0].lines.size(), 9u + 12u * 3u + 1u);
    // Four blank lines, the thirteenth entry and the closing blank line.
    EXPECT_EQ(pages[1].lines.size(), 4u + 3u + 1u);
    EXPECT_EQ(pages[1].lines[5].substr(0, 25), "    5          $10,000.00");
    // The list stays for more entries and another printout.
    EXPECT_EQ(window->resultRows(), 13);
}

TEST_F(CompoundWindowTest, ExitReleasesTheArrays)
{
    button("calculateButton")->click();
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

TEST_F(CompoundWindowTest, AnyKeySequenceAddsAWholeEntryOrAMessage)
{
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
    const char *boxes[] = {"InCost", "InValNow", "InTerm", "NamInv"};
    fake.acceptAnyMessage = true;
    unsigned seed = 99u;
    for (int round = 0; round < 30; ++round) {
        for (const char *name : boxes) {
            window->control(name)->setFocus();
            for (int k = 0; k < 8; ++k) {
                // A linear congruential step with a fixed start, so the keys repeat from run to
                // run.
                seed = seed * 1103515245u + 12345u;
                // The key is taken from bits 16 and up of the seed.
                const int key = keys[(seed >> 16) % std::size(keys)];
                // Keys are sent only while focus is on a widget inside this window.
                if (QWidget *w = QApplication::focusWidget(); w && w->window() == window) {
                    // Values below 128 are sent as characters, and the rest as Qt key codes.
                    if (key < 128)
                        QTest::keyClick(w, static_cast<char>(key));
                    else
                        QTest::keyClick(w, static_cast<Qt::Key>(key));
                }
            }
        }
        const int before = window->resultRows();
        button("calculateButton")->click();
        // Entry numbers, grid rows and the list stay in step.
        EXPECT_EQ(window->rowsFilled(), window->resultRows());
        if (window->resultRows() > before) {
            // One Calculate adds at most one entry.
            EXPECT_EQ(window->resultRows(), before + 1);
            EXPECT_NE(cell(window->resultRows(), 1), "");
            EXPECT_FALSE(cell(window->resultRows(), 4).contains("nan", Qt::CaseInsensitive));
        } else {
            // When nothing is added, the next row stays empty.
            EXPECT_EQ(cell(before + 1, 1), "");
        }
    }
    // At least one round must have added an entry.
    EXPECT_GT(window->resultRows(), 0);
}

} // namespace
} // namespace tw
