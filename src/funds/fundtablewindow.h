#pragma once
// The table window of the investment manager. As a listing it lists the
// records of the selected fund (or every record) with their totals and
// average cost, and "&Current Value" values one fund at a typed price; as a
// value table it shows the current value of all funds, with "&Show Graph".
// "To &Printer" prints what the window shows.

#include "core/session.h"
#include "funds/fundmodel.h"
#include "funds/fundreturn.h"
#include "funds/fundvalue.h"
#include "widgets/controltable.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QPushButton;

namespace tw
{

class Grid;

class FundTableWindow : public QWidget
{
    Q_OBJECT
  public:
    enum class Layout { Listing, CurrentValues };

    // Lays out the grid for `layout`: a listing of fund `selectedFund`
    // (kAllRecordsRow: every record), or the value table, whose printout is
    // the current value report. `backToMenu` runs after the exit button has
    // closed the window, to show the fund menu again.
    FundTableWindow(FundFile &file, const Session &session, Layout layout, int selectedFund,
                    std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~FundTableWindow() override;

    // Fills the listing for the selected fund.
    void displayFundRecords();
    // Computes the current value table from the prices and sums of the
    // prices window, with each fund's annual return as of the prices' day
    // (today when they have none), and fills the grid. False, after the
    // message, when a value is beyond the currency range (the table stays
    // empty).
    bool showCurrentValues();
    // The annual returns the value table shows (and prints); none before
    // showCurrentValues computed them.
    const std::optional<AnnualReturns> &annualReturnsShown() const { return returns_; }

    Grid *grid() const { return tableGrid; }
    // The fund listed (kAllRecordsRow: every record); 0 once the window is left.
    int selectedFund() const { return selectedFund_; }
    // True while the window shows the values of the prices just entered.
    bool pricesEntered() const { return pricesEntered_; }
    QWidget *control(const QString &name) const { return controls_.value(name); }

    // The listing's average cost per share, as last shown or printed.
    Currency averageCost() const { return averageCost_; }
    // The last grid row the listing filled (its average line).
    int lastListingRow() const { return lastListingRow_; }
    // The current value lines the transaction printout ends with; empty
    // until "&Current Value" computed them.
    const std::string &currentValueLines() const { return currentValueLines_; }
    // Lines a page of the last printout held (by the printer font).
    int printedLinesPerPage() const { return printedLinesPerPage_; }

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void sizeTableGrid();
    void currentValueClick();
    void showGraph();
    void printClick();
    void exitClick();
    void release();

    FundFile &file_;
    const Session &session_;
    int selectedFund_;
    std::function<void()> backToMenu_;
    bool exited_ = false;
    const bool listing_; // the layout chosen at load
    bool pricesEntered_;
    FundListing listed_; // the records listed, for "&Current Value"
    Currency averageCost_;
    int lastListingRow_ = 0;
    std::string currentValueLines_;
    std::optional<AnnualReturns> returns_;
    int printedLinesPerPage_ = 0;

    Controls controls_;
    Grid *tableGrid = nullptr;
    QPushButton *exitButton = nullptr, *graphButton = nullptr, *printButton = nullptr;
};

// "&Display Data" of the fund menu: the fund list, then (unless cancelled)
// the listing of the chosen fund with the menu hidden; `back` runs when the
// listing is left.
void openFundDisplay(FundFile &file, Session &session, QWidget *menu, std::function<void()> back);

} // namespace tw
