/*
 * Builds the 401(k) calculator window and ties its eight entry boxes, result grid, graph and
 * printout to the 401(k) engine. The constructor lays out the frame and sets up Quick Help, the
 * entries with their defaults and Enter order, a Delete-key filter and the grid, then loads the
 * defaults. Calculate sizes the grid from the years box, runs computePlan401k into result_ and
 * fills the grid from it. The graph and the printer read result_, so without a computed result the
 * chart is empty and printing does nothing.
 */
#include "calc/plan401kwindow.h"

#include "calc/keptresult.h"
#include "calc/plan401k.h"
#include "calc/plan401kreport.h"
#include "widgets/dialogs.h"
#include "widgets/quickhelp.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tw
{

Plan401kWindow::Plan401kWindow(Session &session, std::function<void()> backToMenu, QWidget *parent)
    : CalculatorWindow(session, std::move(backToMenu), parent)
{
    // C, Y and D shorten the colours. Each control lists its name, kind, text, position and size,
    // then its colours, font size and flags.
    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    buildFrame(
        q(kPlanKCaption),
        {
            {"Label1", Kind::Label, " Current balance in the 401(k)  account.", 0, 30, 2625, 735, C,
             D, 8.25, Bordered},
            {"InCurrBal", Kind::TextBox, "", 550, 450, 1380, 285, Y},
            {"Label2", Kind::Label, " Your current annual salary.", 0, 780, 2625, 705, C, D, 8.25,
             Bordered},
            {"InCurrSal", Kind::TextBox, "", 550, 1170, 1380, 285, Y},
            {"Label3", Kind::Label, " Your annual 401(k) rate(%) of  contribution.", 0, 1500, 2625,
             735, C, D, 8.25, Bordered},
            {"InCntrbRate", Kind::TextBox, "", 550, 1920, 1380, 285, Y},
            {"Label4", Kind::Label, " The Company contribution      rate(%).", 0, 2250, 2625, 765,
             C, D, 8.25, Bordered},
            {"InCompRate", Kind::TextBox, "", 550, 2700, 1380, 285, Y},
            {"Label5", Kind::Label, " Estimated rate(%) of annual    salary raise.", 0, 3030, 2625,
             735, C, D, 8.25, Bordered},
            {"InAnnSalRaise", Kind::TextBox, "", 550, 3450, 1380, 285, Y},
            {"Label6", Kind::Label, " Annual rate(%)  of return on    your 401(k).", 0, 3780, 2625,
             765, C, D, 8.25, Bordered},
            {"InRetnRate", Kind::TextBox, "", 550, 4230, 1380, 285, Y},
            {"Label7", Kind::Label, " Estimated rate(%) of annual    inflation.", 0, 4560, 2625,
             735, C, D, 8.25, Bordered},
            {"InInflRate", Kind::TextBox, "", 550, 4980, 1380, 285, Y},
            {"Label8", Kind::Label, " No. of years to retirement.", 0, 5310, 2625, 585, C, D, 8.25,
             Bordered},
            {"InNumYears", Kind::TextBox, "", 550, 5580, 1380, 285, Y},
            {"helpPanel", Kind::HelpPanel, "", 2640, 30, 6810, 5865, C, D, 8.25, Hidden},
            {"Label9", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
            {"exitButton", Kind::Button, "E&xit to Menu", 150, 6000, 1445, 325, D, D, 9.75},
            {"printButton", Kind::Button, "To &Printer", 2250, 6000, 1320, 325, D, D, 9.75},
            {"graphButton", Kind::Button, "&Show Graph", 4230, 6000, 1410, 325, D, D, 9.75},
            {"helpButton", Kind::Button, "Quick &Help", 6075, 6000, 1365, 325, D, D, 9.75},
            {"calculateButton", Kind::Button, "&Calculate", 8100, 6000, 1230, 325, D, D, 9.75},
            {"resultGrid", Kind::Grid, "", 2655, 30, 6810, 5865},
        },
        {"resultGrid", "helpPanel", "calculateButton", "printButton", "graphButton", "helpButton",
         "exitButton"},
        // The boxes top to bottom, then the buttons left to right.
        {"InCurrBal", "InCurrSal", "InCntrbRate", "InCompRate", "InAnnSalRaise", "InRetnRate",
         "InInflRate", "InNumYears", "exitButton", "printButton", "graphButton", "helpButton",
         "calculateButton"},
        8.25);
    setUpQuickHelp(helpText(), "InCurrBal");

    // The amount boxes differ only in box, field, default and where Enter goes; all share the
    // grouped two-decimal patterns.
    auto amount = [](const char *box, Currency &field, double value, const char *next) {
        return currencyEntry({.box = box,
                              .field = fieldOf(field),
                              .defaultValue = value,
                              .enterGoesTo = next,
                              .pattern = "###,,###.00",
                              .editPattern = "####,,###.00"});
    };
    // The rate boxes hold percent figures (5 means 5 %) and are 14 wide.
    auto rate = [](const char *box, Currency &field, double value, const char *next) {
        return percentEntry({.box = box,
                             .field = fieldOf(field),
                             .defaultValue = value,
                             .enterGoesTo = next,
                             .width = 14});
    };
    // Enter walks down the boxes in order and from the years box to Calculate. The defaults are
    // 10000, 50000, 5, 4, 4, 10, 0 and 25 years, and the years limit of 50 matches kPlanKMaxYears.
    setUpEntries({
        amount("InCurrBal", input_.balance, 10000, "InCurrSal"),
        amount("InCurrSal", input_.salary, 50000, "InCntrbRate"),
        rate("InCntrbRate", input_.contributionPercent, 5, "InCompRate"),
        rate("InCompRate", input_.companyPercent, 4, "InAnnSalRaise"),
        rate("InAnnSalRaise", input_.raisePercent, 4, "InRetnRate"),
        rate("InRetnRate", input_.returnPercent, 10, "InInflRate"),
        rate("InInflRate", input_.inflationPercent, 0, "InNumYears"),
        // The years box takes a decimal point; the calculation rounds.
        {.box = "InNumYears",
         .field = fieldOf(input_.years),
         .filter = KeyFilter::Number,
         .pattern = "###",
         .editPattern = nullptr,
         .affix = Affix::None,
         .width = 15,
         .editWidth = 15,
         .defaultValue = 25,
         .presets = {},
         .enterGoesTo = "calculateButton",
         .limit = 50},
    });
    // Delete empties the whole box; installed after the entry cycle's filter
    // so it is seen first.
    for (const char *name : {"InCurrBal", "InCurrSal", "InCntrbRate", "InCompRate", "InAnnSalRaise",
                             "InRetnRate", "InInflRate", "InNumYears"})
        controls_.value(name)->installEventFilter(this);

    // The five columns take the five cells of each plan401kGridRows row; 25 rows is the fewest
    // plan401kGridRowCount gives.
    setUpGrid({{"Year Number", 150, Grid::Align::Centre},
               {"  Annual    Salary", 750, Grid::Align::Right},
               {" Combined Contributions", 750, Grid::Align::Right},
               {" Interest/Growth Compounded", 1000, Grid::Align::Right},
               {"      Current        Value", 1000, Grid::Align::Right}},
              25, 550);
    // The balance at the start shows alone in the value column of row 1; a
    // saved table names it.
    grid_->setCsvText(1, 0, QStringLiteral("Starting balance"));
    entries_->loadDefaults();

    controls_.value("InCurrBal")->setFocus();
}

// Deleting through this filter empties the box at once instead of one character, and inputsChanged
// is called directly so the help and the grid react as they do to any other edit.
bool Plan401kWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Modifiers other than the keypad one must be absent: keypad Delete counts, Shift+Delete
        // does not.
        if (key->key() == Qt::Key_Delete && !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (auto *box = qobject_cast<QLineEdit *>(watched)) {
                box->clear();
                inputsChanged();
                // Consumed, so the box's own Delete handling does not also run.
                return true;
            }
        }
    }
    // Every other event passes on unchanged.
    return QWidget::eventFilter(watched, event);
}

