#include "calc/savingswindow.h"

#include "calc/savings.h"
#include "calc/savingsreport.h"
#include "calc/yearinvestmentsdialog.h"
#include "widgets/dialogs.h"
#include "widgets/entrybox.h"
#include "widgets/quickhelp.h"

#include <QPushButton>

namespace tw
{

SavingsWindow::SavingsWindow(Session &session, Purpose purpose, std::function<void()> backToMenu,
                             QWidget *parent)
    : CalculatorWindow(session, std::move(backToMenu), parent), purpose_(purpose)
{
    // The arrays of both purposes, emptied.
    dimensionSavingsArrays(state_);

    const QString caption = purpose == Purpose::Compare
                                ? QStringLiteral("Investment Growth Comparisons")
                                : QStringLiteral("Investment Growth Calculations");
    const Colour C = Colour::Cyan, Y = Colour::Yellow;
    buildFrame(
        caption,
        {
            {"Label5", Kind::Label, " Amount of  Lump Sum      Invested at Start.", 0, 60, 2265,
             825, C, Colour::Default, 8.25, Bordered},
            {"InLumpInv", Kind::ComboBox, "", 270, 510, 1700, 315, Y},
            {"Label1", Kind::Label, " Annual Amount Invested   each Year.", 0, 900, 2265, 825, C,
             Colour::Default, 8.25, Bordered},
            {"InInvest", Kind::ComboBox, "", 270, 1350, 1700, 315, Y},
            {"Label8", Kind::Label, " Increase the annual         Investment rate(%) by", 0, 1740,
             2265, 825, C, Colour::Default, 8.25, Bordered},
            {"InIncrRate", Kind::ComboBox, "", 270, 2190, 1700, 315, Y},
            {"Label2", Kind::Label, " Annual Interest/Growth     Rate (%).", 0, 2580, 2265, 825, C,
             Colour::Default, 8.25, Bordered},
            {"InRate", Kind::ComboBox, "", 270, 3030, 1700, 315, Y},
            {"Label4", Kind::Label, " Adjust for Annual             Inflation Rate (%).     ", 0,
             3420, 2265, 855, C, Colour::Default, 8.25, Bordered},
            {"inInflatRate", Kind::ComboBox, "", 270, 3930, 1700, 315, Y},
            {"Label3", Kind::Label, " Time in Years.", 0, 4290, 2265, 780, C, Colour::Default, 8.25,
             Bordered},
            {"InTerm", Kind::ComboBox, "", 270, 4710, 1700, 315, Y},
            {"Label6", Kind::Label, " Calculate for Amounts      Invested throughout         each:",
             0, 5070, 2265, 825, C, Colour::Default, 8.25, Bordered},
            {"SmalSav", Kind::Button, "&Year", 630, 5520, 1005, 330, Colour::Default,
             Colour::Default, 9.75},
            {"TxtBox", Kind::HelpPanel, "", 2295, 60, 7170, 5835, C, Colour::Default, 8.25, Hidden},
            {"Label7", Kind::Label, "", 0, 5940, 9480, 420, Colour::Default, Colour::Default, 8.25,
             Bordered},
            {"ExitButton", Kind::Button, "E&xit to Menu", 225, 6000, 1500, 325, Colour::Default,
             Colour::Default, 9.75},
            {"Prt", Kind::Button, "To &Printer", 2340, 6000, 1320, 325, Colour::Default,
             Colour::Default, 9.75},
            {"Graphs", Kind::Button, "&Show Graph", 4050, 6000, 1445, 325, Colour::Default,
             Colour::Default, 9.75},
            {"Help1", Kind::Button, "Quick &Help", 6030, 6000, 1445, 325, Colour::Default,
             Colour::Default, 9.75},
            {"Calc", Kind::Button, "&Calculate", 7830, 6000, 1445, 325, Colour::Default,
             Colour::Default, 9.75},
            {"Grid1", Kind::Grid, "", 2295, 60, 7170, 5835},
        },
        {"Grid1", "TxtBox", "Calc", "Prt", "Graphs", "Help1", "ExitButton"},
        // The boxes top to bottom, then the buttons left to right.
        {"InLumpInv", "InInvest", "InIncrRate", "InRate", "inInflatRate", "InTerm", "SmalSav",
         "ExitButton", "Prt", "Graphs", "Help1", "Calc"});
    yearButton = controlAs<QPushButton>(controls_, "SmalSav");
    setUpQuickHelp(helpText(purpose, q(session_.currencySymbol)), "InLumpInv");

    const QStringList amounts1 = {"10000", "15000", "20000", "25000", "30000", "35000"};
    const QStringList amounts2 = {"1000", "1500", "2000", "2500", "3000", "3500"};
    const QStringList small = {"3", "4", "5", "6", "7"};
    const QStringList rates = {"10", "12.5", "15", "17.5", "20"};
    const QStringList terms = {"5", "10", "15", "20", "25", "30"};
    setUpEntries({
        {.box = "InLumpInv",
         .field = inputField(1),
         .filter = KeyFilter::Number,
         .pattern = "###,,###.00",
         .editPattern = nullptr,
         .affix = Affix::Currency,
         .width = 15,
         .editWidth = 13,
         .defaultValue = 0,
         .presets = amounts1,
         .enterGoesTo = "InInvest"},
        {.box = "InInvest",
         .field = inputField(2),
         .filter = KeyFilter::Number,
         .pattern = "###,,###.00",
         .editPattern = "####,,###.00",
         .affix = Affix::Currency,
         .width = 13,
         .editWidth = 13,
         .defaultValue = 1000,
         .presets = amounts2,
         .enterGoesTo = "InIncrRate"},
        {.box = "InIncrRate",
         .field = inputField(6),
         .filter = KeyFilter::Number,
         .pattern = "###.00",
         .editPattern = nullptr,
         .affix = Affix::Percent,
         .width = 14,
         .editWidth = 14,
         .defaultValue = 0,
         .presets = small,
         .enterGoesTo = "InRate",
         .flags = AllowMinus},
        {.box = "InRate",
         .field = inputField(3),
         .filter = KeyFilter::Number,
         .pattern = "###.00",
         .editPattern = nullptr,
         .affix = Affix::Percent,
         .width = 14,
         .editWidth = 14,
         .defaultValue = 20,
         .presets = rates,
         .enterGoesTo = "inInflatRate"},
        {.box = "inInflatRate",
         .field = inputField(5),
         .filter = KeyFilter::Number,
         .pattern = "###.00",
         .editPattern = nullptr,
         .affix = Affix::Percent,
         .width = 14,
         .editWidth = 14,
         .defaultValue = 0,
         .presets = small,
         .enterGoesTo = "InTerm",
         .flags = AllowMinus},
        {.box = "InTerm",
         .field = inputField(4),
         .filter = KeyFilter::Digit,
         .pattern = "###",
         .editPattern = nullptr,
         .affix = Affix::None,
         .width = 17,
         .editWidth = 17,
         .defaultValue = 25,
         .presets = terms,
         .enterGoesTo = "Calc",
         .limit = 50},
    });

    // The empty grid, then the defaults in the boxes.
    using A = Grid::Align;
    if (purpose == Purpose::Compare)
        setUpGrid({{"End Year", -80, A::Centre},
                   {"Lump Sum Investment", 410, A::Right},
                   {"Annual Investment", 400, A::Right},
                   {"Interest/ Growth", 225, A::Right, "Interest/Growth (%)"},
                   {"Increase Rate", 225, A::Right, "Increase Rate (%)"},
                   {"Inflation Rate", 225, A::Right, "Inflation Rate (%)"},
                   {"Total Invested", 500, A::Right},
                   {"Current  Value", 660, A::Right}},
                  23, 510);
    else
        setUpGrid({{" Year Number", 300, A::Centre},
                   {"     Annual       Investment", 1400, A::Right},
                   {" Interest/Growth  Compounded", 1400, A::Right},
                   {"        Current          Value", 1510, A::Right}},
                  25, 500);
    entries_->loadDefaults();

    connect(yearButton, &QPushButton::clicked, this, [this] { yearInvestmentsClick(); });

    controls_.value("InLumpInv")->setFocus();
}

void SavingsWindow::inputsChanged()
{
    // Comparison entries stay on screen once there is one.
    help_->inputsChanged(!(purpose_ == Purpose::Compare && comparisons_ > 0));
}

void SavingsWindow::calculate()
{
    startCalculation();

    const bool comparing = purpose_ == Purpose::Compare;
    if (comparing && comparisons_ >= kMaxComparisonEntries) {
        dialogs().message(this, q(kComparisonLimitMessage), QStringLiteral("Help"));
        setResultRows(comparisons_);
        return;
    }

    const SavingsInput input = savingsInputFrom(state_);
    if (comparisons_ == 0) {
        if (!comparing)
            grid_->setRows(savingsGridRowCount(input.years.roundToWhole()));
        grid_->clearBelowHeading();
    }

    const SavingsResult result = computeSavingsPlan(input);
    if (!result.computed()) {
        dialogs().message(this, q(result.message),
                          q(result.messageTitle(windowTitle().toStdString())));
        return;
    }
    storeSavingsPlan(state_, result);

    if (comparing) {
        const int k = ++comparisons_;
        const ComparisonEntry entry = makeComparisonEntry(k, input, result);
        for (int c = 0; c < 8; ++c)
            grid_->setText(k, c, q(entry.cells[static_cast<std::size_t>(c)]));
        storeComparisonEntry(state_, entry);
        grid_->selectFirstCell();
        setResultRows(comparisons_);
        return;
    }

    fillGrid(savingsPlanGridRows(result, session_.currencySymbol));
    state_.texts.redim(2);
    grid_->selectFirstCell();
    setResultRows(result.itemCount);
}

ChartData SavingsWindow::chartData() const
{
    if (purpose_ == Purpose::Compare)
        return comparisonsChart(std::string(kComparisonGraphTitle),
                                "Value " + session_.currencySymbol, state_.entryNames,
                                state_.entries, state_.results);
    return yearSeriesChart(std::string(kSavingsGraphTitle), state_.table, state_.results);
}

void SavingsWindow::print(const ReportSetup &setup)
{
    if (purpose_ == Purpose::Compare) {
        const SavingsPrintout out =
            savingsComparisonPrintout(savingsComparisonReportFrom(state_, setup));
        // The entries printed are not printed again; later ones start new
        // lists. A printout that failed keeps them for the next try.
        if (dialogs().printPages(this, out.pages, QStringLiteral("Savings comparisons"),
                                 setup.printTo)) {
            state_.texts.redim(2);
            state_.reportLines.redim(3);
        }
        return;
    }
    const SavingsPrintout out = savingsPlanPrintout(savingsPlanReportFrom(state_, setup));
    dialogs().printPages(this, out.pages, QStringLiteral("Savings plan"), setup.printTo);
}

void SavingsWindow::yearInvestmentsClick()
{
    YearInvestmentsDialog dialog(
        state_.inputs(2), form_, session_,
        [this] { entries_->show("InInvest", EntryBoxes::Shape::Edited); }, this);
    dialog.exec();
    inputsChanged();
    form_.endEdit();
}

QString SavingsWindow::helpText(Purpose purpose, const QString &sym)
{
    const bool comparing = purpose == Purpose::Compare;
    std::vector<std::pair<int, QString>> lines = {
        {1,
         comparing
             ? QStringLiteral(
                   " Change entries in any Input Box and click Calculate for comparisions.")
             : QStringLiteral(
                   " Always PgDn to End to read all text.          For results click Calculate.")},
        {2,
         QStringLiteral(" To change any number, click yellow box, delete and type in your own.")},
        {4, QStringLiteral("      0")},
        {8, QStringLiteral("1,000.00")},
        {12, QStringLiteral("       0%")},
        {16, QStringLiteral("      20%")},
        {20, QStringLiteral("       0%")},
        {25, QStringLiteral("       25")},
        {27, QStringLiteral("Shows the future value of ") + sym +
                 QStringLiteral("1,000.00 invested each year for 25 years at a 20% Interest/Growth "
                                "Rate compounded annually.")},
        {31, QStringLiteral("1,000.00")},
        {35, QStringLiteral("       0")},
        {39, QStringLiteral("       0%")},
        {43, QStringLiteral("      20%")},
        {47, QStringLiteral("       0%")},
        {52, QStringLiteral("       25")},
        {54, QStringLiteral("Shows the future value of a lump sum of ") + sym +
                 QStringLiteral("1,000.00 invested for 25 years at a 20% Interest/Growth Rate "
                                "compounded annually.")},
        {58, QStringLiteral("      0")},
        {62, QStringLiteral("1,000.00")},
        {66, QStringLiteral("       5%")},
        {70, QStringLiteral("      20%")},
        {74, QStringLiteral("       0%")},
        {79, QStringLiteral("        25")},
        {80, QStringLiteral("Shows the future value of ") + sym +
                 QStringLiteral(
                     "1,000.00 invested the first year and increased by a 5% annual Rate in each "
                     "year, for 25 years at 20% Interest/Growth Rate compounded annually.")},
        {84, QStringLiteral("30,000.00")},
        {88, QStringLiteral("       0")},
        {92, QStringLiteral("       0%")},
        {96, QStringLiteral("       0%")},
        {100, QStringLiteral("       5%")},
        {105, QStringLiteral("        25")},
        {107, QStringLiteral("Shows you the future value of ") + sym +
                  QStringLiteral("30,000.00 at a 5% annnual inflation Rate for 25 years. What its "
                                 "future purchasing power is compared to today.")},
        {110, QStringLiteral("30,000.00")},
        {114, QStringLiteral("       0")},
        {119, QStringLiteral("       0%")},
        {123, QStringLiteral("       0%")},
        {127, QStringLiteral("       -5%")},
        {132, QStringLiteral("        25")},
        {133,
         QStringLiteral("Shows the future value of ") + sym +
             QStringLiteral("30,000.00 at 5% annual inflation Rate for 25 years. What it would "
                            "have to be worth in future to have the same buying power as today. "
                            "Minus factor should be used only in this one calculation.")},
        {135, QStringLiteral(
                  "For Investments made on a more frequent basis than each year click Year button "
                  "and enter Amount of each Investment, Annual Interest/Growth Rate and then "
                  "select option whether Investments are made monthly, quarterly or semi-annually. "
                  "Insert this Amount as your Annual Amount Invested each Year.")},
    };
    if (!comparing) {
        lines.push_back(
            {138, QStringLiteral(
                      "As the program is very flexible you can tailor it to meet any situation "
                      "such as varying the amounts invested or interest/growth Rates each year.")});
        lines.push_back(
            {140,
             QStringLiteral("For more complex calculations use several steps. For instance if you "
                            "plan on investing ") +
                 sym +
                 QStringLiteral("1,000.00 each year for 5 years and then adding a lump sum of ") +
                 sym + QStringLiteral("10,000.00 the sixth year for a total period of 25 years.")});
        lines.push_back(
            {142,
             QStringLiteral("First find Total Current Value for 5 years, add this to the ") + sym +
                 QStringLiteral("10,000.00, enter this figure in ' Amount of Lump Sum Invested at "
                                "Start' and calculate for the remaining 20 years.")});
        lines.push_back(
            {144, QStringLiteral("Another situation may be investing varying amounts each year "
                                 "over 25 years. Enter as a lump sum each year and calculate for "
                                 "the remaining years (25, 24, ...1).")});
    }
    return helpTextFromLines(lines, comparing ? 159 : 152);
}

} // namespace tw
