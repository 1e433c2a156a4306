/*
 * Drives the prices window through its widgets the way a user would, then checks what each step
 * leaves in the grid cells, in the fund book's holdings and in the fake dialogs. A fixture builds
 * funds and records in its own fund file, or in a fund menu's file once a test repoints `file`. It
 * opens a window on that file with a callback that counts returns to the menu, and gives helpers
 * that place the cursor, type keys, click named buttons and import a price file through the fake
 * file dialog. The tests cover typing and clearing prices, refused calculations, the value table
 * with its graph and printout, price imports, the as-of date and the annual return figure.
 */
#include "funds/priceswindow.h"

#include "core/chartdata.h"
#include "core/csv.h"
#include "core/numfmt.h"
#include "core/session.h"
#include "funds/fundmenu.h"
#include "funds/fundmodel.h"
#include "funds/fundpicker.h"
#include "funds/fundreturn.h"
#include "funds/fundtablewindow.h"
#include "funds/recordform.h"
#include "support/csvread.h"
#include "support/fakedialogs.h"
#include "widgets/chart.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/gridentry.h"
#include "widgets/gridexport.h"
#include "widgets/headingprompt.h"
#include "widgets/numberprompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tw
{
namespace
{

// Reads a currency amount from a literal. The result is dereferenced unchecked, so every caller
// passes text that readLeadingCurrency can read.
Currency money(const char *text)
{
    return *readLeadingCurrency(text);
}

// Returns the first visible top-level widget of type T, or nullptr. Hidden windows of that type
// are skipped, so a window that hid itself when another took its place is not returned.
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
    // Fixes the symbol so formatted totals such as "$250.00" read the same whatever the session
    // held before.
    void SetUp() override { session.currencySymbol = "$"; }
    // Closes every prices, fund table and graph window a test left open, then runs the event loop
    // so the events those closes queue are handled before the next test searches the top-level
    // windows.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<PricesWindow *>(w) || qobject_cast<FundTableWindow *>(w) ||
                qobject_cast<GraphWindow *>(w))
                w->close();
        QApplication::processEvents();
    }

    // The fund's number is the fund count after the add, so the first fund gets 1 and the second
    // gets 2. This matches the grid row that shows the fund, which lets tests pass it to moveTo.
    int fund(const std::string &name)
    {
        EXPECT_EQ(addFund(*file, name), FundChange::Done);
        return file->book.fundCount();
    }
    // Every record made here is dated 1996-03-15 and carries no cash amount. An ASSERT inside this
    // void helper only leaves the helper, not the calling test.
    void record(int f, char code, const char *price, const char *number, const char *comm = "0")
    {
        const EntryAmounts a{money(price), money(number), money(comm), Currency()};
        ASSERT_EQ(addRecord(*file, storedRecord(f, code, {1996, 3, 15}, a)), FundChange::Done);
    }
    // Like record, but with a chosen date and cash amount, for the tests whose results depend on
    // the days between records.
    void dated(int f, char code, Date date, const char *price, const char *number,
               const char *comm = "0", const char *cash = "0")
    {
        const EntryAmounts a{money(price), money(number), money(comm), money(cash)};
        ASSERT_EQ(addRecord(*file, storedRecord(f, code, date, a)), FundChange::Done);
    }
    // A date as the system writes it, as the user would type it.
    static QString dateText(Date date)
    {
        return QString::fromStdString(formatDate(date, RecordForm::systemDateFormat()));
    }
    // Null if the control named "asOfBox" is not a line edit.
    QLineEdit *asOfBox() const { return qobject_cast<QLineEdit *>(window->control("asOfBox")); }

    // The callback counts each return to the menu in backToMenu. Waiting for activation and
    // focusing the grid makes typed keys reach the window as a user's keys would.
    void open()
    {
        window = new PricesWindow(*file, session, [this] { ++backToMenu; });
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
    // Each character of keys is sent as its own key click to the grid's view, so a string types
    // digit by digit.
    void type(const char *keys) { QTest::keyClicks(grid()->view(), keys); }
    void key(Qt::Key k) { QTest::keyClick(grid()->view(), k); }
    QPushButton *button(const char *name) const
    {
        return qobject_cast<QPushButton *>(window->control(name));
    }
    // "&Import Prices..." with the file dialog answering a file that holds
    // `contents`.
    void importFile(const QByteArray &contents, const QString &name = "prices.csv")
    {
        // Writes the file into the test's temporary directory and sets it as the fake dialog's
        // answer before the click, so the window's open-file request gets this path. Reusing a
        // name overwrites the earlier file, which lets one test import many times.
        const QString path = QDir(files.path()).filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        fake.fileAnswer = path;
        button("ImportBut")->click();
    }
    // The price cells of the funds, and their prices.
    std::vector<std::pair<QString, Currency>> prices() const
    {
        std::vector<std::pair<QString, Currency>> out;
        // Funds are numbered from 1, as the grid rows are, and column 1 holds the price. Pairing
        // the cell with the stored price lets a test compare both before and after a refused
        // import.
        for (int i = 1; i <= file->book.fundCount(); ++i)
            out.emplace_back(window->grid()->text(i, 1), file->book.holding(i).currentPrice);
        return out;
    }

    // Counts beeps and records messages, printouts and file requests, and gives scripted answers
    // to the dialogs the windows raise.
    test::FakeDialogs fake;
    Session session;
    FundFile own;
    // Where the funds and records go: the test's own, or an open fund
    // menu's.
    FundFile *file = &own;
    // Goes null once the window is deleted, which the tests read as the window having closed after
    // a calculation.
    QPointer<PricesWindow> window;
    int backToMenu = 0;
    // Holds the price files that importFile writes; they live only as long as the test.
    QTemporaryDir files;
};

