#pragma once
// The mortgage and loan window: the level monthly payment and the
// amortization table by year (Mode 1, a mortgage) or by month (Mode 2, a
// loan). The arithmetic is the mortgage engine's; this window reads the
// boxes, calls it and paints the results.

#include "calc/mortgage.h"
#include "widgets/controls.h"
#include "widgets/guard.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QPlainTextEdit;

namespace tw
{

struct Workspace;
class EntryBoxes;
class QuickHelp;
class Grid;

class MortgageWindow : public QWidget
{
    Q_OBJECT
  public:
    // Loads the window for ws.Mode (1 mortgage, 2 loan). `backToMenu` runs
    // after the exit button has released the window's arrays.
    MortgageWindow(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~MortgageWindow() override;

    QWidget *control(const QString &name) const;
    Grid *grid() const { return Grid4; }
    EntryBoxes *entries() const { return entries_; }

    // The Quick Help text of the mode, without its end marker.
    static QString helpText(int mode);

  protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void SetUpGrid();
    void InputsChanged();
    bool comperiodKey(QKeyEvent *e);
    void calcClick();
    void graphsClick();
    void prtClick();
    void exitClick();
    MortgageCaptions shownCaptions() const;

    Workspace &ws;
    ToolExit exit_;

    Controls controls_;
    Grid *Grid4 = nullptr;
    QPlainTextEdit *TxtBox = nullptr;
    QComboBox *Comperiod = nullptr;
    QLabel *InMonthPI = nullptr, *TotYear = nullptr, *AllPayments = nullptr;
    QPushButton *Calc4 = nullptr, *Ptr3 = nullptr, *Graphs = nullptr, *Help4 = nullptr,
                *ExitButt = nullptr;
    EntryBoxes *entries_ = nullptr;
    QuickHelp *help_ = nullptr;
};

} // namespace tw
