#pragma once
// The current prices window: a grid of the funds with the price per share
// of each, typed key by key through the shared typed-key cycle. "&Calculate"
// sums each fund's holdings, refuses while a fund that holds shares has no
// price, and opens the current value table. The prices stay in SummaryTable
// between visits until a sort, an open or leaving the manager forgets them.

#include "widgets/controls.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tw
{

struct Workspace;
class Grid;
class GridEntry;

class PricesWindow : public QWidget
{
    Q_OBJECT
  public:
    // `backToMenu` shows the fund menu again: after "E&xit to Menu" here, or
    // after the value table opened by "&Calculate" is left.
    PricesWindow(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~PricesWindow() override;

    Grid *grid() const { return Grid8; }
    GridEntry *entry() const { return entry_; }
    QWidget *control(const QString &name) const { return controls_.value(name); }

    static QString helpText();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void SizePriceGrid();
    void ClearPriceGrid();
    void calculateClick();
    void exitClick();

    Workspace &ws;
    std::function<void()> backToMenu_;
    bool leaving_ = false;

    Controls controls_;
    Grid *Grid8 = nullptr;
    GridEntry *entry_ = nullptr;
    QPushButton *CancelBut = nullptr, *Help9 = nullptr, *CurValOK = nullptr;
};

// "&Compute Current Value" of the fund menu (after the menu's own checks):
// the prices window with the menu hidden; `back` runs when the prices
// window, or the value table it opened, is left.
void openCurrentPrices(Workspace &ws, QWidget *menu, std::function<void()> back);

} // namespace tw
