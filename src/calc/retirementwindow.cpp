/*
 * The retirement-income window, built on CalculatorWindow. The constructor lays out the boxes, the
 * two withdrawal options, a hidden help panel and the result grid. It then connects the options,
 * so selecting one rewrites the help text, marks the inputs as changed and rebuilds the entry
 * boxes for that choice. input_ is the shared state: the entry boxes write its fields, and
 * applyWithdrawalChoice resets its defaults and its fixedAmount flag. calculate hands input_ to
 * computeRetirementIncome and keeps the result in result_ and the year count in yearsText_.
 * chartData and print read result_, so they produce nothing until a calculation has been kept.
 */
#include "calc/retirementwindow.h"

#include "calc/keptresult.h"
#include "calc/retirement.h"
#include "calc/retirementreport.h"
#include "widgets/dialogs.h"
#include "widgets/quickhelp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tw
{

namespace
{
// Each list serves both as entry presets in buildEntries and as dropdown items in
// applyWithdrawalChoice, so the presets and the dropdown items match.
const QStringList kPercentPresets = {"10", "12.5", "15", "17.5", "20"};
const QStringList kTermPresets = {"10", "15", "20", "25", "30"};
const QStringList kMonthlyPresets = {"1000", "2000", "3000", "4000"};
} // namespace

RetirementWindow::RetirementWindow(Session &session, std::function<void()> backToMenu,
                                   QWidget *parent)
    : CalculatorWindow(session, std::move(backToMenu), parent)
{
    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    // The help panel and the result grid share the same rectangle, and the panel starts hidden
    // over the grid.
    buildFrame(
        q(kIncomeCaption),
        {
            {"Label1", Kind::Label, " Current Value of your         Investment on Retirement", 0,
             60, 2355, 915, C, D, 8.25, Bordered},
            {"InInvest", Kind::ComboBox, "", 300, 600, 1700, 315, Y},
            {"Label2", Kind::Label, " Annual Interest/Growth      Rate (%).", 0, 990, 2355, 915, C,
             D, 8.25, Bordered},
            {"InRate", Kind::ComboBox, "", 300, 1530, 1700, 315, Y},
            {"Label4", Kind::Label, "", 0, 1920, 2355, 915, C, D, 8.25, Bordered},
            {"InRateDrawn", Kind::ComboBox, "", 300, 2460, 1700, 315, Y},
            {"Label3", Kind::Label, " Time in Years.", 0, 2850, 2355, 915, C, D, 8.25, Bordered},
            {"InTerm", Kind::ComboBox, "", 300, 3360, 1700, 315, Y},
            {"Label5", Kind::Label, " Withdrawal choices:", 0, 4560, 2355, 1335, D, D, 8.25,
             Bordered},
            {"Option1", Kind::Option, "Percentage", 150, 4980, 1680, 330, Colour::LightGrey, D,
             8.25},
            {"Option2", Kind::Option, "Fixed Amount", 150, 5370, 1860, 375, D, D, 8.25},
            {"helpPanel", Kind::HelpPanel, "", 2385, 60, 7080, 5835, C, D, 8.25, Hidden},
            {"Label6", Kind::Label, "", 0, 5940, 9475, 420, D, D, 8.25, Bordered},
            {"exitButton", Kind::Button, "E&xit to Menu", 225, 6000, 1545, 325, D, D, 9.75},
            {"printButton", Kind::Button, "To &Printer", 2205, 6000, 1455, 325, D, D, 9.75},
            {"graphButton", Kind::Button, "&Show Graph", 4095, 6000, 1500, 325, D, D, 9.75},
            {"helpButton", Kind::Button, "Quick &Help", 5985, 6000, 1455, 325, D, D, 9.75},
            {"calculateButton", Kind::Button, "&Calculate", 7740, 6000, 1455, 325, D, D, 9.75},
            {"resultGrid", Kind::Grid, "", 2385, 60, 7080, 5835},
        },
        {"resultGrid", "helpPanel", "calculateButton", "printButton", "graphButton", "helpButton",
         "exitButton"},
        {"InInvest", "InRate", "InRateDrawn", "InTerm", "Option1", "Option2", "exitButton",
         "printButton", "graphButton", "helpButton", "calculateButton"});
    // Kept because applyWithdrawalChoice hides the term title and retitles Label4, which is built
    // empty and gets its text from the choice.
    termTitle = controlAs<QLabel>(controls_, "Label3");
    withdrawalTitle = controlAs<QLabel>(controls_, "Label4");
    percentageOption = controlAs<QRadioButton>(controls_, "Option1");
    fixedAmountOption = controlAs<QRadioButton>(controls_, "Option2");
    // The help starts with the percentage text, the choice the constructor selects below.
    setUpQuickHelp(helpText(false, q(session_.currencySymbol)), "InInvest");

    // Four columns in RetirementRow order. The 25 rows match the minimum that
    // retirementGridRowCount returns.
    setUpGrid({{" Year Number", 300, Grid::Align::Centre},
               {"   Interest/Growth    Compounded", 1350, Grid::Align::Right},
               {"   Annual Income     Withdrawn", 1410, Grid::Align::Right},
               {"       Current         Value", 1450, Grid::Align::Right}},
              25, 500);
    // The entries start in the percentage shape so that loadDefaults has all four boxes before any
    // option is selected.
    buildEntries(false);
    entries_->loadDefaults();

    // A choice acts when it becomes selected, by mouse, arrow key or code;
    // selecting the chosen one again changes nothing.
    for (QRadioButton *option : {percentageOption, fixedAmountOption})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Runs on both signals of a change, the option turning off and the one turning on, so
            // the grey follows the selection. optionClick runs only for the option turning on,
            // once per change.
            highlightChoice();
            if (on)
                optionClick();
        });
    // Selecting "Percentage" runs its handler: InputsChanged and the
    // choice's defaults.
    percentageOption->setChecked(true);

    // Focus is set after selecting the option, so the capital box starts focused.
    controls_.value("InInvest")->setFocus();
}

