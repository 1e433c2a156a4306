/*
 * Builds and runs the compound growth finder's window. The constructor lays out the boxes and
 * buttons, plus a help panel and a six-column grid that share one area; it binds the three figure
 * entries to input_ and loads the defaults. Key presses that edit the name box reach inputsChanged
 * through eventFilter, which starts an edit and closes the Quick Help but keeps the list.
 * Calculate reads the name and asks computeCompoundEntry for entry rowsFilled() + 1. On success it
 * paints that row and appends the entry to list_, from which the chart and the printout are both
 * built.
 */
#include "calc/compoundwindow.h"

#include "calc/compound.h"
#include "calc/compoundreport.h"
#include "widgets/dialogs.h"
#include "widgets/quickhelp.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tw
{

CompoundWindow::CompoundWindow(Session &session, std::function<void()> backToMenu, QWidget *parent)
    : CalculatorWindow(session, std::move(backToMenu), parent)
{
    // Short names for the colour table: cyan for labels, yellow for entry boxes, default
    // elsewhere.
    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    // The help panel and the result grid take the same rectangle, so only one of them is shown at
    // a time; inputsChanged swaps back to the grid.
    buildFrame(
        q(kFindCompCaption),
        {
            {"Label1", Kind::Label, " Purchase Cost of       your Investment.", 0, 60, 1905, 900, C,
             D, 8.25, Bordered},
            {"InCost", Kind::TextBox, "", 90, 570, 1700, 315, Y},
            {"Label2", Kind::Label, " Present or Future       Value.    ", 0, 960, 1905, 900, C, D,
             8.25, Bordered},
            {"InValNow", Kind::TextBox, "", 90, 1470, 1700, 315, Y},
            {"Label3", Kind::Label, " Term in Years.", 0, 1860, 1905, 900, C, D, 8.25, Bordered},
            {"InTerm", Kind::TextBox, "", 120, 2370, 1700, 315, Y},
            {"Label4", Kind::Label, " Optional: Name of      your Investment.", 0, 2760, 1905, 900,
             C, D, 8.25, Bordered},
            {"NamInv", Kind::TextBox, "", 90, 3270, 1700, 315, Y},
            {"Label6", Kind::Label, "", 0, 3660, 1905, 2235, D, D, 8.25, Bordered},
            {"helpPanel", Kind::HelpPanel, "", 1935, 60, 7530, 5835, C, D, 8.25, Hidden},
            {"Label5", Kind::Label, "", 0, 5940, 9475, 420, D, D, 8.25, Bordered},
            {"exitButton", Kind::Button, "E&xit to Menu", 270, 6000, 1545, 325, D, D, 9.75},
            {"printButton", Kind::Button, "To &Printer ", 2160, 6000, 1635, 325, D, D, 9.75},
            {"graphButton", Kind::Button, "&Show Graph", 4095, 6000, 1500, 325, D, D, 9.75},
            {"helpButton", Kind::Button, "Quick &Help", 5940, 6000, 1410, 325, D, D, 9.75},
            {"calculateButton", Kind::Button, "&Calculate", 7650, 6000, 1590, 325, D, D, 9.75},
            {"resultGrid", Kind::Grid, "", 1935, 60, 7530, 5835},
        },
        {"resultGrid", "helpPanel", "calculateButton", "printButton", "graphButton", "helpButton",
         "exitButton"},
        {"InCost", "InValNow", "InTerm", "NamInv", "exitButton", "printButton", "graphButton",
         "helpButton", "calculateButton"});
    // The name is capped at 25 characters, and the filter routes its keys and focus loss through
    // eventFilter.
    nameBox = controlAs<QLineEdit>(controls_, "NamInv");
    nameBox->setMaxLength(25);
    nameBox->installEventFilter(this);
    // A pasted line break would start a new printed line inside an entry.
    connect(nameBox, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
            // Each line break becomes a space, which keeps the length and the word gaps; setText
            // does not emit textEdited, so this does not run again.
            QString flat = text;
            flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
            flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
            nameBox->setText(flat);
        }
    });
    setUpQuickHelp(helpText(q(session_.currencySymbol)), "InCost");

    // Both amounts take the same wide box.
    const auto amount = [](const char *box, Currency &field, double defaultValue,
                           const char *enterGoesTo) {
        // Cost and value share one entry shape, 16 wide, differing only in box, field, default and
        // next box.
        return currencyEntry({.box = box,
                              .field = fieldOf(field),
                              .defaultValue = defaultValue,
                              .enterGoesTo = enterGoesTo,
                              .width = 16,
                              .editWidth = 16});
    };
    // The Enter chain runs cost, value, term, then name; the name box's own Enter goes to
    // Calculate through eventFilter.
    setUpEntries({
        amount("InCost", input_.cost, 10000, "InValNow"),
        amount("InValNow", input_.value, 20000, "InTerm"),
        yearsEntry({.box = "InTerm",
                    .field = fieldOf(input_.years),
                    .defaultValue = 5,
                    .enterGoesTo = "NamInv",
                    .width = 16,
                    .editWidth = 19,
                    .pattern = "#,,###"}),
    });

    // All six columns fit beside the scroll bar, so none is shown cut.
    setUpGrid(
        {{"     Name of      Investment", 1450, Grid::Align::Centre, nullptr, Grid::Holds::Texts},
         {"Term in Years", 110, Grid::Align::Centre},
         {"   Cost of     Investment", 750, Grid::Align::Right},
         {"  Current or    Future Value", 750, Grid::Align::Right},
         {"Annual Compound", 400, Grid::Align::Right, "Annual Compound (%)"},
         {"Total Gain/Loss", 400, Grid::Align::Right, "Total Gain/Loss (%)"}},
        24, 500);
    // Step 2: the defaults, the amounts with the user's currency symbol.
    entries_->loadDefaults();
    // The name is not one of the entries, so it is seeded here after loadDefaults.
    nameBox->setText(QStringLiteral("XYZ mutual fund."));

    controls_.value("InCost")->setFocus();
}

