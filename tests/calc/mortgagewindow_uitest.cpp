/*
 * Drives the mortgage window through Qt with simulated keys and clicks, for both purposes. It
 * checks the boxes, captions, grid, help panel, graph, printout and exit against the calculator's
 * known figures. The fixture opens a MortgageWindow on a session with a chosen currency symbol,
 * and the fake dialogs record beeps, messages, heading prompts and printouts so each refusal can
 * be checked. Key sequences follow what a user types: Enter moves from box to box and the C access
 * key presses Calculate. The tests confirm that edits clear a shown result until the next
 * calculation, and a last test opens the window from the main menu.
 */
#include "calc/mortgagewindow.h"

#include "app/mainmenu.h"
#include "app/startup.h"
#include "core/session.h"
#include "support/calcwindowtest.h"
#include "support/fakedialogs.h"
#include "support/gridcheck.h"
#include "widgets/chart.h"
#include "widgets/entrybox.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/headingprompt.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using test::pressKey;
using test::typeKeys;

class MortgageWindowTest : public test::CalcWindowTest<MortgageWindow>
{
  protected:
    // Sets the session's symbol before construction so the default principal shows it. Mode 2
    // opens the loan purpose and any other mode opens the mortgage.
    void open(int mode, const char *symbol = "$")
    {
        session.currencySymbol = symbol;
        show(new MortgageWindow(
            session, mode == 2 ? MortgageWindow::Purpose::Loan : MortgageWindow::Purpose::Mortgage,
            countBack()));
    }
    QString caption(const char *name) const { return box(name); }
    QStringList captions() const
    {
        // The three result captions in display order: monthly payment, one year of payments, all
        // payments.
        return {caption("InMonthPI"), caption("TotYear"), caption("AllPayments")};
    }
    // Types the four entries from the first box, Enter from box to box:
    // `downs` Down-arrows choose the compounding, Enter goes on to
    // "&Calculate" and a last Enter presses it.
    void typeLoan(const char *principal, const char *rate, const char *term, int downs)
    {
        window->control("InPrincipal")->setFocus();
        for (const char *v : {principal, rate, term}) {
            typeKeys(v);
            typeKeys("\r");
        }
        // After the three entries, Enter must have moved the focus to the compounding box, and
        // then to the Calculate button.
        ASSERT_EQ(QApplication::focusWidget(), window->control("Comperiod"));
        for (int i = 0; i < downs; ++i)
            pressKey(Qt::Key_Down);
        typeKeys("\r");
        ASSERT_EQ(QApplication::focusWidget(), button("calculateButton"));
        typeKeys("\r");
    }
    // The access key of "&Calculate", typed wherever the focus is.
    void calculate() { test::accessKey(button("calculateButton"), Qt::Key_C); }
};

