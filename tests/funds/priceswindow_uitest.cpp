#include "funds/priceswindow.h"

#include "core/chartdata.h"
#include "core/numfmt.h"
#include "core/session.h"
#include "funds/fundledger.h"
#include "funds/fundmenu.h"
#include "funds/fundmodel.h"
#include "funds/fundpicker.h"
#include "funds/fundtablewindow.h"
#include "support/fakedialogs.h"
#include "widgets/chart.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/gridentry.h"
#include "widgets/headingprompt.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

Currency money(const char *text)
{
    return *readLeadingCurrency(text);
}

template <typename T> T *visibleTopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

class PricesWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        createFundTables(*ledger);
        session.currencySymbol = "$";
    }
    void TearDown() override
    {
        HeadingPrompt::setScript({});
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<PricesWindow *>(w) || qobject_cast<FundTableWindow *>(w) ||
                qobject_cast<GraphWindow *>(w))
                w->close();
        QApplication::processEvents();
    }

    int fund(const std::string &name)
    {
        EXPECT_EQ(addFund(*ledger, name), FundChange::Done);
        return ledger->fundCount;
    }
    void record(int f, char code, const char *price, const char *number, const char *comm = "0")
    {
        const EntryAmounts a{money(price), money(number), money(comm), Currency()};
        ASSERT_EQ(addRecord(*ledger, storedRecord(f, code, {1996, 3, 15}, a)), FundChange::Done);
    }

    void open()
    {
        window = new PricesWindow(*ledger, session, [this] { ++backToMenu; });
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->grid()->setFocus();
    }
    Grid *grid() const { return window->grid(); }
    void moveTo(int row, int col)
    {
        // As a click on the cell does.
        window->entry()->placeAt(row, col);
    }
    void type(const char *keys) { QTest::keyClicks(grid()->view(), keys); }
    void key(Qt::Key k) { QTest::keyClick(grid()->view(), k); }
    QPushButton *button(const char *name) const
    {
        return qobject_cast<QPushButton *>(window->control(name));
    }

    test::FakeDialogs fake;
    Session session;
    FundLedger own;
    // The ledger the funds and records go into: the test's own, or an open
    // fund menu's.
    FundLedger *ledger = &own;
    QPointer<PricesWindow> window;
    int backToMenu = 0;
};

TEST_F(PricesWindowTest, APriceIsTypedKeyByKey)
{
    fund("Growth Fund");
    fund("Income Fund");
    open();
    EXPECT_EQ(grid()->rows(), 35);
    EXPECT_EQ(grid()->text(0, 0), "            Name of Fund/Company");
    EXPECT_EQ(grid()->text(1, 0), "Growth Fund");
    moveTo(1, 1);
    const char *shown[] = {"2.00", "20.00", "20.00", "20.50"};
    const char keys[] = "20.5";
    for (int i = 0; i < 4; ++i) {
        const char k[2] = {keys[i], 0};
        type(k);
        EXPECT_EQ(grid()->text(1, 1), shown[i]) << i;
    }
    EXPECT_EQ(ledger->summary(2, 1), money("20.5"));

    // Enter moves down; moving back restarts the price.
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->row(), 2);
    type("8");
    EXPECT_EQ(ledger->summary(2, 2), money("8"));
    key(Qt::Key_Up);
    type("7");
    EXPECT_EQ(grid()->text(1, 1), "7.00");
    EXPECT_EQ(ledger->summary(2, 1), money("7"));

    // Backspace and Delete set the price to 0 and empty the cell.
    key(Qt::Key_Backspace);
    EXPECT_EQ(grid()->text(1, 1), "");
    EXPECT_EQ(ledger->summary(2, 1), Currency());
    key(Qt::Key_Down);
    key(Qt::Key_Delete);
    EXPECT_EQ(ledger->summary(2, 2), Currency());

    // A letter beeps; names take no key.
    type("x");
    EXPECT_EQ(fake.beeps, 1);
    moveTo(2, 0);
    type("5");
    EXPECT_EQ(grid()->text(2, 0), "Income Fund");
}

