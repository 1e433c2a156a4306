/*
 * Drives the fund manager's menu window through its buttons and keys, with FakeDialogs answering
 * the file and message dialogs. fileAnswer is the path a file dialog returns, and resetting it
 * cancels. expectMessage names the message a step must show and the answer it gets, while
 * fileRequests and messages record what was asked. Files are written and read by name in the
 * current folder, where SetUp puts MYFILE.QVS. Each test calls open(), then inspects the FundFile
 * the menu holds through funds().
 */
#include "funds/fundmenu.h"

#include "core/session.h"
#include "funds/fundmodel.h"
#include "funds/fundtablewindow.h"
#include "funds/priceswindow.h"
#include "funds/qvsfile.h"
#include "funds/recordform.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tw
{
namespace
{

// One fund and two records. The header's first two numbers follow the record and fund counts:
// after one more record is saved it reads 3,1. Each record line holds fund, price, shares,
// commission, cash, book value, code and a #yyyy-mm-dd# date, as the saved cash record further
// down shows.
const char kExample[] = "2,1,\"All Records\",\"31\"\r\n"
                        "\"Growth Fund\",\" 1\"\r\n"
                        "1,10,100,50,0,1050,\"B\",#1996-03-15#\r\n"
                        "1,12,-100,50,0,-1150,\"S\",#1997-06-02#\r\n";

// ASSERT_TRUE only returns from this helper when the file cannot be opened; the fatal failure is
// still recorded on the test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FundMenuWindow : public ::testing::Test
{
  protected:
    void SetUp() override { writeFile("MYFILE.QVS", kExample); }
    // Any message raised while closing, such as a question about unsaved changes, is accepted. The
    // QPointer is null if the menu already deleted itself, and deleting null does nothing. Posted
    // DeferredDelete events are sent so windows queued with deleteLater are gone before the next
    // test.
    void TearDown() override
    {
        fake.acceptAnyMessage = true;
        if (menu)
            menu->close();
        delete menu.data();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open()
    {
        // The callback counts each time the menu hands control back, which the exit tests read.
        // subWindows is whatever the test set before calling open().
        menu = new FundMenu(
            session, [this] { ++backToMenu; }, nullptr, subWindows);
        menu->show();
        // Keys go to the active window, so the menu must be active before a test sends Alt or Ctrl
        // keys.
        QApplication::setActiveWindow(menu);
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    // Without the windows the program gives the menu, unless a test sets some.
    FundMenu::SubWindows subWindows;
    // The funds and records the open menu holds.
    FundFile &funds() const { return menu->fundFile(); }
    QString info() const { return qobject_cast<QLabel *>(menu->control("InfoBox"))->text(); }
    // Events are processed after the click so work the click queued has run before the test
    // checks.
    void click(const char *name)
    {
        menu->button(name)->click();
        QApplication::processEvents();
    }
    // The fake file dialog returns the absolute path of name in the current folder.
    void openFile(const QString &name)
    {
        fake.fileAnswer = QDir::current().absoluteFilePath(name);
        click("Loadfile");
    }

    test::TempCurrentFolder folder;
    Session session;
    test::FakeDialogs fake;
    // Held as a QPointer so the fixture sees null once the menu is deleted.
    QPointer<FundMenu> menu;
    int backToMenu = 0;
};

TEST_F(FundMenuWindow, LoadsEmptyWithTheInformationLine)
{
    open();
    EXPECT_EQ(menu->windowTitle(), "Fund Management Menu");
    // With nothing loaded the line has no file name part, only the two counts.
    EXPECT_EQ(info(), " Funds = 0    Records = 0 ");
    EXPECT_TRUE(funds().book.records.empty());
    EXPECT_EQ(selectionName(funds().book, kAllRecordsRow), "All Records");
    EXPECT_TRUE(funds().book.funds.empty());
    EXPECT_EQ(funds().book, FundBook{}); // no prices either
    // No sub-windows were given, so Display and CompCurr stay disabled; record entry does not
    // depend on them.
    EXPECT_FALSE(menu->button("Display")->isEnabled());
    EXPECT_FALSE(menu->button("CompCurr")->isEnabled());
    EXPECT_TRUE(menu->button("Editrec")->isEnabled());

    fake.expectMessage(FundMenu::quickHelpText());
    click("helpButton");
    EXPECT_EQ(fake.messages.back().title, "Help");
    EXPECT_TRUE(FundMenu::quickHelpText().contains(
        "Go to\n\n'Add and Edit Records' to start new file or 'Open a File from Disk'."));
}

TEST_F(FundMenuWindow, OpensAFileWholeAndShowsIt)
{
    open();
    openFile("MYFILE.QVS");
    EXPECT_EQ(info(), " MYFILE.QVS    Funds = 1    Records = 2 ");
    EXPECT_EQ(funds().name, "MYFILE.QVS");
    // A freshly read file counts as unchanged, so the title carries no '*'.
    EXPECT_FALSE(funds().changed);
    EXPECT_EQ(menu->windowTitle(), "MYFILE.QVS - Fund Management Menu");
    EXPECT_EQ(funds().book.fundName(1), "Growth Fund");
    EXPECT_EQ(funds().book.record(2).bookValue, Currency::fromInt(-1150));
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_FALSE(fake.fileRequests[0].save);
}

TEST_F(FundMenuWindow, ABadFileLeavesMemoryAsItWas)
{
    open();
    openFile("MYFILE.QVS");
    const FundBook before = funds().book;
    funds().changed = false;
    // The second record's date becomes 1997-02-30, which is not a day. The error names the file,
    // the line and the item, and memory stays as it was.
    writeFile("DAMAGED.QVS", QByteArray(kExample).replace("#1997-06-02#", "#1997-02-30#"));
    fake.expectMessage("File not found or wrong format. Check Filename and/or Directory\n\n"
                       "DAMAGED.QVS, line 4: item 8: \"#1997-02-30#\" is not a date of the form "
                       "#yyyy-mm-dd#.");
    openFile("DAMAGED.QVS");
    EXPECT_EQ(fake.messages.back().title, "Load File");
    EXPECT_EQ(funds().book, before);
    EXPECT_EQ(funds().name, "MYFILE.QVS");
    EXPECT_EQ(info(), " MYFILE.QVS    Funds = 1    Records = 2 ");

    fake.expectMessage("File not found or wrong format. Check Filename and/or Directory\n\n"
                       "MISSING.QVS: the file cannot be opened (No such file or directory).");
    openFile("MISSING.QVS");
    EXPECT_EQ(funds().book, before);

    // Cancel keeps everything too.
    fake.fileAnswer.reset();
    click("Loadfile");
    EXPECT_EQ(funds().name, "MYFILE.QVS");
    EXPECT_EQ(funds().book, before);
}

TEST_F(FundMenuWindow, OpeningOverUnsavedChangesAsksFirst)
{
    open();
    openFile("MYFILE.QVS");
    // Adding a fund marks the file changed, so the next open asks first.
    ASSERT_EQ(addFund(funds(), "New"), FundChange::Done);
    const QString question = "The file \"MYFILE.QVS\" in memory will be erased. Do you want to "
                             "go back and Save Current File to Disk?";
    // Yes means go back to save: nothing is opened, so no second file request is made and the
    // added fund stays.
    fake.expectMessage(question, MsgResult::Yes);
    openFile("MYFILE.QVS");
    EXPECT_EQ(funds().book.fundCount(), 2);
    EXPECT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_EQ(fake.messages.back().title, "Changed File in Memory");

    // No discards the change and reads the file again, leaving one fund and a clean flag.
    fake.expectMessage(question, MsgResult::No);
    openFile("MYFILE.QVS");
    EXPECT_EQ(funds().book.fundCount(), 1);
    EXPECT_FALSE(funds().changed);
}

TEST_F(FundMenuWindow, SavesWholeFilesAndKeepsTheFlagUntilOneIsWritten)
{
    open();
    // With no records there is nothing to write, and the save dialog is not even shown.
    fake.expectMessage("No Records to Save");
    click("SaveFile");
    EXPECT_TRUE(fake.fileRequests.empty());

    openFile("MYFILE.QVS");
    ASSERT_EQ(
        addRecord(funds(), storedRecord(1, 'C', {2001, 1, 2}, {{}, {}, {}, Currency::fromInt(5)})),
        FundChange::Done);
    // Cancelled: still changed.
    fake.fileAnswer.reset();
    click("SaveFile");
    EXPECT_TRUE(funds().changed);
    EXPECT_EQ(funds().name, "MYFILE.QVS");
    EXPECT_EQ(menu->windowTitle(), "MYFILE.QVS* - Fund Management Menu");

    // A failed write keeps the flag and says why; nothing is left on disk.
    fake.fileAnswer = QDir::current().absoluteFilePath("no folder/NEW.QVS");
    fake.expectMessage("Could not save \"" + *fake.fileAnswer +
                       "\": the folder does not exist.\n\nThe records were not saved: no file "
                       "was made.");
    click("SaveFile");
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().title, "Saving Error");
    EXPECT_TRUE(fake.messages.back().text.contains("no folder/NEW.QVS"));
    EXPECT_TRUE(funds().changed);
    EXPECT_EQ(funds().name, "MYFILE.QVS");
    // The loaded file is left untouched by the failed save.
    EXPECT_EQ(readFile("MYFILE.QVS"), QByteArray(kExample));

    // A name without an extension gets ".qvs".
    fake.fileAnswer = QDir::current().absoluteFilePath("NEWFILE");
    click("SaveFile");
    // A successful save clears the flag and makes the written file the current one, which the
    // title and information line then show.
    EXPECT_FALSE(funds().changed);
    EXPECT_EQ(funds().name, "NEWFILE.qvs");
    EXPECT_EQ(info(), " NEWFILE.qvs    Funds = 1    Records = 3 ");
    EXPECT_EQ(menu->windowTitle(), "NEWFILE.qvs - Fund Management Menu");
    // The written file is the loaded one with the record count raised to 3 and the new cash record
    // appended in the same CRLF form.
    EXPECT_EQ(readFile("NEWFILE.qvs"),
              QByteArray(kExample).replace("2,1,", "3,1,") + "1,0,0,0,5,-5,\"C\",#2001-01-02#\r\n");
    EXPECT_TRUE(fake.fileRequests.back().save);
    EXPECT_EQ(fake.fileRequests.back().filter, "Investment Manager Database (*.qvs)|*.qvs");
}

TEST_F(FundMenuWindow, ExitAsksWhileChangedAndAlwaysReleases)
{
    open();
    // A fund without records still counts as a change, so exit asks.
    ASSERT_EQ(addFund(funds(), "Only a fund"), FundChange::Done); // changed, no records
    const QString question = "The records in memory will be erased. Do you want to go back and "
                             "Save Current File to Disk?";
    // Yes keeps the menu open and does not call back.
    fake.expectMessage(question, MsgResult::Yes);
    click("exitButton");
    EXPECT_EQ(backToMenu, 0);
    EXPECT_TRUE(menu->isVisible());

    // The records go with the menu: looked at before the menu is deleted.
    fake.expectMessage(question, MsgResult::No);
    menu->button("exitButton")->click();
    EXPECT_EQ(backToMenu, 1);
    // Answering No both calls back and empties the file: counts, flag and name are reset.
    EXPECT_EQ(funds().book.fundCount(), 0);
    EXPECT_EQ(funds().book.recordCount(), 0);
    EXPECT_FALSE(funds().changed);
    EXPECT_EQ(funds().name, "");
    EXPECT_TRUE(funds().book.records.empty());
    EXPECT_TRUE(funds().book.funds.empty());
    EXPECT_EQ(funds().book, FundBook{}); // the prices too
    QApplication::processEvents();
}

TEST_F(FundMenuWindow, SortOrdersFundsAndRecordsAndForgetsPrices)
{
    open();
    // Added in mixed case; the sort below puts Alpha and Gamma before beta, so upper case sorts
    // ahead of lower case.
    for (const char *n : {"beta", "Alpha", "Gamma"})
        ASSERT_EQ(addFund(funds(), n), FundChange::Done);
    const EntryAmounts fee{{}, {}, Currency::fromInt(1), {}};
    // Each fee record goes to a different fund with a different date, so the checks can follow the
    // renumbering.
    ASSERT_EQ(addRecord(funds(), storedRecord(1, 'F', {1997, 6, 2}, fee)), FundChange::Done);
    ASSERT_EQ(addRecord(funds(), storedRecord(2, 'F', {1996, 3, 15}, fee)), FundChange::Done);
    ASSERT_EQ(addRecord(funds(), storedRecord(3, 'F', {1996, 12, 1}, fee)), FundChange::Done);
    funds().book.holding(1).currentPrice = Currency::fromInt(20);
    funds().changed = false;
    click("SortRec");
    // Records are ordered by date, and their fund numbers follow the new fund order. Alpha's
    // 1996-03-15 record (fund 2 before) is now record 1 of fund 1. Beta's 1997-06-02 record (fund
    // 1 before) is record 3 of fund 3.
    EXPECT_EQ(funds().book.fundName(1), "Alpha");
    EXPECT_EQ(funds().book.fundName(2), "Gamma");
    EXPECT_EQ(funds().book.fundName(3), "beta");
    EXPECT_EQ(funds().book.record(1).date, (Date{1996, 3, 15}));
    EXPECT_EQ(funds().book.record(1).fund, 1);
    EXPECT_EQ(funds().book.record(3).fund, 3);
    // Sorting clears the current price set above and marks the file changed, even though the flag
    // was cleared first.
    EXPECT_EQ(funds().book.holding(1).currentPrice, Currency{});
    EXPECT_TRUE(funds().changed);
    EXPECT_EQ(info(), " Funds = 3    Records = 3 ");
}

TEST_F(FundMenuWindow, OpenAndSortHaveAKeyEach)
{
    open();
    openFile("MYFILE.QVS");
    ASSERT_EQ(funds().book.recordCount(), 2);
    funds().book.holding(1).currentPrice = Currency::fromInt(20);
    fake.fileAnswer.reset(); // the file dialog cancelled
    const std::size_t asked = fake.fileRequests.size();
    // Alt+O and then Enter on the button it leaves focused, again and again:
    // the file dialog each time, never a sort.
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(menu, Qt::Key_O, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // Each round adds two requests, one per key, and the kept price shows no sort ran in
        // between.
        EXPECT_EQ(fake.fileRequests.size(), asked + 2 * static_cast<std::size_t>(i));
        EXPECT_FALSE(funds().changed) << "round " << i;
        EXPECT_EQ(funds().book.holding(1).currentPrice, Currency::fromInt(20));
    }
    QTest::keyClick(menu, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(funds().changed) << "Alt+R sorts";
    EXPECT_EQ(funds().book.holding(1).currentPrice, Currency{});
}

TEST_F(FundMenuWindow, SecondPartWindowsOpenOnlyWithRecordsAndNoEmptyFund)
{
    int displays = 0, values = 0;
    // Giving sub-windows enables Display and CompCurr; this one only counts its opens.
    subWindows.display = [&](FundFile &, Session &, QWidget *, std::function<void()>) {
        ++displays;
    };
    // Calls back at once, as if the window were closed, so the menu must be visible again
    // afterwards.
    subWindows.currentValue = [&](FundFile &, Session &, QWidget *, std::function<void()> back) {
        ++values;
        back();
    };
    open();
    EXPECT_TRUE(menu->button("Display")->isEnabled());
    EXPECT_TRUE(menu->button("CompCurr")->isEnabled());
    // Enabled buttons still check the file first: with no records each refuses with a message.
    fake.expectMessage("No Records in Memory");
    click("Display");
    fake.expectMessage("No Records in Memory");
    click("CompCurr");

    ASSERT_EQ(addFund(funds(), "A"), FundChange::Done);
    ASSERT_EQ(addFund(funds(), "Empty"), FundChange::Done);
    ASSERT_EQ(
        addRecord(funds(), storedRecord(1, 'F', {1997, 6, 2}, {{}, {}, Currency::fromInt(1), {}})),
        FundChange::Done);
    // Fund 2 has no record, so CompCurr refuses with this message and opens nothing, while Display
    // opens all the same.
    fake.expectMessage("You have Added a Fund Name but have not entered a record in it. Either "
                       "delete the Fund name or add a record. I cannot work with an empty Fund.");
    click("CompCurr");
    EXPECT_EQ(values, 0);
    click("Display");
    EXPECT_EQ(displays, 1);

    // Once fund 2 has a record, CompCurr opens and, through back(), returns to a visible menu.
    ASSERT_EQ(
        addRecord(funds(), storedRecord(2, 'F', {1997, 6, 2}, {{}, {}, Currency::fromInt(1), {}})),
        FundChange::Done);
    click("CompCurr");
    EXPECT_EQ(values, 1);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(FundMenuWindow, RecordEntryReturnsToTheMenu)
{
    open();
    click("Editrec");
    // The record form becomes the active window while the menu is hidden; its exitButton brings
    // the menu back.
    auto *entry = qobject_cast<RecordForm *>(QApplication::activeWindow());
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(menu->isVisible());
    entry->button("exitButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
}

// Ctrl+S saves the file in place from every window of the manager: Edit
// Funds (unless a record is half typed), the listing, the prices and the
// value table.
TEST_F(FundMenuWindow, CtrlSSavesFromEveryWindowOfTheManager)
{
    open();
    openFile("MYFILE.QVS");
    // Each case builds one window over the menu's FundFile, parented to the menu.
    struct Case {
        const char *what;
        std::function<QWidget *()> make;
    } cases[] = {
        {"Edit Funds", [&] { return new RecordForm(funds(), session, {}, menu); }},
        {"listing",
         [&] {
             return new FundTableWindow(funds(), session, FundTableWindow::Layout::Listing, 1, {},
                                        menu);
         }},
        {"current prices", [&] { return new PricesWindow(funds(), session, {}, menu); }},
        {"current value table",
         [&] {
             return new FundTableWindow(funds(), session, FundTableWindow::Layout::CurrentValues, 0,
                                        {}, menu);
         }},
    };
    const std::size_t asked = fake.fileRequests.size(); // the open dialog
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        // A new dated record each round marks the file changed, so every Ctrl+S has something to
        // write.
        ASSERT_EQ(addRecord(funds(),
                            storedRecord(1, 'C', {2001, 1, n}, {{}, {}, {}, Currency::fromInt(n)})),
                  FundChange::Done);
        QPointer<QWidget> window = c.make();
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Ctrl+S goes to the focused widget, or to the window itself when nothing in it has focus.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.data();
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_FALSE(funds().changed);
        // Reading the file back proves the save wrote every record in memory, including the one
        // just added.
        const QvsRead saved = readQvsFile("MYFILE.QVS");
        ASSERT_TRUE(saved.ok) << saved.error;
        EXPECT_EQ(saved.book.recordCount(), funds().book.recordCount());
        EXPECT_FALSE(window->windowTitle().contains(QLatin1Char('*')))
            << window->windowTitle().toStdString();
        EXPECT_EQ(fake.fileRequests.size(), asked) << "in place, without the dialog";
        delete window.data();
    }

    // A record half typed in Edit Funds is saved or cancelled first.
    auto *form = new RecordForm(funds(), session, {}, menu);
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto *chooser = qobject_cast<QComboBox *>(form->control("Funds"));
    chooser->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand to pick the first entry.
    emit chooser->activated(0);
    // AddaRec then leaves a record half typed, which entryUnderWay reports.
    form->button("AddaRec")->click();
    QApplication::processEvents();
    ASSERT_TRUE(form->entryUnderWay());
    // Changing the model directly marks the file changed, so only the half-typed record can stop
    // Ctrl+S from writing.
    ASSERT_EQ(
        addRecord(funds(), storedRecord(1, 'C', {2002, 1, 1}, {{}, {}, {}, Currency::fromInt(9)})),
        FundChange::Done);
    const QByteArray before = readFile("MYFILE.QVS");
    fake.expectMessage("A record is being typed. Save it with \"Save Record\" or cancel it, then "
                       "save the file.");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // The file on disk is byte for byte what it was, and the flag stays up.
    EXPECT_EQ(readFile("MYFILE.QVS"), before);
    EXPECT_TRUE(funds().changed);
    // Answers whatever the form asks when it is deleted with the entry still under way.
    fake.acceptAnyMessage = true;
    delete form;
}

} // namespace
} // namespace tw