void RetirementWindow::buildEntries(bool fixedAmount)
{
    // The fixed choice reads a currency amount and sends Enter straight to Calculate, because the
    // term box is hidden. The percentage choice reads a percent and goes on to InTerm.
    EntrySpec drawn = fixedAmount ? currencyEntry({.box = "InRateDrawn",
                                                   .field = fieldOf(input_.withdrawal),
                                                   .defaultValue = 1000,
                                                   .enterGoesTo = "calculateButton",
                                                   .presets = kMonthlyPresets})
                                  : percentEntry({.box = "InRateDrawn",
                                                  .field = fieldOf(input_.withdrawal),
                                                  .defaultValue = 8,
                                                  .enterGoesTo = "InTerm",
                                                  .width = 14,
                                                  .presets = kPercentPresets});
    setUpEntries({
        currencyEntry({.box = "InInvest",
                       .field = fieldOf(input_.capital),
                       .defaultValue = 500000,
                       .enterGoesTo = "InRate",
                       .presets = {"500000", "600000", "700000", "800000", "900000", "1000000"}}),
        percentEntry({.box = "InRate",
                      .field = fieldOf(input_.ratePercent),
                      .defaultValue = 10,
                      .enterGoesTo = "InRateDrawn",
                      .width = 14,
                      .presets = {"10", "12.5 ", "15", "17.5 ", "20"}}),
        drawn,
        yearsEntry({.box = "InTerm",
                    .field = fieldOf(input_.years),
                    .defaultValue = 20,
                    .enterGoesTo = "calculateButton",
                    .width = 17,
                    .presets = kTermPresets}),
    });
}

void RetirementWindow::inputsChanged()
{
    // Tells the help about the change and puts the grid selection back on its first cell.
    help_->inputsChanged();
    grid_->selectFirstCell();
}

void RetirementWindow::fillHelpText()
{
    // The text is always replaced, so the right choice's help appears the next time the panel
    // opens; an open panel is refreshed at once.
    help_->setText(helpText(fixedAmountOption->isChecked(), q(session_.currencySymbol)));
    if (!help_->isOpen())
        return;
    helpPanel_->setPlainText(help_->panelText());
    helpPanel_->moveCursor(QTextCursor::Start);
    helpPanel_->setFocus(Qt::OtherFocusReason);
}

void RetirementWindow::highlightChoice()
{
    for (QRadioButton *option : {percentageOption, fixedAmountOption}) {
        if (option->isChecked()) {
            setBackground(option, Colour::LightGrey);
        } else {
            // A default QPalette with no auto-fill drops the grey, so the option takes the
            // window's colours again.
            option->setPalette(QPalette()); // the window's colours again
            option->setAutoFillBackground(false);
        }
    }
}

void RetirementWindow::optionClick()
{
    // The help text comes first so it matches the new choice. applyWithdrawalChoice comes last,
    // after inputsChanged.
    fillHelpText();
    inputsChanged();
    applyWithdrawalChoice();
}

