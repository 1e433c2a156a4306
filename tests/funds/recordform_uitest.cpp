/*
 * Keyboard-driven tests of the fund record form. Each test builds a FundFile, opens a RecordForm
 * on it and types key scripts into whichever widget has the focus. It then checks the widgets,
 * found by object name, and the records stored in file.book. FakeDialogs stands in for message
 * boxes and the fund-name prompt: a test queues the message it expects, with the answer to give,
 * before the action that raises it, and fake.beeps counts refused keys. The locale is set to US
 * English so typed and shown dates are month/day/year, and the currency symbol is "$".
 */
#include "funds/recordform.h"

#include "core/numfmt.h"
#include "core/session.h"
#include "funds/fundmodel.h"
#include "support/fakedialogs.h"
#include "widgets/headingprompt.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

Currency money(const char *text)
{
    // Dereferences the optional unchecked, so callers pass only amounts that parse.
    return *readLeadingCurrency(text);
}

// Types a key script into whatever has the focus: '\r' is Enter.
void typeKeys(const QString &keys)
{
    for (QChar k : keys) {
        // The focus is looked up again for every key because Enter moves it to the next box, and
        // the following keys must go there.
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (k == QLatin1Char('\r'))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClicks(w, QString(k));
        // Lets focus changes and queued dialogs take effect before the next key is sent.
        QApplication::processEvents();
    }
}

class RecordFormTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        session.currencySymbol = "$";
    }
    void TearDown() override
    {
        // Lets any closing question pass, so a test that stops mid-entry does not fail in
        // teardown.
        fake.acceptAnyMessage = true; // the form may ask nothing more
        if (form)
            form->close();
        // A form left in the middle of a record refuses to close.
        delete form.data();
        // Runs the event loop and flushes deferred deletions so the form is really gone before the
        // locale is reset and the next test starts.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(QLocale::system());
    }
    void open()
    {
        // The callback counts how often the form hands control back to the menu; tests check that
        // count after exit or after deleting the last record of a fund.
        form = new RecordForm(file, session, [this] { ++backToMenu; });
        form->show();
        QApplication::setActiveWindow(form);
        // The window must be active before any key is typed, or QApplication::focusWidget()
        // returns null and typeKeys fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    QLineEdit *box(const char *name) const { return form->box(name); }
    QString text(const char *name) const
    {
        // Some read-only fields are labels and the rest are line edits, so the label is tried
        // first.
        if (auto *l = qobject_cast<QLabel *>(form->control(name)))
            return l->text();
        return box(name)->text();
    }
    QPushButton *button(const char *name) const { return form->button(name); }
    QComboBox *funds() const { return qobject_cast<QComboBox *>(form->control("Funds")); }
    void choose(int index)
    {
        // setCurrentIndex alone does not emit activated, which is the signal a user's choice
        // sends, so it is emitted by hand.
        funds()->setCurrentIndex(index);
        emit funds()->activated(index);
        QApplication::processEvents();
    }
    void typeFund(const QString &name)
    {
        // The scripted prompt returns this name the next time the create-fund button asks for one.
        fake.scriptHeading([name](HeadingPrompt &) { return std::optional<QString>(name); });
        button("createfund")->click();
        QApplication::processEvents();
    }
    // With the form in the adding state: code, date and the amounts the code
    // asks for, each ended by Enter, then Enter on the save button.
    void typeRecord(const QString &code, const QString &date, const QStringList &amounts)
    {
        // Requires the adding state with the code box focused; the amounts list must match the
        // boxes the code shows, or the focus will not reach the save button.
        ASSERT_EQ(QApplication::focusWidget(), box("InTrans"));
        typeKeys(code + "\r" + date + "\r");
        for (const QString &a : amounts)
            typeKeys(a + "\r");
        ASSERT_EQ(QApplication::focusWidget(), button("AddaRec"));
        typeKeys("\r");
    }
    // Rows are counted from 1 over the whole book, not within the selected fund.
    FundRecord record(int row) const { return file.book.record(row); }
    QString todayText() const
    {
        return QString::fromStdString(
            formatDate(RecordForm::today(), RecordForm::systemDateFormat()));
    }

    Session session;
    FundFile file;
    test::FakeDialogs fake;
    QPointer<RecordForm> form;
    int backToMenu = 0;
};

