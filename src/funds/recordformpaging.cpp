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

} // namespace

void RecordForm::chooseFund(int index)
{
    if (typing_) {
        message(QStringLiteral("Save Record before changing Fund."), QStringLiteral("Help"));
        fundChooser->setCurrentIndex(ledger_.selectedFund - 1);
        return;
    }
    if (index < 0 || index >= ledger_.fundCount)
        return;
    // By position: fund names may repeat.
    ledger_.selectedFund = entryFund_ = index + 1;
    nextButton->setEnabled(true);
    previousButton->setEnabled(true);
    entryRecord_ = 1;
    foundRecord_ = 0;
    clearEntryBoxes();
    showNextRecord();
    showRecordNumber();
    if (codeBox->text().isEmpty()) {
        entryRecord_ = 0;
        entry_ = Entry::NewRecord;
        addOrSaveRecord();
    }
}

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
    const Currency fund = Currency::fromInt(entryFund_);
    for (int row = 1; row <= ledger_.recordCount && row <= foundRecord_; ++row) {
        if (ledger_.recordAmounts(RecordCol::Fund, row) == fund)
            ++count;
        if (row == foundRecord_) {
            recordNumber->setText(QString::number(count));
            recordNumber->adjustSize();
        }
    }
}

void RecordForm::showRecord(int row)
{
    entryRecord_ = foundRecord_ = row;
    const FundRecord r = recordAt(ledger_, row);
    codeBox->setText(q(recordLabel(r)));
    dateBox->setText(q(formatDate(r.date, dateFormat_)));
    dateEdited_ = false;
    QLineEdit *const boxes[] = {nullptr, priceBox, sharesBox, commissionBox, cashDividendBox};
    const Currency values[] = {{}, r.price, r.shares, r.commission, r.cashDividend};
    for (int i = 1; i <= 4; ++i) {
        Currency v = values[i];
        if (i == 2 && v < Currency{})
            v = -v; // sold and fee shares are typed and shown positive
        inputs_(i) = v;
        QString text;
        if (v != Currency{})
            text = (i == 2 ? QString() : q(session_.currencySymbol)) +
                   q(formatNumber(v, kAmountPattern));
        boxes[i]->setText(text);
    }
    inputEdited_ = false;
    bookValue->setText(q(session_.currencySymbol) + q(formatNumber(r.bookValue, kAmountPattern)));
}

void RecordForm::showNextRecord()
{
    const Currency fund = Currency::fromInt(entryFund_);
    for (int row = std::max(entryRecord_, 1); row <= ledger_.recordCount; ++row)
        if (ledger_.recordAmounts(RecordCol::Fund, row) == fund) {
            showRecord(row);
            return;
        }
}

void RecordForm::showPreviousRecord()
{
    const Currency fund = Currency::fromInt(entryFund_);
    for (int row = std::min(entryRecord_, ledger_.recordCount); row >= 1; --row)
        if (ledger_.recordAmounts(RecordCol::Fund, row) == fund) {
            showRecord(row);
            return;
        }
}

} // namespace tw
