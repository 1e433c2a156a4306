/*
 * Puts the capital-required calculation behind a window. The three entry boxes write the capital,
 * the rate and the years straight into input_. calculate sizes and clears the grid, then runs
 * computeCapitalRequired on input_, and when the result is kept in result_ it fills the grid from
 * it. chartData and print read only result_, so both give nothing until a calculation has been
 * kept.
 */
#include "calc/capitalwindow.h"

#include "calc/capital.h"
#include "calc/capitalreport.h"
#include "calc/keptresult.h"
#include "widgets/dialogs.h"
#include "widgets/quickhelp.h"

namespace tw
{

CapitalWindow::CapitalWindow(Session &session, std::function<void()> backToMenu, QWidget *parent)
    : CalculatorWindow(session, std::move(backToMenu), parent)
{
    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    // The help panel and the result grid share one rectangle at (2295, 60). The FrameNames list
    // follows that struct's order: grid, help panel, calculate, print, graph, help and exit. Tab
    // runs through the three boxes, then through the buttons from left to right as they sit in the
    // row.
    buildFrame(
        q(kCapitalCaption),
        {
            {"Label5", Kind::Label, " Amount of Capital I want  on Retirement.", 0, 60, 2265, 855,
             C, D, 8.25, Bordered},
            {"InLumpInv", Kind::ComboBox, "", 270, 540, 1700, 315, Y},
            {"Label2", Kind::Label, " Annual Interest/Growth    Rate (%).", 0, 930, 2265, 855, C, D,
             8.25, Bordered},
            {"InRate", Kind::ComboBox, "", 270, 1410, 1700, 315, Y},
            {"Label3", Kind::Label, " At the end of how many    Years.", 0, 1800, 2265, 855, C, D,
             8.25, Bordered},
            {"InTerm", Kind::ComboBox, "", 270, 2280, 1700, 315, Y},
            {"Label1", Kind::Label, "", 0, 2670, 2265, 3225, D, D, 8.25, Bordered},
            {"helpPanel", Kind::HelpPanel, "", 2295, 60, 7170, 5835, C, D, 8.25, Hidden},
            {"Label7", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
            {"exitButton", Kind::Button, "E&xit to Menu", 270, 5985, 1545, 325, D, D, 9.75},
            {"printButton", Kind::Button, "To &Printer", 2250, 6000, 1320, 325, D, D, 9.75},
            {"graphButton", Kind::Button, "&Show Graph", 4050, 5985, 1500, 325, D, D, 9.75},
            {"helpButton", Kind::Button, "Quick &Help", 5985, 5985, 1410, 325, D, D, 9.75},
            {"calculateButton", Kind::Button, "&Calculate", 7830, 5985, 1320, 325, D, D, 9.75},
            {"resultGrid", Kind::Grid, "", 2295, 60, 7170, 5835},
        },
        {"resultGrid", "helpPanel", "calculateButton", "printButton", "graphButton", "helpButton",
         "exitButton"},
        {"InLumpInv", "InRate", "InTerm", "exitButton", "printButton", "graphButton", "helpButton",
         "calculateButton"});
    setUpQuickHelp(helpText(q(session_.currencySymbol)), "InLumpInv");

    // Enter chains the boxes capital → rate → years → Calculate, and the defaults 100000, 20 and
    // 25 are the figures that the Quick Help example quotes.
    setUpEntries({
        currencyEntry({.box = "InLumpInv",
                       .field = fieldOf(input_.capital),
                       .defaultValue = 100000,
                       .enterGoesTo = "InRate",
                       .presets = {"100000", "200000", "300000", "400000", "500000", "600000"}}),
        percentEntry({.box = "InRate",
                      .field = fieldOf(input_.ratePercent),
                      .defaultValue = 20,
                      .enterGoesTo = "InTerm",
                      .width = 14,
                      .presets = {"10", "12.5", "15", "17.5", "20"}}),
        yearsEntry({.box = "InTerm",
                    .field = fieldOf(input_.years),
                    .defaultValue = 25,
                    .enterGoesTo = "calculateButton",
                    .width = 17,
                    .presets = {"5", "10", "15", "20", "25", "30"}}),
    });

    // 25 rows is the smallest count capitalGridRowCount gives, so the empty window matches the
    // grid of a short term.
    setUpGrid({{"Year Number", 365, Grid::Align::Centre},
               {"     Annual       Investment", 1400, Grid::Align::Right},
               {"Interest/Growth Compounded", 1400, Grid::Align::Right},
               {"        Current           Value", 1450, Grid::Align::Right}},
              25, 500);
    entries_->loadDefaults();

    controls_.value("InLumpInv")->setFocus();
}

// Beyond what the base does, an edit also moves the grid's current cell back to the first.
void CapitalWindow::inputsChanged()
{
    help_->inputsChanged();
    grid_->selectFirstCell();
}

void CapitalWindow::calculate()
{
    startCalculation();

    // The rows are set before the engine runs, from the years rounded the way the engine rounds
    // them. For example, 10 years gives 25 rows, 30 gives 34, and 250 counts as 100 and gives 104,
    // even though that term is refused.
    grid_->setRows(capitalGridRowCount(input_.years.roundToWhole()));
    grid_->clearBelowHeading();

    // When keepComputed gives false the method stops here, with the grid cleared and, through
    // startCalculation, no result on show.
    if (!keepComputed(this, result_, computeCapitalRequired(input_)))
        return;
    fillGrid(capitalGridRows(*result_, session_.currencySymbol));
    grid_->selectFirstCell();
    // itemCount is n, so resultRows reports the year count rather than the grid's row count.
    setResultRows(result_->itemCount);
}

ChartData CapitalWindow::chartData() const
{
    return result_
               ? withAxisTitles(capitalChart(*result_), "Value", session_.currencySymbol, "Year")
               : ChartData{};
}

void CapitalWindow::print(const ReportSetup &setup)
{
    if (!result_)
        return;
    const CapitalPrintout out = capitalPrintout(capitalReport(input_, *result_, setup));
    dialogs().printPages(this, out.pages, QStringLiteral("Capital required"), setup.printTo);
}

QString CapitalWindow::helpText(const QString &sym)
{
    // The three example values face the entry boxes at the left.
    return helpTextFromLines(
        {
            {5, QStringLiteral("100,000.00")},
            {10, QStringLiteral("           20%")},
            {15, QStringLiteral("            25")},
            {27, QStringLiteral(" Example. Will show how much annual savings are required to "
                                "build your Capital")},
            {28, QStringLiteral(" to ") + sym +
                     QStringLiteral("100,000.00 at 20% compounded over 25 Years.")},
        },
        30);
}

} // namespace tw
