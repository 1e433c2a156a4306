#include "funds/fundtablewindow.h"

#include "core/workspace.h"
#include "widgets/dialogs.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/headingprompt.h"
#include "funds/fundpicker.h"
#include "funds/fundreport.h"
#include "widgets/numberprompt.h"
#include "funds/recordform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

namespace tw
{

namespace
{

// The hourglass while a table is built.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

void cannotCalculate(QWidget *parent)
{
    dialogs().message(parent, q(kCannotCalculateMessage), q(kCannotCalculateTitle));
}

} // namespace

void openFundDisplay(Workspace &ws, QWidget *menu, std::function<void()> back)
{
    ws.Mode = Modes::DisplayFunds;
    if (FundPicker::choose(ws, menu) == 0) {
        ws.Mode = 0;
        return;
    }
    auto *table = new FundTableWindow(ws, std::move(back));
    if (menu)
        menu->hide();
    table->show();
    table->activateWindow();
    table->DisplayFundRecords();
}

FundTableWindow::FundTableWindow(Workspace &workspace, std::function<void()> backToMenu, QWidget *parent)
    : QWidget(parent), ws(workspace), backToMenu_(std::move(backToMenu))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Table1"));
    setupWindow(this, QString(), 60, 345, 9480, 6360, Colour::Default);

