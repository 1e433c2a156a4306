/*
 * Window for the savings calculator in one of two purposes: a single year-by-year plan, or a
 * growing list of comparison entries. The constructor lays out the controls and binds each entry
 * box to a field of input_, then sets up a 4-column plan grid or an 8-column comparison grid.
 * calculate runs computeSavingsPlan on input_ and keeps the result through keepComputed. In plan
 * mode it then fills the whole grid; in comparison mode it appends one ComparisonEntry to
 * comparisons_ and writes it to the next grid row. chartData and print branch on the same purpose,
 * and printedEntries_ records how many comparison entries have already been printed.
 */
#include "calc/savingswindow.h"

#include "calc/keptresult.h"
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
    // The purpose fixes the caption once; it is not changed later.
    const QString caption = purpose == Purpose::Compare
                                ? QStringLiteral("Investment Growth Comparisons")
                                : QStringLiteral("Investment Growth Calculations");
    const Colour C = Colour::Cyan, Y = Colour::Yellow;
    // Each control gives a name, kind, text, position and size, colours, font size and flags;
    // resultGrid and the hidden helpPanel occupy the same rectangle.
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
            {"helpPanel", Kind::HelpPanel, "", 2295, 60, 7170, 5835, C, Colour::Default, 8.25,
             Hidden},
            {"Label7", Kind::Label, "", 0, 5940, 9480, 420, Colour::Default, Colour::Default, 8.25,
             Bordered},
            {"exitButton", Kind::Button, "E&xit to Menu", 225, 6000, 1500, 325, Colour::Default,
             Colour::Default, 9.75},
            {"printButton", Kind::Button, "To &Printer", 2340, 6000, 1320, 325, Colour::Default,
             Colour::Default, 9.75},
            {"graphButton", Kind::Button, "&Show Graph", 4050, 6000, 1445, 325, Colour::Default,
             Colour::Default, 9.75},
            {"helpButton", Kind::Button, "Quick &Help", 6030, 6000, 1445, 325, Colour::Default,
             Colour::Default, 9.75},
            {"calculateButton", Kind::Button, "&Calculate", 7830, 6000, 1445, 325, Colour::Default,
             Colour::Default, 9.75},
            {"resultGrid", Kind::Grid, "", 2295, 60, 7170, 5835},
        },
        {"resultGrid", "helpPanel", "calculateButton", "printButton", "graphButton", "helpButton",
         "exitButton"},
        // The boxes top to bottom, then the buttons left to right.
        {"InLumpInv", "InInvest", "InIncrRate", "InRate", "inInflatRate", "InTerm", "SmalSav",
         "exitButton", "printButton", "graphButton", "helpButton", "calculateButton"});
    // Kept so its click can be connected to the year-investments dialog once the entries exist.
    yearButton = controlAs<QPushButton>(controls_, "SmalSav");
    // The help text embeds the session's currency symbol in its examples, so it is built per
    // window.
    setUpQuickHelp(helpText(purpose, q(session_.currencySymbol)), "InLumpInv");

    const QStringList amounts1 = {"10000", "15000", "20000", "25000", "30000", "35000"};
    const QStringList amounts2 = {"1000", "1500", "2000", "2500", "3000", "3500"};
    const QStringList small = {"3", "4", "5", "6", "7"};
    const QStringList rates = {"10", "12.5", "15", "17.5", "20"};
    const QStringList terms = {"5", "10", "15", "20", "25", "30"};
    // Each box writes to its input_ field; Enter moves from box to box in the order shown and ends
    // on the Calculate button. The defaults (0, 1,000, 0 %, 20 %, 0 %, 25 years) are the first
    // example in the help text. Only the increase and inflation boxes take a minus sign, matching
    // the two inputs documented as possibly negative.
    setUpEntries({
        currencyEntry({.box = "InLumpInv",
                       .field = fieldOf(input_.lumpSum),
                       .defaultValue = 0,
                       .enterGoesTo = "InInvest",
                       .width = 15,
                       .editWidth = 13,
                       .presets = amounts1,
                       .pattern = "###,,###.00"}),
        currencyEntry({.box = "InInvest",
                       .field = fieldOf(input_.yearlyAmount),
                       .defaultValue = 1000,
                       .enterGoesTo = "InIncrRate",
                       .presets = amounts2,
                       .pattern = "###,,###.00",
                       .editPattern = "####,,###.00"}),
        percentEntry({.box = "InIncrRate",
                      .field = fieldOf(input_.increasePercent),
                      .defaultValue = 0,
                      .enterGoesTo = "InRate",
                      .width = 14,
                      .presets = small,
                      .flags = AllowMinus}),
        percentEntry({.box = "InRate",
                      .field = fieldOf(input_.ratePercent),
                      .defaultValue = 20,
                      .enterGoesTo = "inInflatRate",
                      .width = 14,
                      .presets = rates}),
        percentEntry({.box = "inInflatRate",
                      .field = fieldOf(input_.inflationPercent),
                      .defaultValue = 0,
                      .enterGoesTo = "InTerm",
                      .width = 14,
                      .presets = small,
                      .flags = AllowMinus}),
        yearsEntry({.box = "InTerm",
                    .field = fieldOf(input_.years),
                    .defaultValue = 25,
                    .enterGoesTo = "calculateButton",
                    .width = 17,
                    .presets = terms}),
    });

    // The empty grid, then the defaults in the boxes.
    using A = Grid::Align;
    // Comparison grid: one column per comparisonGridCells cell, and 23 rows, the heading plus the
    // 22-entry limit. Plan grid: four columns and 25 rows, the smallest count savingsGridRowCount
    // returns.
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
    // Defaults are loaded only after the grid exists.
    entries_->loadDefaults();

    // Opens the dialog for investments made during a year.
    connect(yearButton, &QPushButton::clicked, this, [this] { yearInvestmentsClick(); });

    controls_.value("InLumpInv")->setFocus();
}