TEST_F(PricesWindowTest, APriceIsTypedKeyByKey)
{
    fund("Growth Fund");
    fund("Income Fund");
    open();
    // The grid keeps 35 rows whatever the number of funds, with row 0 holding the headings.
    EXPECT_EQ(grid()->rows(), 35);
    EXPECT_EQ(grid()->text(0, 0), "            Name of Fund/Company");
    EXPECT_EQ(grid()->text(1, 0), "Growth Fund");
    moveTo(1, 1);
    // Digits go in before the point first: "2" shows 2.00, "20" shows 20.00, "." leaves 20.00, and
    // "5" gives 20.50. The stored price follows the cell after each key.
    const char *shown[] = {"2.00", "20.00", "20.00", "20.50"};
    const char keys[] = "20.5";
    for (int i = 0; i < 4; ++i) {
        const char k[2] = {keys[i], 0};
        type(k);
        EXPECT_EQ(grid()->text(1, 1), shown[i]) << i;
    }
    EXPECT_EQ(file->book.holding(1).currentPrice, money("20.5"));

    // Enter moves down; moving back restarts the price.
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->row(), 2);
    type("8");
    EXPECT_EQ(file->book.holding(2).currentPrice, money("8"));
    // After moving back up, the "7" replaces 20.5 instead of extending it.
    key(Qt::Key_Up);
    type("7");
    EXPECT_EQ(grid()->text(1, 1), "7.00");
    EXPECT_EQ(file->book.holding(1).currentPrice, money("7"));

    // Backspace and Delete set the price to 0 and empty the cell.
    key(Qt::Key_Backspace);
    EXPECT_EQ(grid()->text(1, 1), "");
    EXPECT_EQ(file->book.holding(1).currentPrice, Currency());
    key(Qt::Key_Down);
    key(Qt::Key_Delete);
    EXPECT_EQ(file->book.holding(2).currentPrice, Currency());

    // A letter beeps; names take no key.
    type("x");
    EXPECT_EQ(fake.beeps, 1);
    // Column 0 holds the names; a digit there leaves the name as it was.
    moveTo(2, 0);
    type("5");
    EXPECT_EQ(grid()->text(2, 0), "Income Fund");
}

TEST_F(PricesWindowTest, RowLimitAndLongPrices)
{
    fund("Growth Fund");
    open();
    // Row 31 lies past the 30 rows that can take a price, so a key there brings the "30 Row
    // limit." message titled Help.
    moveTo(31, 1);
    fake.expectMessage(QStringLiteral("30 Row limit."));
    type("5");
    EXPECT_EQ(fake.messages.back().title, "Help");

    // 300 digits: the price keeps what the limit allows and stays in range.
    moveTo(1, 1);
    // After 300 nines the stored price is 9999999, seven nines, and the cell shows it with
    // grouping commas.
    type(std::string(300, '9').c_str());
    EXPECT_EQ(file->book.holding(1).currentPrice, money("9999999"));
    EXPECT_EQ(grid()->text(1, 1), "9,999,999.00");
}