    const Colour D = Colour::Default;
    controls_ = buildControls(
        this, {
                  {"Label1", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
                  {"ExitBut", Kind::Button, "E&xit to Menu", 405, 6000, 1500, 325, D, D, 9.75},
                  {"DrwGraph", Kind::Button, "&Show Graph", 3735, 6000, 1995, 325, D, D, 9.75},
                  {"Printr", Kind::Button, "To &Printer", 7560, 6000, 1455, 325, D, D, 9.75},
              });
    Grid5 = new Grid(this);
    Grid5->setObjectName(QStringLiteral("Grid5"));
    Grid5->setGeometry(twipsRect(0, 0, 9460, 5895));
    Grid5->setFont(sansBold(8.25));
    controls_.insert(QStringLiteral("Grid5"), Grid5);
    ExitBut = controlAs<QPushButton>(controls_, "ExitBut");
    DrwGraph = controlAs<QPushButton>(controls_, "DrwGraph");
    Printr = controlAs<QPushButton>(controls_, "Printr");
    setTabOrder(Grid5, ExitBut);
    setTabOrder(ExitBut, DrwGraph);
    setTabOrder(DrwGraph, Printr);

    // Load.
    ws.ScratchText.redim(3);
    ws.ReportLines.redim(3);
    ws.GridRows = 2;
    listing_ = ws.Mode == Modes::DisplayFunds;
    SizeTableGrid();
    Grid5->selectFirstCell();
    if (listing_)
        DrwGraph->setText(QStringLiteral("&Current Value"));
    if (ws.SelectedFund == AllRecordsRow)
        DrwGraph->hide();

    connect(ExitBut, &QPushButton::clicked, this, [this] { exitClick(); });
    connect(DrwGraph, &QPushButton::clicked, this, [this] {
        if (listing_)
            currentValueClick();
        else
            showGraph();
    });
    connect(Printr, &QPushButton::clicked, this, [this] { printrClick(); });
}

FundTableWindow::~FundTableWindow() = default;

void FundTableWindow::SizeTableGrid()
{
    Grid &g = *Grid5;
    using A = Grid::Align;
    if (listing_) {
        g.setCols(kListingColumns);
        g.setRows(ws.GridRows);
        const int extra[kListingColumns] = {530, 595, 595, 630, 505, 505, 505, 750};
        for (int c = 0; c < kListingColumns; ++c)
            g.setColumnExtraWidth(c, extra[c]);
    } else {
        g.setCols(kValueTableColumns);
        g.setRows(kValueTableRows);
        const int extra[kValueTableColumns] = {1950, 595, 595, 420, 616, 595, 420};
        for (int c = 0; c < kValueTableColumns; ++c) {
            g.setColumnExtraWidth(c, extra[c]);
            g.setColumnAlignment(c, c == 0 ? A::Left : A::Right);
            g.setHeadingAlignment(c, A::Centre);
        }
    }
    g.setHeadingHeight(570);
}

void FundTableWindow::DisplayFundRecords()
{
    BusyPointer busy;
    DrwGraph->hide();
    listed_ = listFundRecords(ws, ws.SelectedFund);
    const int n = static_cast<int>(listed_.records.size());

    Grid &g = *Grid5;
    using A = Grid::Align;
    g.setRows(listingRowCount(n));
    g.clearBelowHeading();
    for (int c = 0; c < kListingColumns; ++c) {
        if (c > 0)
            g.setColumnAlignment(c, c == 1 ? A::Centre : A::Right);
        g.setHeadingAlignment(c, A::Centre);
        g.setText(0, c, q(listingHeadings()[static_cast<std::size_t>(c)]));
    }
    ws.TableFirstRecord = 1;
    setWindowTitle(q(ws.SummaryNames(0, ws.SelectedFund)));

    if (listed_.computed) {
        for (const GridLine &line :
             listingGridLines(listed_, ws.CurrencySymbol, RecordForm::systemDateFormat()))
            for (int c = 0; c < kListingColumns; ++c)
                g.setText(line.row, c, q(line.cells[static_cast<std::size_t>(c)]));
        storeListingTotals(ws, listed_);
    } else {
        cannotCalculate(this);
    }

    if (ws.SelectedFund != AllRecordsRow && listed_.computed) {
        DrwGraph->show();
        DrwGraph->setFocus();
    }
    g.selectFirstCell();
    ws.GridRows = static_cast<std::int16_t>(listingAverageRow(n));
}

void FundTableWindow::currentValueClick()
{
    ws.Mode = 0;
    const std::string answer = NumberPrompt::ask(ws, this);
    if (answer.empty())
        return;
    ws.ReportLines(1).clear();
    const FundCurrentValue cv = fundCurrentValue(answer, listed_, ws.CurrencySymbol);
    if (!cv.computed) {
        cannotCalculate(this);
        return;
    }
    const int b = listingAverageRow(static_cast<int>(listed_.records.size()));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            Grid5->setText(b + 2 + r, 2 + c,
                           q(cv.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    ws.ReportLines(1) = cv.reportLines;
}

bool FundTableWindow::ComputeCurrentValues()
{
    BusyPointer busy;
    Grid &g = *Grid5;
    g.setRows(kValueTableRows);
    g.clearBelowHeading();
    const ValueCells headings = valueTableHeadings(ws.CurrencySymbol);
    for (int c = 0; c < kValueTableColumns; ++c)
        g.setText(0, c, q(headings[static_cast<std::size_t>(c)]));
    setWindowTitle(q(kCurrentValueCaption));

    const CurrentValueTable table = computeCurrentValues(ws);
    if (!table.computed) {
        cannotCalculate(this);
        return false;
    }
    storeCurrentValues(ws, table);
    for (const ValueGridLine &line : valueTableGridLines(table, ws.CurrencySymbol))
        for (int c = 0; c < kValueTableColumns; ++c)
            g.setText(line.row, c, q(line.cells[static_cast<std::size_t>(c)]));
    g.selectFirstCell();
    return true;
}

void FundTableWindow::showGraph()
{
    ws.GraphKind = GraphKinds::Funds;
    auto *graph = new GraphWindow(ws, [this](int) {
        show();
        activateWindow();
    });
    graph->show();
    hide();
}

void FundTableWindow::printrClick()
{
    if (HeadingPrompt::ask(ws, this) == "1")
        return;
    const bool values = ws.PricesEntered == 1;
    const FundPrintout out =
        values ? valuePrintout(ws) : transactionPrintout(ws, RecordForm::systemDateFormat());
    if (!out.computed) {
        cannotCalculate(this);
        return;
    }
    ws.LinesPerPage = static_cast<std::int16_t>(out.linesPerPage);
    if (!values)
        ws.GrandTotal = out.average;
    ws.Mode = 0;
    dialogs().printPages(this, out.pages,
                         values ? QStringLiteral("Current value of all funds")
                                : QStringLiteral("Fund transactions"));
}

void FundTableWindow::release()
{
    ws.PricesEntered = 0;
    ws.Mode = 0;
    ws.ReportLines.erase();
    ws.ScratchText.erase();
    ws.TableFirstRecord = 0;
    ws.SelectedFund = 0;
}

void FundTableWindow::exitClick()
{
    if (exited_)
        return;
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