TEST_F(PricesWindowTest, RowLimitAndLongPrices)
{
    fund("Growth Fund");
    open();
    moveTo(31, 1);
    fake.expectMessage(QStringLiteral("30 Row limit."));
    type("5");
    EXPECT_EQ(fake.messages.back().title, "Help");

    // 300 digits: the price keeps what the limit allows and stays in range.
    moveTo(1, 1);
    type(std::string(300, '9').c_str());
    EXPECT_EQ(ledger->summary(2, 1), money("9999999"));
    EXPECT_EQ(grid()->text(1, 1), "9,999,999.00");
}

TEST_F(PricesWindowTest, MissingPriceIsRefusedAndTheTableFollowsAPrice)
{
    const int a = fund("Growth Fund");
    const int b = fund("Sold Fund");
    record(a, 'B', "10", "100", "50");
    record(b, 'B', "10", "100", "50");
    record(b, 'S', "12", "100", "50");
    open();

    fake.expectMessage(QStringLiteral("Check missing entry"));
    button("CurValOK")->click();
    EXPECT_EQ(fake.messages.back().title, "Entry Error");
    EXPECT_EQ(ledger->summary(0, a), Currency()); // sums discarded
    EXPECT_TRUE(window->isVisible());

    // The sold fund needs no price.
    moveTo(1, 1);
    type("12");
    button("CurValOK")->click();
    QApplication::processEvents();
    EXPECT_FALSE(window);
    EXPECT_TRUE(ledger->pricesEntered);
    FundTableWindow *table = visibleTopLevel<FundTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), "Current Value of all Funds");
    Grid *g = table->grid();
    EXPECT_EQ(g->rows(), 35);
    EXPECT_EQ(g->text(0, 5), "Gain or  Loss $");
    EXPECT_EQ(g->text(1, 4), "1,200.00");
    EXPECT_EQ(g->text(1, 5), "150.00");
    EXPECT_EQ(g->text(1, 6), "14.29%");
    EXPECT_EQ(g->text(2, 4), ".00");
    EXPECT_EQ(g->text(2, 5), "100.00");
    EXPECT_EQ(g->text(2, 6), "9.52%");
    EXPECT_EQ(g->text(5, 0), "Total:");
    EXPECT_EQ(g->text(5, 5), "$250.00");
    EXPECT_EQ(g->text(5, 6), "26.32%"); // 250 / 950
    auto *drw = table->findChild<QPushButton *>("DrwGraph");
    EXPECT_EQ(drw->text(), "&Show Graph");

    // The graph: gain bars first, then the value pie with a slice of 0.
    drw->click();
    QApplication::processEvents();
    GraphWindow *graph = visibleTopLevel<GraphWindow>();
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(graph->shownGraph(), 1);
    graph->findChild<QPushButton *>("Pie2d")->click();
    EXPECT_EQ(graph->shownGraph(), 2);
    graph->grab(); // paints the pie
    graph->findChild<QPushButton *>("ThreeDee")->click();
    EXPECT_EQ(graph->shownGraph(), 4);
    graph->findChild<QPushButton *>("ExitBut")->click();
    QApplication::processEvents();
    EXPECT_TRUE(table->isVisible());

    // The value report.
    HeadingPrompt::setScript([](HeadingPrompt &) { return QStringLiteral("Values"); });
    table->findChild<QPushButton *>("Printr")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    const std::vector<std::string> &lines = fake.printouts[0][0].lines;
    EXPECT_EQ(lines[3], std::string(29, ' ') + "Current Value of all Funds.");
    EXPECT_EQ(lines[9], " Growth Fund (100%)");
    EXPECT_EQ(lines[13], " Sold Fund (0%)");

    table->findChild<QPushButton *>("ExitBut")->click();
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);
    EXPECT_FALSE(ledger->pricesEntered);
}

TEST_F(PricesWindowTest, PricesStayBetweenVisitsWhileFundOneHasOne)
{
    fund("A");
    fund("B");
    open();
    moveTo(1, 1);
    type("12");
    moveTo(2, 1);
    type("3");
    button("CancelBut")->click();
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);

    open();
    EXPECT_EQ(grid()->text(1, 1), "12.00");
    EXPECT_EQ(grid()->text(2, 1), "3.00");
    moveTo(1, 1);
    key(Qt::Key_Backspace);
    button("CancelBut")->click();
    QApplication::processEvents();

    open();
    EXPECT_EQ(grid()->text(2, 1), "");
    EXPECT_EQ(ledger->summary(2, 2), Currency());
}

