#include "calc/retirementwindow.h"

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
const QStringList kPercentPresets = {"10", "12.5", "15", "17.5", "20"};
const QStringList kTermPresets = {"10", "15", "20", "25", "30"};
const QStringList kMonthlyPresets = {"1000", "2000", "3000", "4000"};
} // namespace

RetirementWindow::RetirementWindow(Session &session, std::function<void()> backToMenu,
                                   QWidget *parent)
    : CalculatorWindow(session, std::move(backToMenu), parent)
{
    dimensionRetirementArrays(state_);

    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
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
            {"TxtBox", Kind::HelpPanel, "", 2385, 60, 7080, 5835, C, D, 8.25, Hidden},
            {"Label6", Kind::Label, "", 0, 5940, 9475, 420, D, D, 8.25, Bordered},
            {"ExitButton", Kind::Button, "E&xit to Menu", 225, 6000, 1545, 325, D, D, 9.75},
            {"Ptr", Kind::Button, "To &Printer", 2205, 6000, 1455, 325, D, D, 9.75},
            {"Graphs", Kind::Button, "&Show Graph", 4095, 6000, 1500, 325, D, D, 9.75},
            {"Help2", Kind::Button, "Quick &Help", 5985, 6000, 1455, 325, D, D, 9.75},
            {"Calc", Kind::Button, "&Calculate", 7740, 6000, 1455, 325, D, D, 9.75},
            {"Grid2", Kind::Grid, "", 2385, 60, 7080, 5835},
        },
        {"Grid2", "TxtBox", "Calc", "Ptr", "Graphs", "Help2", "ExitButton"},
        {"InInvest", "InRate", "InRateDrawn", "InTerm", "Option1", "Option2", "ExitButton", "Ptr",
         "Graphs", "Help2", "Calc"});
    termTitle = controlAs<QLabel>(controls_, "Label3");
    withdrawalTitle = controlAs<QLabel>(controls_, "Label4");
    percentageOption = controlAs<QRadioButton>(controls_, "Option1");
    fixedAmountOption = controlAs<QRadioButton>(controls_, "Option2");
    setUpQuickHelp(helpText(false, q(session_.currencySymbol)), "InInvest");

    setUpGrid({{" Year Number", 300, Grid::Align::Centre},
               {"   Interest/Growth    Compounded", 1350, Grid::Align::Right},
               {"   Annual Income     Withdrawn", 1410, Grid::Align::Right},
               {"       Current         Value", 1450, Grid::Align::Right}},
              25, 500);
    buildEntries(false);
    entries_->loadDefaults();

    // A choice acts when it becomes selected, by mouse, arrow key or code;
    // selecting the chosen one again changes nothing.
    for (QRadioButton *option : {percentageOption, fixedAmountOption})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            highlightChoice();
            if (on)
                optionClick();
        });
    // Selecting "Percentage" runs its handler: InputsChanged and the
    // choice's defaults.
    percentageOption->setChecked(true);

    controls_.value("InInvest")->setFocus();
}

void RetirementWindow::buildEntries(bool fixedAmount)
{
    EntrySpec drawn = fixedAmount ? EntrySpec{.box = "InRateDrawn",
                                              .field = inputField(3),
                                              .filter = KeyFilter::Number,
                                              .pattern = "####,,###.00",
                                              .editPattern = nullptr,
                                              .affix = Affix::Currency,
                                              .width = 13,
                                              .editWidth = 13,
                                              .defaultValue = 1000,
                                              .presets = kMonthlyPresets,
                                              .enterGoesTo = "Calc"}
                                  : EntrySpec{.box = "InRateDrawn",
                                              .field = inputField(3),
                                              .filter = KeyFilter::Number,
                                              .pattern = "###.00",
                                              .editPattern = nullptr,
                                              .affix = Affix::Percent,
                                              .width = 14,
                                              .editWidth = 14,
                                              .defaultValue = 8,
                                              .presets = kPercentPresets,
                                              .enterGoesTo = "InTerm"};
    setUpEntries({
        {.box = "InInvest",
         .field = inputField(1),
         .filter = KeyFilter::Number,
         .pattern = "####,,###.00",
         .editPattern = nullptr,
         .affix = Affix::Currency,
         .width = 13,
         .editWidth = 13,
         .defaultValue = 500000,
         .presets = {"500000", "600000", "700000", "800000", "900000", "1000000"},
         .enterGoesTo = "InRate"},
        {.box = "InRate",
         .field = inputField(2),
         .filter = KeyFilter::Number,
         .pattern = "###.00",
         .editPattern = nullptr,
         .affix = Affix::Percent,
         .width = 14,
         .editWidth = 14,
         .defaultValue = 10,
         .presets = {"10", "12.5 ", "15", "17.5 ", "20"},
         .enterGoesTo = "InRateDrawn"},
        drawn,
        {.box = "InTerm",
         .field = inputField(4),
         .filter = KeyFilter::Digit,
         .pattern = "###",
         .editPattern = nullptr,
         .affix = Affix::None,
         .width = 17,
         .editWidth = 17,
         .defaultValue = 20,
         .presets = kTermPresets,
         .enterGoesTo = "Calc",
         .limit = 50},
    });
}