TEST_F(PricesWindowTest, AMissingPriceNamesItsFundAndWaitsInItsCell)
{
    // Both funds hold 100 shares bought at 10 with 50 commission. Only fund a gets a price, and
    // moving back to the name column leaves the price cell before the click.
    const int a = fund("Growth Fund");
    const int b = fund("Coastal Index Fund");
    record(a, 'B', "10", "100", "50");
    record(b, 'B', "10", "100", "50");
    open();
    moveTo(a, 1);
    type("12");
    moveTo(a, 0);

    fake.expectMessage(QStringLiteral("Check missing entry: Coastal Index Fund holds shares and "
                                      "has no current price. Type its price, then calculate "
                                      "again."));
    // The refusal names fund b, keeps the window open, and puts the focus and cursor in b's price
    // cell, so the next key types b's price.
    button("CurValOK")->click();
    EXPECT_EQ(fake.messages.back().title, "Entry Error");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid()->view());
    EXPECT_EQ(grid()->row(), b);
    EXPECT_EQ(grid()->col(), 1);
    type("4");
    EXPECT_EQ(grid()->text(b, 1), "4.00");
    EXPECT_EQ(file->book.holding(b).currentPrice, money("4"));
}

TEST_F(PricesWindowTest, MissingPriceIsRefusedAndTheTableFollowsAPrice)
{
    // Fund b buys 100 shares and sells all 100, so it holds none and needs no price.
    const int a = fund("Growth Fund");
    const int b = fund("Sold Fund");
    record(a, 'B', "10", "100", "50");
    record(b, 'B', "10", "100", "50");
    record(b, 'S', "12", "100", "50");
    open();

    fake.expectMessage(QStringLiteral("Check missing entry: Growth Fund holds shares and has no "
                                      "current price. Type its price, then calculate again."));
    button("CurValOK")->click();
    EXPECT_EQ(fake.messages.back().title, "Entry Error");
    EXPECT_EQ(file->book.holding(a).sharesHeld, Currency()); // sums discarded
    EXPECT_TRUE(window->isVisible());

    // The sold fund needs no price.
    moveTo(1, 1);
    type("12");
    button("CurValOK")->click();
    QApplication::processEvents();
    // Calculating with every needed price present closes the prices window and shows the value
    // table.
    EXPECT_FALSE(window);
    FundTableWindow *table = visibleTopLevel<FundTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->pricesEntered());
    const QPointer<FundTableWindow> shown = table;
    EXPECT_EQ(table->windowTitle(), "Current Value of all Funds*");
    Grid *g = table->grid();
    EXPECT_EQ(g->rows(), 35);
    EXPECT_EQ(g->text(0, 5), "Gain or  Loss $");
    // Growth Fund: 100 shares at 12 are worth 1,200; its cost is 1,000 plus 50 commission, 1,050,
    // so the gain is 150, and 150 / 1,050 is 14.29%. Sold Fund: 1,150 back less 1,050 paid is 100,
    // and 100 / 1,050 is 9.52%. The total's 950 is the 2,100 paid less the 1,150 returned.
    EXPECT_EQ(g->text(1, 4), "1,200.00");
    EXPECT_EQ(g->text(1, 5), "150.00");
    EXPECT_EQ(g->text(1, 6), "14.29%");
    EXPECT_EQ(g->text(2, 4), ".00");
    EXPECT_EQ(g->text(2, 5), "100.00");
    EXPECT_EQ(g->text(2, 6), "9.52%");
    EXPECT_EQ(g->text(5, 0), "Total:");
    EXPECT_EQ(g->text(5, 5), "$250.00");
    EXPECT_EQ(g->text(5, 6), "26.32%"); // 250 / 950
    auto *drw = table->findChild<QPushButton *>("graphButton");
    EXPECT_EQ(drw->text(), "&Show Graph");

    // The graph: gain bars first, then the value pie with a slice of 0.
    drw->click();
    QApplication::processEvents();
    GraphWindow *graph = visibleTopLevel<GraphWindow>();
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(table->isVisible());
    // Each button click switches the shown graph, and shownGraph reports which one is showing.
    EXPECT_EQ(graph->shownGraph(), 1);
    graph->findChild<QPushButton *>("Pie2d")->click();
    EXPECT_EQ(graph->shownGraph(), 2);
    graph->grab(); // paints the pie
    graph->findChild<QPushButton *>("ThreeDee")->click();
    EXPECT_EQ(graph->shownGraph(), 4);
    graph->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    // Leaving the graph shows the table again.
    EXPECT_TRUE(table->isVisible());

    // The value report.
    fake.scriptHeading([](HeadingPrompt &) { return QStringLiteral("Values"); });
    table->findChild<QPushButton *>("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    const std::vector<std::string> &lines = fake.printouts[0][0].lines;
    EXPECT_EQ(lines[3], std::string(29, ' ') + "Current Value of all Funds.");
    EXPECT_EQ(lines[9], " Growth Fund (100%)");
    // The sold fund is worth 0, so its share of the value is 0%.
    EXPECT_EQ(lines[13], " Sold Fund (0%)");

    table->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    // Leaving the table returns to the menu once through the window's callback; by then the table
    // has either cleared its pricesEntered flag or been deleted.
    EXPECT_EQ(backToMenu, 1);
    EXPECT_TRUE(!shown || !shown->pricesEntered());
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
    // Cancel returns to the menu without a calculation but leaves the typed prices in the book.
    button("CancelBut")->click();
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);

    open();
    EXPECT_EQ(grid()->text(1, 1), "12.00");
    EXPECT_EQ(grid()->text(2, 1), "3.00");
    moveTo(1, 1);
    // Clearing fund 1's price is what this test's name turns on: at the next visit fund 2's price
    // is gone as well, both in the cell and in the book.
    key(Qt::Key_Backspace);
    button("CancelBut")->click();
    QApplication::processEvents();

    open();
    EXPECT_EQ(grid()->text(2, 1), "");
    EXPECT_EQ(file->book.holding(2).currentPrice, Currency());
}

