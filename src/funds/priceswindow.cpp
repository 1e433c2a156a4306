#include "funds/priceswindow.h"

#include "core/workspace.h"
#include "widgets/dialogs.h"
#include "widgets/grid.h"
#include "widgets/gridentry.h"
#include "core/numfmt.h"
#include "funds/fundmodel.h"
#include "funds/fundvalue.h"
#include "funds/fundtablewindow.h"

#include <QCloseEvent>
#include <QPushButton>

namespace tw
{

namespace
{

constexpr int kPriceRows = 35;
constexpr int kLastPriceRow = 30;

TypedKeyRules priceRules()
{
    TypedKeyRules rules;
    rules.columns = {CellKind::Locked, CellKind::Amount};
    rules.firstRow = 1;
    rules.lastRow = kLastPriceRow;
    rules.rowLimitMessage = "30 Row limit.";
    rules.rowLimitTitle = "Help";
    // The record form's own limit on an amount: a price times any number
    // of shares stays within the currency range.
    rules.maxIntegerDigits = 7;
    rules.maxDecimals = 4;
    rules.amountPattern = "#,,###.00";
    rules.quoteSilent = false;
    return rules;
}

} // namespace

PricesWindow::PricesWindow(Workspace &workspace, std::function<void()> backToMenu, QWidget *parent)
    : QWidget(parent), ws(workspace), backToMenu_(std::move(backToMenu))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CurrValue"));
    setupWindow(this, QStringLiteral("Current Prices"), 60, 345, 9480, 6360, Colour::Default);

    const Colour D = Colour::Default;
    controls_ = buildControls(
        this, {
                  {"Label2", Kind::Label, "Enter the current price per share for each Fund", 2160,
                   0, 5640, 285, Colour::Cyan, D, 8.25, Bordered | Centred},
                  {"Label1", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
                  {"CancelBut", Kind::Button, "E&xit to Menu", 495, 6000, 1545, 325, D, D, 9.75},
                  {"Help9", Kind::Button, "Quick &Help", 4140, 6000, 1455, 325, D, D, 9.75},
                  {"CurValOK", Kind::Button, "&Calculate", 7560, 6000, 1545, 325, D, D, 9.75},
              });
    Grid8 = new Grid(this);
    Grid8->setObjectName(QStringLiteral("Grid8"));
    Grid8->setGeometry(twipsRect(2160, 270, 5640, 5640));
    Grid8->setFont(sansBold(8.25));
    controls_.insert(QStringLiteral("Grid8"), Grid8);
    CancelBut = controlAs<QPushButton>(controls_, "CancelBut");
    Help9 = controlAs<QPushButton>(controls_, "Help9");
    CurValOK = controlAs<QPushButton>(controls_, "CurValOK");
    setTabOrder(Grid8, CancelBut);
    setTabOrder(CancelBut, Help9);
    setTabOrder(Help9, CurValOK);

    // Load.
    SizePriceGrid();
    // Prices of an earlier visit are kept only while fund 1 has one.
    if (ws.SummaryTable(SummaryCol::CurrentPrice, 1) == Currency())
        clearSummaryTable(ws);
    ClearPriceGrid();
    clearHoldings(ws);
    for (int i = 1; i <= ws.ItemCount; ++i) {
        Grid8->setText(i, 0, QString::fromStdString(ws.SummaryNames(0, i)));
        const Currency price = ws.SummaryTable(SummaryCol::CurrentPrice, i);
        if (price != Currency())
            Grid8->setText(i, 1, q(formatNumber(price, "####,,###.00")));
    }

    entry_ = new GridEntry(
        Grid8, priceRules(),
        [this](const KeyOutcome &o) {
            // The price of the fund in that row; rows without a fund keep a price
            // nothing reads.
            if (o.row >= 1 && o.row <= kLastPriceRow)
                ws.SummaryTable(SummaryCol::CurrentPrice, o.row) = o.amount.value_or(Currency());
        },
        this);

    connect(CurValOK, &QPushButton::clicked, this, [this] { calculateClick(); });
    connect(Help9, &QPushButton::clicked, this,
            [this] { dialogs().message(this, helpText(), QStringLiteral("Help")); });
    connect(CancelBut, &QPushButton::clicked, this, [this] { exitClick(); });
    Grid8->setFocus();
}

PricesWindow::~PricesWindow() = default;

void openCurrentPrices(Workspace &ws, QWidget *menu, std::function<void()> back)
{
    auto *window = new PricesWindow(ws, std::move(back));
    if (menu)
        menu->hide();
    window->show();
    window->activateWindow();
}

QString PricesWindow::helpText()
{
    return QStringLiteral("Select Current Price cell by clicking on it or by using arrow keys to "
                          "move around. Selected cell will have dotted lines around it.\n\n"
                          "Cell will only accept input from number and period or decimal keys. "
                          "Delete entries with Backspace key.\n\n"
                          "For DtaSampl enter 20.00 for all Current Price inputs. ");
}

void PricesWindow::SizePriceGrid()
{
    ws.GridRows = 2;
    Grid8->setCols(2);
    Grid8->setRows(ws.GridRows);
    Grid8->setHeadingHeight(300);
    Grid8->setColumnExtraWidth(0, 3200);
    Grid8->setColumnExtraWidth(1, 1000);
}

void PricesWindow::ClearPriceGrid()
{
    Grid8->setRows(kPriceRows);
    Grid8->clearBelowHeading();
    Grid8->setColumnAlignment(1, Grid::Align::Right);
    Grid8->setText(0, 0, QStringLiteral("            Name of Fund/Company"));
    Grid8->setText(0, 1, QStringLiteral("  Current Price"));
}

void PricesWindow::calculateClick()
{
    switch (sumHoldings(ws)) {
    case HoldingsResult::MissingPrice:
        dialogs().message(this, q(kMissingPriceMessage), q(kMissingPriceTitle));
        return;
    case HoldingsResult::OutOfRange:
        dialogs().message(this, q(kCannotCalculateMessage), q(kCannotCalculateTitle));
        return;
    case HoldingsResult::Summed:
        break;
    }
    // Refuse here, with the prices window still open, a table whose values
    // would leave the currency range.
    if (!computeCurrentValues(ws).computed) {
        clearHoldings(ws);
        dialogs().message(this, q(kCannotCalculateMessage), q(kCannotCalculateTitle));
        return;
    }
    ws.PricesEntered = 1;
    ws.Mode = 0;
    auto *table = new FundTableWindow(ws, backToMenu_);
    table->show();
    table->ComputeCurrentValues();
    leaving_ = true;
    close();
}

void PricesWindow::exitClick()
{
    if (leaving_)
        return;
    leaving_ = true;
    close();
    if (backToMenu_)
        backToMenu_();
}

void PricesWindow::closeEvent(QCloseEvent *event)
{
    // Closing by the window manager is the exit button.
    if (!leaving_) {
        leaving_ = true;
        if (backToMenu_)
            backToMenu_();
    }
    QWidget::closeEvent(event);
}

} // namespace tw