TEST_F(RecordFormTest, LoadsEmptyWithTheEntryHelp)
{
    ASSERT_EQ(tw::addFund(file, "Growth Fund"), FundChange::Done);
    file.name = "MYFILE.QVS";
    open();
    // The asterisk in the title marks unsaved changes; adding the fund set the file's changed
    // flag.
    EXPECT_EQ(form->windowTitle(), "MYFILE.QVS* - Edit Funds");
    EXPECT_EQ(funds()->count(), 1);
    EXPECT_EQ(funds()->currentText(), "Click Dn/Arrow for Funds List");
    // Counts are shown with a leading blank, as the fund number texts are in the QVS file.
    EXPECT_EQ(text("NumFunds"), " 1");
    EXPECT_EQ(text("NumRec"), " 0");
    EXPECT_EQ(text("Done"), "      MYFILE.QVS");
    EXPECT_EQ(text("Label2"), " Transaction Date.");
    for (const char *b : {"InTrans", "InDate", "InPrice", "InNumber", "InComm", "InCashDiv"})
        EXPECT_FALSE(box(b)->isEnabled()) << b;

    // The help panel is a fixed text of 179 lines; only a sample of lines is checked, including
    // one that carries today's date.
    const QStringList lines =
        qobject_cast<QPlainTextEdit *>(form->control("helpPanel"))->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 179);
    const QString today = " " + todayText();
    EXPECT_TRUE(lines[0].startsWith("On startup the edit/display form on left will be blank"));
    EXPECT_EQ(lines[10], "              To Create a New File.");
    EXPECT_EQ(lines[28], " Shows data entry for shares Bought.");
    EXPECT_EQ(lines[31], " B");
    EXPECT_EQ(lines[33], today);
    EXPECT_EQ(lines[39], " 50.00 or 0");
    EXPECT_EQ(lines[51], " Shows data entry for shares Sold. ");
    EXPECT_EQ(lines[88], " 100.00");
    EXPECT_EQ(lines[98], " Dividends. (Mainly used by Mutual Funds).");
    EXPECT_EQ(lines[132], " 100.00 ");
    EXPECT_EQ(lines[152], " 5");
    EXPECT_EQ(lines[165], "click Correct Record button. Only cells used by that transaction type "
                          "code will be active. ");
    EXPECT_EQ(lines[178], QString(30, ' ') + "End");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[176], "Load the file DtaSampl.QVS and try out all the features.");
}

TEST_F(RecordFormTest, TheSixEntryHelpExamplesTypedAtTheKeyboard)
{
    open();
    typeFund("Growth Fund");
    struct Case {
        const char *code;
        QStringList amounts;
        const char *shares, *book, *label, *shownBook;
    };
    const Case cases[] = {
        {"b", {"10", "100", "50"}, "100", "1050", "Bought  ", "$1,050.00"},
        {"s", {"10", "100", "50"}, "-100", "-950", "Sold    ", "$-950.00"},
        {"c", {"100"}, "0", "-100", "Cash Div.", "$-100.00"},
        {"d", {"10", "10"}, "10", "0", "Div. Shares", "$0.00"},
        {"f", {"100"}, "0", "100", "Fee Cash", "$100.00"},
        {"u", {"10", "5"}, "-5", "0", "Unit Fee", "$0.00"},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The first record needs no click because creating a fund leaves the form already adding.
        if (row > 0)
            button("AddaRec")->click();
        typeRecord(c.code, "3/15/96", c.amounts);
        ++row;
        ASSERT_EQ(file.book.recordCount(), row);
        const FundRecord r = record(row);
        EXPECT_EQ(r.code, QString(c.code).toUpper().toLatin1()[0]);
        EXPECT_EQ(r.date, (Date{1996, 3, 15}));
        EXPECT_EQ(r.shares, money(c.shares));
        EXPECT_EQ(r.bookValue, money(c.book));
        // After a save the code box shows the code's name, padded to its column width.
        EXPECT_EQ(text("InTrans"), c.label);
        // The book value label puts the minus after the symbol, as in $-950.00.
        EXPECT_EQ(text("Label13"), c.shownBook);
        EXPECT_EQ(text("Label8"), QString::number(row));
        EXPECT_EQ(button("AddaRec")->text(), "&Add Record");
        EXPECT_TRUE(button("exitButton")->isVisible());
    }
    EXPECT_TRUE(file.changed);
    EXPECT_EQ(text("NumRec"), " 6");
    // Record 4 is the D entry (10 shares at 10 = 100) and record 6 the U entry (-5 shares at 10 =
    // -50).
    EXPECT_EQ(dividendShareValue(record(4)), money("100"));
    EXPECT_EQ(dividendShareValue(record(6)), money("-50"));
}