TEST_F(PricesWindowTest, FromTheFundMenuAndBack)
{
    int menuLeft = 0;
    // From here on, the fund and record helpers write into the menu's own fund file.
    QPointer<FundMenu> menu = new FundMenu(session, [&] { ++menuLeft; });
    menu->show();
    file = &menu->fundFile();
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    ASSERT_TRUE(menu->button("Display")->isEnabled());

    // Cancel in the fund list: the menu stays.
    fake.scriptModal<FundPicker>([](FundPicker &d) { d.cancel()->click(); });
    menu->button("Display")->click();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(visibleTopLevel<FundTableWindow>(), nullptr);

    fake.scriptModal<FundPicker>(
        [](FundPicker &d) { QTest::keyClick(d.fundList(), Qt::Key_Return); });
    menu->button("Display")->click();
    FundTableWindow *table = visibleTopLevel<FundTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(menu->isVisible());
    // 10.5 matches the 1,000 paid plus 50 commission, over 100 shares.
    EXPECT_EQ(table->grid()->text(5, 2), "$10.5000");
    table->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());

    // The prices window reached from the menu hides the menu, and leaving its value table shows
    // the menu again without running the menu's own exit callback.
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
    table->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menuLeft, 0);

    // Lets whatever message closing the menu raises pass without a scripted text.
    fake.acceptAnyMessage = true;
    menu->close();
}

TEST_F(PricesWindowTest, ThirtyFundsAndAThousandRecords)
{
    for (int i = 1; i <= 30; ++i)
        fund("Fund " + std::to_string(i));
    // r % 30 spreads the records evenly over the 30 funds, and r % 3 == 2 makes every third record
    // a sale of one share at 10.
    for (int r = 0; r < 1000; ++r)
        record(1 + r % 30, r % 3 == 2 ? 'S' : 'B', "10", "1");
    open();
    // Every fund gets a price, so the calculation meets no missing entry.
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
    // Sets the value totals directly instead of through records and prices; fund 2 keeps its
    // default total.
    file->book.holding(1).currentTotal = money("600");
    file->book.holding(3).currentTotal = money("-50");
    int exits = 0;
    // The chart data comes from the book's totals, and the exit callback is counted so the test
    // can check that it ran once.
    auto *graph = new GraphWindow(fundValueChart(file->book), PrintTo::Printer, [&] { ++exits; });
    graph->show();
    graph->findChild<QPushButton *>("Pie2d")->click();
    EXPECT_EQ(graph->shownGraph(), 2);
    EXPECT_FALSE(graph->grab().isNull());
    graph->findChild<QPushButton *>("ThreeDee")->click();
    EXPECT_FALSE(graph->grab().isNull());
    graph->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);
}

