/*
 * Drives the fund windows through Qt: the fund picker, the listing of one fund or of all records
 * with its current-value section, the current-value table, printing and exit. FakeDialogs answers
 * each prompt from a script and collects messages and printouts, so a test sets its answer before
 * clicking the button that opens the prompt. The fixture builds a FundTableWindow as the fund menu
 * does, counts calls of its back-to-menu callback, and reads cells from the window's grid by row
 * and column.
 */
#include "funds/fundtablewindow.h"

#include "core/numfmt.h"
#include "core/session.h"
#include "funds/fundmodel.h"
#include "funds/fundpicker.h"
#include "funds/fundvalue.h"
#include "support/fakedialogs.h"
#include "support/gridcheck.h"
#include "widgets/grid.h"
#include "widgets/headingprompt.h"
#include "widgets/numberprompt.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <QPointer>

namespace tw
{
namespace
{

Currency money(const char *text)
{
    return *readLeadingCurrency(text);
}

// The fund tables as the fund menu creates them, with funds and records
// added as the record form stores them.
class FundWindows : public ::testing::Test
{
  protected:
    // Figures in the grid carry the "$" set here.
    void SetUp() override { session.currencySymbol = "$"; }
    void TearDown() override
    {
        // The QPointer is null once the window has been deleted, so only a window still alive is
        // closed.
        if (table)
            table->close();
        // Lets the events left by closing run before the fixture is destroyed.
        QApplication::processEvents();
    }

    int fund(const std::string &name)
    {
        EXPECT_EQ(addFund(file, name), FundChange::Done);
        return file.book.fundCount();
    }
    void record(int f, char code, const char *price, const char *number, const char *comm = "0",
                const char *cash = "0")
    {
        const EntryAmounts a{money(price), money(number), money(comm), money(cash)};
        // Every record is dated 1996-03-15.
        ASSERT_EQ(addRecord(file, storedRecord(f, code, {1996, 3, 15}, a)), FundChange::Done);
    }

    // "&Display Data" after the fund list chose `selected`.
    void display(int selected)
    {
        // The callback counts each return to the menu.
        table = new FundTableWindow(file, session, FundTableWindow::Layout::Listing, selected,
                                    [this] { ++backToMenu; });
        table->show();
        table->displayFundRecords();
    }
    QString cell(int r, int c) const { return table->grid()->text(r, c); }
    QPushButton *button(const char *name) const
    {
        return qobject_cast<QPushButton *>(table->control(name));
    }
    // The scripted answer goes to the price prompt: nullopt is Cancel, an empty string is OK with
    // an empty box.
    void currentValue(std::optional<QString> price)
    {
        fake.scriptNumber([price](NumberPrompt &) { return price; });
        button("graphButton")->click();
    }

