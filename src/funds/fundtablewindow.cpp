/*
 * Builds and runs the fund table window, which has one of two layouts fixed when it is built.
 * openFundDisplay asks for a fund, hides the menu and opens a listing of that fund's records, and
 * "&Current Value" then writes the fund's value at a typed price and its annual return below the
 * average line. The current-values layout fills the grid from every fund's holdings, with one
 * annual return per line, and offers the graph instead. Printing chooses the value printout or the
 * transaction printout from pricesEntered_. Leaving by the exit button or by closing the window
 * runs release and backToMenu_ once, guarded by exited_.
 */
#include "funds/fundtablewindow.h"

#include "core/chartdata.h"
#include "funds/fundpicker.h"
#include "funds/fundreport.h"
#include "funds/fundreturn.h"
#include "funds/recordform.h"
#include "widgets/dialogs.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/headingprompt.h"
#include "widgets/numberprompt.h"
#include "widgets/windowtitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

namespace tw
{

namespace
{

// The hourglass while a table is built.
struct BusyPointer {
    // The wait cursor is pushed here and popped in the destructor, so every return path restores
    // it, including the early return after cannotCalculate. Copying is deleted so that one push is
    // never popped twice.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// The value table's last column, after the seven of the value report.
constexpr int kReturnColumn = kValueTableColumns;
// The grid is one column wider than the value report so it can hold the annual return column,
// which gives the eight widths sizeTableGrid sets.
constexpr int kValueGridColumns = kValueTableColumns + 1;

void cannotCalculate(QWidget *parent)
{
    dialogs().message(parent, q(kCannotCalculateMessage), q(kCannotCalculateTitle));
}

} // namespace

void openFundDisplay(FundFile &file, Session &session, QWidget *menu, std::function<void()> back)
{
    // A result of 0 means no fund was picked, and the menu then stays as it is.
    const int chosen = FundPicker::choose(file.book, menu);
    if (chosen == 0)
        return;
    // A window of the menu's own, so it cannot outlive the records.
    auto *table = new FundTableWindow(file, session, FundTableWindow::Layout::Listing, chosen,
                                      std::move(back), menu);
    // With no menu the window has no parent, and nothing is hidden.
    if (menu)
        menu->hide();
    table->show();
    table->activateWindow();
    // The records are listed after the window is shown, so the busy cursor and any "cannot
    // calculate" message appear over it.
    table->displayFundRecords();
}

FundTableWindow::FundTableWindow(FundFile &file, const Session &session, Layout layout,
                                 int selectedFund, std::function<void()> backToMenu,
                                 QWidget *parent)
    : QWidget(parent), file_(file), session_(session), selectedFund_(selectedFund),
      backToMenu_(std::move(backToMenu)), listing_(layout == Layout::Listing),
      pricesEntered_(layout == Layout::CurrentValues)
{
    // The window deletes itself once it is closed, so a caller must not use the pointer after
    // exit.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Table1"));
    setupWindow(this, QString(), 60, 345, 9480, 6360, Colour::Default);

    const Colour D = Colour::Default;
    controls_ = buildControls(
        this, {
                  {"Label1", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
                  {"exitButton", Kind::Button, "E&xit to Menu", 405, 6000, 1500, 325, D, D, 9.75},
                  {"graphButton", Kind::Button, "&Show Graph", 3735, 6000, 1995, 325, D, D, 9.75},
                  {"printButton", Kind::Button, "To &Printer", 7560, 6000, 1455, 325, D, D, 9.75},
                  {"resultGrid", Kind::Grid, "", 0, 0, 9460, 5895},
              });
    // Each control is found by the name given in the table above, so a renamed entry there must be
    // renamed here too.
    tableGrid = controlAs<Grid>(controls_, "resultGrid");
    exitButton = controlAs<QPushButton>(controls_, "exitButton");
    graphButton = controlAs<QPushButton>(controls_, "graphButton");
    printButton = controlAs<QPushButton>(controls_, "printButton");
    setTabOrder(tableGrid, exitButton);
    setTabOrder(exitButton, graphButton);
    setTabOrder(graphButton, printButton);
    letWindowGrow(this);

    // Load.
    lastListingRow_ = 2;
    // For a listing, lastListingRow_ of 2 sets the first row count; displayFundRecords resizes the
    // grid to fit the records.
    sizeTableGrid();
    tableGrid->selectFirstCell();
    if (listing_)
        graphButton->setText(QStringLiteral("&Current Value"));
    // A listing of every record has no single fund to value, so the button stays hidden.
    if (selectedFund_ == kAllRecordsRow)
        graphButton->hide();

    connect(exitButton, &QPushButton::clicked, this, [this] { exitClick(); });
    // One button serves both layouts: listing_ is const, so the choice made at construction holds
    // for the window's life.
    connect(graphButton, &QPushButton::clicked, this, [this] {
        if (listing_)
            currentValueClick();
        else
            showGraph();
    });
    connect(printButton, &QPushButton::clicked, this, [this] { printClick(); });
}

FundTableWindow::~FundTableWindow() = default;

void FundTableWindow::sizeTableGrid()
{
    Grid &g = *tableGrid;
    using A = Grid::Align;
    if (listing_) {
        g.setCols(kListingColumns);
        g.setRows(lastListingRow_);
        const int extra[kListingColumns] = {530, 595, 595, 630, 505, 505, 505, 750};
        for (int c = 0; c < kListingColumns; ++c)
            g.setColumnExtraWidth(c, extra[c]);
    } else {
        g.setCols(kValueGridColumns);
        g.setRows(kValueTableRows);
        const int extra[kValueGridColumns] = {1950, 595, 595, 420, 616, 595, 420, 420};
        for (int c = 0; c < kValueGridColumns; ++c) {
            g.setColumnExtraWidth(c, extra[c]);
            g.setColumnAlignment(c, c == 0 ? A::Left : A::Right);
            g.setHeadingAlignment(c, A::Centre);
        }
    }
    g.setHeadingHeight(570);
}

void FundTableWindow::displayFundRecords()
{
    BusyPointer busy;
    graphButton->hide();
    listed_ = listFundRecords(file_.book, selectedFund_);
    const int n = static_cast<int>(listed_.records.size());

    Grid &g = *tableGrid;
    using A = Grid::Align;
    // The rows are max(n + 11, 25). With 3 records that is 25 rows, and with 20 records it is 31.
    // The extra rows hold the total at n + 2, the average at n + 4 and the current value block
    // down to row n + 10.
    g.setRows(listingRowCount(n));
    g.clearBelowHeading();
    for (int c = 0; c < kListingColumns; ++c) {
        // Column 0 keeps the grid's default alignment, the date is centred and the figures are
        // right-aligned.
        if (c > 0)
            g.setColumnAlignment(c, c == 1 ? A::Centre : A::Right);
        g.setHeadingAlignment(c, A::Centre);
        g.setText(0, c, q(listingHeadings()[static_cast<std::size_t>(c)]));
        // The type and the date of a transaction are texts.
        g.setColumnHolds(c, c <= 1 ? Grid::Holds::Texts : Grid::Holds::Figures);
    }
    g.setCurrencySymbol(q(session_.currencySymbol));
    showFileTitle(this, q(selectionName(file_.book, selectedFund_)), file_.name, file_.changed,
                  file_.readOnly);

    if (listed_.computed) {
        for (const GridLine &line :
             listingGridLines(listed_, session_.currencySymbol, RecordForm::systemDateFormat()))
            for (int c = 0; c < kListingColumns; ++c)
                g.setText(line.row, c, q(line.cells[static_cast<std::size_t>(c)]));
        // The label the screen splits over two cells is one in a saved table.
        const int average = listingAverageRow(n);
        g.setCsvText(average, 0, QStringLiteral("Average per share cost"));
        g.setCsvText(average, 1, QStringLiteral(""));
        // averageCost_ is changed only when the listing computed; after an overflow it keeps its
        // earlier value.
        averageCost_ = listed_.average;
    } else {
        cannotCalculate(this);
    }

    // The graph button is hidden at the start of this method and comes back only for a single fund
    // whose listing computed.
    if (selectedFund_ != kAllRecordsRow && listed_.computed) {
        graphButton->show();
        graphButton->setFocus();
    }
    g.selectFirstCell();
    // This is set even when nothing was computed, so it always names the average row of this
    // listing.
    lastListingRow_ = listingAverageRow(n);
}

void FundTableWindow::currentValueClick()
{
    const std::optional<std::string> answer =
        NumberPrompt::ask(NumberPrompt::priceQuestion(), this);
    if (!answer)
        return;
    // The lines are cleared before the price is used, so a rejected price leaves no stale block
    // for the transaction printout. A cancelled prompt returns earlier and keeps them.
    currentValueLines_.clear();
    const FundCurrentValue cv = fundCurrentValue(*answer, listed_, session_.currencySymbol);
    if (!cv.computed) {
        cannotCalculate(this);
        return;
    }
    // b is the average row. The 4 by 4 block goes in rows b+2 to b+5 and columns 2 to 5, holding
    // two heading rows, the rule and the values. With 3 records, b is 7, the block fills rows 9 to
    // 12 and the return line is row 13.
    const int b = listingAverageRow(static_cast<int>(listed_.records.size()));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            tableGrid->setText(
                b + 2 + r, 2 + c,
                q(cv.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    // The heading the screen writes over two rows is one row in a saved
    // table, and the rule under it stays on the screen.
    for (int c = 0; c < 4; ++c) {
        const QString top = tableGrid->text(b + 2, 2 + c), bottom = tableGrid->text(b + 3, 2 + c);
        // For example, "Current   " and "Price   " become "Current Price".
        tableGrid->setCsvText(b + 2, 2 + c, (top + QLatin1Char(' ') + bottom).simplified());
        tableGrid->setCsvText(b + 3, 2 + c, QStringLiteral(""));
    }
    tableGrid->markRuleRow(b + 4);
    currentValueLines_ = cv.reportLines;

    // What the fund earned a year, if sold today at that price.
    const Date today = RecordForm::today();
    const std::string rate =
        annualReturnText(fundAnnualReturn(file_.book, selectedFund_, cv.value, today));
    const int line = b + 6;
    tableGrid->setText(line, 0, QStringLiteral("Annual return"));
    tableGrid->setText(line, 1, QStringLiteral("(money-weighted):"));
    tableGrid->setText(line, 2, q(rate));
    tableGrid->setText(
        line, 3, QStringLiteral("as of ") + q(formatDate(today, RecordForm::systemDateFormat())));
    tableGrid->setCsvText(line, 0, q(kListingReturnLabel));
    tableGrid->setCsvText(line, 1, QStringLiteral(""));
    // When there is no return, the saved table gets an empty cell in place of the placeholder
    // text.
    if (rate == kNoReturnText)
        tableGrid->setCsvText(line, 2, QStringLiteral(""));
}

bool FundTableWindow::showCurrentValues()
{
    BusyPointer busy;
    Grid &g = *tableGrid;
    g.setRows(kValueTableRows);
    g.clearBelowHeading();
    const ValueCells headings = valueTableHeadings(session_.currencySymbol);
    for (int c = 0; c < kValueTableColumns; ++c)
        g.setText(0, c, q(headings[static_cast<std::size_t>(c)]));
    g.setText(0, kReturnColumn, QStringLiteral("Annual Return %"));
    g.setColumnHolds(0, Grid::Holds::Texts);
    for (int c = 1; c < kValueGridColumns; ++c)
        g.setColumnHolds(c, Grid::Holds::Figures);
    // The old returns are dropped before anything is computed, so after a failure
    // annualReturnsShown() is empty and the printout gets no returns.
    returns_.reset();
    g.setCurrencySymbol(q(session_.currencySymbol));
    showFileTitle(this, q(kCurrentValueCaption), file_.name, file_.changed, file_.readOnly);

    const CurrentValueTable table = computeCurrentValues(file_.book);
    if (!table.computed) {
        cannotCalculate(this);
        return false;
    }
    // The computed totals are written into the book's holdings before the returns are taken, and
    // fundValueChart later reads them from there.
    storeCurrentValues(file_.book, table);
    // The returns run up to the day the prices belong to. When no day is stored, today is used.
    const Date asOf = file_.book.pricesAsOf.value_or(RecordForm::today());
    returns_ = annualReturns(file_.book, table, asOf);
    const std::vector<ValueGridLine> lines = valueTableGridLines(table, session_.currencySymbol);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ValueGridLine &line = lines[i];
        for (int c = 0; c < kValueTableColumns; ++c)
            g.setText(line.row, c, q(line.cells[static_cast<std::size_t>(c)]));
        // The fund lines, then the total line.
        const std::optional<double> &rate =
            i < returns_->funds.size() ? returns_->funds[i] : returns_->total;
        g.setText(line.row, kReturnColumn, q(annualReturnText(rate)));
        // A spreadsheet gets an empty cell, not a text among the figures.
        if (!rate)
            g.setCsvText(line.row, kReturnColumn, QStringLiteral(""));
    }
    g.selectFirstCell();
    return true;
}

void FundTableWindow::showGraph()
{
    // The chart is passed as a function that reads the holdings storeCurrentValues last wrote.
    showGraphOf(this, true, session_.printTo, [this] { return fundValueChart(file_.book); });
}

void FundTableWindow::printClick()
{
    // A cancelled heading prompt prints nothing.
    const std::optional<std::string> heading = HeadingPrompt::ask(this);
    if (!heading)
        return;
    const ReportSetup setup = session_.reportSetup(*heading);
    // pricesEntered_ is true only for the current-values layout and is cleared by release, so it
    // selects the value printout.
    const bool values = pricesEntered_;
    const FundPrintout out =
        values ? valuePrintout(file_.book, setup, returns_ ? &*returns_ : nullptr,
                               RecordForm::systemDateFormat())
               : transactionPrintout(file_.book, selectedFund_, setup,
                                     RecordForm::systemDateFormat(), currentValueLines_);
    if (!out.computed) {
        cannotCalculate(this);
        return;
    }
    printedLinesPerPage_ = out.linesPerPage;
    // Only the transaction printout computes an average cost, so only that one replaces the shown
    // value.
    if (!values)
        averageCost_ = out.average;
    dialogs().printPages(this, out.pages,
                         values ? QStringLiteral("Current value of all funds")
                                : QStringLiteral("Fund transactions"),
                         setup.printTo);
}

// The state is cleared so that, after leaving, selectedFund() reads 0, pricesEntered() reads false
// and no current value lines remain.
void FundTableWindow::release()
{
    pricesEntered_ = false;
    selectedFund_ = 0;
    currentValueLines_.clear();
}

void FundTableWindow::exitClick()
{
    if (exited_)
        return;
    // exited_ is set before close() so that closeEvent does not run release and backToMenu_ a
    // second time. The menu callback runs after the window has closed.
    exited_ = true;
    release();
    close();
    if (backToMenu_)
        backToMenu_();
}

void FundTableWindow::closeEvent(QCloseEvent *event)
{
    // Closing by the window manager is the exit button.
    if (!exited_) {
        exited_ = true;
        release();
        if (backToMenu_)
            backToMenu_();
    }
    QWidget::closeEvent(event);
}

} // namespace tw
