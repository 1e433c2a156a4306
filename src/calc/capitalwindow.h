#pragma once
// The capital-required window: the amount to invest at the start of each
// year to reach a wanted capital. The arithmetic is the capital engine's;
// this window reads the boxes, calls it and paints the year table.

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

class CapitalWindow : public QWidget
{
    Q_OBJECT
  public:
    // `backToMenu` runs after the exit button has released the arrays.
    CapitalWindow(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~CapitalWindow() override;

    QWidget *control(const QString &name) const;
    Grid *grid() const { return Grid1; }

    // The Quick Help text, without its end marker.
    static QString helpText(const QString &currencySymbol);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void SetUpGrid();
    void InputsChanged();
    void calcClick();
    void graphsClick();
    void prtClick();
    void exitClick();

    Workspace &ws;
    ToolExit exit_;

    Controls controls_;
    Grid *Grid1 = nullptr;
    QPlainTextEdit *TxtBox = nullptr;
    QPushButton *Calc = nullptr, *Prt = nullptr, *Graphs = nullptr, *Help1 = nullptr,
                *ExitButton = nullptr;
    EntryBoxes *entries_ = nullptr;
    QuickHelp *help_ = nullptr;
};

} // namespace tw
