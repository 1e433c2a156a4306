/*
 * Runs the current prices window, a two-column grid of fund names and prices per share with a
 * "Prices as of" date box, filled from the book's holdings when it is built. Typed keys reach
 * storePrice through the GridEntry callback, and imported price lists go through the same
 * storePrice after each cell's text is set, so the grid and the holdings stay in step. Calculate
 * checks the day with acceptedAsOf, sums the holdings, computes current values, stores the day in
 * the book, then opens a FundTableWindow under this window's parent and closes. The leaving_ flag,
 * shared by exitClick, calculateClick and closeEvent, lets backToMenu_ run at most once, and not
 * at all when the value table takes over.
 */
#include "funds/priceswindow.h"

#include "core/numfmt.h"
#include "funds/fundmodel.h"
#include "funds/fundreturn.h"
#include "funds/fundtablewindow.h"
#include "funds/fundvalue.h"
#include "funds/priceimport.h"
#include "funds/recordform.h"
#include "widgets/dialogs.h"
#include "widgets/folderdialog.h"
#include "widgets/grid.h"
#include "widgets/gridentry.h"
#include "widgets/windowtitle.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tw
{

namespace
{

// Grid rows including the heading row 0; the rows after kLastPriceRow are left blank.
constexpr int kPriceRows = 35;
// Row i holds fund i, so fund rows run 1..30, and storePrice and importClick drop any row past
// this.
constexpr int kLastPriceRow = 30;

TypedKeyRules priceRules()
{
    // One set of rules for typing and for a price list: a file cannot give
    // a price the user could not have typed.
    TypedKeyRules rules = priceEntryRules();
    // Typed entry stops at the last fund row, the same bound storePrice and importClick use.
    rules.lastRow = kLastPriceRow;
    return rules;
}

} // namespace

PricesWindow::PricesWindow(FundFile &file, const Session &session, std::function<void()> backToMenu,
                           QWidget *parent)
    : QWidget(parent), file_(file), session_(session), backToMenu_(std::move(backToMenu))
{
    // Qt deletes the window once it is closed, so every way out (Exit, Calculate, the window
    // manager) also frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CurrValue"));
    setupWindow(this, QStringLiteral("Current Prices"), 60, 345, 9480, 6360, Colour::Default);
    showFileTitle(this, QStringLiteral("Current Prices"), file_.name, file_.changed,
                  file_.readOnly);

    const Colour D = Colour::Default;
    controls_ = buildControls(
        this,
        {
            {"Label2", Kind::Label, "Enter the current price per share for each Fund", 2160, 0,
             5640, 285, Colour::Cyan, D, 8.25, Bordered | Centred},
            {"asOfLabel", Kind::Label, QString::fromLatin1(kAsOfCaption), 120, 270, 1920, 285,
             Colour::Cyan, D, 8.25, Bordered | Centred},
            {"asOfBox", Kind::TextBox, "", 120, 555, 1920, 315, Colour::Yellow, D, 8.25, Centred},
            {"Label1", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
            {"CancelBut", Kind::Button, "E&xit to Menu", 495, 6000, 1545, 325, D, D, 9.75},
            {"ImportBut", Kind::Button, "&Import Prices...", 2220, 6000, 1740, 325, D, D, 9.75},
            {"helpButton", Kind::Button, "Quick &Help", 4140, 6000, 1455, 325, D, D, 9.75},
            {"CurValOK", Kind::Button, "&Calculate", 7560, 6000, 1545, 325, D, D, 9.75},
            {"priceGrid", Kind::Grid, "", 2160, 270, 5640, 5640},
        });
    priceGrid = controlAs<Grid>(controls_, "priceGrid");
    letWindowGrow(this);
    exitButton = controlAs<QPushButton>(controls_, "CancelBut");
    helpButton = controlAs<QPushButton>(controls_, "helpButton");
    calculateButton = controlAs<QPushButton>(controls_, "CurValOK");
    importButton = controlAs<QPushButton>(controls_, "ImportBut");
    asOfBox = controlAs<QLineEdit>(controls_, "asOfBox");
    asOfBox->setMaxLength(12);
    setTabOrder(priceGrid, asOfBox);
    setTabOrder(asOfBox, exitButton);
    setTabOrder(exitButton, importButton);
    setTabOrder(importButton, helpButton);
    setTabOrder(helpButton, calculateButton);

    // Load.
    sizePriceGrid();
    // Prices of an earlier visit are kept only while fund 1 has one.
    FundBook &book = file_.book;
    if (book.holding(1).currentPrice == Currency())
        clearPrices(book);
    clearPriceGrid();
    // Runs before the prices are read back into the grid below, so the prices shown are those left
    // in the holdings after it.
    clearHoldings(book);
    // Only the first 30 funds of a larger book are shown; with no funds the grid stays empty below
    // its heading.
    for (int i = 1; i <= std::min(book.fundCount(), kLastPriceRow); ++i) {
        priceGrid->setText(i, 0, QString::fromStdString(book.fundName(i)));
        const Currency price = book.holding(i).currentPrice;
        // A zero price leaves its cell empty, so a stored 0.00 and no price look the same here.
        if (price != Currency())
            priceGrid->setText(i, 1, q(formatNumber(price, "####,,###.00")));
    }
    // The day of the prices kept from an earlier visit, else today.
    asOfBox->setText(q(
        formatDate(book.pricesAsOf.value_or(RecordForm::today()), RecordForm::systemDateFormat())));

    // Each finished key outcome is stored at once; an outcome without an amount stores zero, so
    // emptying a cell clears that fund's price.
    entry_ = new GridEntry(
        priceGrid, priceRules(),
        [this](const KeyOutcome &o) { storePrice(o.row, o.amount.value_or(Currency())); }, this);

    // Enter checks the day at once and goes back to the prices.
    connect(asOfBox, &QLineEdit::returnPressed, this, [this] {
        // The day is only checked here; pricesAsOf is written by calculateClick alone. On refusal
        // acceptedAsOf has already put the focus back in the box.
        if (acceptedAsOf())
            priceGrid->setFocus();
    });
    connect(calculateButton, &QPushButton::clicked, this, [this] { calculateClick(); });
    connect(importButton, &QPushButton::clicked, this, [this] { importClick(); });
    connect(helpButton, &QPushButton::clicked, this,
            [this] { dialogs().message(this, helpText(), QStringLiteral("Help")); });
    connect(exitButton, &QPushButton::clicked, this, [this] { exitClick(); });
    priceGrid->setFocus();
}

PricesWindow::~PricesWindow() = default;

// The menu is hidden before the window shows. `back` is not run here: the window runs it on Exit
// or close, or hands it on to the value table.
void openCurrentPrices(FundFile &file, Session &session, QWidget *menu, std::function<void()> back)
{
    // A window of the menu's own, so it cannot outlive the records.
    auto *window = new PricesWindow(file, session, std::move(back), menu);
    if (menu)
        menu->hide();
    window->show();
    window->activateWindow();
}

// Static, so the text can be had without a window.
QString PricesWindow::helpText()
{
    return QStringLiteral("Select Current Price cell by clicking on it or by using arrow keys to "
                          "move around. Selected cell will have dotted lines around it.\n\n"
                          "Cell will only accept input from number and period or decimal keys. "
                          "Delete entries with Backspace key.\n\n"
                          "For DtaSampl enter 20.00 for all Current Price inputs. \n\n"
                          "Prices as of: the day the prices are of, today unless you type "
                          "another; it may not come before the latest record of a fund with a "
                          "price.\n\n"
                          "The Annual Return % is money-weighted: each amount paid in or taken "
                          "out counts for the time it was invested, and what a fund is worth "
                          "counts as taken out on the Prices as of day. It is the XIRR a "
                          "spreadsheet gives for the same dates and amounts.");
}

// Sets only the fixed shape; clearPriceGrid, called next, grows the grid to its full row count.
// The price column shows the session's currency symbol.
void PricesWindow::sizePriceGrid()
{
    priceGrid->setCols(2);
    priceGrid->setRows(2);
    priceGrid->setHeadingHeight(300);
    priceGrid->setColumnExtraWidth(0, 3200);
    priceGrid->setColumnExtraWidth(1, 1000);
    priceGrid->setColumnHolds(0, Grid::Holds::Texts); // the fund names
    priceGrid->setCurrencySymbol(q(session_.currencySymbol));
}

void PricesWindow::clearPriceGrid()
{
    // The rows are set before clearing so that all 35 are emptied; the heading texts are written
    // back afterwards.
    priceGrid->setRows(kPriceRows);
    priceGrid->clearBelowHeading();
    priceGrid->setColumnAlignment(1, Grid::Align::Right);
    priceGrid->setText(0, 0, QStringLiteral("            Name of Fund/Company"));
    priceGrid->setText(0, 1, QStringLiteral("  Current Price"));
}

// The range check keeps typed and imported rows alike within holding rows 1..30.
void PricesWindow::storePrice(int row, Currency price)
{
    // The price of the fund in that row; rows without a fund keep a price
    // nothing reads.
    if (row >= 1 && row <= kLastPriceRow)
        file_.book.holding(row).currentPrice = price;
}

// Cancelling the file choice changes nothing. A list that is not ok leaves every cell and price as
// it was and only shows the warning.
void PricesWindow::importClick()
{
    const std::optional<ChosenFile> chosen = chooseFile(FileTask::ImportPrices, {}, this);
    if (!chosen)
        return;
    const std::vector<std::string> &names = file_.book.funds;
    // The whole file is read before a cell changes.
    const PriceList list = readPriceListFile(chosen->path, names, session_.currencySymbol);
    if (list.ok) {
        // Each cell as typing the price into it leaves it.
        for (const ImportedPrice &p : list.prices) {
            // Rows past the grid's fund rows are skipped without a word.
            if (p.fundRow < 1 || p.fundRow > kLastPriceRow)
                continue;
            // The cell takes the text the import made for it, then the holding takes the price,
            // matching what typing does.
            priceGrid->setText(p.fundRow, 1, q(p.cellText));
            storePrice(p.fundRow, p.price);
        }
        // A key typed next starts a new price, even in a cell just filled.
        entry_->restart();
    }
    // Only the file's name, not its folder, goes into the message.
    const QString fileName = QFileInfo(q(chosen->path)).fileName();
    dialogs().message(this, q(priceListMessage(list, fileName.toStdString(), names)),
                      QString::fromLatin1(kImportPricesTitle), MsgButtons::Ok,
                      list.ok ? MsgIcon::Information : MsgIcon::Warning);
    priceGrid->setFocus();
}

// Both refusals fall through to the end, where the box is focused with its text selected so the
// next keys replace it. The format error shows today's date in the system format as an example.
std::optional<Date> PricesWindow::acceptedAsOf()
{
    const DateFormat format = RecordForm::systemDateFormat();
    const Date today = RecordForm::today();
    const std::optional<Date> asOf = parseTypedDate(asOfBox->text().toStdString(), format, today);
    if (!asOf) {
        dialogs().message(this,
                          QStringLiteral("Correct date format is ") + q(formatDate(today, format)),
                          q(kAsOfCaption));
    } else if (const std::optional<RecordAfter> late = pricedRecordAfter(file_.book, *asOf)) {
        dialogs().message(
            this,
            q(asOfRefusalMessage(file_.book.fundName(late->fund), formatDate(late->latest, format),
                                 formatDate(*asOf, format))),
            q(kAsOfCaption));
    } else {
        return asOf;
    }
    asOfBox->setFocus();
    asOfBox->selectAll();
    return std::nullopt;
}

void PricesWindow::calculateClick()
{
    // The day first: a refused one changes nothing, not even the sums.
    const std::optional<Date> asOf = acceptedAsOf();
    if (!asOf)
        return;
    int missing = 0;
    // `missing` is filled with the fund number that lacks a price; because row i is fund i, it is
    // also the grid row to go to.
    switch (sumHoldings(file_.book, &missing)) {
    case HoldingsResult::MissingPrice:
        dialogs().message(this, q(missingPriceMessage(file_.book.fundName(missing))),
                          q(kMissingPriceTitle));
        // The empty cell, ready for its price.
        priceGrid->setFocus();
        // Column 1 is the price column of that fund's row.
        entry_->placeAt(missing, 1);
        return;
    case HoldingsResult::OutOfRange:
        dialogs().message(this, q(kCannotCalculateMessage), q(kCannotCalculateTitle));
        return;
    case HoldingsResult::Summed:
        break;
    }
    // Refuse here, with the prices window still open, a table whose values
    // would leave the currency range.
    if (!computeCurrentValues(file_.book).computed) {
        // The sums made by sumHoldings are dropped, so a refused table leaves no part-computed
        // values behind.
        clearHoldings(file_.book);
        dialogs().message(this, q(kCannotCalculateMessage), q(kCannotCalculateTitle));
        return;
    }
    // Stored only after every check has passed, so a refused Calculate keeps the earlier day in
    // the book.
    file_.book.pricesAsOf = *asOf;
    // The table gets backToMenu_ and this window's parent because this window deletes itself on
    // close; from here the table returns to the menu.
    auto *table = new FundTableWindow(file_, session_, FundTableWindow::Layout::CurrentValues, 0,
                                      backToMenu_, parentWidget());
    table->show();
    table->showCurrentValues();
    // Set before close so closeEvent does not run backToMenu_ while the value table is open.
    leaving_ = true;
    close();
}

void PricesWindow::exitClick()
{
    // A second click while the window is already closing does nothing.
    if (leaving_)
        return;
    // Set before close so closeEvent skips backToMenu_ and it runs only once, below.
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
    // The base handler accepts the event, which lets the delete-on-close take place.
    QWidget::closeEvent(event);
}

} // namespace tw
