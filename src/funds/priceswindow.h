#pragma once
// The current prices window: a grid of the funds with the price per share
// of each, typed key by key through the shared typed-key cycle, or read
// from a price list by "&Import Prices..." (funds/priceimport.h) into the
// cells as typing it would. "&Calculate" sums each fund's holdings,
// refuses while a fund that holds shares has no price, and opens the current
// value table. The prices stay in the book's holdings between visits until
// a sort, an open or leaving the manager forgets them.

#include "core/session.h"
#include "funds/fundmodel.h"
#include "widgets/controltable.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace tw
{

class Grid;
class GridEntry;

class PricesWindow : public QWidget
{
    Q_OBJECT
  public:
    // `backToMenu` shows the fund menu again: after "E&xit to Menu" here, or
    // after the value table opened by "&Calculate" is left.
    // The value table opened by "&Calculate" gets the same parent.
    PricesWindow(FundFile &file, const Session &session, std::function<void()> backToMenu,
                 QWidget *parent = nullptr);
    ~PricesWindow() override;

    Grid *grid() const { return priceGrid; }
    GridEntry *entry() const { return entry_; }
    QWidget *control(const QString &name) const { return controls_.value(name); }

    static QString helpText();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void sizePriceGrid();
    void clearPriceGrid();
    void storePrice(int row, Currency price);
    void importClick();
    // The day typed into "Prices as of", or none after saying why it cannot
    // be taken (no date, or before the latest record of a priced fund).
    std::optional<Date> acceptedAsOf();
    void calculateClick();
    void exitClick();

    FundFile &file_;
    const Session &session_;
    std::function<void()> backToMenu_;
    bool leaving_ = false;

    Controls controls_;
    Grid *priceGrid = nullptr;
    GridEntry *entry_ = nullptr;
    QLineEdit *asOfBox = nullptr;
    QPushButton *exitButton = nullptr, *helpButton = nullptr, *calculateButton = nullptr,
                *importButton = nullptr;
};

// "&Compute Current Value" of the fund menu (after the menu's own checks):
// the prices window with the menu hidden; `back` runs when the prices
// window, or the value table it opened, is left.
void openCurrentPrices(FundFile &file, Session &session, QWidget *menu, std::function<void()> back);

} // namespace tw