void SavingsWindow::inputsChanged()
{
    // Comparison entries stay on screen once there is one.
    help_->inputsChanged(!(purpose_ == Purpose::Compare && !comparisons_.empty()));
}

void SavingsWindow::calculate()
{
    // Done before any check, so a refusal below still starts from a fresh calculation.
    startCalculation();

    const bool comparing = purpose_ == Purpose::Compare;
    // At 22 entries, nothing is computed; the message is shown and the result rows stay at the
    // current entry count.
    if (comparing && entryCount() >= kMaxComparisonEntries) {
        dialogs().message(this, q(kComparisonLimitMessage), QStringLiteral("Help"));
        setResultRows(entryCount());
        return;
    }

    // comparisons_ grows only in comparison mode, so in plan mode the grid is always resized and
    // cleared. In comparison mode this happens only before the first entry, which keeps earlier
    // entries on screen.
    if (comparisons_.empty()) {
        if (!comparing)
            grid_->setRows(savingsGridRowCount(input_.years.roundToWhole()));
        grid_->clearBelowHeading();
    }

    // When no computed result is kept, the calculation stops here, with the plan grid already
    // cleared.
    if (!keepComputed(this, result_, computeSavingsPlan(input_)))
        return;

    if (comparing) {
        // Entry k goes to grid row k (row 0 is the heading); for example, with 3 entries shown,
        // the new entry is k = 4 in row 4.
        const int k = entryCount() + 1;
        comparisons_.push_back(makeComparisonEntry(k, input_, *result_));
        const ComparisonEntry &entry = comparisons_.back();
        for (int c = 0; c < 8; ++c)
            grid_->setText(k, c, q(entry.cells[static_cast<std::size_t>(c)]));
        grid_->selectFirstCell();
        setResultRows(k);
        return;
    }

    // Plan mode: year rows, an empty row, then the totals row, as savingsPlanGridRows lays them
    // out.
    fillGrid(savingsPlanGridRows(*result_, session_.currencySymbol));
    grid_->selectFirstCell();
    setResultRows(result_->itemCount);
}

ChartData SavingsWindow::chartData() const
{
    // Comparison graph: one bar for every entry so far, printed or not, with the currency symbol
    // in the value-axis title.
    if (purpose_ == Purpose::Compare)
        return comparisonChart("Value " + session_.currencySymbol, comparisons_);
    // With no kept result the plan graph is empty.
    return result_ ? withAxisTitles(savingsPlanChart(*result_), "Value", session_.currencySymbol,
                                    "Year")
                   : ChartData{};
}

void SavingsWindow::print(const ReportSetup &setup)
{
    if (purpose_ == Purpose::Compare) {
        // Only entries after the last successful printout are included; the printout numbers them
        // as they were numbered when added.
        const std::vector<ComparisonEntry> unprinted(
            comparisons_.begin() + static_cast<std::ptrdiff_t>(printedEntries_),
            comparisons_.end());
        const SavingsPrintout out =
            savingsComparisonPrintout(savingsComparisonReport(unprinted, setup));
        // The entries printed are not printed again; later ones start new
        // lists. A printout that failed keeps them for the next try.
        if (dialogs().printPages(this, out.pages, QStringLiteral("Savings comparisons"),
                                 setup.printTo))
            printedEntries_ = comparisons_.size();
        return;
    }
    // A plan printout needs a kept result.
    if (!result_)
        return;
    const SavingsPrintout out = savingsPlanPrintout(savingsPlanReport(input_, *result_, setup));
    dialogs().printPages(this, out.pages, QStringLiteral("Savings plan"), setup.printTo);
}

void SavingsWindow::yearInvestmentsClick()
{
    // The callback asks the entry boxes to redisplay InInvest in its edited shape.
    YearInvestmentsDialog dialog(
        input_.yearlyAmount, form_, session_,
        [this] { entries_->show("InInvest", EntryBoxes::Shape::Edited); }, this);
    dialog.exec();
    // After the dialog closes, the help panel is told of changed inputs, and the form's edit is
    // ended.
    inputsChanged();
    form_.endEdit();
}

QString SavingsWindow::helpText(Purpose purpose, const QString &sym)
{
    const bool comparing = purpose == Purpose::Compare;
    // Each pair is a help-text line number and its text. The five worked examples each list the
    // six box values in box order (lump sum, yearly amount, increase, rate, inflation, term),
    // followed by a sentence on what that combination shows.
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
    // The four lines on varying amounts and multi-step plans apply only to the plan mode.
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
    // The last argument differs by mode: 159 when comparing and 152 otherwise.
    return helpTextFromLines(lines, comparing ? 159 : 152);
}

} // namespace tw
