#pragma once
// The year dialog of the savings window: what equal monthly, quarterly or
// half-yearly investments are worth at the end of the year, and a button
// that puts that amount into the savings window's yearly amount.

#include "widgets/controls.h"
#include "core/currency.h"

#include <QDialog>

#include <functional>

class QLabel;
class QRadioButton;

namespace tw
{

struct Workspace;
class EntryBoxes;

class YearInvestmentsDialog : public QDialog
{
    Q_OBJECT
  public:
    // `showInserted` shows Inputs(2) again in the savings window after Insert.
    YearInvestmentsDialog(Workspace &ws, std::function<void()> showInserted, QWidget *parent = nullptr);

    QWidget *control(const QString &name) const { return controls_.value(name); }
    Currency yearAmount() const;

    void reject() override; // Esc and closing leave as the exit button does

  private:
    void ComputeYearAmount();
    void insertClick();
    void exitClick();

    Workspace &ws;
    std::function<void()> showInserted_;
    Controls controls_;
    EntryBoxes *entries_ = nullptr;
    QLabel *ResultAnt = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    std::int64_t YearAmount = 0; // raw currency
    bool exited_ = false;
};

} // namespace tw