bool CompoundWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only the name box gets special handling; every other watched object goes to the base filter.
    if (watched != nameBox)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter moves focus to Calculate instead of calculating, and returning true keeps the key
        // from the box.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            calculateButton->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // A key with printable text and no Ctrl or Alt counts as typing, for example a letter or a
        // space; paste and cut are matched separately.
        const bool typesText =
            !key->text().isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // inputsChanged runs before the box gets the key, because the filter then returns false
        // and lets the key through.
        if (typesText || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut))
            inputsChanged();
    } else if (event->type() == QEvent::FocusOut) {
        // The name is not a number to read: leaving the box ends its edit, so
        // the first key in the next amount box replaces the shown value.
        form_.endEdit();
    }
    return false;
}

void CompoundWindow::inputsChanged()
{
    // Unlike the other calculators, an edit never discards the list and
    // leaves the entry count alone.
    form_.startEdit();
    // While the form reports help as shown, starting the edit is all that happens.
    if (form_.helpShown())
        return;
    helpPanel_->clear();
    // The grid is cleared only while the list is empty, so painted entries survive later edits.
    if (list_.empty()) {
        grid_->clearBelowHeading();
        grid_->selectFirstCell();
    }
    // With the Quick Help open, this restores the grid view: button caption, print and graph
    // re-enabled, panel hidden, grid shown.
    if (help_->isOpen()) {
        helpButton->setText(QLatin1String(kQuickHelpCaption));
        printButton->setEnabled(true);
        graphButton->setEnabled(true);
        helpPanel_->hide();
        grid_->show();
        form_.endEdit();
    }
    form_.helpClosed();
}

void CompoundWindow::calculate()
{
    form_.helpClosed();
    inputsChanged();
    // Ending the edit means the next key in an amount box replaces the shown value.
    form_.endEdit();

    // The entry is computed first and added only when it is whole, so a
    // refusal leaves no row, name or count behind.
    input_.name = nameBox->text().toStdString();
    const CompoundResult result =
        computeCompoundEntry(input_, rowsFilled(), session_.currencySymbol);
    if (!result.computed()) {
        dialogs().message(this, QString::fromStdString(result.message),
                          QString::fromStdString(result.title));
        return;
    }
    // The first entry resets the grid to 24 rows and clears any old rows; later entries add to
    // what is painted.
    if (list_.empty()) {
        grid_->setRows(24);
        grid_->clearBelowHeading();
    }
    const CompoundEntry &entry = result.entry;
    for (int c = 0; c < 6; ++c)
        grid_->setText(entry.entry, c,
                       QString::fromStdString(entry.cells[static_cast<std::size_t>(c)]));
    list_.push_back(entry);
    // The number of filled rows follows the newest entry's number.
    setResultRows(entry.entry);
    grid_->selectFirstCell();
}

ChartData CompoundWindow::chartData() const
{
    return compoundChart(list_);
}

QString CompoundWindow::noDataToPrint() const
{
    return QStringLiteral("No data to print.");
}

void CompoundWindow::print(const ReportSetup &setup)
{
    // The report splits the entries between the pages; the line count the printout returns goes
    // unused here.
    const CompoundPrintout out = compoundPrintout(compoundReport(list_, setup));
    dialogs().printPages(this, out.pages, QStringLiteral("Compound growth comparisons"),
                         setup.printTo);
}

QString CompoundWindow::helpText(const QString &sym)
{
    // Each example's rate is what computeCompoundEntry gives, for instance 2^(1/6) - 1 = 0.122462
    // for the bond and 8^(1/20) - 1 = 0.109569 for the house.
    return helpTextFromLines(
        {
            {2, QStringLiteral(
                    " To compare different investments on an annual compound yield basis.")},
            {4, QStringLiteral(" Enter the Cost of your Investment, then the Present or Future "
                               "Value and")},
            {5, QStringLiteral(" the term in years it has or will be held. Change any entry and "
                               "Calculate again.")},
            {7, QStringLiteral(" Example 1. Amount invested in Mutual Fund = ") + sym +
                    QStringLiteral("1,000.00, 5 years later with")},
            {8, QStringLiteral(" all dividends and capital gains reinvested it is worth ") + sym +
                    QStringLiteral("2,000.00 for an annual")},
            {9, QStringLiteral(" compound growth rate of 14.8698%.")},
            {11, QStringLiteral(" Example 2. House bought for ") + sym +
                     QStringLiteral("25,000.00, 20 years ago now worth 200,000")},
            {12, QStringLiteral(" for an annual compound growth rate of 10.9569%.")},
            {14, QStringLiteral(" Example 3. Stripped Bond with a redemption value of ") + sym +
                     QStringLiteral("1,000.00 in 6 years")},
            {15, QStringLiteral(" bought for ") + sym +
                     QStringLiteral("500.00. Annual compound growth rate = 12.2462%.")},
        },
        30);
}

} // namespace tw
