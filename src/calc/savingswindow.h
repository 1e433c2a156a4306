#pragma once
// The savings window: plans savings year by year (Mode 1) or collects up to
// 22 comparison entries side by side (Mode 2). The arithmetic is the savings
// engine's; this window reads the boxes, calls it and paints the results.

#include "widgets/controls.h"
#include "widgets/guard.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QPlainTextEdit;

namespace tw
{

struct Workspace;
class EntryBoxes;
class QuickHelp;
class Grid;

class SavingsWindow : public QWidget
{
    Q_OBJECT
  public:
    // Loads the window for ws.Mode (1 plans, 2 compares). `backToMenu` runs
    // after the exit button has released the window's arrays.
    SavingsWindow(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~SavingsWindow() override;

    QWidget *control(const QString &name) const;
    Grid *grid() const { return Grid1; }
    EntryBoxes *entries() const { return entries_; }
    int entryCount() const { return EntryCount; }

    // The Quick Help text of the mode, without its end marker.
    static QString helpText(int mode, const QString &currencySymbol);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void SetUpGrid();
    void InputsChanged();
    void calcClick();
    void graphsClick();
    void prtClick();
    void smalSavClick();
    void exitClick();

    Workspace &ws;
    ToolExit exit_;
    short EntryCount = 0;

    Controls controls_;
    Grid *Grid1 = nullptr;
    QPlainTextEdit *TxtBox = nullptr;
    QPushButton *Calc = nullptr, *Prt = nullptr, *Graphs = nullptr, *Help1 = nullptr,
                *ExitButton = nullptr, *SmalSav = nullptr;
    EntryBoxes *entries_ = nullptr;
    QuickHelp *help_ = nullptr;
};

} // namespace tw
