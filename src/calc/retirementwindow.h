#pragma once
// The retirement-income window: a capital drawn on by a percentage of its
// value each year, or by a fixed amount each month until it is gone. The
// arithmetic is the retirement engine's; this window reads the boxes, calls
// it and paints the year table.

#include "widgets/controls.h"
#include "widgets/guard.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QPlainTextEdit;
class QRadioButton;

namespace tw
{

struct Workspace;
class EntryBoxes;
class QuickHelp;
class Grid;

class RetirementWindow : public QWidget
{
    Q_OBJECT
  public:
    // `backToMenu` runs after the exit button has released the arrays.
    RetirementWindow(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~RetirementWindow() override;

    QWidget *control(const QString &name) const;
    Grid *grid() const { return Grid2; }

    // The Quick Help text of a choice, without its end marker.
    static QString helpText(bool fixedAmount, const QString &currencySymbol);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void SetUpGrid();
    void InputsChanged();
    void ApplyWithdrawalChoice();
    void FillHelpText();
    void optionClick();
    // The entry boxes for the choice: the withdrawal box reads a percentage
    // or a currency amount.
    void buildEntries(bool fixedAmount);
    void calcClick();
    void graphsClick();
    void ptrClick();
    void exitClick();

    Workspace &ws;
    ToolExit exit_;

    Controls controls_;
    Grid *Grid2 = nullptr;
    QPlainTextEdit *TxtBox = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *Calc = nullptr, *Ptr = nullptr, *Graphs = nullptr, *Help2 = nullptr,
                *ExitButton = nullptr;
    EntryBoxes *entries_ = nullptr;
    QuickHelp *help_ = nullptr;
};

} // namespace tw