    test::FakeDialogs fake;
    Session session;
    FundFile file;
    QPointer<FundTableWindow> table;
    int backToMenu = 0;
};

TEST_F(FundWindows, FundListChoosesByPosition)
{
    fund("Same");
    fund("Same");
    struct Case {
        const char *what;
        std::function<void(FundPicker &)> act;
        int selected;
    };
    // Two equal names must be told apart by their row: the second gives 2 and the first 1, All
    // Records gives 31, Cancel and Esc give 0.
    const Case cases[] = {
        {"double click on the second of two equal names",
         [](FundPicker &d) {
             d.fundList()->setCurrentRow(1);
             emit d.fundList()->itemDoubleClicked(d.fundList()->item(1));
         },
         2},
        {"Enter on the first name, selected at load",
         [](FundPicker &d) {
             EXPECT_EQ(d.fundList()->currentRow(), 0);
             QTest::keyClick(d.fundList(), Qt::Key_Return);
         },
         1},
        {"All Records", [](FundPicker &d) { d.allRec()->click(); }, 31},
        {"Cancel", [](FundPicker &d) { d.cancel()->click(); }, 0},
        {"Esc", [](FundPicker &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
    };
    for (const Case &c : cases) {
        int inDialog = -1;
        fake.scriptModal<FundPicker>([&](FundPicker &d) {
            c.act(d);
            inDialog = d.selectedFund();
        });
        // What choose returns must match what the dialog held as selected while it was open.
        EXPECT_EQ(FundPicker::choose(file.book, nullptr), c.selected) << c.what;
        EXPECT_EQ(inDialog, c.selected) << c.what;
    }
}

TEST_F(FundWindows, ListingOfOneFundAndItsCurrentValue)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    record(f, 'D', "10", "10");
    record(f, 'C', "0", "0", "0", "100");
    display(f);

    // Records typed and not saved to any file yet: marked in the title.
    EXPECT_EQ(table->windowTitle(), "Growth Fund*");
    // Listing of one fund has 25 grid rows.
    EXPECT_EQ(table->grid()->rows(), 25);
    EXPECT_EQ(cell(0, 7), "   Book    Value");
    EXPECT_EQ(cell(1, 0), "Bought  ");
    EXPECT_EQ(cell(1, 7), "1,050.00");
    EXPECT_EQ(cell(2, 5), "100.00");
    EXPECT_EQ(cell(5, 0), "Total:");
    // 100 shares bought plus 10 from the share dividend.
    EXPECT_EQ(cell(5, 3), "110.0000");
    // 1,050 paid less the cash dividend of 100.
    EXPECT_EQ(cell(5, 7), "$950.00");
    EXPECT_EQ(cell(7, 0), "Average per");
    EXPECT_EQ(cell(7, 2), "$8.6364"); // 950 / 110
    EXPECT_EQ(table->averageCost(), money("8.6364"));
    EXPECT_EQ(table->lastListingRow(), 7);
    EXPECT_EQ(button("graphButton")->text(), "&Current Value");
    EXPECT_TRUE(button("graphButton")->isVisible());

    // 110 shares at 12 are worth 1,320, a gain of 1,320 - 950 = 370, and 370 / 950 = 38.95 %.
    currentValue(QStringLiteral("12"));
    EXPECT_EQ(cell(9, 2), "Current   ");
    EXPECT_EQ(cell(10, 4), "Loss $   ");
    EXPECT_EQ(cell(12, 2), "$12.00");
    EXPECT_EQ(cell(12, 3), "$1,320.00");
    EXPECT_EQ(cell(12, 4), "$370.00");
    EXPECT_EQ(cell(12, 5), "38.95%");
    EXPECT_NE(table->currentValueLines().find("38.95%"), std::string::npos);

    // Cancel, and OK with an empty box, leave the table as it was.
    currentValue(std::nullopt);
    currentValue(QString());
    EXPECT_EQ(cell(12, 3), "$1,320.00");
    EXPECT_FALSE(table->currentValueLines().empty());

    // A price beyond the currency range is a message; the rows stay.
    fake.expectMessage(QStringLiteral("Cannot calculate."));
    currentValue(QStringLiteral("99999999999999999999"));
    EXPECT_EQ(fake.messages.back().title, "Error");
    EXPECT_EQ(cell(12, 3), "$1,320.00");
    EXPECT_TRUE(table->currentValueLines().empty());
}

TEST_F(FundWindows, TheTwelveDollarExampleThroughTheWindow)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    display(f);
    // 1,050 paid for 100 shares.
    EXPECT_EQ(cell(5, 2), "$10.5000");
    currentValue(QStringLiteral("12"));
    // 100 shares at 12 are 1,200, a gain of 150 on 1,050, 14.29 %.
    EXPECT_EQ(cell(10, 3), "$1,200.00");
    EXPECT_EQ(cell(10, 4), "$150.00");
    EXPECT_EQ(cell(10, 5), "14.29%");

    // Sold at a profit: nothing held, the price shows 0.
    record(f, 'S', "12", "100", "50");
    // The listing is redrawn to take in the sale.
    table->displayFundRecords();
    EXPECT_EQ(cell(6, 2), "$.0000");
    currentValue(QStringLiteral("15"));
    EXPECT_EQ(cell(11, 2), "$.00");
    EXPECT_EQ(cell(11, 3), "$.00");
    EXPECT_EQ(cell(11, 4), "$100.00");
    // The same gain of 100 on 1,050 as in the printed report.
    EXPECT_EQ(cell(11, 5), "9.52%");
}

// The listing with its current value lines, and the value table: every
// heading ("Type of Transaction" in the corner among them) and figure whole,
// every column within the window.
TEST_F(FundWindows, HeadingsAndFiguresAreShownWholeWithinTheWindow)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    record(f, 'D', "10", "10");
    record(f, 'C', "0", "0", "0", "100");
    display(f);
    currentValue(QStringLiteral("12"));
    EXPECT_EQ(cell(0, 0), "Type of Transaction");
    EXPECT_EQ(test::cutTexts(*table->grid()), std::vector<std::string>{});
    EXPECT_EQ(test::columnsPastTheEdge(*table->grid()), std::vector<std::string>{});
    table->close();
    QApplication::processEvents();