TEST_F(PricesWindowTest, ImportPricesButtonSitsInTheBottomRow)
{
    open();
    QPushButton *import = button("ImportBut");
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->text(), "&Import Prices...");
    // The Import button sits at least 8 pixels from Cancel on its left and from Help on its right,
    // on the same line as Help, and its label fits with 8 pixels to spare.
    EXPECT_GE(import->x(), button("CancelBut")->geometry().right() + 8);
    EXPECT_LE(import->geometry().right() + 8, button("helpButton")->x());
    EXPECT_EQ(import->y(), button("helpButton")->y());
    EXPECT_LE(import->fontMetrics().horizontalAdvance("Import Prices..."), import->width() - 8);
    // Tab runs along the row.
    EXPECT_EQ(button("CancelBut")->nextInFocusChain(), import);
    EXPECT_EQ(import->nextInFocusChain(), button("helpButton"));
}

TEST_F(PricesWindowTest, AnImportedPriceIsThePriceTyped)
{
    // Fund A's price typed, fund B's read from a file: cell and price alike.
    fund("A");
    fund("B");
    open();
    fake.acceptAnyMessage = true;
    // Each form is typed into fund A's cell and imported for fund B. Every message is accepted,
    // but each import must give exactly one, whose first 28 characters are checked.
    for (const char *price : {"20.5", "0012.5", ".5", "7.", "0", "1234.5678", "9999999.9999"}) {
        moveTo(1, 1);
        type(price);
        importFile(QByteArray("b,") + price);
        ASSERT_EQ(fake.messages.size(), 1u) << price;
        EXPECT_EQ(fake.messages.back().text.left(28), "1 price was set from prices.") << price;
        fake.messages.clear();
        EXPECT_EQ(grid()->text(2, 1), grid()->text(1, 1)) << price;
        EXPECT_EQ(file->book.holding(2).currentPrice, file->book.holding(1).currentPrice) << price;
    }
    // One file request per import, each for opening rather than saving, with the price-list
    // filter.
    ASSERT_EQ(fake.fileRequests.size(), 7u);
    EXPECT_FALSE(fake.fileRequests[0].save);
    EXPECT_EQ(fake.fileRequests[0].filter, "Price List (*.csv *.txt)|*.csv *.txt");
}

TEST_F(PricesWindowTest, ImportFillsTheCellsAndCalculateGivesTheValueTable)
{
    const int a = fund("Growth Fund");
    const int b = fund("Sold Fund");
    const int c = fund("Bond Fund");
    record(a, 'B', "10", "100", "50");
    record(b, 'B', "10", "100", "50");
    record(b, 'S', "12", "100", "50");
    open();
    moveTo(3, 1);
    type("4");
    moveTo(1, 1);
    type("1"); // the import sets this cell: the next key starts a new price
    // Kept to show that an import leaves the file's changed flag as it found it.
    const bool changed = file->changed;

    fake.expectMessage("1 price was set from prices.csv.\n\n"
                       "No price in the file for: Sold Fund, Bond Fund. Their prices stay as they "
                       "were.\n\n"
                       "Lines that name no fund: line 3 \"Cash\".\n\n"
                       "Line 1 was read as a heading: \"Fund;Price\".");
    // The first line is taken as a heading, " GROWTH FUND " matches Growth Fund despite the case
    // and spaces, and "Cash" names no fund. Funds missing from the file keep their prices.
    importFile("Fund;Price\r\n GROWTH FUND ;12\r\nCash;1\r\n");
    EXPECT_EQ(fake.messages.back().title, "Import Prices");
    EXPECT_EQ(grid()->text(1, 1), "12.00");
    EXPECT_EQ(file->book.holding(a).currentPrice, money("12"));
    EXPECT_EQ(grid()->text(3, 1), "4.00"); // not in the file: as it was
    EXPECT_EQ(file->book.holding(c).currentPrice, money("4"));
    EXPECT_EQ(file->changed, changed); // prices are no part of the file, as when typed
    // After an import the next key starts a new price, so "5" gives 5.00 instead of extending 12.
    type("5");
    EXPECT_EQ(grid()->text(1, 1), "5.00");
    fake.acceptAnyMessage = true;
    // A tab-separated line with a third field also sets the price; the two messages so far are
    // this import's and the one before it.
    importFile("Growth Fund\t12\t2024-05-01\n");
    EXPECT_EQ(fake.messages.size(), 2u);
    fake.acceptAnyMessage = false;

    // Growth Fund was set back to 12 by the second import, so the table shows the same 1,200 value
    // and 14.29% as when 12 is typed.
    button("CurValOK")->click();
    QApplication::processEvents();
    EXPECT_FALSE(window);
    FundTableWindow *table = visibleTopLevel<FundTableWindow>();
    ASSERT_NE(table, nullptr);
    Grid *g = table->grid();
    EXPECT_EQ(g->text(1, 4), "1,200.00");
    EXPECT_EQ(g->text(1, 5), "150.00");
    EXPECT_EQ(g->text(1, 6), "14.29%");
    EXPECT_EQ(g->text(2, 5), "100.00");
    table->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
}

