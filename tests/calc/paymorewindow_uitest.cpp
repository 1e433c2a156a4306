/*
 * UI tests that drive a mortgage or loan plan window and the Pay More window opened from it, using
 * access keys, typed keys and fake dialogs that record messages and printouts. The fixture shows a
 * MortgageWindow for a chosen purpose, and openPayMore calculates the plan and then opens Pay More
 * as a child of it, hiding the plan. Each test then checks captions, summary lines and grid cells
 * of the new table against the plan, along with the refusals, focus moves, graph, printout and
 * CSV. TearDown closes Pay More before the base fixture tears down the plan.
 */
#include "calc/paymorewindow.h"

#include "calc/mortgagewindow.h"
#include "core/session.h"
#include "support/calcwindowtest.h"
#include "support/fakedialogs.h"
#include "widgets/chart.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/gridexport.h"
#include "widgets/headingprompt.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using test::typeKeys;

// An access key typed wherever the focus is, and the button's act awaited.
void accessKey(QWidget *window, Qt::Key key, const char *buttonName)
{
    // The button is found by object name among the window's descendants, so the name must match
    // the objectName set in the window code, not the button's caption.
    test::accessKey(window->findChild<QPushButton *>(QString::fromLatin1(buttonName)), key);
}

// The window under test, the session and the fake dialogs all come from the base fixture.
class PayMoreWindowTest : public test::CalcWindowTest<MortgageWindow>
{
  protected:
    void open(MortgageWindow::Purpose purpose)
    {
        show(new MortgageWindow(session, purpose, [] {}));
    }
    void TearDown() override
    {
        // A QPointer goes null when its window is deleted, so this check skips a Pay More window
        // that is already gone; it is closed while the plan that owns it still exists.
        if (payMore)
            payMore->close();
        CalcWindowTest::TearDown();
    }
    // Calculates the plan and opens Pay More on it.
    void openPayMore()
    {
        // Calculating comes first: Pay More on a plan with no rows only raises the No Data
        // advisory and opens nothing.
        accessKey(plan, Qt::Key_C, "calculateButton");
        ASSERT_GT(plan->resultRows(), 0);
        accessKey(plan, Qt::Key_M, "PayMore");
        payMore = plan->findChild<PayMoreWindow *>();
        ASSERT_NE(payMore, nullptr);
        ASSERT_TRUE(payMore->isVisible());
        EXPECT_FALSE(plan->isVisible());
        // Pay More must be the active window before keys are typed, since typed keys and access
        // keys go to whatever has focus.
        QApplication::setActiveWindow(payMore);
        ASSERT_TRUE(QTest::qWaitForWindowActive(payMore));
    }
    // Keys go to the focused box, and a "\r" in them acts as Enter, which moves focus on to the
    // next box.
    void type(const char *box, const char *keys)
    {
        payMore->control(box)->setFocus();
        typeKeys(keys);
    }
    QString text(const char *box) const
    {
        // The box must name a QLineEdit; for a label, qobject_cast returns null.
        return qobject_cast<QLineEdit *>(payMore->control(box))->text();
    }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << payMore->grid()->text(r, c);
        return cells;
    }

    // The plan the Pay More window works on.
    QPointer<MortgageWindow> &plan = window;
    QPointer<PayMoreWindow> payMore;
};

