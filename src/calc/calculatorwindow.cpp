/*
 * Implements the frame that every calculator window builds on. A subclass calls buildFrame first,
 * which creates the controls and picks out the grid, the help panel and the buttons by name. It
 * then calls setUpQuickHelp, setUpEntries and setUpGrid, which rely on those pointers. One
 * FormState is shared by Quick Help and the entry boxes, and changes reported by either reach the
 * virtual inputsChanged. The graph, print and exit buttons end in the subclass's chartData and
 * print, or in ToolExit.
 */
#include "calc/calculatorwindow.h"

#include "widgets/graphwindow.h"
#include "widgets/headingprompt.h"
#include "widgets/quickhelp.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tw
{

CalculatorWindow::CalculatorWindow(Session &session, std::function<void()> backToMenu,
                                   QWidget *parent)
    : QWidget(parent), session_(session), exit_([] {}, std::move(backToMenu))
{
    // Closing the window deletes it, and the calculator's input and result go with it.
    setAttribute(Qt::WA_DeleteOnClose);
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::buildFrame(const QString &caption, std::initializer_list<ControlSpec> table,
                                  const FrameNames &names,
                                  std::initializer_list<const char *> tabOrder,
                                  double windowFontPoints)
{
    setupWindow(this, caption, 60, 345, 9480, 6360, Colour::Default, windowFontPoints);
    controls_ = buildControls(this, table);
    grid_ = controlAs<Grid>(controls_, names.grid);
    helpPanel_ = controlAs<QPlainTextEdit>(controls_, names.helpPanel);
    // The help panel lies over the grid.
    helpPanel_->raise();
    auto button = [this](const char *name) { return controlAs<QPushButton>(controls_, name); };
    calculateButton = button(names.calculate);
    printButton = button(names.print);
    graphButton = button(names.graph);
    helpButton = button(names.help);
    exitButton = button(names.exit);

    const std::vector<const char *> order(tabOrder);
    // Chains neighbours pairwise: for {a, b, c} this sets a→b, then b→c; a list of fewer than two
    // names sets nothing.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(controls_.value(order[i - 1]), controls_.value(order[i]));

    connect(calculateButton, &QPushButton::clicked, this, [this] { calculate(); });
    connect(graphButton, &QPushButton::clicked, this, [this] { graphClick(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printClick(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { exit_.exitClick(this); });
    letWindowGrow(this);
}

void CalculatorWindow::setUpQuickHelp(const QString &text, const char *firstEntry)
{
    // The panel is given the form state and the buttons found by buildFrame, so buildFrame has to
    // run before this.
    help_ = new QuickHelp(form_, helpButton, helpPanel_, grid_, printButton, graphButton, this);
    help_->setText(text);
    help_->setFirstEntry(controls_.value(QString::fromLatin1(firstEntry)));
    // Going through the virtual inputsChanged lets a subclass's override run when Quick Help
    // reports a change.
    help_->setInputsChanged([this] { inputsChanged(); });
}

void CalculatorWindow::setUpEntries(std::initializer_list<EntrySpec> table)
{
    // A window that changes its boxes' kinds builds them again; the old
    // boxes' handlers go with their object.
    delete entries_;
    // On the first call entries_ is null and the delete does nothing; the boxes report edits
    // through the shared form state and inputsChanged.
    entries_ = new EntryBoxes(
        form_, session_, controls_, table, [this] { inputsChanged(); }, this);
}

void CalculatorWindow::setUpGrid(const std::vector<GridColumn> &columns, int rows,
                                 int headingHeight)
{
    Grid &g = *grid_;
    g.setCols(static_cast<int>(columns.size()));
    g.setRows(rows);
    g.setHeadingHeight(headingHeight);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const GridColumn &column = columns[static_cast<std::size_t>(c)];
        g.setColumnExtraWidth(c, column.extraWidth);
        g.setColumnAlignment(c, column.align);
        g.setHeadingAlignment(c, Grid::Align::Centre);
        g.setText(0, c, QString::fromLatin1(column.heading));
        g.setColumnHolds(c, column.holds);
        if (column.csvHeading)
            g.setCsvText(0, c, QString::fromLatin1(column.csvHeading));
    }
    g.setCurrencySymbol(q(session_.currencySymbol));
    g.selectFirstCell();
}

void CalculatorWindow::startCalculation()
{
    form_.helpClosed();
    inputsChanged();
    form_.endEdit();
    // Forgetting the result last keeps hasResult false until the subclass calls setResultRows with
    // more than 0 rows, so a refused calculation leaves nothing to graph or print.
    form_.forgetResult();
}

void CalculatorWindow::inputsChanged()
{
    help_->inputsChanged();
}

QString CalculatorWindow::noDataToPrint() const
{
    return QStringLiteral("No data to print. Calculate.");
}

void CalculatorWindow::graphClick()
{
    // The lambda defers the call to chartData to showGraphOf, which also gets hasResult.
    showGraphOf(this, form_.hasResult(), session_.printTo, [this] { return chartData(); });
}

void CalculatorWindow::printClick()
{
    const std::optional<std::string> heading =
        askPrintoutHeading(form_.hasResult(), this, noDataToPrint());
    // When no heading comes back, nothing is printed.
    if (!heading)
        return;
    print(session_.reportSetup(*heading));
}

void CalculatorWindow::closeEvent(QCloseEvent *event)
{
    exit_.closeEvent(this, event);
}

} // namespace tw
