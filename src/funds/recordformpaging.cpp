// The record form: choosing a fund and paging through its records.

#include "core/numfmt.h"
#include "funds/recordform.h"
#include "widgets/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tw
{

namespace
{

constexpr const char *kAmountPattern = "####,,##0.0000";
// Sums of money, to the cent as the listing shows them.
constexpr const char *kMoneyPattern = "####,,##0.00";

} // namespace

void RecordForm::chooseFund(int index)
{
    if (typing_) {
        message(QStringLiteral("Save Record before changing Fund."), QStringLiteral("Help"));
        fundChooser->setCurrentIndex(selectedFund_ - 1);
        return;
    }
    // The guard above has already put the chooser back to selectedFund_ - 1 while typing. An index
    // outside the fund list is ignored.
    if (index < 0 || index >= file_.book.fundCount())
        return;
    // By position: fund names may repeat.
    selectedFund_ = entryFund_ = index + 1;
    nextButton->setEnabled(true);
    previousButton->setEnabled(true);
    // Starting at row 1 makes showNextRecord find the fund's first record, if it has one.
    entryRecord_ = 1;
    foundRecord_ = 0;
    clearEntryBoxes();
    showNextRecord();
    showRecordNumber();
    // A fund with no records opens a new entry at once.
    if (codeBox->text().isEmpty()) {
        entryRecord_ = 0;
        entry_ = Entry::NewRecord;
        addOrSaveRecord();
    }
}

// showNextRecord looks from the row after the current one. When no later record of the fund
// exists, foundRecord_ stays put. For example, with the fund's records at rows 2 and 5 and row 5
// shown, entryRecord_ becomes 6, nothing matches, and the mismatch sends it back to 5, disables
// Next and beeps.
void RecordForm::nextClick()
{
    ++entryRecord_;
    showNextRecord();
    showRecordNumber();
    previousButton->setEnabled(true);
    if (entryRecord_ != foundRecord_) {
        entryRecord_ = foundRecord_;
        nextButton->setEnabled(false);
        dialogs().beep();
    }
}

// The mirror of nextClick. Focus moves to Next because Previous has just been disabled.
void RecordForm::prevClick()
{
    --entryRecord_;
    showPreviousRecord();
    showRecordNumber();
    nextButton->setEnabled(true);
    if (entryRecord_ != foundRecord_) {
        entryRecord_ = foundRecord_;
        previousButton->setEnabled(false);
        nextButton->setFocus();
        dialogs().beep();
    }
}

// The number of the record on show among its fund's records.
void RecordForm::showRecordNumber()
{
    int count = 0;
    // Counts the fund's rows up to foundRecord_. With records at rows 2, 5 and 7 and foundRecord_
    // 5, the label reads "2". When foundRecord_ is 0 the label is left as it was.
    for (int row = 1; row <= file_.book.recordCount() && row <= foundRecord_; ++row) {
        if (file_.book.record(row).fund == entryFund_)
            ++count;
        if (row == foundRecord_) {
            recordNumber->setText(QString::number(count));
            recordNumber->adjustSize();
        }
    }
}

void RecordForm::showRecord(int row)
{
    // Both indexes point at the shown row, so paging from it and comparing after a search start
    // from the same place.
    entryRecord_ = foundRecord_ = row;
    const FundRecord r = file_.book.record(row);
    codeBox->setText(q(recordLabel(r)));
    dateBox->setText(q(formatDate(r.date, dateFormat_)));
    dateEdited_ = false;
    // Sold and fee shares are typed and shown positive.
    inputs_ = EntryAmounts{.price = r.price,
                           .number = r.shares < Currency{} ? -r.shares : r.shares,
                           .commission = r.commission,
                           .cashDividend = r.cashDividend};
    const struct {
        QLineEdit *box;
        Currency value;
        bool money; // shown after the currency symbol
        const char *pattern;
    } shown[] = {{priceBox, inputs_->price, true, kAmountPattern},
                 {sharesBox, inputs_->number, false, kAmountPattern},
                 {commissionBox, inputs_->commission, true, kMoneyPattern},
                 {cashDividendBox, inputs_->cashDividend, true, kMoneyPattern}};
    for (const auto &s : shown) {
        QString text;
        // A zero amount leaves its box empty rather than showing 0.
        if (s.value != Currency{})
            text = (s.money ? q(session_.currencySymbol) : QString()) +
                   q(formatNumber(s.value, s.pattern));
        s.box->setText(text);
    }
    // The boxes now match inputs_, so nothing counts as typed yet.
    inputEdited_ = false;
    bookValue->setText(q(session_.currencySymbol) + q(formatNumber(r.bookValue, kMoneyPattern)));
}

void RecordForm::showNextRecord()
{
    // An entryRecord_ of 0, meaning no record, starts the search at row 1.
    for (int row = std::max(entryRecord_, 1); row <= file_.book.recordCount(); ++row)
        if (file_.book.record(row).fund == entryFund_) {
            showRecord(row);
            return;
        }
}

void RecordForm::showPreviousRecord()
{
    // Clamps a row past the end, as left by a deletion or by nextClick, to the last row.
    for (int row = std::min(entryRecord_, file_.book.recordCount()); row >= 1; --row)
        if (file_.book.record(row).fund == entryFund_) {
            showRecord(row);
            return;
        }
}

} // namespace tw