TEST_F(PayMoreWindowTest, OpensOnThePlanOnScreenAndGoesBackToIt)
{
    open(MortgageWindow::Purpose::Mortgage);
    openPayMore();
    // The caption names the extra of the table on show (a CSV is named after it).
    EXPECT_EQ(payMore->windowTitle(), "Pay More on the Mortgage - extra 100.00");
    // Labels pad their amounts on the left; the leading spaces are part of the expected text.
    EXPECT_EQ(qobject_cast<QLabel *>(payMore->control("InMonthPI"))->text(), "     $917.53");
    EXPECT_EQ(qobject_cast<QLabel *>(payMore->control("PlanAmount"))->text(),
              "Amount: $100,000.00");
    EXPECT_EQ(qobject_cast<QLabel *>(payMore->control("PlanRate"))->text(), "Rate: 10.125%");
    EXPECT_EQ(qobject_cast<QLabel *>(payMore->control("PlanTerm"))->text(), "Term: 25 years");
    // The defaults ($100.00 extra) are answered at once.
    EXPECT_EQ(text("InExtra").trimmed(), "$100.00");
    EXPECT_EQ(payMore->summaryLines().at(0), " new monthly payment: $917.53 + $100.00 = $1,017.53");
    // Month 211 is 17 × 12 + 7; the plan's 300 months less 211 leaves 89 = 7 years 5 months early.
    EXPECT_EQ(payMore->summaryLines().at(1),
              " paid off in month 211: 17 years 7 months, 7 years 5 months early");
    EXPECT_EQ(payMore->summaryLines().at(5), " interest saved: $61,223.72");
    EXPECT_EQ(payMore->summaryLines().at(6), "");
    // Paying off in 211 months fills 18 yearly rows: row 18 closes to .00, row 19 stays empty and
    // row 20 holds the totals.
    EXPECT_EQ(payMore->resultRows(), 18);
    EXPECT_EQ(row(1).at(0), "1");
    EXPECT_EQ(row(18).at(3), ".00");
    EXPECT_EQ(row(20).at(0), "Total:");
    EXPECT_EQ(row(20).at(2), "$100,000.00");

    // With no extra the table is the plan's, the last row closing to 0.
    type("InExtra", "0");
    accessKey(payMore, Qt::Key_C, "calculateButton");
    ASSERT_EQ(payMore->resultRows(), 25);
    // Rows 1 to 24 of both grids are compared cell by cell, with the row and column streamed into
    // any failure.
    for (int r = 1; r < 25; ++r)
        for (int c = 0; c < 4; ++c)
            ASSERT_EQ(payMore->grid()->text(r, c), plan->grid()->text(r, c)) << r << "," << c;
    EXPECT_EQ(payMore->summaryLines().at(0), " new monthly payment: $917.53 + $0.00 = $917.53");
    EXPECT_EQ(payMore->summaryLines().at(1), " paid off in month 300: 25 years, as planned");
    EXPECT_EQ(payMore->summaryLines().at(5), " interest saved: $0.00");
    // The caption follows the extra of the latest calculation.
    EXPECT_EQ(payMore->windowTitle(), "Pay More on the Mortgage - extra 0.00");

    accessKey(payMore, Qt::Key_X, "exitButton");
    // Pending events are run before the plan's visibility is checked, and its own table must be
    // left untouched by Pay More.
    QApplication::processEvents();
    EXPECT_TRUE(plan->isVisible());
    EXPECT_EQ(plan->resultRows(), 25);
    EXPECT_EQ(plan->grid()->text(1, 1), "10,082.75");
}