void RetirementWindow::inputsChanged()
{
    help_->inputsChanged();
    grid_->selectFirstCell();
}

void RetirementWindow::fillHelpText()
{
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
            option->setPalette(QPalette()); // the window's colours again
            option->setAutoFillBackground(false);
        }
    }
}

void RetirementWindow::optionClick()
{
    fillHelpText();
    inputsChanged();
    applyWithdrawalChoice();
}

void RetirementWindow::applyWithdrawalChoice()
{
    fixedAmount_ = false;
    auto *drawnBox = controlAs<QComboBox>(controls_, "InRateDrawn");
    auto *termBox = controlAs<QComboBox>(controls_, "InTerm");
    if (percentageOption->isChecked()) {
        buildEntries(false);
        termBox->show();
        termTitle->show();
        withdrawalTitle->setText(
            QStringLiteral(" Annual Income Withdrawn  as a (%) of Current Value."));
        drawnBox->clear();
        termBox->clear();
        drawnBox->addItems(kPercentPresets);
        termBox->addItems(kTermPresets);
        state_.inputs(3) = Currency::fromInt(8);
        state_.inputs(4) = Currency::fromInt(20);
    } else if (fixedAmountOption->isChecked()) {
        buildEntries(true);
        termBox->hide();
        termTitle->hide();
        withdrawalTitle->setText(QStringLiteral(" Monthly Amount of Cash     Withdrawn."));
        drawnBox->clear();
        termBox->clear();
        drawnBox->addItems(kMonthlyPresets);
        state_.inputs(1) = Currency::fromInt(100000);
        entries_->show("InInvest");
        state_.inputs(3) = Currency::fromInt(1000);
        termBox->setEditText(QString());
        fixedAmount_ = true;
    }
    // Shown after the lists are filled: filling one puts its first item in
    // the box's text.
    entries_->show("InRateDrawn");
    if (percentageOption->isChecked())
        entries_->show("InTerm");
    form_.endEdit();
}

void RetirementWindow::calculate()
{
    startCalculation();

    const RetirementResult result =
        computeRetirementIncome(retirementInputFrom(state_, fixedAmount_));
    if (!result.computed()) {
        if (result.refusal == RetirementRefusal::Overdrawn)
            helpPanel_->clear();
        dialogs().message(this, q(result.message),
                          q(result.messageTitle(windowTitle().toStdString())));
        return;
    }
    storeRetirementIncome(state_, result);
    grid_->setRows(retirementGridRowCount(result.itemCount));
    grid_->clearBelowHeading();
    fillGrid(retirementGridRows(result, session_.currencySymbol));
    setResultRows(result.itemCount);
    graphTitle_ = std::string(result.graphTitle());
    yearsText_ = result.promptValue();
    state_.texts.redim(2);
    grid_->selectFirstCell();
}

ChartData RetirementWindow::chartData() const
{
    // A fixed amount is drawn at the start of each year, from the opening value.
    if (fixedAmount_)
        return yearSeriesChart(graphTitle_, state_.table, state_.results, state_.inputs(1));
    return yearSeriesChart(graphTitle_, state_.table, state_.results);
}

void RetirementWindow::print(const ReportSetup &setup)
{
    const RetirementPrintout out =
        retirementPrintout(retirementReportFrom(state_, fixedAmount_, yearsText_, setup));
    dialogs().printPages(this, out.pages, QStringLiteral("Retirement income"), setup.printTo);
}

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