TEST_F(RecordFormTest, CodeBoxShowsTheBoxesOfItsCode)
{
    open();
    typeFund("Growth Fund");
    // In the adding state the save button replaces Add and every navigation and edit button is
    // hidden.
    EXPECT_EQ(button("AddaRec")->text(), "&Save Record");
    for (const char *b : {"createfund", "DelRec", "Correctrec", "exitButton", "PrevRec", "NextRec"})
        EXPECT_FALSE(button(b)->isVisible()) << b;
    EXPECT_TRUE(form->control("Label9")->isVisible());
    EXPECT_EQ(text("Label11"), " Transaction Type Code.");
    typeKeys("b\r");
    EXPECT_EQ(text("InTrans"), "B");
    EXPECT_EQ(QApplication::focusWidget(), box("InDate"));
    EXPECT_FALSE(box("InCashDiv")->isVisible());
    EXPECT_FALSE(form->control("Label9")->isVisible());
    EXPECT_EQ(text("Label11"), " Transaction Type.");

    box("InTrans")->setFocus();
    // An unknown code letter raises this message and leaves the code box empty.
    fake.expectMessage("Transaction Code, one letter, must be:\nB=Bought, S=Sold, C=Cash Div, "
                       "D=Div. Shares, \nF=Fee Cash or U=Unit Fee");
    typeKeys("x");
    EXPECT_EQ(text("InTrans"), "");
    typeKeys("c");
    EXPECT_FALSE(box("InPrice")->isVisible());
    EXPECT_FALSE(box("InComm")->isVisible());
    EXPECT_TRUE(box("InCashDiv")->isVisible());
    // Letters and keys the date box does not take.
    box("InDate")->setFocus();
    const int beeps = fake.beeps;
    // The three refused characters a, x and ! each beep and are dropped; the rest make 3/15/96.
    typeKeys("3a/1x5/9!6");
    EXPECT_EQ(text("InDate"), "3/15/96");
    EXPECT_EQ(fake.beeps, beeps + 3);
    typeKeys("\r");
    EXPECT_EQ(QApplication::focusWidget(), box("InCashDiv"));
}

TEST_F(RecordFormTest, RefusedEntriesLeaveTheRecordsAlone)
{
    open();
    typeFund("Growth Fund");
    // A cash dividend with a price: the price box is hidden for C, so type
    // it before the code is changed to C... which empties the amounts; the
    // refusal is reached through a correction instead.
    typeRecord("c", "3/15/96", {"100"});
    ASSERT_EQ(file.book.recordCount(), 1);
    EXPECT_EQ(record(1).bookValue, money("-100"));

    button("AddaRec")->click();
    // Price 10 is typed but the number and commission are left blank before Enter on save.
    typeKeys("b\r1/2/97\r10\r\r\r");
    fake.expectMessage("Record not Saved. Entries must be exactly\nas shown in Entry Help. Select "
                       "it,\nthen Pg/Dn to your transaction type.");
    // A refused save ends the adding state: the boxes are disabled again and the form goes back to
    // the record at the cursor.
    typeKeys("\r"); // a purchase without a number of shares
    EXPECT_EQ(file.book.recordCount(), 1);
    EXPECT_EQ(button("AddaRec")->text(), "&Add Record");
    EXPECT_FALSE(box("InTrans")->isEnabled());
    EXPECT_EQ(text("InTrans"), "Cash Div."); // the record at the cursor again

    button("AddaRec")->click();
    typeKeys("f\r");
    // F needs no amounts before the date, so saving with the date still empty is refused.
    fake.expectMessage("Record not saved. Must have a date.");
    button("AddaRec")->click();
    EXPECT_EQ(file.book.recordCount(), 1);
}