TEST_F(PricesWindowTest, AListAsASpreadsheetSavesItWithTheUsersSymbol)
{
    session.currencySymbol = "DM";
    fund("Growth Fund");
    fund("Income Fund");
    open();
    fake.expectMessage("2 prices were set from prices.csv.\n\nLine 1 was read as a heading: "
                       "\"Fonds;Kurs\".");
    // In a semicolon list a quoted "1.234,50 DM" is read with a dot for grouping, a decimal comma
    // and the user's symbol, giving 1234.5; "12,50" gives 12.5.
    importFile("Fonds;Kurs\r\n\"Growth Fund\";\"1.234,50 DM\"\r\nIncome Fund;12,50\r\n");
    EXPECT_EQ(grid()->text(1, 1), "1,234.50");
    EXPECT_EQ(grid()->text(2, 1), "12.50");
    EXPECT_EQ(file->book.holding(1).currentPrice, money("1234.5"));
    EXPECT_EQ(file->book.holding(2).currentPrice, money("12.5"));
}

TEST_F(PricesWindowTest, ARefusedFileOrACancelChangesNothing)
{
    fund("Growth Fund");
    fund("Income Fund");
    open();
    moveTo(2, 1);
    type("3");
    const auto before = prices();

    fake.expectMessage("prices.csv, line 4: the price \"12,50\" holds a decimal comma in a "
                       "comma-separated list: use a semicolon between the fields.\n\nNo price "
                       "was changed.");
    importFile("Fund,Price\nGrowth Fund,1\n\nIncome Fund,12,50\n");
    EXPECT_EQ(fake.messages.back().title, "Import Prices");
    EXPECT_EQ(prices(), before);

    fake.expectMessage("binary.txt, line 2: the file holds the control byte 0x00, so it is not a "
                       "text file.\n\nNo price was changed.");
    // The length is given because the data holds a NUL byte; without it the array would stop at
    // that byte.
    importFile(QByteArray("Growth Fund,1\nIncome Fund,2\0\n", 29), "binary.txt");
    EXPECT_EQ(prices(), before);

    // Cancel in the file dialog: no message, no change.
    fake.fileAnswer.reset();
    button("ImportBut")->click();
    EXPECT_EQ(fake.fileRequests.size(), 3u);
    EXPECT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(prices(), before);

    // Typing goes on where it was.
    type("4");
    // Neither the refused imports nor the cancel restarted the price, so "4" extends the earlier
    // "3" to 34.00.
    EXPECT_EQ(grid()->text(2, 1), "34.00");
}