    file.book.holding(f).currentPrice = money("12");
    ASSERT_EQ(sumHoldings(file.book), HoldingsResult::Summed);
    // The value table needs no fund chosen, so 0 is passed.
    table = new FundTableWindow(file, session, FundTableWindow::Layout::CurrentValues, 0,
                                [this] { ++backToMenu; });
    // True once a fund's price is set and the holdings are summed.
    EXPECT_TRUE(table->pricesEntered());
    table->show();
    ASSERT_TRUE(table->showCurrentValues());
    EXPECT_EQ(cell(1, 0), "Growth Fund");
    EXPECT_EQ(test::cutTexts(*table->grid()), std::vector<std::string>{});
    EXPECT_EQ(test::columnsPastTheEdge(*table->grid()), std::vector<std::string>{});
}

TEST_F(FundWindows, AllRecordsHidesCurrentValue)
{
    const int a = fund("Alpha");
    const int b = fund("Beta");
    for (int i = 0; i < 20; ++i)
        record(i % 2 ? b : a, 'B', "1", "1");
    display(kAllRecordsRow);
    EXPECT_EQ(table->windowTitle(), "All Records*");
    // Twenty records give a grid of 31 rows.
    EXPECT_EQ(table->grid()->rows(), 31);
    // Twenty purchases of one share each total 20 on row 22.
    EXPECT_EQ(cell(22, 3), "20.0000");
    EXPECT_FALSE(button("graphButton")->isVisible());
}

TEST_F(FundWindows, TransactionPrintoutEndsWithTheCurrentValueLines)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    display(f);
    currentValue(QStringLiteral("12"));

    // Cancel in the header prompt prints nothing.
    fake.scriptHeading([](HeadingPrompt &) { return std::nullopt; });
    button("printButton")->click();
    EXPECT_TRUE(fake.printouts.empty());

    fake.scriptHeading([](HeadingPrompt &) { return QStringLiteral("My funds"); });
    button("printButton")->click();
    ASSERT_EQ(fake.printouts.size(), 1u);
    const std::vector<std::string> &lines = fake.printouts[0][0].lines;
    EXPECT_EQ(lines[1], " My funds");
    EXPECT_EQ(lines[3], std::string(31, ' ') + "Growth Fund");
    EXPECT_EQ(lines.back(), "");
    // The next-to-last line holds the current-value figures of the price entered earlier.
    EXPECT_NE(lines[lines.size() - 2].find("$1,200.00"), std::string::npos);
    EXPECT_NE(lines[lines.size() - 2].find("14.29%"), std::string::npos);
    EXPECT_EQ(table->printedLinesPerPage(), 53);
    // 1,050 / 100, the average of the single purchase.
    EXPECT_EQ(table->averageCost(), money("10.5"));
}

TEST_F(FundWindows, ExitReleasesTheTableAndShowsTheMenu)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    display(f);
    currentValue(QStringLiteral("12"));
    button("exitButton")->click();
    // The window's own lines go with it; looked at before it is deleted.
    ASSERT_FALSE(table.isNull());
    // Exit empties the saved lines, the chosen fund and the prices flag.
    EXPECT_TRUE(table->currentValueLines().empty());
    EXPECT_EQ(table->selectedFund(), 0);
    EXPECT_FALSE(table->pricesEntered());
    QApplication::processEvents();
    // One return to the menu after the events have run.
    EXPECT_EQ(backToMenu, 1);
}

} // namespace
} // namespace tw