TEST_F(RecordFormTest, DatesUseOurWindowAndAnInvalidDateKeepsTheTyping)
{
    open();
    typeFund("Growth Fund");
    // A two-digit year 25 is read as 2025, and the date is shown back with four digits.
    typeKeys("c\r1/5/25\r");
    typeKeys("7\r");
    typeKeys("\r");
    ASSERT_EQ(file.book.recordCount(), 1);
    EXPECT_EQ(record(1).date, (Date{2025, 1, 5}));
    EXPECT_EQ(text("InDate"), "1/5/2025");

    button("AddaRec")->click();
    // February 30 does not exist, so leaving the box raises the message and puts the focus back in
    // the date box.
    typeKeys("c\r2/30/2024");
    fake.expectMessage("Correct date format is " + todayText());
    box("InCashDiv")->setFocus(); // leaving the date box checks it
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box("InDate"));
    box("InDate")->clear();
    typeKeys("2/29/2024\r5\r");
    typeKeys("\r");
    ASSERT_EQ(file.book.recordCount(), 2);
    EXPECT_EQ(record(2).date, (Date{2024, 2, 29}));

    // Saving straight from a date that does not read: message, still typing.
    button("AddaRec")->click();
    typeKeys("c\r13/13/13");
    fake.expectMessage("Correct date format is " + todayText());
    // Alt+S triggers the &Save Record shortcut; the refusal message arrives through the event
    // loop, hence the wait for the expected message to be used.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake.expected.empty(); }, 2000));
    QApplication::processEvents();
    EXPECT_EQ(file.book.recordCount(), 2);
    EXPECT_EQ(button("AddaRec")->text(), "&Save Record");
    EXPECT_EQ(QApplication::focusWidget(), box("InDate"));
}

TEST_F(RecordFormTest, CorrectingKeepsStoredSharesSignAndDate)
{
    ASSERT_EQ(tw::addFund(file, "Growth Fund"), FundChange::Done);
    // A date a two-digit year would move to another century.
    ASSERT_EQ(addRecord(file, storedRecord(1, 'S', {1920, 6, 2},
                                           {money("12"), money("100"), money("50"), {}})),
              FundChange::Done);
    file.changed = false;
    open();
    choose(0);
    EXPECT_EQ(text("InTrans"), "Sold    ");
    // The number box shows the sale's share count without its stored minus sign.
    EXPECT_EQ(text("InNumber"), "100.0000");
    EXPECT_EQ(text("InPrice"), "$12.0000");
    EXPECT_EQ(text("InDate"), "6/2/1920");
    EXPECT_EQ(form->inputs().value().number, money("100"));

    button("Correctrec")->click();
    // A correction keeps the code fixed and enables only the boxes that code uses; S uses no cash
    // dividend.
    EXPECT_FALSE(box("InTrans")->isEnabled());
    EXPECT_TRUE(box("InComm")->isEnabled());
    EXPECT_FALSE(box("InCashDiv")->isEnabled());
    box("InComm")->setFocus();
    typeKeys("20\r");
    ASSERT_EQ(QApplication::focusWidget(), button("AddaRec"));
    typeKeys("\r");
    ASSERT_EQ(file.book.recordCount(), 1);
    const FundRecord r = record(1);
    EXPECT_EQ(r.shares, money("-100"));
    EXPECT_EQ(r.commission, money("20"));
    // Selling 100 at 12 with the new 20 commission gives -(1200-20) = -1180, and the shares stay
    // at -100.
    EXPECT_EQ(r.bookValue, money("-1180"));
    EXPECT_EQ(r.date, (Date{1920, 6, 2}));
    EXPECT_TRUE(file.changed);
}