TEST_F(PricesWindowTest, FromTheFundMenuAndBack)
{
    FundMenu::setDisplayOpener(openFundDisplay);
    FundMenu::setCurrentValueOpener(openCurrentPrices);
    int menuLeft = 0;
    QPointer<FundMenu> menu = new FundMenu(session, [&] { ++menuLeft; });
    menu->show();
    ledger = &menu->ledger();
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    ASSERT_TRUE(menu->button("Display")->isEnabled());

    // Cancel in the fund list: the menu stays.
    FundPicker::setScript([](FundPicker &d) { d.cancel()->click(); });
    menu->button("Display")->click();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(visibleTopLevel<FundTableWindow>(), nullptr);

    FundPicker::setScript([](FundPicker &d) { QTest::keyClick(d.fundList(), Qt::Key_Return); });
    menu->button("Display")->click();
    FundPicker::setScript({});
    FundTableWindow *table = visibleTopLevel<FundTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(table->grid()->text(5, 2), "$10.5000");
    table->findChild<QPushButton *>("ExitBut")->click();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());

    menu->button("CompCurr")->click();
    PricesWindow *prices = visibleTopLevel<PricesWindow>();
    ASSERT_NE(prices, nullptr);
    EXPECT_FALSE(menu->isVisible());
    prices->entry()->placeAt(1, 1);
    QTest::keyClicks(prices->grid()->view(), "12");
    prices->findChild<QPushButton *>("CurValOK")->click();
    QApplication::processEvents();
    table = visibleTopLevel<FundTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->grid()->text(1, 6), "14.29%");
    table->findChild<QPushButton *>("ExitBut")->click();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menuLeft, 0);

    FundMenu::setDisplayOpener({});
    FundMenu::setCurrentValueOpener({});
    fake.acceptAnyMessage = true;
    menu->close();
}

TEST_F(PricesWindowTest, ThirtyFundsAndAThousandRecords)
{
    for (int i = 1; i <= 30; ++i)
        fund("Fund " + std::to_string(i));
    for (int r = 0; r < 1000; ++r)
        record(1 + r % 30, r % 3 == 2 ? 'S' : 'B', "10", "1");
    open();
    for (int i = 1; i <= 30; ++i) {
        moveTo(i, 1);
        type("20");
    }
    button("CurValOK")->click();
    QApplication::processEvents();
    FundTableWindow *table = visibleTopLevel<FundTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->grid()->text(33, 0), "Total:");
    // 667 bought and 333 sold at 10: 334 shares worth 6,680 on a book cost
    // of 3,340.
    EXPECT_EQ(table->grid()->text(33, 1), "334.0000");
    EXPECT_EQ(table->grid()->text(33, 4), "$6,680.00");
    EXPECT_EQ(table->grid()->text(33, 6), "100.00%");
}

TEST_F(PricesWindowTest, ValuePieWithZeroAndNegativeSlices)
{
    // A fund with all shares sold (value 0) and one whose records hold more
    // shares sold than bought (value below 0): the pie still draws.
    for (const char *name : {"Held", "Sold out", "Oversold"})
        fund(name);
    ledger->summary(3, 1) = money("600");
    ledger->summary(3, 3) = money("-50");
    int exits = 0;
    auto *graph = new GraphWindow(fundsChart(ledger->fundNames, ledger->summary, ledger->fundCount,
                                             SummaryCol::GainPercent, SummaryCol::CurrentTotal),
                                  [&] { ++exits; });
    graph->show();
    graph->findChild<QPushButton *>("Pie2d")->click();
    EXPECT_EQ(graph->shownGraph(), 2);
    EXPECT_FALSE(graph->grab().isNull());
    graph->findChild<QPushButton *>("ThreeDee")->click();
    EXPECT_FALSE(graph->grab().isNull());
    graph->findChild<QPushButton *>("ExitBut")->click();
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);
}

TEST_F(PricesWindowTest, QuickHelp)
{
    open();
    fake.expectMessage(PricesWindow::helpText());
    button("Help9")->click();
    EXPECT_TRUE(PricesWindow::helpText().contains("For DtaSampl enter 20.00 for all"));
}

} // namespace
} // namespace tw
