#include "networth/networthwindow.h"

#include "app/mainmenu.h"
#include "app/startup.h"
#include "core/session.h"
#include "networth/qvwfile.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"
#include "widgets/grid.h"
#include "widgets/gridentry.h"
#include "widgets/headingprompt.h"
#include "widgets/numberprompt.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace tw
{
namespace
{

// The question before unsaved lines go, for the file "name" or none.
QString changedQuestion(const QString &name = {})
{
    return (name.isEmpty() ? QStringLiteral("The statement")
                           : QStringLiteral("The file \"%1\"").arg(name)) +
           QStringLiteral(" in memory will be erased. Do you want to go back and save it to Disk?");
}
// An amount in the statement, from its cents.
Currency money(std::int64_t cents)
{
    return Currency::fromRaw(cents * 100);
}

const QString kLoadingError =
    QStringLiteral("File not found or wrong format. Check Filename and/or Directory.");

// The question asked before lines with an amount and no description go.
QString leftOutQuestion(const QString &lines)
{
    return "These lines have an amount but no description, so they do not count:\n\n" + lines +
           "\n\nDo you want to go back and give them a description? (No: they are left out.)";
}

// A line with each text starting at its column (from 1).
std::string cols(std::initializer_list<std::pair<int, std::string>> items)
{
    std::string line;
    for (const auto &[col, text] : items) {
        line.resize(static_cast<std::size_t>(col - 1), ' ');
        line += text;
    }
    return line;
}

class NetWorthWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        session.currencySymbol = "$";
        window = new NetWorthWindow(session, [this] { ++backToMenu; });
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override
    {
        if (window) {
            sheet().changed = false; // no question on the way out
            window->close();
        }
        delete window.data();
    }

    NetWorthSheet &sheet() { return window->sheet(); }
    Grid *assets() { return window->assetGrid(); }
    Grid *liabilities() { return window->liabilityGrid(); }
    QPushButton *button(const char *name)
    {
        return qobject_cast<QPushButton *>(window->control(QString::fromLatin1(name)));
    }
    QLabel *label(const char *name)
    {
        return qobject_cast<QLabel *>(window->control(QString::fromLatin1(name)));
    }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // A click through the window, as the mouse makes it: the button takes
    // the focus too.
    void clickAsUser(const char *name)
    {
        QPushButton *b = button(name);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          b->mapTo(window.data(), b->rect().center()));
    }

    // Keys into a grid as the user types them: '\r' Enter, '\b' Backspace,
    // '>' and '<' the Right and Left arrows, '#' and '^' Down and Up.
    void type(Grid *g, const char *keys)
    {
        g->setFocus();
        for (const char *k = keys; *k; ++k) {
            switch (*k) {
            case '\r':
                QTest::keyClick(g->view(), Qt::Key_Return);
                break;
            case '\b':
                QTest::keyClick(g->view(), Qt::Key_Backspace);
                break;
            case '>':
                QTest::keyClick(g->view(), Qt::Key_Right);
                break;
            case '<':
                QTest::keyClick(g->view(), Qt::Key_Left);
                break;
            case '#':
                QTest::keyClick(g->view(), Qt::Key_Down);
                break;
            case '^':
                QTest::keyClick(g->view(), Qt::Key_Up);
                break;
            default:
                QTest::keyClick(g->view(), *k);
            }
        }
    }

    // The example statement typed cell by cell with the keyboard.
    void typeExample()
    {
        type(assets(), "House>150000\r<Car>15000\r<Sub Total\rSavings>5000");
        type(liabilities(), "Mortgage>90000");
    }

    std::vector<std::string> cellsOf(Grid *g, int fromRow, int toRow)
    {
        std::vector<std::string> out;
        for (int r = fromRow; r <= toRow; ++r)
            out.push_back(g->text(r, 0).toStdString() + "|" + g->text(r, 1).toStdString());
        return out;
    }

    std::string path(const char *name) { return folder.dir.filePath(name).toStdString(); }
    void writeFile(const char *name, const std::string &bytes)
    {
        QFile f(QString::fromStdString(path(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string fileBytes(const char *name)
    {
        QFile f(QString::fromStdString(path(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }
    // True once `w` has the keyboard focus (a closed dialog gives the window
    // back its focus a moment later).
    static bool focusReaches(QWidget *w)
    {
        return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 2000);
    }
    // Keys to whatever widget has the focus, as the keyboard sends them.
    void typeToFocus(const char *keys)
    {
        QWidget *to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QTest::keyClicks(to, QString::fromUtf8(keys));
    }

    test::FakeDialogs fake;
    test::TempCurrentFolder folder;
    Session session;
    QPointer<NetWorthWindow> window;
    int backToMenu = 0;
};

TEST_F(NetWorthWindowTest, TypedAmountIsReformattedAfterEveryKey)
{
    type(assets(), "House>");
    const char *shown[] = {"1.00",      "15.00",     "150.00",    "1,500.00", "15,000.00",
                           "15,000.00", "15,000.50", "15,000.55", "15,000.55"};
    const char keys[] = "15000.555";
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(assets()->view(), keys[i]);
        EXPECT_EQ(assets()->text(1, 1), shown[i]) << "after key " << i + 1;
    }
    EXPECT_EQ(assets()->text(1, 0), "House");
    EXPECT_EQ(sheet().assets[1].amount, money(1500055));
    EXPECT_EQ(sheet().assets[1].description, "House");
    EXPECT_TRUE(label("NetInfo")->isVisible());
    EXPECT_EQ(label("NetInfo")->text(), "Changes made, Calculate");
    EXPECT_TRUE(sheet().changed);
    EXPECT_EQ(fake.beeps, 0);
    type(assets(), "x\"");
    EXPECT_EQ(fake.beeps, 1); // a letter beeps, the quote is silent
}

TEST_F(NetWorthWindowTest, ExampleStatementCalculatesToTheCent)
{
    EXPECT_EQ(assets()->text(3, 1), "$0.00"); // the empty statement
    EXPECT_EQ(label("Net")->text(), "$.00");
    typeExample();
    // "Sub Total" typed over the totals row leaves no stale total beside it.
    EXPECT_EQ(assets()->text(3, 1), "");
    click("calculateButton");
    EXPECT_EQ(cellsOf(assets(), 0, 7),
              (std::vector<std::string>{" Assets|", "House|150,000.00", "Car|15,000.00",
                                        "Sub Total|165,000.00", "Savings|5,000.00", "|", "|",
                                        "Total Assets|$170,000.00"}));
    EXPECT_EQ(cellsOf(liabilities(), 0, 4),
              (std::vector<std::string>{" Liabilities|", "Mortgage|90,000.00", "|", "|",
                                        "Total Liabilities|$90,000.00"}));
    EXPECT_EQ(label("Net")->text(), "$80,000.00");
    EXPECT_EQ(window->netWorthTotal(), Currency::fromInt(80000));
    EXPECT_EQ(sheet().assetRows, 4);
    EXPECT_EQ(sheet().liabilityRows, 1);
    EXPECT_FALSE(label("NetInfo")->isVisible());

    // Liabilities above assets: a negative net worth, with its sign.
    type(liabilities(), "^>200000");
    click("calculateButton");
    EXPECT_EQ(label("Net")->text(), "$-30,000.00");
}

TEST_F(NetWorthWindowTest, CalculationTidiesTheLists)
{
    // An amount without a description, two Sub Totals in a row, small letters.
    type(assets(), "A>10\r\r5\r<sub total\rSUB TOTAL\rSubtotal>7");
    fake.expectMessage(leftOutQuestion("Assets, line 3: 5.00"), MsgResult::No);
    click("calculateButton");
    EXPECT_EQ(cellsOf(assets(), 1, 7),
              (std::vector<std::string>{"A|10.00", "sub total|10.00", "SUB TOTAL|", "Subtotal|7.00",
                                        "|", "|", "Total Assets|$17.00"}));
    // After a calculation the first key in a cell starts a new content.
    type(assets(), "9");
    EXPECT_EQ(assets()->text(6, 1), "9.00");
}

TEST_F(NetWorthWindowTest, BackspaceDeleteAndTheRowLimit)
{
    type(assets(), "Garage>12");
    type(assets(), "<\b\b");
    EXPECT_EQ(assets()->text(1, 0), "Gara");
    type(assets(), "ge");
    EXPECT_EQ(assets()->text(1, 0), "Garage");
    type(assets(), ">");
    QTest::keyClick(assets()->view(), Qt::Key_Period); // the point is not Delete
    EXPECT_EQ(assets()->text(1, 1), ".00");
    type(assets(), "5\b");
    EXPECT_EQ(assets()->text(1, 1), "");
    EXPECT_FALSE(sheet().assets[1].amount);
    type(assets(), "8");
    QTest::keyClick(assets()->view(), Qt::Key_Delete);
    EXPECT_EQ(assets()->text(1, 1), "");
    EXPECT_EQ(assets()->text(1, 0), "Garage");

    // Below line 30 nothing is typed or deleted, whatever the grid shows.
    window->assetEntry()->placeAt(30, 0);
    type(assets(), "L30\r");
    EXPECT_EQ(assets()->row(), 31);
    fake.expectMessage("30 Row limit.");
    type(assets(), "X");
    for (int row : {32, 33, 34}) {
        assets()->setFocus();
        window->assetEntry()->placeAt(row, 1);
        fake.expectMessage("30 Row limit.");
        QTest::keyClick(assets()->view(), Qt::Key_Delete);
    }
    EXPECT_EQ(fake.messages.back().title, "Help");
    EXPECT_EQ(sheet().assets[30].description, "L30");
    EXPECT_EQ(sheet().assets[31].description, "");
}

TEST_F(NetWorthWindowTest, InsertBlankLineAtTheProposedRow)
{
    type(assets(), "A>1\r<B>2\r<C>3");
    type(liabilities(), "L>4");
    click("calculateButton");
    type(assets(), "^"); // the current row is 2
    QString question;
    fake.scriptNumber([&](NumberPrompt &p) -> std::optional<QString> {
        question = p.questionLabel()->text();
        return QStringLiteral("2");
    });
    sheet().changed = false;
    click("InsertAss");
    EXPECT_EQ(question, "   Insert a blank line       at line number 2 ?");
    EXPECT_EQ(cellsOf(assets(), 1, 4),
              (std::vector<std::string>{"A|1.00", "BlankLine|", "B|2.00", "C|3.00"}));
    EXPECT_TRUE(sheet().changed);
    EXPECT_FALSE(sheet().assets[2].amount);

    // Liabilities: the amount 0; "1.5" rounds half to even to 2.
    fake.scriptNumber([](NumberPrompt &) { return QStringLiteral("1.5"); });
    click("InsertLiab");
    EXPECT_EQ(cellsOf(liabilities(), 1, 2), (std::vector<std::string>{"L|4.00", "BlankLine|"}));
    EXPECT_EQ(sheet().liabilities[2].amount, money(0));

    // A line typed after the calculation moves down too, and stays.
    type(assets(), "####<D>9");
    fake.scriptNumber([](NumberPrompt &) { return QStringLiteral("1"); });
    click("InsertAss");
    EXPECT_EQ(cellsOf(assets(), 1, 6),
              (std::vector<std::string>{"BlankLine|", "A|1.00", "BlankLine|", "B|2.00", "C|3.00",
                                        "D|9.00"}));

    // Cancel, OK with nothing, 0 and 29 change nothing.
    const std::vector<std::string> before = cellsOf(assets(), 1, 8);
    for (std::optional<QString> answer :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("0"),
          std::optional<QString>("29")}) {
        fake.scriptNumber([answer](NumberPrompt &) { return answer; });
        click("InsertAss");
        EXPECT_EQ(cellsOf(assets(), 1, 8), before);
    }
}

TEST_F(NetWorthWindowTest, InsertIntoAFullListIsRefused)
{
    for (int k = 1; k <= kNetLines; ++k)
        sheet().assets[k].description = "Line " + std::to_string(k);
    click("calculateButton");
    fake.scriptNumber([](NumberPrompt &) { return QStringLiteral("3"); });
    fake.expectMessage("30 Row limit.");
    click("InsertAss");
    EXPECT_EQ(assets()->text(3, 0), "Line 3");
    EXPECT_EQ(assets()->text(30, 0), "Line 30");
}

TEST_F(NetWorthWindowTest, SaveOpenAndTheChangedQuestion)
{
    // Nothing typed: nothing to save, no dialog.
    fake.expectMessage("No Records to Save");
    click("SaveNet");
    EXPECT_TRUE(fake.fileRequests.empty());

    // Typed but not calculated: saved whole, under a name given an extension.
    // The title names the file held and marks what is not saved yet.
    EXPECT_EQ(window->windowTitle(), "Net Worth Statement");
    typeExample();
    EXPECT_EQ(window->windowTitle(), "Net Worth Statement*");
    fake.fileAnswer = QStringLiteral("family");
    click("SaveNet");
    EXPECT_EQ(window->windowTitle(), "family.qvw - Net Worth Statement");
    ASSERT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_TRUE(fake.fileRequests[0].save);
    EXPECT_EQ(fake.fileRequests[0].filter, "Net Worth Database (*.qvw)|*.qvw");
    QvwRead saved = readQvwFile(path("family.qvw"));
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.statement.assets[3].description, "Sub Total");
    EXPECT_EQ(sheet().fileName, "family.qvw");
    EXPECT_FALSE(sheet().changed);
    EXPECT_TRUE(window->isVisible());

    // One more line: open asks first; Yes goes back to save.
    type(assets(), "#<Boat>1");
    EXPECT_EQ(window->windowTitle(), "family.qvw* - Net Worth Statement");
    fake.fileAnswer = QStringLiteral("family.qvw");
    fake.expectMessage(changedQuestion("family.qvw"), MsgResult::Yes);
    click("Loadnet");
    EXPECT_EQ(fake.messages.back().title, "Changed File in Memory");
    EXPECT_EQ(fake.messages.back().buttons, MsgButtons::YesNoKeepsWork);
    EXPECT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_EQ(assets()->text(5, 0), "Boat");

    // No: the file replaces the statement, calculated, and nothing is changed.
    fake.expectMessage(changedQuestion("family.qvw"), MsgResult::No);
    click("Loadnet");
    EXPECT_EQ(assets()->text(3, 1), "165,000.00");
    EXPECT_EQ(assets()->text(5, 0), "");
    EXPECT_EQ(assets()->text(7, 1), "$170,000.00");
    EXPECT_EQ(label("Net")->text(), "$80,000.00");
    EXPECT_FALSE(sheet().changed);
    EXPECT_EQ(window->windowTitle(), "family.qvw - Net Worth Statement");
    click("calculateButton");
    EXPECT_EQ(window->windowTitle(), "family.qvw* - Net Worth Statement");
    sheet().changed = false;
    click("exitButton"); // asks nothing
    EXPECT_EQ(backToMenu, 1);
}

// Tab walks a list as in a spreadsheet: description, amount, next line's
// description; Shift+Tab back. Ctrl+Tab, and Tab after the last line, leave
// the list for the next control, Shift+Tab before the first line for the
// one before.
TEST_F(NetWorthWindowTest, TabWalksAListLikeASpreadsheet)
{
    auto tab = [](Grid *g, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(g->view(), (mods & Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab,
                        mods);
    };
    type(assets(), "House");
    tab(assets());
    type(assets(), "150000");
    tab(assets());
    type(assets(), "Car");
    tab(assets());
    type(assets(), "15000");
    EXPECT_EQ(cellsOf(assets(), 1, 2),
              (std::vector<std::string>{"House|150,000.00", "Car|15,000.00"}));
    tab(assets(), Qt::ShiftModifier);
    tab(assets(), Qt::ShiftModifier);
    EXPECT_EQ(assets()->row(), 1);
    EXPECT_EQ(assets()->col(), 1);
    type(assets(), "7"); // a cell reached by Tab starts a new content
    EXPECT_EQ(assets()->text(1, 1), "7.00");
    EXPECT_EQ(QApplication::focusWidget(), assets()->view()) << "Tab stays in the list";

    tab(assets(), Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), liabilities()->view());
    tab(liabilities(), Qt::ShiftModifier); // before the first line
    EXPECT_EQ(QApplication::focusWidget(), assets()->view());
    EXPECT_EQ(assets()->row(), 1) << "the list keeps its cell";
    EXPECT_EQ(assets()->col(), 1);

    window->assetEntry()->placeAt(kNetLines, 1);
    tab(assets()); // after the last line
    EXPECT_EQ(QApplication::focusWidget(), liabilities()->view());
    tab(liabilities(), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), assets()->view());
    EXPECT_EQ(fake.beeps, 0);
}

TEST_F(NetWorthWindowTest, CancelledOrFailedOpenChangesNothing)
{
    type(assets(), "House>500\r7"); // line 2 has an amount and no description
    fake.fileAnswer.reset();
    fake.expectMessage(changedQuestion(), MsgResult::No);
    click("Loadnet");
    EXPECT_EQ(assets()->text(2, 1), "7.00");
    EXPECT_EQ(sheet().assets[2].amount, money(700));
    EXPECT_TRUE(sheet().changed);

    QFile damaged(QString::fromStdString(path("damaged.qvw")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("3,1\r\n\"House\",500,\"Mortgage\",300\r\n");
    damaged.close();
    fake.fileAnswer = QStringLiteral("damaged.qvw");
    fake.expectMessage(changedQuestion(), MsgResult::No);
    fake.expectMessage(kLoadingError +
                       "\n\ndamaged.qvw: the file has only 2 lines; a net worth file has 32.");
    click("Loadnet");
    EXPECT_EQ(fake.messages.back().title, "Loading Error");
    EXPECT_EQ(assets()->text(1, 0), "House");
    EXPECT_EQ(assets()->text(2, 1), "7.00");
    EXPECT_EQ(sheet().fileName, "");
    EXPECT_TRUE(sheet().changed);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(NetWorthWindowTest, RefusedFileNamesItsCause)
{
    std::string rows;
    for (int k = 1; k <= 30; ++k)
        rows += ",,,\r\n";
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    struct Case {
        const char *file;
        std::optional<std::string> bytes; // none: no such file
        const char *cause;
    } cases[] = {
        {"ten.qvw", "1,0\r\n" + rows.substr(0, 9 * 5),
         "ten.qvw: the file has only 10 lines; a net worth file has 32."},
        {"long.qvw", "1,0\r\n\"" + std::string(2000, 'x') + "\",5,,\r\n" + rows,
         "long.qvw, line 2: item 1, the asset description, is 2000 characters long; at most "
         "200 fit."},
        {"binary.qvw", png + std::string(300, '\xEE'),
         "binary.qvw, line 2: the file holds binary data (the byte 0x1A), not the text of a net "
         "worth file."},
        {"missing.qvw", std::nullopt,
         "missing.qvw: the file cannot be opened (No such file or directory)."},
    };
    type(assets(), "House>500");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        if (c.bytes)
            writeFile(c.file, *c.bytes);
        sheet().changed = false;
        fake.fileAnswer = QString::fromLatin1(c.file);
        fake.expectMessage(kLoadingError + "\n\n" + c.cause);
        click("Loadnet");
        EXPECT_EQ(fake.messages.back().title, "Loading Error");
        // What was on the screen stays.
        EXPECT_EQ(cellsOf(assets(), 1, 1), (std::vector<std::string>{"House|500.00"}));
        EXPECT_EQ(sheet().assets[1].amount, money(50000));
    }
}

TEST_F(NetWorthWindowTest, CalculateNamesLinesWithAnAmountButNoDescription)
{
    typeExample();
    click("calculateButton");
    // Amounts typed just below the totals and beside no description; a zero
    // amount counts for nothing and goes without a word.
    window->assetEntry()->placeAt(8, 1);
    type(assets(), "250");
    window->liabilityEntry()->placeAt(2, 1);
    type(liabilities(), "40.5");
    window->liabilityEntry()->placeAt(3, 1);
    type(liabilities(), "0");

    // Yes goes back: nothing is removed, the typing goes to the first line's
    // description.
    fake.expectMessage(leftOutQuestion("Assets, line 8: 250.00\nLiabilities, line 2: 40.50"),
                       MsgResult::Yes);
    clickAsUser("calculateButton");
    EXPECT_EQ(fake.messages.back().title, "Lines without a description");
    EXPECT_EQ(fake.messages.back().buttons, MsgButtons::YesNoKeepsWork);
    EXPECT_EQ(assets()->text(8, 1), "250.00");
    EXPECT_EQ(sheet().liabilities[2].amount, money(4050));
    EXPECT_TRUE(label("NetInfo")->isVisible());
    ASSERT_TRUE(focusReaches(assets()->view()));
    typeToFocus("Boat");
    EXPECT_EQ(cellsOf(assets(), 8, 8), (std::vector<std::string>{"Boat|250.00"}));

    // No: the one still without a description is left out, as it always was.
    fake.expectMessage(leftOutQuestion("Liabilities, line 2: 40.50"), MsgResult::No);
    click("calculateButton");
    EXPECT_EQ(cellsOf(assets(), 5, 8),
              (std::vector<std::string>{"Boat|250.00", "|", "|", "Total Assets|$170,250.00"}));
    EXPECT_EQ(
        cellsOf(liabilities(), 1, 4),
        (std::vector<std::string>{"Mortgage|90,000.00", "|", "|", "Total Liabilities|$90,000.00"}));
    EXPECT_FALSE(label("NetInfo")->isVisible());

    // Insert and the printout calculate too: they ask the same, and Yes
    // changes and prints nothing.
    window->assetEntry()->placeAt(9, 1);
    type(assets(), "7");
    fake.scriptNumber([](NumberPrompt &) { return QStringLiteral("1"); });
    fake.scriptHeading([](HeadingPrompt &) { return QStringLiteral("Smith family"); });
    for (const char *action : {"InsertAss", "printButton"}) {
        SCOPED_TRACE(action);
        fake.expectMessage(leftOutQuestion("Assets, line 9: 7.00"), MsgResult::Yes);
        clickAsUser(action);
        EXPECT_EQ(assets()->text(1, 0), "House");
        EXPECT_EQ(sheet().assets[9].amount, money(700));
        EXPECT_TRUE(fake.printouts.empty());
        ASSERT_TRUE(focusReaches(assets()->view()));
        EXPECT_EQ(assets()->row(), 9);
        EXPECT_EQ(assets()->col(), 0);
    }
}

TEST_F(NetWorthWindowTest, ReopenedFileNamesTheLinesItLeavesOut)
{
    // Saved before a calculation: the file keeps the amount of line 2.
    type(assets(), "House>500\r7");
    fake.fileAnswer = QStringLiteral("typed.qvw");
    click("SaveNet");
    const std::string saved = fileBytes("typed.qvw");
    EXPECT_NE(saved.find("\r\n,7,,\r\n"), std::string::npos);

    fake.expectMessage("These lines of typed.qvw have an amount but no description, so they do "
                       "not count and are left out:\n\nAssets, line 2: 7.00\n\nThe file itself "
                       "still holds them.");
    click("Loadnet");
    EXPECT_EQ(fake.messages.back().title, "Lines without a description");
    EXPECT_EQ(cellsOf(assets(), 1, 4),
              (std::vector<std::string>{"House|500.00", "|", "|", "Total Assets|$500.00"}));
    EXPECT_EQ(fileBytes("typed.qvw"), saved);
    EXPECT_EQ(sheet().fileName, "typed.qvw");
    EXPECT_FALSE(sheet().changed);

    // A calculated statement reopens without a word.
    click("calculateButton");
    click("SaveNet");
    click("Loadnet");
    EXPECT_EQ(assets()->text(1, 0), "House");
}

TEST_F(NetWorthWindowTest, InsertedLineTakesTheTypingAtOnce)
{
    type(assets(), "A>1\r<B>2\r<C>3");
    type(liabilities(), "L>4");
    click("calculateButton");

    // The real prompt: a line number typed and OK clicked.
    QTimer::singleShot(0, [] {
        auto *prompt = qobject_cast<NumberPrompt *>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr) << "no prompt shown";
        QTest::keyClicks(prompt->valueBox(), QStringLiteral("2"));
        QTest::mouseClick(prompt->okButton(), Qt::LeftButton);
    });
    clickAsUser("InsertAss");
    ASSERT_TRUE(focusReaches(assets()->view()));
    typeToFocus("Boat");
    EXPECT_EQ(cellsOf(assets(), 1, 4),
              (std::vector<std::string>{"A|1.00", "Boat|", "B|2.00", "C|3.00"}));
    EXPECT_EQ(sheet().assets[2].description, "Boat");

    // Beyond the last line the new line lands at the end, and the typing
    // follows it there; then on to its amount.
    fake.scriptNumber([](NumberPrompt &) { return QStringLiteral("9"); });
    clickAsUser("InsertLiab");
    ASSERT_TRUE(focusReaches(liabilities()->view()));
    typeToFocus("Loan");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    typeToFocus("25");
    EXPECT_EQ(cellsOf(liabilities(), 1, 2), (std::vector<std::string>{"L|4.00", "Loan|25.00"}));
}

TEST_F(NetWorthWindowTest, FailedSaveKeepsTheOldFileAndTheChangedMark)
{
    typeExample();
    fake.fileAnswer = QStringLiteral("old.qvw");
    click("SaveNet");
    const std::string before = [&] {
        QFile f(QString::fromStdString(path("old.qvw")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }();
    type(assets(), "##<Boat>1");

    // A write cut short (the file-size limit stands in for a full disk).
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    sheet().fileName = "old.qvw";
    fake.acceptAnyMessage = true;
    click("SaveNet");
    fake.acceptAnyMessage = false;
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Saving Error");
    EXPECT_TRUE(fake.messages[0].text.contains("old.qvw")) << fake.messages[0].text.toStdString();
    EXPECT_FALSE(fake.messages[0].text.contains("Bad Filename"));
    EXPECT_TRUE(fake.messages[0].text.endsWith(
        "\n\nThe statement was not saved: the file on disk is unchanged."))
        << fake.messages[0].text.toStdString();
    QFile f(QString::fromStdString(path("old.qvw")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), before);
    EXPECT_TRUE(sheet().changed);
    EXPECT_EQ(sheet().fileName, "old.qvw");

    // Exit still asks; No leaves.
    fake.expectMessage(changedQuestion("old.qvw"), MsgResult::No);
    click("exitButton");
    EXPECT_EQ(backToMenu, 1);
    // The statement goes with the window: nothing is left for the next tool.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }, 2000));
}

TEST_F(NetWorthWindowTest, ExitAsksWhileTypedLinesAreUnsaved)
{
    type(assets(), "Cash>20");
    fake.expectMessage(changedQuestion(), MsgResult::Yes);
    click("exitButton");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(backToMenu, 0);
    // Closing by the window manager asks the same.
    fake.expectMessage(changedQuestion(), MsgResult::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // Everything deleted again: nothing to lose, no question.
    type(assets(), "<");
    QTest::keyClick(assets()->view(), Qt::Key_Delete);
    type(assets(), ">");
    QTest::keyClick(assets()->view(), Qt::Key_Delete);
    click("exitButton");
    EXPECT_EQ(backToMenu, 1);
}

TEST_F(NetWorthWindowTest, PrintoutRecalculatesFirst)
{
    fake.scriptHeading([](HeadingPrompt &) { return std::nullopt; });
    click("printButton");
    EXPECT_TRUE(fake.printouts.empty());

    typeExample();
    fake.scriptHeading([](HeadingPrompt &) { return QStringLiteral("Smith family"); });
    click("printButton");
    ASSERT_EQ(fake.printouts.size(), 1u);
    const std::vector<std::string> &lines = fake.printouts[0][0].lines;
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[2], " Smith family");
    EXPECT_EQ(lines[12], cols({{2, "Sub Total"}, {30, "165,000.00"}}));
    EXPECT_EQ(lines[17], cols({{2, "Total Assets"},
                               {29, "$170,000.00"},
                               {42, "Total Liabilities"},
                               {70, "$90,000.00"}}));
    EXPECT_EQ(lines[20], cols({{30, "Net Worth = "}, {46, "$80,000.00"}}));
    EXPECT_EQ(assets()->text(7, 1), "$170,000.00");
}

TEST_F(NetWorthWindowTest, QuickHelpClosesWhenTheFocusLeaves)
{
    auto *panel = qobject_cast<QPlainTextEdit *>(window->control("helpPanel"));
    click("helpButton");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(button("helpButton")->text(), "Close &Help");
    EXPECT_TRUE(panel->toPlainText().startsWith("\nOpen File from disk"));
    EXPECT_TRUE(panel->toPlainText().endsWith(QString(70, ' ') + "End"));
    QTest::keyClick(panel, Qt::Key_A);
    QTest::keyClick(panel, Qt::Key_Return);
    EXPECT_EQ(fake.beeps, 2);

    // A click elsewhere closes it; the next click on the button only takes
    // note, the one after opens it again.
    QTest::mouseClick(assets()->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(button("helpButton")->text(), "Quick &Help");
    click("helpButton");
    EXPECT_FALSE(panel->isVisible());
    click("helpButton");
    EXPECT_TRUE(panel->isVisible());
    // The button closes it in one click.
    click("helpButton");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(window->helpClosedByFocus());
}

TEST(NetWorthMenu, NetWorthButtonOpensTheStatement)
{
    test::FakeDialogs fake;
    Session session;
    session.currencySymbol = "$";
    MainMenu menu(session);
    registerTools(menu);
    QPushButton *b = menu.button(QStringLiteral("netWorth"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    b->click();
    auto *window = qobject_cast<NetWorthWindow *>(menu.openTool());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Net Worth Statement");
    EXPECT_FALSE(menu.isVisible());
    qobject_cast<QPushButton *>(window->control("exitButton"))->click();
    EXPECT_TRUE(menu.isVisible());
}

} // namespace
} // namespace tw