TEST_F(PricesWindowTest, PricesAsOfADayBeforeAPricedFundsLatestRecordAreRefused)
{
    const int a = fund("Growth Fund");
    const int b = fund("Sold Fund");
    dated(a, 'B', {2020, 1, 1}, "10", "100", "50");
    dated(b, 'B', {2020, 1, 1}, "10", "100", "50");
    dated(b, 'S', {2022, 6, 30}, "12", "100", "50");
    open();
    // The as-of field starts at today's date in the system's format.
    EXPECT_EQ(asOfBox()->text(), dateText(RecordForm::today()));
    moveTo(1, 1);
    type("12");

    struct Case {
        QString typed, message;
    };
    // Three refusals: a day before Growth Fund's latest record, text that is no date, and a day
    // that does not exist. The last two get the same format message.
    const Case refused[] = {
        {dateText({2019, 12, 31}), QStringLiteral("Prices as of ") + dateText({2019, 12, 31}) +
                                       " come before the latest record of Growth Fund, dated " +
                                       dateText({2020, 1, 1}) + ". Type that date or a later one."},
        {QStringLiteral("not a day"),
         QStringLiteral("Correct date format is ") + dateText(RecordForm::today())},
        {QStringLiteral("2020-02-30"),
         QStringLiteral("Correct date format is ") + dateText(RecordForm::today())},
    };
    for (const Case &c : refused) {
        asOfBox()->setText(c.typed);
        fake.expectMessage(c.message);
        button("CurValOK")->click();
        QApplication::processEvents();
        EXPECT_EQ(fake.messages.back().title, "Prices as of") << c.typed.toStdString();
        // Nothing changes: no sums, no day, no table; the date waits to be mended.
        ASSERT_TRUE(window) << c.typed.toStdString();
        EXPECT_EQ(asOfBox()->text(), c.typed);
        EXPECT_EQ(file->book.holding(a).sharesHeld, Currency());
        EXPECT_FALSE(file->book.pricesAsOf);
        EXPECT_EQ(visibleTopLevel<FundTableWindow>(), nullptr);
    }

    // The sold fund has no price: its sale may come after the day.
    asOfBox()->setText(dateText({2021, 1, 1}));
    button("CurValOK")->click();
    QApplication::processEvents();
    EXPECT_FALSE(window);
    FundTableWindow *table = visibleTopLevel<FundTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(file->book.pricesAsOf, (Date{2021, 1, 1}));
    Grid *g = table->grid();
    EXPECT_EQ(g->text(0, 7), "Annual Return %");
    // 1,050.00 paid, worth 1,200.00 366 days later.
    EXPECT_EQ(g->text(1, 7), q(annualReturnText(std::pow(1200.0 / 1050.0, 365.0 / 366.0) - 1)));
    // (1200 / 1050) raised to 365/366, less 1, gives the 14.24% shown.
    EXPECT_EQ(g->text(1, 7), "14.24%");
    // Sold out: 1,050.00 paid, 1,150.00 back 911 days later.
    EXPECT_EQ(g->text(2, 7), "3.71%");
    // All funds: the sale after the day is money the value of that day
    // does not know of.
    EXPECT_EQ(g->text(5, 7), "n/a");

    // The day stays with the prices.
    table->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
    // Reopening the window shows the as-of day kept in the book rather than today.
    open();
    EXPECT_EQ(asOfBox()->text(), dateText({2021, 1, 1}));
}