TEST_F(MortgageWindowTest, LoadsEachModeWithItsTextsAndDefaults)
{
    struct Case {
        int mode;
        const char *title, *label1, *label3, *principal, *term, *heading;
        QStringList terms;
    };
    const Case cases[] = {
        {1,
         "Mortgage Tables",
         " Amount of Mortgage.",
         " Term in Years.",
         "  €100,000.00",
         "               25",
         "Year Number",
         {"20 ", "25 ", "30 "}},
        {2,
         "Monthly Payments on a Loan",
         " Amount of Loan.",
         " Term in Months.",
         "   €10,000.00",
         "               12",
         "Month Number",
         {"24", "36", "48"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // The default principal shows the user's currency symbol.
        open(c.mode, "€");
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(caption("Label1"), c.label1);
        EXPECT_EQ(caption("Label3"), c.label3);
        // Default principals are padded to 13 characters with the symbol in front: "  €100,000.00"
        // and "   €10,000.00".
        EXPECT_EQ(box("InPrincipal"), c.principal);
        EXPECT_EQ(box("InRate"), "         10.125%");
        EXPECT_EQ(box("InTerm"), c.term);
        EXPECT_EQ(box("Comperiod"), "      Monthly");
        auto items = [this](const char *name) {
            auto *combo = qobject_cast<QComboBox *>(window->control(name));
            QStringList out;
            for (int i = 0; i < combo->count(); ++i)
                out << combo->itemText(i);
            return out;
        };
        // The rate items end in a blank, as the mortgage term items do; the loan term items do
        // not.
        EXPECT_EQ(items("InRate"), (QStringList{"6 ", "7 ", "8 ", "9 ", "10 "}));
        EXPECT_EQ(items("InTerm"), c.terms);
        EXPECT_EQ(items("Comperiod"),
                  (QStringList{"      Monthly", "    BiMonthly", "    Quarterly", " SemiAnnually",
                               "     Annually"}));
        EXPECT_EQ(QApplication::focusWidget(), window->control("InPrincipal"));
        // Before any calculation the grid already has its 25-row floor, 4 columns and a heading in
        // row 0.
        EXPECT_EQ(window->grid()->rows(), 25);
        EXPECT_EQ(window->grid()->cols(), 4);
        EXPECT_EQ(row(0), (QStringList{c.heading, "    Interest     Payment",
                                       "    Principal     Payment", "  Remaining     Balance"}));
        EXPECT_EQ(captions(), (QStringList{"", "", ""}));
        // The rate box's text is also held as an input value.
        EXPECT_EQ(window->input().ratePercent, Currency::fromDouble(10.125));
        EXPECT_FALSE(window->result().has_value());
        EXPECT_EQ(window->resultRows(), 0);
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(MortgageWindowTest, DefaultsCalculateToTheCent)
{
    open(1);
    calculate();
    EXPECT_EQ(captions(), (QStringList{"     $917.53", "  $11,010.36", " $275,258.56"}));
    // 25 periods + 4 = 29 grid rows, with the totals in row 27.
    EXPECT_EQ(window->grid()->rows(), 29);
    EXPECT_EQ(row(1), (QStringList{"1", "10,082.75", "927.59", "99,072.41"}));
    EXPECT_EQ(row(2), (QStringList{"2", "9,984.35", "1,025.99", "98,046.42"}));
    EXPECT_EQ(row(25), (QStringList{"25", "580.81", "10,429.54", ".00"}));
    EXPECT_EQ(row(26), (QStringList{"", "", "", ""}));
    EXPECT_EQ(row(27), (QStringList{"Total:", "$175,258.56", "$100,000.00", "$.00"}));
    EXPECT_EQ(window->resultRows(), 25);
    EXPECT_EQ(window->graph().title, "Mortgage balance at start of each Year");
    ASSERT_TRUE(window->result());
    EXPECT_EQ(window->result()->allPayments,
              window->result()->totals.interest + window->result()->totals.principal);
    // Calculating leaves the grid's current row on the first period.
    EXPECT_EQ(window->grid()->row(), 1);
    window->close();
    QApplication::processEvents();

    open(2);
    calculate();
    EXPECT_EQ(captions(), (QStringList{"     $879.74", "  $10,556.88", "  $10,556.89"}));
    // 12 months + 4 = 16, below the floor, so the grid keeps 25 rows.
    EXPECT_EQ(window->grid()->rows(), 25);
    EXPECT_EQ(row(1), (QStringList{"1", "84.38", "795.37", "9,204.63"}));
    EXPECT_EQ(row(12), (QStringList{"12", "7.36", "872.38", ".00"}));
    EXPECT_EQ(row(14), (QStringList{"Total:", "$556.89", "$10,000.00", "$.00"}));
    EXPECT_EQ(window->resultRows(), 12);
    EXPECT_EQ(window->graph().title, "Loan balance at start of each Month");
}

TEST_F(MortgageWindowTest, QuickHelpExamplesTypedWithTheKeyboardComeOutToTheCent)
{
    open(1);
    typeLoan("100000", "10", "25", 3); // SemiAnnually
    EXPECT_EQ(box("Comperiod"), " SemiAnnually");
    EXPECT_EQ(box("InPrincipal"), "  $100,000.00");
    // Leaving a box reformats it: "10" becomes "10.000%", and the principal gains separators and
    // the symbol.
    EXPECT_EQ(box("InRate"), "       10.000%");
    EXPECT_EQ(box("InTerm"), "               25");
    EXPECT_EQ(caption("InMonthPI"), "     $894.49");
    EXPECT_EQ(caption("TotYear"), "  $10,733.88");
    EXPECT_EQ(window->resultRows(), 25);
    window->close();
    QApplication::processEvents();

    open(2);
    typeLoan("10000", "10", "48", 1); // BiMonthly
    EXPECT_EQ(captions(), (QStringList{"     $253.43", "   $3,041.16", "  $12,164.51"}));
    EXPECT_EQ(row(1), (QStringList{"1", "82.99", "170.44", "9,829.56"}));
    // 48 + 4 = 52 rows, with the totals in row 48 + 2 = 50.
    EXPECT_EQ(window->grid()->rows(), 52);
    EXPECT_EQ(row(50).at(0), "Total:");
}

// The compounding box takes no typing. Each key beeps and leaves "Monthly", yet still counts as an
// edit that clears the result.
TEST_F(MortgageWindowTest, CompoundingBoxCannotBeTypedInto)
{
    open(1);
    calculate();
    ASSERT_EQ(window->resultRows(), 25);
    window->control("Comperiod")->setFocus();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const Key keys[] = {{Qt::Key_X, Qt::NoModifier},         {Qt::Key_5, Qt::NoModifier},
                        {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
                        {Qt::Key_V, Qt::ControlModifier},    {Qt::Key_X, Qt::ControlModifier},
                        {Qt::Key_Space, Qt::NoModifier}};
    int beeps = fake.beeps;
    for (const Key &k : keys) {
        // Recalculates before each key so the clearing can be seen again.
        calculate();
        ASSERT_EQ(window->resultRows(), 25);
        window->control("Comperiod")->setFocus();
        pressKey(k.key, k.mods);
        SCOPED_TRACE(static_cast<int>(k.key));
        EXPECT_EQ(fake.beeps, ++beeps);
        EXPECT_EQ(box("Comperiod"), "      Monthly");
        EXPECT_EQ(window->resultRows(), 0);
        EXPECT_EQ(captions(), (QStringList{"", "", ""}));
        EXPECT_EQ(row(1).at(1), "");
    }
    // Choosing another compounding is an edit too.
    calculate();
    window->control("Comperiod")->setFocus();
    pressKey(Qt::Key_Down);
    EXPECT_EQ(box("Comperiod"), "    BiMonthly");
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(caption("InMonthPI"), "");
}

TEST_F(MortgageWindowTest, TermLimitsByMode)
{
    // Mortgage: the years box stops at 50 when it is left.
    open(1);
    window->control("InTerm")->setFocus();
    typeKeys("51");
    // The expected message is set before the key that raises it.
    fake.expectMessage("Wrong entry, 50 year limit.");
    typeKeys("\r");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Help");
    // Leaving the box clamps it to 50, and the held input follows.
    EXPECT_EQ(box("InTerm"), "               50");
    EXPECT_EQ(window->input().term, Currency::fromInt(50));
    window->close();
    QApplication::processEvents();

    // Loan: months are not held to 50; the calculation refuses 481.
    open(2);
    window->control("InTerm")->setFocus();
    // The two Enters carry the focus from the term box onto Calculate, and the Enter after the
    // expected message presses it.
    typeKeys("481\r\r");
    fake.expectMessage("Wrong entry, 40 Years limit.");
    typeKeys("\r");
    ASSERT_EQ(fake.messages.size(), 2u);
    // A loan's term refusal is titled with the window title, not "Help".
    EXPECT_EQ(fake.messages[1].title, "Monthly Payments on a Loan");
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(window->grid()->rows(), 25);
    EXPECT_EQ(captions(), (QStringList{"", "", ""}));

    // A month count far too large is refused before any grid is built for it.
    window->control("InTerm")->setFocus();
    typeKeys("999999999\r\r");
    fake.expectMessage("Wrong entry, 40 Years limit.");
    typeKeys("\r");
    EXPECT_EQ(window->grid()->rows(), 25);

    window->control("InTerm")->setFocus();
    typeKeys("480\r\r\r");
    EXPECT_EQ(window->resultRows(), 480);
    // 480 + 4 = 484 rows: period 480 in row 480 and the totals in row 482.
    EXPECT_EQ(window->grid()->rows(), 484);
    EXPECT_EQ(row(482).at(0), "Total:");
    EXPECT_EQ(row(480).at(0), "480");
    ASSERT_TRUE(window->result());
    EXPECT_EQ(window->result()->totals.period, 480);
}

TEST_F(MortgageWindowTest, InputsWithoutAResultAreRefused)
{
    open(2);
    struct Case {
        const char *box, *keys;
    };
    const Case cases[] = {
        {"InTerm", "0"},     // 0 months
        {"InRate", ".0001"}, // with BiMonthly: the monthly rate comes out 0
    };
    calculate();
    ASSERT_EQ(window->resultRows(), 12);
    // Switches to BiMonthly first, because the 0.0001% rate is refused only with that compounding.
    window->control("Comperiod")->setFocus();
    pressKey(Qt::Key_Down);
    calculate();
    ASSERT_EQ(window->resultRows(), 12);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        window->control(c.box)->setFocus();
        typeKeys(c.keys);
        fake.expectMessage("Wrong entry, try again");
        const std::size_t shown = fake.messages.size();
        calculate();
        // Each refused calculation shows exactly one message.
        ASSERT_EQ(fake.messages.size(), shown + 1);
        EXPECT_EQ(fake.messages.back().title, "Help");
        EXPECT_EQ(window->resultRows(), 0);
        EXPECT_EQ(captions(), (QStringList{"", "", ""}));
        EXPECT_EQ(row(1).at(1), "");
        // Put the box back to a usable value.
        window->control(c.box)->setFocus();
        typeKeys(c.box == std::string("InRate") ? "10" : "12");
    }
    // A principal of 0 is a table of zeros, not a failure.
    window->control("InPrincipal")->setFocus();
    typeKeys("0");
    calculate();
    EXPECT_EQ(window->resultRows(), 12);
    // A zero payment is written "$.00" in the usual 12 characters.
    EXPECT_EQ(caption("InMonthPI"), "        $.00");
    // 300 digits do not fit any amount: the box says so and keeps 0.
    window->control("InPrincipal")->setFocus();
    for (int i = 0; i < 300; ++i)
        typeKeys("9");
    fake.expectMessage("Wrong entry, try again");
    window->control("InRate")->setFocus();
    // Moving the focus leaves the principal box, which raises the message and keeps 0 as the
    // input.
    EXPECT_EQ(window->input().principal, Currency{});
}

TEST_F(MortgageWindowTest, AnyKeySequenceInAnyBoxEndsInAWholeTableOrNone)
{
    // Keys a user may hit, typing or by mistake; the compounding box too.
    const int keys[] = {'0',
                        '1',
                        '4',
                        '8',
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
                        Qt::Key_Down,
                        Qt::Key_Up,
                        Qt::Key_Escape};
    const char *boxes[] = {"InPrincipal", "InRate", "InTerm", "Comperiod"};
    // Random keys can raise any message, so the fake accepts all of them.
    fake.acceptAnyMessage = true;
    for (int mode : {1, 2}) {
        open(mode);
        // A fixed seed per mode, so each run repeats the same keys.
        unsigned seed = 777u + static_cast<unsigned>(mode);
        for (int round = 0; round < 40; ++round) {
            for (const char *name : boxes) {
                window->control(name)->setFocus();
                for (int k = 0; k < 8; ++k) {
                    // A linear congruential step, with the upper bits picking the key.
                    seed = seed * 1103515245u + 12345u;
                    const int key = keys[(seed >> 16) % std::size(keys)];
                    // Keys go only to a focused widget in this window, so a key is skipped while a
                    // message box or another window has the focus.
                    if (QWidget *w = QApplication::focusWidget(); w && w->window() == window) {
                        // Values below 128 are sent as characters and the rest as Qt key codes.
                        if (key < 128)
                            QTest::keyClick(w, static_cast<char>(key));
                        else
                            QTest::keyClick(w, static_cast<Qt::Key>(key));
                    }
                }
            }
            button("calculateButton")->click();
            SCOPED_TRACE(round);
            const int n = window->resultRows();
            // With no result, both the captions and the grid cells must be empty.
            if (n == 0) {
                EXPECT_EQ(captions(), (QStringList{"", "", ""}));
                EXPECT_EQ(row(1).at(1), "");
                continue;
            }
            // A result: every period row and the totals, no figure that is
            // not a number.
            EXPECT_NE(caption("InMonthPI"), "");
            // Period n sits in row n and the totals in row n + 2.
            EXPECT_EQ(row(n).at(0), QString::number(n));
            EXPECT_EQ(row(n + 2).at(0), "Total:");
            for (int r = 1; r <= n + 2; ++r)
                for (const QString &cell : row(r))
                    EXPECT_FALSE(cell.contains("nan", Qt::CaseInsensitive) ||
                                 cell.contains("inf", Qt::CaseInsensitive))
                        << cell.toStdString();
        }
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(MortgageWindowTest, LargeFiguresAreShownWhole)
{
    open(1);
    window->control("InPrincipal")->setFocus();
    typeKeys("500000\r7\r30\r");
    calculate();
    EXPECT_EQ(caption("AllPayments"), "$1,197,552.33");
    // 30 + 4 = 34 rows, with the totals in row 32.
    EXPECT_EQ(window->grid()->rows(), 34);
    EXPECT_EQ(row(32), (QStringList{"Total:", "$697,552.33", "$500,000.00", "$.00"}));

    // Figures far wider than the labels were made for are still seen whole.
    window->control("InPrincipal")->setFocus();
    typeKeys("900000000000");
    calculate();
    ASSERT_EQ(window->resultRows(), 30);
    // Only the leading digits are checked, since the exact sum of such a large figure is not
    // pinned here.
    EXPECT_TRUE(caption("AllPayments").startsWith("$2,155,59"))
        << caption("AllPayments").toStdString();
    for (const char *name : {"InMonthPI", "TotYear", "AllPayments"}) {
        auto *label = qobject_cast<QLabel *>(window->control(name));
        // Each caption label must be wide enough to draw its whole text.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << name;
    }
    EXPECT_EQ(test::cutTexts(*window->grid()), std::vector<std::string>{});
}

TEST_F(MortgageWindowTest, QuickHelpTextAndEditsWhileItIsOpen)
{
    open(2);
    calculate();
    ASSERT_EQ(window->resultRows(), 12);
    button("helpButton")->click();
    EXPECT_EQ(button("helpButton")->text(), "Close &Help");
    // Print and graph stay disabled while the help panel is open.
    EXPECT_FALSE(button("printButton")->isEnabled());
    EXPECT_FALSE(button("graphButton")->isEnabled());
    auto *panel = qobject_cast<QPlainTextEdit *>(window->control("helpPanel"));
    EXPECT_TRUE(panel->isVisible());
    const QStringList lines = panel->toPlainText().split('\n');
    // The help text has 29 lines. Its example values and the line that describes the table depend
    // on the purpose.
    ASSERT_EQ(lines.size(), 29);
    EXPECT_EQ(lines[3], "10,000.00");
    EXPECT_EQ(lines[7], "        10%");
    EXPECT_EQ(lines[11], "        48");
    EXPECT_EQ(lines[15], " BiMonthly");
    EXPECT_EQ(lines[19],
              " Table shows at the end of each Month the Interest and Principal paid and");
    EXPECT_EQ(lines[20], " the remaining Balance of the Loan or Mortgage.");
    EXPECT_EQ(lines[25], " American = Monthly.  Canadian = SemiAnnually.");
    EXPECT_EQ(lines[28], QString(50, ' ') + "End");
    EXPECT_EQ(MortgageWindow::helpText(MortgageWindow::Purpose::Mortgage).split('\n')[7],
              "         10%");
    EXPECT_EQ(MortgageWindow::helpText(MortgageWindow::Purpose::Mortgage).split('\n')[20],
              " the remaining Balance of the Mortgage.");

    // An edit while the help is open empties the captions at once ...
    window->control("InRate")->setFocus();
    typeKeys("9");
    EXPECT_EQ(captions(), (QStringList{"", "", ""}));
    EXPECT_TRUE(panel->isVisible());
    // ... and the table goes when the help closes (the click leaves the box).
    QTest::mouseClick(button("helpButton"), Qt::LeftButton);
    EXPECT_EQ(button("helpButton")->text(), "Quick &Help");
    EXPECT_TRUE(button("printButton")->isEnabled());
    EXPECT_EQ(window->resultRows(), 0);
    EXPECT_EQ(row(1).at(1), "");
    calculate();
    // The rate typed while the help was open is the one the calculation uses.
    EXPECT_EQ(window->input().ratePercent, Currency::fromInt(9));
    EXPECT_EQ(window->resultRows(), 12);
}

TEST_F(MortgageWindowTest, GraphKeepsTheTotalsAndPrintoutPrintsWhatIsShown)
{
    open(1);
    // Graph and print are refused before any calculation, under different titles.
    fake.expectMessage("No Data to work with. Calculate.");
    button("graphButton")->click();
    EXPECT_EQ(fake.messages.back().title, "Advisory");
    fake.expectMessage("No data to print. Calculate.");
    button("printButton")->click();
    EXPECT_EQ(fake.messages.back().title, "Help");

    calculate();
    button("graphButton")->click();
    // The window hides while its graph is shown and comes back when the graph exits, with its
    // result kept.
    EXPECT_FALSE(window->isVisible());
    GraphWindow *graph = test::visibleGraph();
    ASSERT_NE(graph, nullptr);
    // Balances at the start of each year: the principal, then year 1's end.
    const Chart *chart = graph->chart();
    EXPECT_EQ(chart->title(), "Mortgage balance at start of each Year");
    ASSERT_EQ(chart->pointCount(), 25);
    // Chart values are numbered from 1. Point 1 is the principal and point 2 is year 1's end
    // balance.
    EXPECT_DOUBLE_EQ(chart->value(1), 100000.0);
    ASSERT_TRUE(window->result());
    EXPECT_DOUBLE_EQ(chart->value(2), window->result()->rows.at(0).balance.toDouble());
    EXPECT_DOUBLE_EQ(chart->value(25), window->result()->rows.at(23).balance.toDouble());
    graph->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->resultRows(), 25);
    ASSERT_TRUE(window->result());
    EXPECT_EQ(window->result()->allPayments,
              window->result()->totals.interest + window->result()->totals.principal);

    // The scripted heading prompt's answer is printed as the second line of page 1.
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("Our house"); });
    button("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    const auto &page = fake.printouts[0][0].lines;
    EXPECT_EQ(page[1], " Our house");
    // The 22-character label and 24 blanks put the figure's 14-character field at column 47.
    EXPECT_EQ(page[17], " Total of All Payments" + std::string(24, ' ') + "   $275,258.56");
    EXPECT_EQ(page[23].substr(0, 4), "   1");

    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("1"); });
    button("printButton")->click();
    // With "1" as the answer no new printout is made, so the count stays at one.
    EXPECT_EQ(fake.printouts.size(), 1u);
}

TEST_F(MortgageWindowTest, OneMonthGraphsAsTwoPoints)
{
    open(2);
    window->control("InTerm")->setFocus();
    typeKeys("1");
    calculate();
    ASSERT_EQ(window->resultRows(), 1);
    // One month: period row 1, and the totals in row 1 + 2 = 3.
    EXPECT_EQ(row(3).at(0), "Total:");
    button("graphButton")->click();
    GraphWindow *graph = test::visibleGraph();
    ASSERT_NE(graph, nullptr);
    const Chart *chart = graph->chart();
    EXPECT_EQ(chart->title(), "Loan balance at start of each Month");
    ASSERT_EQ(chart->pointCount(), 2);
    EXPECT_DOUBLE_EQ(chart->value(1), 10000.0);
    ASSERT_TRUE(window->result());
    EXPECT_DOUBLE_EQ(chart->value(2), window->result()->rows.at(0).balance.toDouble());
    graph->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    // The totals row keeps the total of all payments.
    ASSERT_TRUE(window->result());
    EXPECT_EQ(window->result()->allPayments,
              window->result()->totals.interest + window->result()->totals.principal);
}

TEST_F(MortgageWindowTest, ExitReleasesTheArraysAndGoesBackToTheMenu)
{
    open(2);
    calculate();
    // Alt+X is the exit key, and exiting must return to the menu exactly once.
    pressKey(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return backToMenu == 1; }, 2000));
    EXPECT_EQ(backToMenu, 1);
    // The window and every figure it calculated are gone together.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 1000));
}

TEST(MortgageMenu, BothButtonsOpenTheWindowInTheirMode)
{
    test::FakeDialogs fake;
    Session session;
    MainMenu menu(session);
    registerTools(menu);
    menu.show();
    // The menu must be the active window for its Alt access keys to reach it.
    QApplication::setActiveWindow(&menu);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    struct Case {
        Qt::Key key;
        const char *title;
    };
    for (const Case c :
         {Case{Qt::Key_M, "Mortgage Tables"}, Case{Qt::Key_P, "Monthly Payments on a Loan"}}) {
        SCOPED_TRACE(c.title);
        // Alt+M opens the mortgage purpose and Alt+P the loan purpose. Exiting each one must show
        // the menu again.
        QTest::keyClick(&menu, c.key, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.openTool() != nullptr; }, 2000));
        auto *tool = qobject_cast<MortgageWindow *>(menu.openTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->windowTitle(), c.title);
        qobject_cast<QPushButton *>(tool->control("exitButton"))->click();
        QApplication::processEvents();
        EXPECT_TRUE(menu.isVisible());
        QApplication::setActiveWindow(&menu);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    }
}

} // namespace
} // namespace tw
