#pragma once
// The fund list of the display command: every fund by name, in fund-number
// order, and "&All Records". The choice is the dialog's selectedFund():
// the list position + 1 (names may repeat, so the position
// decides), 31 for all records, 0 for Cancel or any other way out.

#include "widgets/controltable.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

namespace tw
{

struct FundBook;

class FundPicker : public QDialog
{
    Q_OBJECT
  public:
    explicit FundPicker(const FundBook &book, QWidget *parent = nullptr);

    QListWidget *fundList() const { return fundList_; }
    QPushButton *allRec() const { return allRecordsButton; }
    QPushButton *cancel() const { return cancelButton; }

    int selectedFund() const { return selected_; }

    // Cancel, Esc and closing the window: selectedFund = 0.
    void reject() override;

    // Loads a fresh list, shows it modally (through the dialog seam, which
    // tests script) and returns the fund chosen, 0 for none.
    static int choose(const FundBook &book, QWidget *parent);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void chooseSelected();

    const FundBook &book_;
    int selected_ = 0;
    Controls controls_;
    QListWidget *fundList_ = nullptr;
    QPushButton *allRecordsButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace tw