TEST_F(PricesWindowTest, TheReturnIsOneFigureInTheTableItsPrintoutItsCsvAndTheListing)
{
    const int growth = fund("Growth Fund");
    const int income = fund("Income Fund");
    const int shares = fund("Dividend Shares");
    dated(growth, 'B', {2020, 1, 1}, "10", "100", "50");
    dated(growth, 'C', {2020, 6, 30}, "0", "0", "0", "25");
    dated(income, 'B', {2021, 3, 1}, "5", "200");
    dated(income, 'S', {2022, 2, 1}, "6", "50", "10");
    dated(income, 'F', {2022, 5, 1}, "0", "0", "15");
    dated(shares, 'D', {2021, 1, 1}, "10", "10");
    open();
    for (const auto &[row, price] : {std::pair{1, "12"}, {2, "6"}, {3, "10"}}) {
        moveTo(row, 1);
        type(price);
    }
    button("CurValOK")->click();
    QApplication::processEvents();
    FundTableWindow *table = visibleTopLevel<FundTableWindow>();
    ASSERT_NE(table, nullptr);
    const Grid &g = *table->grid();
    const Date today = RecordForm::today();

    // The table: Growth Fund's flows worked out by hand.
    const std::vector<DatedFlow> growthFlows = {
        {{2020, 1, 1}, -1050}, {{2020, 6, 30}, 25}, {today, 1200}};
    EXPECT_EQ(g.text(1, 7), q(annualReturnText(annualReturn(growthFlows))));
    EXPECT_EQ(g.text(3, 7), "n/a"); // nothing paid in
    // With three funds, the total sits on row 6.
    const int totalRow = 6;
    ASSERT_EQ(g.text(totalRow, 0), "Total:");
    const std::vector<std::pair<int, std::string>> lines = {
        {1, "Growth Fund"}, {2, "Income Fund"}, {3, "Dividend Shares"}, {totalRow, "Total:"}};
    for (const auto &[row, name] : lines)
        EXPECT_TRUE(g.text(row, 7).endsWith('%') || g.text(row, 7) == "n/a") << name;

    // The printout: after every line it printed before, a line a fund and
    // the total, each rate where the "%" of the table above it ends.
    fake.scriptHeading([](HeadingPrompt &) { return QStringLiteral("Values"); });
    table->findChild<QPushButton *>("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    std::vector<std::string> printed;
    for (const Page &page : fake.printouts[0])
        printed.insert(printed.end(), page.lines.begin(), page.lines.end());
    // Collects every page's lines and finds the return heading. The line before it is blank and
    // the one before that holds the totals; after a blank line come the four rate lines, each
    // padded so the rate ends at column 79 after one leading space and the name.
    const std::string heading =
        " Annual return, money-weighted, as of " + dateText(today).toStdString();
    const auto at = std::find(printed.begin(), printed.end(), heading);
    ASSERT_NE(at, printed.end());
    ASSERT_GE(printed.end() - at, 6);
    EXPECT_EQ(at[-1], "");
    EXPECT_NE(at[-2].find("Total: "), std::string::npos); // the totals line stays before it
    EXPECT_EQ(at[1], "");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = at[2 + static_cast<std::ptrdiff_t>(i)];
        const std::string rate = g.text(lines[i].first, 7).toStdString();
        EXPECT_EQ(line, " " + lines[i].second +
                            std::string(79 - 1 - lines[i].second.size() - rate.size(), ' ') + rate);
    }

    // The CSV: the same figure, plain; nothing for n/a.
    const auto csv = test::readCsv(gridCsv(g).toStdString());
    ASSERT_TRUE(csv);
    ASSERT_EQ((*csv)[0].size(), 8u);
    EXPECT_EQ((*csv)[0][7], "Annual Return %");
    for (const auto &[row, name] : lines) {
        const auto it =
            std::find_if(csv->begin(), csv->end(), [&](const auto &r) { return r[0] == name; });
        ASSERT_NE(it, csv->end()) << name;
        EXPECT_EQ((*it)[7], plainNumber(g.text(row, 7).toStdString()).value_or("")) << name;
    }
    // CSV row 3 is Dividend Shares, the fund with nothing paid in, whose rate is n/a in the table.
    EXPECT_EQ(csv->at(3)[7], "");
    const QString growthRate = g.text(1, 7);
    table->close();
    QApplication::processEvents();

    // The listing of Growth Fund at the same price, today.
    auto *listing =
        new FundTableWindow(*file, session, FundTableWindow::Layout::Listing, growth, [] {});
    listing->show();
    listing->displayFundRecords();
    fake.scriptNumber([](NumberPrompt &) { return QStringLiteral("12"); });
    listing->findChild<QPushButton *>("graphButton")->click();
    // The return line sits six rows below the row that listingAverageRow gives, and it is also the
    // last row of the listing's CSV.
    const int line = listingAverageRow(2) + 6;
    const Grid &lg = *listing->grid();
    EXPECT_EQ(lg.text(line, 0) + " " + lg.text(line, 1), "Annual return (money-weighted):");
    EXPECT_EQ(lg.text(line, 2), growthRate);
    EXPECT_EQ(lg.text(line, 3), "as of " + dateText(today));
    const auto listed = test::readCsv(gridCsv(lg).toStdString());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->back(),
              (std::vector<std::string>{"Annual return (money-weighted):", "",
                                        *plainNumber(growthRate.toStdString()),
                                        "as of " + dateText(today).toStdString(), "", "", "", ""}));
    listing->close();
}

TEST_F(PricesWindowTest, QuickHelp)
{
    open();
    // The help button shows helpText as a message; the fake checks the text against this
    // expectation.
    fake.expectMessage(PricesWindow::helpText());
    button("helpButton")->click();
    EXPECT_TRUE(PricesWindow::helpText().contains("For DtaSampl enter 20.00 for all"));
}

} // namespace
} // namespace tw
