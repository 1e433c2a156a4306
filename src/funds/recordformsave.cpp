// The record form: adding funds and records, checking and saving what was
// typed, correcting and deleting records.

#include "funds/fundsort.h"
#include "funds/recordform.h"
#include "widgets/dialogs.h"
#include "widgets/headingprompt.h"
#include "widgets/windowtitle.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tw
{

void RecordForm::createFundClick()
{
    entry_ = Entry::NewRecord;
    const std::optional<std::string> name =
        HeadingPrompt::ask(this, QStringLiteral(" Type in the name of the fund or company."),
                           QStringLiteral("&Add Fund Name"));
    // A cancelled prompt or an empty name changes nothing.
    if (!name || name->empty())
        return;
    // Checked before anything is remembered or changed, so refusing leaves nothing to undo.
    if (file_.book.fundCount() >= kMaxFunds) {
        message(QStringLiteral("Funds are limited to 30. \nYou will have to start a new\n File."),
                QStringLiteral("Help"));
        return;
    }
    // Cancelling the fund's first record takes the fund back too.
    before_.reset();
    rememberForm();
    before_->fundAdded = true;
    before_->fundIndex = fundChooser->currentIndex();
    before_->fundText = fundChooser->currentText();
    before_->selectedFund = selectedFund_;
    before_->entryFund = entryFund_;
    before_->fileChanged = file_.changed;
    // When the fund is not added, the snapshot is discarded so a later cancel removes no fund.
    if (addFund(file_, *name) != FundChange::Done) {
        before_.reset();
        return;
    }
    showTitle();
    enableEntryBoxes();
    // The new fund is the last one: its number is fundCount() and its chooser index is fundCount()
    // - 1.
    selectedFund_ = entryFund_ = file_.book.fundCount();
    fundChooser->addItem(q(file_.book.fundName(file_.book.fundCount())));
    fundChooser->setCurrentIndex(file_.book.fundCount() - 1);
    entryRecord_ = 0;
    foundRecord_ = 0;
    clearEntryBoxes();
    showCounts();
    addOrSaveRecord();
}

void RecordForm::correctClick()
{
    entry_ = Entry::Correction;
    addOrSaveRecord();
}

// "&Add Record" opens the boxes for typing; the same button, now
// "&Save Record", saves what was typed.
void RecordForm::addOrSaveRecord()
{
    // The message names the action attempted. entry_ then always falls back to NewRecord.
    if (!fundChosen()) {
        if (entry_ != Entry::NewRecord)
            message(QStringLiteral("No Record selected. See Entry Help."),
                    QStringLiteral("Correct Record"));
        else
            message(QStringLiteral("No Fund selected. See Entry Help."),
                    QStringLiteral("Add Record"));
        entry_ = Entry::NewRecord;
        return;
    }
    // A correction needs a record on show.
    if (entry_ == Entry::Correction && !typing_ && codeBox->text().isEmpty()) {
        message(QStringLiteral("No Record to Correct."), QStringLiteral("Correct Record"));
        entry_ = Entry::NewRecord;
        return;
    }
    // The snapshot is taken only as an entry begins; rememberForm keeps one already held.
    if (!typing_)
        rememberForm();
    // The shown code may be a longer label, so a correction keeps only its letter.
    if (entry_ == Entry::Correction)
        codeBox->setText(codeBox->text().left(1));
    if (!typing_) {
        startTyping();
        // Taken after startTyping has cleared or kept the boxes, so typedSinceStart counts only
        // what was typed afterwards.
        const QLineEdit *boxes[6] = {codeBox,   dateBox,       priceBox,
                                     sharesBox, commissionBox, cashDividendBox};
        for (int i = 0; i < 6; ++i)
            before_->started[i] = boxes[i]->text();
    } else {
        // A refused date leaves the form in typing, and nothing typed is lost.
        if (dateRefused())
            return;
        setTyping(false);
        saveRecord();
    }
    // Reached both on opening and after saving, so every amount box shows again whichever code hid
    // some.
    for (QLineEdit *e : {priceBox, sharesBox, commissionBox, cashDividendBox})
        e->setVisible(true);
}

void RecordForm::startTyping()
{
    enableEntryBoxes();
    // A new record starts empty and typed from the code box. A correction keeps the shown values
    // and starts at the date.
    if (entry_ == Entry::NewRecord)
        clearEntryBoxes();
    setTyping(true);
    if (entry_ == Entry::NewRecord)
        codeBox->setFocus();
    else
        dateBox->setFocus();
}

// A date that does not read keeps the form in typing: nothing typed is lost.
bool RecordForm::dateRefused()
{
    // An empty date passes here because recordAccepted refuses it with its own message. An
    // untouched correction date also passes.
    if (dateBox->text().trimmed().isEmpty() || (entry_ != Entry::NewRecord && !dateEdited_) ||
        parseTypedDate(dateBox->text().toStdString(), dateFormat_, today()))
        return false;
    message(QStringLiteral("Correct date format is ") + todayText(),
            QStringLiteral("Invalid Date"));
    dateBox->setFocus();
    return true;
}

// True when the boxes hold a date and the amounts the code asks for;
// otherwise the message, and the form goes back to browsing.
bool RecordForm::recordAccepted()
{
    QString text;
    if (dateBox->text().trimmed().isEmpty()) {
        text = QStringLiteral("Record not saved. Must have a date.");
    } else {
        // An empty code box gives code 0.
        const char code = codeBox->text().isEmpty() ? 0 : codeBox->text().at(0).toLatin1();
        if (entryAccepted(code, inputs_.value()))
            return true;
        text = (entry_ == Entry::NewRecord ? QStringLiteral("Record not Saved.")
                                           : QStringLiteral("Record not Corrected.")) +
               QStringLiteral(" Entries must be exactly\nas shown in Entry Help. Select it,\nthen "
                              "Pg/Dn to your transaction type.");
    }
    message(text, QStringLiteral("Entry Error"));
    // A refused new record's boxes are cleared. showNextRecord then shows the record at
    // entryRecord_ or the fund's next one from there, which for a correction redraws the stored
    // record over what was typed.
    if (entry_ == Entry::NewRecord)
        clearEntryBoxes();
    showNextRecord();
    showRecordNumber();
    entry_ = Entry::NewRecord;
    disableEntryBoxes();
    return false;
}

void RecordForm::saveRecord()
{
    if (!recordAccepted())
        return;
    // The limit is checked only after the entry is accepted.
    if (file_.book.recordCount() >= kMaxRecords) {
        message(QStringLiteral("Files are limited to 1000 records\nYou will have to start a "
                               "new\nFile."),
                QStringLiteral("Help"));
        entry_ = Entry::NewRecord;
        return;
    }
    const bool correcting = entry_ != Entry::NewRecord;
    // A correction rewrites the row on show, and a new record is placed after the last row.
    const int row = correcting ? entryRecord_ : file_.book.recordCount() + 1;
    // A correction keeps its stored date unless the date box was edited.
    std::optional<Date> date;
    if (correcting && !dateEdited_)
        date = file_.book.record(row).date;
    else
        date = parseTypedDate(dateBox->text().toStdString(), dateFormat_, today());
    const char code = codeBox->text().at(0).toLatin1();
    const EntryAmounts a = inputs_.value();
    FundChange result = FundChange::NoSuchRecord;
    // A date that does not read leaves result as NoSuchRecord. An overflow in storedRecord is
    // treated like a refusal, and both end at the out-of-range message.
    try {
        if (date) {
            const FundRecord record = storedRecord(selectedFund_, code, *date, a);
            result = correcting ? correctRecord(file_, row, record) : addRecord(file_, record);
        }
    } catch (const CurrencyOverflow &) {
        result = FundChange::Refused;
    }
    if (result != FundChange::Done) {
        // Only reached through amounts or dates no box lets through.
        message(QStringLiteral("Record not Saved. The entries are out of range."),
                QStringLiteral("Entry Error"));
        entry_ = Entry::NewRecord;
        disableEntryBoxes();
        return;
    }
    // Paging resumes from the saved row: showNextRecord shows it, or the fund's next record from
    // there.
    entryRecord_ = row;
    showNextRecord();
    showRecordNumber();
    showCounts();
    flashCompleted();
    disableEntryBoxes();
    nextButton->setEnabled(true);
    previousButton->setEnabled(true);
    entry_ = Entry::NewRecord;
}

void RecordForm::deleteClick()
{
    if (!fundChosen()) {
        message(QStringLiteral("No Record Selected. See Entry Help."),
                QStringLiteral("Delete Record"));
        return;
    }
    // busy_ keeps the focus change caused by the dialog from running dateLeft.
    busy_ = true;
    const MsgResult answer = dialogs().message(
        this, QStringLiteral("Are you sure you wish to delete the current record."),
        QStringLiteral("Help"), MsgButtons::YesNo, MsgIcon::Question);
    busy_ = false;
    if (answer != MsgResult::Yes)
        return;
    // A fund without records is deleted instead, and the form is left, which runs backToFundMenu.
    if (recordCountOf(file_.book, selectedFund_) == 0) {
        deleteFund(file_, selectedFund_);
        selectedFund_ = entryFund_ = 0;
        exitClick();
        return;
    }
    const int row = entryRecord_;
    // Only a row that belongs to the chosen fund can be deleted.
    if (row < 1 || row > file_.book.recordCount() || file_.book.record(row).fund != selectedFund_) {
        message(QStringLiteral("No Record Selected. See Entry Help."),
                QStringLiteral("Delete Record"));
        return;
    }
    deleteRecord(file_, row);
    showCounts();
    clearEntryBoxes();
    // Afterwards the fund's first record is shown. When none remains, the code box stays empty and
    // entryRecord_ goes back to 0.
    entryRecord_ = 1;
    foundRecord_ = 0;
    flashCompleted();
    showNextRecord();
    showRecordNumber();
    nextButton->setEnabled(true);
    previousButton->setEnabled(true);
    if (codeBox->text().isEmpty())
        entryRecord_ = 0;
}

void RecordForm::flashCompleted()
{
    for (int i = 0; i < 2; ++i) {
        statusLine->setText(QStringLiteral(" Instruction completed"));
        statusLine->setText(QString(21, QLatin1Char(' ')));
    }
    // Every save and delete goes through here, so each marks the file changed and refreshes the
    // title.
    file_.changed = true;
    statusLine->setText(QString(6, QLatin1Char(' ')) + q(file_.name));
    statusLine->adjustSize();
    showTitle();
}

void RecordForm::showTitle()
{
    showFileTitle(this, QStringLiteral("Edit Funds"), file_.name, file_.changed, file_.readOnly);
}

// Kept until the entry ends; a fund added for the entry has set it already.
void RecordForm::rememberForm()
{
    // Keeps a snapshot already held, such as one taken by createFundClick with its fund fields
    // set.
    if (before_)
        return;
    FormBefore &b = before_.emplace();
    const QLineEdit *boxes[6] = {codeBox,   dateBox,       priceBox,
                                 sharesBox, commissionBox, cashDividendBox};
    for (int i = 0; i < 6; ++i)
        b.boxes[i] = boxes[i]->text();
    b.number = recordNumber->text();
    b.book = bookValue->text();
    b.inputs = inputs_;
    b.entryRecord = entryRecord_;
    b.foundRecord = foundRecord_;
    b.dateEdited = dateEdited_;
}

bool RecordForm::typedSinceStart() const
{
    if (!before_)
        return false;
    const QLineEdit *boxes[6] = {codeBox,   dateBox,       priceBox,
                                 sharesBox, commissionBox, cashDividendBox};
    // Compares with started rather than boxes, so a correction's shown values count as untouched
    // until one is edited.
    for (int i = 0; i < 6; ++i)
        if (boxes[i]->text() != before_->started[i])
            return true;
    return false;
}

// Ends the entry without saving: the form shows what it showed before.
void RecordForm::cancelClick()
{
    // Ignored unless an entry with a snapshot is under way, and while our own message box is open.
    if (!typing_ || busy_ || exited_ || !before_)
        return;
    if (typedSinceStart()) {
        busy_ = true;
        const bool correcting = entry_ == Entry::Correction;
        const MsgResult answer = dialogs().message(
            this,
            correcting ? QStringLiteral("Discard your changes? The record stays as it was.")
                       : QStringLiteral("Discard the record you typed? It is not saved."),
            QStringLiteral("Cancel Record"), MsgButtons::YesNo, MsgIcon::Question);
        busy_ = false;
        if (answer != MsgResult::Yes)
            return; // the entry goes on
    }
    const FormBefore b = *before_;
    entry_ = Entry::NewRecord;
    setTyping(false);
    // Disabled first: leaving the boxes then checks nothing.
    disableEntryBoxes();
    // The fund list, its choice and the counts are put back only when the removal reports Done.
    if (b.fundAdded && removeLastFund(file_, b.fileChanged) == FundChange::Done) {
        fundChooser->removeItem(fundChooser->count() - 1);
        fundChooser->setCurrentIndex(b.fundIndex);
        // A fundIndex of -1 means nothing was chosen, so the chooser's text is restored by hand.
        if (b.fundIndex < 0)
            fundChooser->setEditText(b.fundText);
        selectedFund_ = b.selectedFund;
        entryFund_ = b.entryFund;
        showCounts();
        showTitle();
    }
    QLineEdit *boxes[6] = {codeBox, dateBox, priceBox, sharesBox, commissionBox, cashDividendBox};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(b.boxes[i]);
    for (QLineEdit *e : {priceBox, sharesBox, commissionBox, cashDividendBox})
        e->setVisible(true);
    recordNumber->setText(b.number);
    recordNumber->adjustSize();
    bookValue->setText(b.book);
    inputs_ = b.inputs;
    inputEdited_ = false;
    entryRecord_ = b.entryRecord;
    foundRecord_ = b.foundRecord;
    dateEdited_ = b.dateEdited;
    codeLegend->hide();
    codeCaption->setText(QStringLiteral(" Transaction Type."));
    // Focus ends on the add button, as it does after a save.
    addButton->setFocus();
}

} // namespace tw