// A started record can be cancelled, by Esc or "Ca&ncel": asked first when
// anything was typed, then the form shows what it showed before the entry
// began and the buttons come back; nothing is stored.
TEST_F(RecordFormTest, AStartedRecordCanBeCancelled)
{
    ASSERT_EQ(tw::addFund(file, "Growth Fund"), FundChange::Done);
    ASSERT_EQ(addRecord(file, storedRecord(1, 'S', {2001, 6, 2},
                                           {money("12"), money("100"), money("50"), {}})),
              FundChange::Done);
    file.changed = false;
    file.name = "MYFILE.QVS";
    open();
    // No asterisk here, because changed was cleared after the setup records were added.
    EXPECT_EQ(form->windowTitle(), "MYFILE.QVS - Edit Funds");
    choose(0);
    const char *boxes[] = {"InTrans", "InDate", "InPrice", "InNumber", "InComm", "InCashDiv"};
    // Captures every entry box plus the position and book value labels, so each cancel can be
    // compared with the screen before the entry began.
    auto shown = [&] {
        QStringList out;
        for (const char *b : boxes)
            out << text(b);
        return out << text("Label8") << text("Label13");
    };
    const QStringList before = shown();
    const FundRecord stored = record(1);
    QPushButton *cancel = button("CancelRec");
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), "Ca&ncel");
    const QString discard = "Discard the record you typed? It is not saved.";
    // Correcting asks a different question from adding, because cancelling a correction leaves the
    // stored record as it was.
    const QString undo = "Discard your changes? The record stays as it was.";

    struct Case {
        const char *what;
        const char *start; // "AddaRec" or "Correctrec"
        QString typed;     // keys typed into the first box
        bool byEscape;
        // Each answer is queued as one expected message; the No answers must keep the entry open
        // until the last one.
        std::vector<MsgResult> answers; // to the question, in turn
    } const cases[] = {
        {"add, nothing typed, Esc", "AddaRec", "", true, {}},
        {"add, a code and a date typed, the button",
         "AddaRec",
         "B\r6/3/2001",
         false,
         {MsgResult::Yes}},
        {"add, typed, No keeps the typing, then Esc and Yes",
         "AddaRec",
         "C",
         true,
         {MsgResult::No, MsgResult::Yes}},
        {"correct, nothing typed", "Correctrec", "", false, {}},
        {"correct, a date typed", "Correctrec", "7/7/2007", true, {MsgResult::Yes}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool correcting = QLatin1String(c.start) == QLatin1String("Correctrec");
        button(c.start)->click();
        ASSERT_EQ(button("AddaRec")->text(), "&Save Record");
        EXPECT_TRUE(cancel->isVisible());
        if (!c.typed.isEmpty()) {
            QWidget *into = correcting ? static_cast<QWidget *>(box("InDate")) : box("InTrans");
            ASSERT_EQ(QApplication::focusWidget(), into);
            if (correcting)
                box("InDate")->selectAll();
            typeKeys(c.typed);
        }
        for (MsgResult answer : c.answers)
            fake.expectMessage(correcting ? undo : discard, answer);
        // Presses cancel once per answer, and once when no question is expected because nothing
        // was typed.
        for (std::size_t i = 0; i < std::max<std::size_t>(1, c.answers.size()); ++i) {
            if (c.byEscape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                cancel->click();
            if (i + 1 < c.answers.size()) { // No: the entry goes on
                EXPECT_EQ(button("AddaRec")->text(), "&Save Record");
            }
        }
        EXPECT_TRUE(fake.expected.empty());
        if (!c.answers.empty()) {
            EXPECT_EQ(fake.messages.back().title, "Cancel Record");
            EXPECT_EQ(fake.messages.back().buttons, MsgButtons::YesNo);
        }
        EXPECT_EQ(button("AddaRec")->text(), "&Add Record");
        for (const char *b :
             {"createfund", "DelRec", "Correctrec", "exitButton", "PrevRec", "NextRec"})
            EXPECT_TRUE(button(b)->isVisible()) << b;
        EXPECT_FALSE(cancel->isVisible());
        EXPECT_EQ(shown(), before);
        for (const char *b : boxes)
            EXPECT_FALSE(box(b)->isEnabled()) << b;
        EXPECT_EQ(form->inputs().value().number, money("100"));
        EXPECT_EQ(file.book.recordCount(), 1);
        EXPECT_EQ(record(1), stored);
        // The changed flag must stay false, so a cancel marks nothing as modified.
        EXPECT_FALSE(file.changed);
    }
    // The record shown can be corrected at once after a cancel.
    button("Correctrec")->click();
    EXPECT_EQ(QApplication::focusWidget(), box("InDate"));
    cancel->click();

    // A fund added for the record goes again with it.
    typeFund(QStringLiteral("New Fund"));
    EXPECT_EQ(file.book.fundCount(), 2);
    EXPECT_EQ(form->windowTitle(), "MYFILE.QVS* - Edit Funds");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(file.book.fundCount(), 1);
    EXPECT_EQ(funds()->count(), 1);
    EXPECT_EQ(funds()->currentText(), "Growth Fund");
    EXPECT_EQ(form->selectedFund(), 1);
    EXPECT_EQ(text("NumFunds"), " 1");
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(file.changed);
    EXPECT_EQ(form->windowTitle(), "MYFILE.QVS - Edit Funds");
    // Esc while browsing does nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(shown(), before);
    // No beep at all, including from this Esc while browsing.
    EXPECT_EQ(fake.beeps, 0);
}

TEST_F(RecordFormTest, PagingStopsAtBothEndsOfTheFund)
{
    ASSERT_EQ(tw::addFund(file, "A"), FundChange::Done);
    ASSERT_EQ(tw::addFund(file, "B"), FundChange::Done);
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(addRecord(file, storedRecord(i % 2 ? 1 : 2, 'F', {2000, 1, i},
                                               {{}, {}, Currency::fromInt(i), {}})),
                  FundChange::Done);
    open();
    choose(0); // records 1, 3, 5
    // This label counts positions within the selected fund, not book rows.
    EXPECT_EQ(text("Label8"), "1");
    EXPECT_EQ(text("InComm"), "$1.00");
    button("NextRec")->click();
    EXPECT_EQ(text("InComm"), "$3.00");
    EXPECT_EQ(text("Label8"), "2");
    button("NextRec")->click();
    EXPECT_EQ(text("Label8"), "3");
    const int beeps = fake.beeps;
    // Next at the fund's last record beeps and disables itself; shownRecord then reports book row
    // 5.
    button("NextRec")->click();
    EXPECT_EQ(fake.beeps, beeps + 1);
    EXPECT_FALSE(button("NextRec")->isEnabled());
    EXPECT_EQ(text("InComm"), "$5.00");
    EXPECT_EQ(form->shownRecord(), 5);
    button("PrevRec")->click();
    button("PrevRec")->click();
    EXPECT_EQ(text("InComm"), "$1.00");
    button("PrevRec")->click();
    EXPECT_FALSE(button("PrevRec")->isEnabled());
    EXPECT_TRUE(button("NextRec")->isEnabled());
    // With Previous disabled at the first record, the focus moves onto Next.
    EXPECT_EQ(QApplication::focusWidget(), button("NextRec"));
    EXPECT_EQ(form->shownRecord(), 1);
}

TEST_F(RecordFormTest, FundsGoByTheirPositionAndAnEmptyOneStartsAdding)
{
    ASSERT_EQ(tw::addFund(file, "Same"), FundChange::Done);
    // Two funds share the name, so the form must go by combo position, not by text.
    ASSERT_EQ(tw::addFund(file, "Same"), FundChange::Done);
    ASSERT_EQ(addRecord(file, storedRecord(1, 'F', {2000, 1, 1}, {{}, {}, money("1"), {}})),
              FundChange::Done);
    open();
    choose(0);
    EXPECT_EQ(form->selectedFund(), 1);
    EXPECT_EQ(text("InTrans"), "Fee Cash");
    // A fund with no records puts the form straight into adding.
    choose(1); // no record: adding at once
    EXPECT_EQ(form->selectedFund(), 2);
    EXPECT_EQ(button("AddaRec")->text(), "&Save Record");
    EXPECT_EQ(QApplication::focusWidget(), box("InTrans"));
    fake.expectMessage("Save Record before changing Fund.");
    // Choosing another fund while adding is refused; both the form's selection and the combo stay
    // on the second fund.
    choose(0);
    EXPECT_EQ(form->selectedFund(), 2);
    EXPECT_EQ(funds()->currentIndex(), 1);
}

TEST_F(RecordFormTest, FundNamesAndLimits)
{
    // Stops one short of kMaxFunds so a single further fund can still be created.
    for (int i = 1; i < kMaxFunds; ++i)
        ASSERT_EQ(tw::addFund(file, "F" + std::to_string(i)), FundChange::Done);
    file.changed = false;
    open();
    fake.expectMessage("No Fund selected. See Entry Help.");
    button("AddaRec")->click();
    fake.expectMessage("No Record selected. See Entry Help.");
    button("Correctrec")->click();
    // Both the name "1" and an empty name are refused, and a cancelled prompt adds nothing; none
    // of them may set changed.
    for (const char *refused : {"1", ""}) {
        fake.scriptHeading([refused](HeadingPrompt &) { return std::optional<QString>(refused); });
        button("createfund")->click();
        EXPECT_EQ(file.book.fundCount(), kMaxFunds - 1);
    }
    fake.scriptHeading([](HeadingPrompt &) { return std::nullopt; });
    button("createfund")->click();
    EXPECT_EQ(file.book.fundCount(), kMaxFunds - 1);
    EXPECT_FALSE(file.changed);

    typeFund("Thirtieth");
    EXPECT_EQ(file.book.fundCount(), 30);
    EXPECT_TRUE(file.changed);
    EXPECT_EQ(text("NumFunds"), " 30");
    // The new fund is selected, so this C record lands in fund 30.
    typeKeys("c\r1/1/01\r1\r\r");
    ASSERT_EQ(file.book.recordCount(), 1);
    EXPECT_EQ(record(1).fund, 30);
    fake.expectMessage("Funds are limited to 30. \nYou will have to start a new\n File.");
    typeFund("One too many");
    EXPECT_EQ(file.book.fundCount(), 30);
    // The selection row for all records keeps its fixed name once the book is full of funds.
    EXPECT_EQ(selectionName(file.book, kAllRecordsRow), "All Records");
}

TEST_F(RecordFormTest, AThousandRecordsRefuseANewOneAndACorrection)
{
    ASSERT_EQ(tw::addFund(file, "F"), FundChange::Done);
    for (int i = 0; i < kMaxRecords; ++i)
        ASSERT_EQ(addRecord(file, storedRecord(1, 'F', {2000, 1, 1}, {{}, {}, money("1"), {}})),
                  FundChange::Done);
    open();
    choose(0);
    button("AddaRec")->click();
    // With kMaxRecords stored, saving a new record is refused with a message, and the typed values
    // stay in the boxes.
    typeKeys("f\r1/1/01\r2\r");
    fake.expectMessage("Files are limited to 1000 records\nYou will have to start a new\nFile.");
    typeKeys("\r");
    EXPECT_EQ(file.book.recordCount(), kMaxRecords);
    EXPECT_EQ(text("InComm"), "$2.00"); // the typed values stay
    button("Correctrec")->click();
    box("InComm")->setFocus();
    // A correction is refused at the limit too, and the stored commission stays 1.
    typeKeys("3\r");
    fake.expectMessage("Files are limited to 1000 records\nYou will have to start a new\nFile.");
    typeKeys("\r");
    EXPECT_EQ(record(1).commission, money("1"));
    EXPECT_EQ(file.book.recordCount(), kMaxRecords); // no record past the last
}

TEST_F(RecordFormTest, AmountsAreBounded)
{
    open();
    typeFund("F");
    typeKeys("b\r1/1/01\r");
    fake.expectMessage("Amounts are limited to 9,999,999.9999");
    // Eight nines exceed the limit, so the message appears and the price is set to kMaxAmount.
    typeKeys("99999999\r");
    EXPECT_EQ(form->inputs().value().price, kMaxAmount);
    // No more than 13 characters can be typed.
    const int beeps = fake.beeps;
    // The fourteenth character is refused with one beep, since the box takes 13 at most.
    typeKeys("12345678901234");
    EXPECT_EQ(text("InNumber"), "1234567890123");
    EXPECT_EQ(fake.beeps, beeps + 1);
    fake.expectMessage("Amounts are limited to 9,999,999.9999");
    // The oversized number raises the limit message again on Enter; commission 0 is then typed and
    // the record saved.
    typeKeys("\r0\r\r");
    ASSERT_EQ(file.book.recordCount(), 1);
    // The stored book value is maxBookValue() less kMaxAmount.
    EXPECT_EQ(record(1).bookValue, maxBookValue() - kMaxAmount);
    // A sum the user reads is shown to the cent, as the listing shows it.
    EXPECT_EQ(text("Label13"), "$" + QString::fromStdString(formatNumber(
                                         maxBookValue() - kMaxAmount, "####,,##0.00")));
}

TEST_F(RecordFormTest, DeletingRemovesTheRecordShownThenTheFund)
{
    ASSERT_EQ(tw::addFund(file, "Keep"), FundChange::Done);
    ASSERT_EQ(tw::addFund(file, "~Doomed"), FundChange::Done);
    ASSERT_EQ(addRecord(file, storedRecord(1, 'F', {2090, 1, 1}, {{}, {}, money("1"), {}})),
              FundChange::Done);
    ASSERT_EQ(addRecord(file, storedRecord(2, 'F', {1999, 1, 1}, {{}, {}, money("2"), {}})),
              FundChange::Done);
    file.changed = false;
    open();
    fake.expectMessage("No Record Selected. See Entry Help.");
    button("DelRec")->click();

    // Chooses the second fund, whose one record is dated 1999.
    choose(1);
    fake.expectMessage("Are you sure you wish to delete the current record.", MsgResult::No);
    button("DelRec")->click();
    EXPECT_EQ(file.book.recordCount(), 2);

    fake.expectMessage("Are you sure you wish to delete the current record.", MsgResult::Yes);
    button("DelRec")->click();
    ASSERT_EQ(file.book.recordCount(), 1);
    // The remaining record is the one that belongs to the first fund.
    EXPECT_EQ(record(1).date, (Date{2090, 1, 1})); // the other fund's record stays
    EXPECT_EQ(text("InTrans"), "");
    // After a delete nothing is shown, so shownRecord is 0.
    EXPECT_EQ(form->shownRecord(), 0);
    EXPECT_TRUE(file.changed);
    EXPECT_EQ(text("NumRec"), " 1");

    fake.expectMessage("Are you sure you wish to delete the current record.", MsgResult::Yes);
    // Deleting with the fund now empty removes the fund itself, then the form returns to the menu
    // and deletes itself; the remaining record keeps fund number 1.
    button("DelRec")->click();
    EXPECT_EQ(file.book.fundCount(), 1);
    EXPECT_EQ(file.book.fundName(1), "Keep");
    EXPECT_EQ(record(1).fund, 1);
    EXPECT_EQ(backToMenu, 1);
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());
}

TEST_F(RecordFormTest, ExitReleasesTheInputs)
{
    open();
    const FundBook before = file.book;
    // Exit hands control back to the menu through a queued deletion, so the form still exists
    // right after the click.
    button("exitButton")->click();
    // The form's own inputs: looked at before it is deleted.
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(form->inputs().has_value());
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);
    // Exit neither stores nor discards anything in the book.
    EXPECT_EQ(file.book, before); // the records belong to the menu
}

} // namespace
} // namespace tw