TEST_F(PayMoreWindowTest, NeedsAPlanAndRestsWhileTheHelpIsOpen)
{
    open(MortgageWindow::Purpose::Loan);
    auto *button = qobject_cast<QPushButton *>(plan->control("PayMore"));
    EXPECT_EQ(button->text(), "Pay &More");
    // The expected message is set before the click that raises it; the fake records each message
    // with its title.
    fake.expectMessage("No Data to work with. Calculate.");
    button->click();
    EXPECT_EQ(fake.messages.back().title, "Advisory");
    EXPECT_EQ(plan->findChild<PayMoreWindow *>(), nullptr);
    EXPECT_TRUE(plan->isVisible());

    qobject_cast<QPushButton *>(plan->control("helpButton"))->click();
    // While the help is open the Pay More button stays disabled, and a second click on Help
    // enables it again.
    EXPECT_FALSE(button->isEnabled());
    const QStringList help = MortgageWindow::helpText(MortgageWindow::Purpose::Loan).split('\n');
    EXPECT_TRUE(help.at(26).startsWith(" Pay More:"));
    qobject_cast<QPushButton *>(plan->control("helpButton"))->click();
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(PayMoreWindowTest, FindsTheSmallestExtraForATarget)
{
    open(MortgageWindow::Purpose::Mortgage);
    openPayMore();
    type("InTarget", "20");
    accessKey(payMore, Qt::Key_F, "FindExtra");
    ASSERT_TRUE(payMore->result());
    // The smallest extra found is written back into the extra box, so a later Calculate reads it
    // from there.
    EXPECT_EQ(text("InExtra").trimmed(), "$55.80");
    EXPECT_EQ(payMore->summaryLines().at(0),
              " smallest extra to be free within 20 years: $55.80 with each payment");
    EXPECT_EQ(payMore->summaryLines().at(1), " new monthly payment: $917.53 + $55.80 = $973.33");
    // Month 240 is 20 × 12, which is 60 months, or 5 years, before the plan's 300.
    EXPECT_EQ(payMore->summaryLines().at(2), " paid off in month 240: 20 years, 5 years early");
    const std::vector<MortgageRow> found = payMore->result()->rows;
    // Calculate with the extra found gives the same table.
    accessKey(payMore, Qt::Key_C, "calculateButton");
    // Calculate with the found extra must rebuild exactly the rows Find produced.
    EXPECT_EQ(payMore->result()->rows, found);

    // A target not shorter than the plan is refused, nothing computed.
    type("InTarget", "25");
    // The allowed targets run from 1 to the plan's term less one, here 24 years.
    fake.expectMessage("Wrong entry, try again: the target must be shorter than the plan: from 1 "
                       "to 24 years.");
    accessKey(payMore, Qt::Key_F, "FindExtra");
    EXPECT_EQ(fake.messages.back().title, "Help");
    // A refusal also wipes the earlier result: no rows, empty cells and summary, and a caption
    // without the extra, with focus back on the box that was wrong.
    EXPECT_EQ(payMore->resultRows(), 0);
    EXPECT_EQ(row(1).at(1), "");
    EXPECT_EQ(payMore->summaryLines().at(0), "");
    EXPECT_EQ(payMore->windowTitle(), "Pay More on the Mortgage");
    EXPECT_EQ(QApplication::focusWidget(), payMore->control("InTarget"));
}

TEST_F(PayMoreWindowTest, ALumpSumOutsideThePlanIsRefused)
{
    open(MortgageWindow::Purpose::Loan);
    openPayMore();
    EXPECT_EQ(payMore->windowTitle(), "Pay More on the Loan - extra 100.00");
    type("InExtra", "0");
    type("InLump", "5000");
    type("InLumpMonth", "13");
    // The loan plan runs 12 months, so month 13 is outside it.
    fake.expectMessage("Wrong entry, try again: the month of the lump sum must be from 1 to 12, "
                       "the plan's last month.");
    accessKey(payMore, Qt::Key_C, "calculateButton");
    EXPECT_EQ(payMore->resultRows(), 0);
    // Focus goes back to the lump month box, so the keys typed next land there.
    EXPECT_EQ(QApplication::focusWidget(), payMore->control("InLumpMonth"));
    typeKeys("6");
    accessKey(payMore, Qt::Key_C, "calculateButton");
    // With the $5,000 lump in month 6 the loan ends after 7 rows, 12 − 7 = 5 payments saved.
    ASSERT_EQ(payMore->resultRows(), 7);
    EXPECT_EQ(payMore->summaryLines().at(2), " payments saved: 5");
}

TEST_F(PayMoreWindowTest, GraphPrintoutAndCsvOfTheNewTable)
{
    open(MortgageWindow::Purpose::Mortgage);
    openPayMore();
    const ChartData d = payMore->graph();
    // The chart has 25 points, one per year of the plan's term, although the new table ends after
    // 18 rows.
    ASSERT_EQ(d.points(), 25);
    ASSERT_EQ(d.secondValues.size(), 25u);

    qobject_cast<QPushButton *>(payMore->control("graphButton"))->click();
    GraphWindow *graph = test::visibleGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(payMore->isVisible());
    EXPECT_TRUE(graph->chart()->hasSecondSeries());
    // The second series runs from the full $100,000 at point 1 down to 0 at point 25.
    EXPECT_DOUBLE_EQ(graph->chart()->secondValue(1), 100000.0);
    EXPECT_DOUBLE_EQ(graph->chart()->secondValue(25), 0.0);
    EXPECT_EQ(graph->chart()->leftTitle(), "Balance $");
    EXPECT_EQ(graph->chart()->bottomTitle(), "Year");
    // Over its caller, at least as large.
    EXPECT_GE(graph->width(), payMore->width());
    EXPECT_GE(graph->height(), payMore->height());
    // The graph window is centred over its caller to within 2 pixels and hides the caller until
    // its Exit is clicked.
    EXPECT_LE((graph->geometry().center() - payMore->geometry().center()).manhattanLength(), 2);
    graph->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(payMore->isVisible());

    // The scripted heading prompt answers "Our house", which the printout shows on its second line
    // with a leading space.
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("Our house"); });
    qobject_cast<QPushButton *>(payMore->control("printButton"))->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    EXPECT_EQ(fake.reportNames.back(), "Pay More");
    const auto &page = fake.printouts[0][0].lines;
    EXPECT_EQ(page[1], " Our house");
    EXPECT_EQ(page[13].substr(page[13].size() - 7), "$917.53");
    EXPECT_EQ(page[19], " new monthly payment: $917.53 + $100.00 = $1,017.53");
    EXPECT_EQ(page[20], " paid off in month 211: 17 years 7 months, 7 years 5 months early");

    const QStringList csv = gridCsv(*payMore->grid()).split("\r\n");
    EXPECT_EQ(csv.at(0), "Year Number,Interest Payment,Principal Payment,Remaining Balance");
    EXPECT_EQ(csv.at(1).section(',', 0, 0), "1");
    EXPECT_TRUE(csv.at(19).startsWith("Total:,")) << csv.at(19).toStdString();
    // A fixed time keeps the file name predictable: the caption, then the date.
    EXPECT_TRUE(csvFileName(payMore->windowTitle(), QDateTime(QDate(2026, 12, 14), QTime(9, 5)))
                    .startsWith("Pay More on the Mortgage - extra 100.00 2026-12-14"));
}