void RetirementWindow::applyWithdrawalChoice()
{
    // Cleared first and set only at the end of the fixed branch. With neither option checked, the
    // flag stays false.
    input_.fixedAmount = false;
    auto *drawnBox = controlAs<QComboBox>(controls_, "InRateDrawn");
    auto *termBox = controlAs<QComboBox>(controls_, "InTerm");
    if (percentageOption->isChecked()) {
        buildEntries(false);
        termBox->show();
        termTitle->show();
        withdrawalTitle->setText(
            QStringLiteral(" Annual Income Withdrawn  as a (%) of Current Value."));
        // Both lists are cleared, but only the percentage choice refills the term list. The fixed
        // choice leaves it empty with blank edit text.
        drawnBox->clear();
        termBox->clear();
        drawnBox->addItems(kPercentPresets);
        termBox->addItems(kTermPresets);
        input_.withdrawal = Currency::fromInt(8);
        input_.years = Currency::fromInt(20);
    } else if (fixedAmountOption->isChecked()) {
        buildEntries(true);
        termBox->hide();
        termTitle->hide();
        withdrawalTitle->setText(QStringLiteral(" Monthly Amount of Cash     Withdrawn."));
        drawnBox->clear();
        termBox->clear();
        drawnBox->addItems(kMonthlyPresets);
        // Only the fixed choice resets the capital (to 100000) and redisplays it. The percentage
        // choice keeps whatever capital was entered.
        input_.capital = Currency::fromInt(100000);
        entries_->show("InInvest");
        input_.withdrawal = Currency::fromInt(1000);
        termBox->setEditText(QString());
        input_.fixedAmount = true;
    }
    // Shown after the lists are filled: filling one puts its first item in
    // the box's text.
    entries_->show("InRateDrawn");
    // The term box shows a value only in the percentage choice, where it is visible and used.
    if (percentageOption->isChecked())
        entries_->show("InTerm");
    form_.endEdit();
}

void RetirementWindow::calculate()
{
    startCalculation();

    RetirementResult result = computeRetirementIncome(input_);
    // An overdrawn refusal also empties the help panel's text.
    if (result.refusal == RetirementRefusal::Overdrawn)
        helpPanel_->clear();
    // When keepComputed does not keep the result, the function returns here: the grid and
    // yearsText_ keep what the last kept calculation left.
    if (!keepComputed(this, result_, std::move(result)))
        return;
    // For example, 17 years gives max(25, 21) = 25 rows, and 30 years gives 34.
    grid_->setRows(retirementGridRowCount(result_->itemCount));
    grid_->clearBelowHeading();
    fillGrid(retirementGridRows(*result_, session_.currencySymbol));
    setResultRows(result_->itemCount);
    // Stored as " 17". In the fixed choice, retirementReportYears parses it back to choose the
    // printed rows.
    yearsText_ = result_->promptValue();
    grid_->selectFirstCell();
}

ChartData RetirementWindow::chartData() const
{
    // The fixed choice's graph starts from input_.capital, the capital box as it stands now.
    return result_ ? withAxisTitles(retirementChart(*result_, input_.capital), "Value",
                                    session_.currencySymbol, "Year")
                   : ChartData{};
}

void RetirementWindow::print(const ReportSetup &setup)
{
    // There is nothing to print until a calculation has been kept.
    if (!result_)
        return;
    const RetirementPrintout out =
        retirementPrintout(retirementReport(input_, *result_, yearsText_, setup));
    dialogs().printPages(this, out.pages, QStringLiteral("Retirement income"), setup.printTo);
}

// Each choice has its own set of lines. The currency symbol is added only to the percentage text's
// worked example.
QString RetirementWindow::helpText(bool fixedAmount, const QString &sym)
{
    // The example figures face the entry boxes at the left.
    if (!fixedAmount)
        return helpTextFromLines(
            {
                {1, QStringLiteral("                    With Percentage Option highlighted.")},
                {4, QStringLiteral("100,000.00")},
                {8, QStringLiteral("         20%")},
                {13, QStringLiteral("        15%")},
                {18, QStringLiteral("          25")},
                {20, QStringLiteral("Shows ") + sym +
                         QStringLiteral(
                             "100,000.00 lump sum invested on retirement at 20% Interest/Growth "
                             "rate compounded annually for 25 years and taking out 15% at the end "
                             "of each year from the Current Value at the start of each Year. "
                             "Notice that both the Annual Income and the Current Value each "
                             "increase by 5% annually.")},
                {22, QStringLiteral("Annual Income Withdrawn is defined as being made up of Annual "
                                    "Interest/Growth and the sale of some investments if "
                                    "necessary to give the income you require.")},
            },
            24);
    return helpTextFromLines(
        {
            {1, QStringLiteral("                   With Fixed Amount Option highlighted.")},
            {4, QStringLiteral("100,000.00")},
            {8, QStringLiteral("        10%")},
            {13, QStringLiteral("   1,000.00")},
            {15, QStringLiteral("Shows taking out a fixed amount monthly. If you are taking out "
                                "more cash annually than is being generated by the Interest/Growth "
                                "rate, shows number of years before Capital is gone.")},
            {17, QStringLiteral("If the Annual Income is less than the Interest/Growth rate then "
                                "the calculation ends at 50 years. Table shows annual totals based "
                                "on monthly calculation of Annual Income, Interest/Growth and "
                                "Current Value.")},
            {19, QStringLiteral("Annual Amount of Cash Withdrawn is defined as being made up of "
                                "Annual Interest/Growth and the sale of some of your investments "
                                "if necessary to give the income you require.")},
            {21,
             QStringLiteral("See 'How to use the Program' for more complex retirement planning.")},
        },
        23);
}

} // namespace tw
