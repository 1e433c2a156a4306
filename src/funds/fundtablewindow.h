#pragma once
// The table window of the investment manager. Loaded with Mode 2 it lists
// the records of SelectedFund (or every record) with their totals and
// average cost, and "&Current Value" values one fund at a typed price;
// loaded with any other Mode it shows the current value of all funds, with
// "&Show Graph". "To &Printer" prints what the window shows.

#include "widgets/controls.h"
#include "funds/fundvalue.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tw
{

struct Workspace;
class Grid;

class FundTableWindow : public QWidget
{
    Q_OBJECT
  public:
    // Lays out the grid for ws.Mode. `backToMenu` runs after the exit button
    // has closed the window, to show the fund menu again.
    FundTableWindow(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~FundTableWindow() override;

    // Fills the listing for SelectedFund.
    void DisplayFundRecords();
    // Computes the current value table from the prices and sums of the
    // prices window and fills the grid. False, after the message, when a
    // value is beyond the currency range (the table stays empty).
    bool ComputeCurrentValues();

    Grid *grid() const { return Grid5; }
    QWidget *control(const QString &name) const { return controls_.value(name); }

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void SizeTableGrid();
    void currentValueClick();
    void showGraph();
    void printrClick();
    void exitClick();
    void release();

    Workspace &ws;
    std::function<void()> backToMenu_;
    bool exited_ = false;
    bool listing_ = false; // the layout chosen at load
    FundListing listed_;   // the records listed, for "&Current Value"

    Controls controls_;
    Grid *Grid5 = nullptr;
    QPushButton *ExitBut = nullptr, *DrwGraph = nullptr, *Printr = nullptr;
};

// "&Display Data" of the fund menu: the fund list, then (unless cancelled)
// the listing of the chosen fund with the menu hidden; `back` runs when the
// listing is left.
void openFundDisplay(Workspace &ws, QWidget *menu, std::function<void()> back);

} // namespace tw
