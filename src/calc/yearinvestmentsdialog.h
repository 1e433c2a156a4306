#pragma once
// The year dialog of the savings window: what equal monthly, quarterly or
// half-yearly investments are worth at the end of the year, and a button
// that puts that amount into the savings window's yearly amount.

#include "core/currency.h"
#include "core/session.h"
#include "widgets/controltable.h"
#include "widgets/entrybox.h"

#include <QDialog>

#include <functional>

class QLabel;
class QRadioButton;

namespace tw
{

class FormState;

class YearInvestmentsDialog : public QDialog
{
    Q_OBJECT
  public:
    // Insert puts the year's amount into `yearlyAmount` (the savings
    // window's) and `showInserted` shows it again there; the boxes share the
    // savings window's form.
    YearInvestmentsDialog(Currency &yearlyAmount, FormState &form, const Session &session,
                          std::function<void()> showInserted, QWidget *parent = nullptr);

    QWidget *control(const QString &name) const { return controls_.value(name); }
    Currency yearAmount() const;

    void reject() override; // Esc and closing leave as the exit button does

  private:
    void showYearAmount();
    void insertClick();
    void exitClick();

    Currency &yearlyAmount_;
    FormState &form_;
    Currency deposit_, rate_; // the dialog's own boxes
    const Session &session_;
    std::function<void()> showInserted_;
    Controls controls_;
    EntryBoxes *entries_ = nullptr;
    QLabel *yearAmountLabel = nullptr;
    QRadioButton *monthlyOption = nullptr, *quarterlyOption = nullptr, *semiAnnualOption = nullptr;
    std::int64_t yearAmountRaw_ = 0; // raw currency
    bool exited_ = false;
};

} // namespace tw