// Called after any change to a box; the first grid cell is selected only while the help panel is
// not shown.
void Plan401kWindow::inputsChanged()
{
    help_->inputsChanged();
    if (!form_.helpShown())
        grid_->selectFirstCell();
}

void Plan401kWindow::calculate()
{
    startCalculation();

    // inputsChanged has just emptied every cell below the headings (the help
    // panel cannot be open now), and new rows come empty.
    grid_->setRows(plan401kGridRowCount(input_.years));

    // When keepComputed returns false nothing is filled, so the resized grid stays empty.
    if (!keepComputed(this, result_, computePlan401k(input_)))
        return;
    fillGrid(plan401kGridRows(*result_, session_.currencySymbol));
    grid_->selectFirstCell();
    // itemCount, not the number of grid rows, is passed: a term of 0 passes 0 although year 1 is
    // shown.
    setResultRows(result_->itemCount);
}

ChartData Plan401kWindow::chartData() const
{
    // The value axis is titled with the currency symbol and the other axis by year; with no result
    // the chart is empty.
    return result_
               ? withAxisTitles(plan401kChart(*result_), "Value", session_.currencySymbol, "Year")
               : ChartData{};
}

void Plan401kWindow::print(const ReportSetup &setup)
{
    // Printing without a computed result does nothing.
    if (!result_)
        return;
    const Plan401kPrintout out = plan401kPrintout(plan401kReport(input_, *result_, setup));
    // The pages go to the printer dialog under the title "401(k) plan", to the destination the
    // setup chose.
    dialogs().printPages(this, out.pages, QStringLiteral("401(k) plan"), setup.printTo);
}

QString Plan401kWindow::helpText()
{
    // Each instruction stands on the line that faces its entry box.
    return helpTextFromLines(
        {
            {1, QStringLiteral(" For results click Calculate. Click any yellow box and type in "
                               "your figures.")},
            {3, QStringLiteral(" If you already have a plan, type the current balance. If "
                               "none type 0.")},
            {6, QStringLiteral(" Type in your current annual salary.")},
            {10, QStringLiteral(" Type in your annual contribution rate.")},
            {14, QStringLiteral(" Your company contribution rate. If none type 0.")},
            {18, QStringLiteral(" Type in the estimated percentage of annual salary increase.")},
            {22, QStringLiteral(" Type in the estimated annual income/growth rate of your plan.")},
            {25, QStringLiteral(" Leave at 0 unless you want to see the purchasing power in "
                                "today's dollars.")},
            {26, QStringLiteral(" Type in inflation rate. Current Value each year will be reduced "
                                "at this rate.")},
            {29, QStringLiteral(" Type in the estimated number of years to retirement.")},
        },
        33);
}

} // namespace tw