TEST_F(PayMoreWindowTest, EnterInTheLastBoxCalculates)
{
    open(MortgageWindow::Purpose::Mortgage);
    openPayMore();
    // Enter in the extra box moves focus on to the lump box, and three more Enters reach the
    // Calculate button.
    type("InExtra", "200\r");
    EXPECT_EQ(QApplication::focusWidget(), payMore->control("InLump"));
    typeKeys("\r\r\r");
    ASSERT_EQ(QApplication::focusWidget(), payMore->control("calculateButton"));
    // Enter on the focused Calculate button runs the calculation.
    typeKeys("\r");
    ASSERT_TRUE(payMore->result());
    // The extra is read as exactly $200, with no fraction left over from parsing the text.
    EXPECT_EQ(payMore->result()->extra, Currency::fromInt(200));
    EXPECT_EQ(payMore->summaryLines().at(0), " new monthly payment: $917.53 + $200.00 = $1,117.53");
    EXPECT_EQ(payMore->windowTitle(), "Pay More on the Mortgage - extra 200.00");
}

TEST_F(PayMoreWindowTest, AfterNoDataTheFocusGoesBackToTheBox)
{
    open(MortgageWindow::Purpose::Mortgage);
    QWidget *rate = plan->control("InRate");
    rate->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), rate);
    fake.expectMessage("No Data to work with. Calculate.");
    // A mouse click may take focus to the button, so this checks that focus returns to the rate
    // box after the advisory.
    QTest::mouseClick(plan->control("PayMore"), Qt::LeftButton);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), rate);
}

TEST_F(PayMoreWindowTest, LoansWithoutInterestInTheLoanWindow)
{
    open(MortgageWindow::Purpose::Loan);
    plan->control("InRate")->setFocus();
    typeKeys("0");
    accessKey(plan, Qt::Key_C, "calculateButton");
    ASSERT_EQ(plan->resultRows(), 12);
    // With no interest, 10,000 / 12 = 833.333… gives a payment of 833.33.
    EXPECT_EQ(qobject_cast<QLabel *>(plan->control("InMonthPI"))->text(), "     $833.33");
    EXPECT_EQ(qobject_cast<QLabel *>(plan->control("AllPayments"))->text(), "  $10,000.00");
    EXPECT_EQ(plan->grid()->text(1, 1), ".00");
    EXPECT_EQ(plan->grid()->text(1, 2), "833.33");
    // The last payment takes the rounding remainder: 10,000 − 11 × 833.33 = 833.37.
    EXPECT_EQ(plan->grid()->text(12, 2), "833.37");
    EXPECT_EQ(plan->grid()->text(12, 3), ".00");
    // After the first payment the balance is 10,000 − 833.33 = 9,166.67.
    EXPECT_EQ(plan->graph().values.at(1), 9166.67);
    fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("Car"); });
    qobject_cast<QPushButton *>(plan->control("printButton"))->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    EXPECT_NE(fake.printouts[0][0].lines[23].find("833.33"), std::string::npos);

    accessKey(plan, Qt::Key_M, "PayMore");
    payMore = plan->findChild<PayMoreWindow *>();
    ASSERT_NE(payMore, nullptr);
    // $100 extra a month on $833.33: paid off in month 11.
    EXPECT_EQ(payMore->summaryLines().at(0), " new monthly payment: $833.33 + $100.00 = $933.33");
    EXPECT_EQ(payMore->summaryLines().at(1), " paid off in month 11: 11 months, 1 month early");
    EXPECT_EQ(payMore->summaryLines().at(5), " interest saved: $0.00");
}

} // namespace
} // namespace tw
