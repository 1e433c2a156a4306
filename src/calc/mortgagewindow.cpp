/*
 * MortgageWindow is the calculator window for both a mortgage counted in years and a loan counted
 * in months; the Purpose given at construction picks the texts, defaults and presets. The
 * constructor builds the controls from a layout table and binds each entry box to a field of
 * input_. It also makes the compounding box choose-only: its key and mouse events pass through
 * eventFilter and compoundingKey. calculate runs computeMortgage on input_, fills the captions and
 * grid, and keeps result_, which chartData and print read afterwards. Any change to the inputs
 * goes through inputsChanged, which clears the captions. payMoreClick hides this window behind a
 * PayMoreWindow, whose callback shows this one again.
 */
#include "calc/mortgagewindow.h"

#include "calc/amortizationgrid.h"
#include "calc/mortgagereport.h"
#include "calc/paymorewindow.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/quickhelp.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace tw
{

namespace
{
// Keys that would change the compounding box's text other than by typing.
bool editsText(const QKeyEvent *e)
{
    // These keys are refused by compoundingKey with a beep instead of reaching the read-only line
    // edit; for example, Ctrl+V and Backspace match here, while Ctrl+C does not.
    return e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
           e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
           e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteEndOfWord) ||
           e->matches(QKeySequence::DeleteStartOfWord) ||
           e->matches(QKeySequence::DeleteCompleteLine) || e->key() == Qt::Key_Delete ||
           e->key() == Qt::Key_Backspace;
}
} // namespace

MortgageWindow::MortgageWindow(Session &session, Purpose purpose, std::function<void()> backToMenu,
                               QWidget *parent)
    : CalculatorWindow(session, std::move(backToMenu), parent), purpose_(purpose)
{
    const bool loan = purpose == Purpose::Loan;
    // Set before buildFrame, so the input carries the window's mode from the start.
    input_.mode = engineMode();

    // Colour shorthands for the layout rows; resultGrid and helpPanel have the same four placement
    // numbers, so they cover one area, and the panel starts hidden.
    const Colour C = Colour::Cyan, Y = Colour::Yellow, G = Colour::Green, D = Colour::Default;
    buildFrame(
        q(mortgageCaption(engineMode())),
        {
            {"Label1", Kind::Label, loan ? " Amount of Loan." : " Amount of Mortgage.", 0, 60, 2265,
             820, C, D, 8.25, Bordered},
            {"InPrincipal", Kind::TextBox, "", 270, 510, 1700, 315, Y},
            {"Label2", Kind::Label, " Annual Interest Rate (%).", 0, 900, 2265, 825, C, D, 8.25,
             Bordered},
            {"InRate", Kind::ComboBox, "", 270, 1350, 1700, 315, Y},
            {"Label3", Kind::Label, loan ? " Term in Months." : " Term in Years.", 0, 1740, 2265,
             795, C, D, 8.25, Bordered},
            {"InTerm", Kind::ComboBox, "", 270, 2160, 1700, 315, Y},
            {"Label6", Kind::Label, " Interest Compounding      Periods per Year.", 0, 2550, 2265,
             825, C, D, 8.25, Bordered},
            {"Comperiod", Kind::ComboBox, q(kCompoundingTexts[0]), 270, 3000, 1700, 315, Y},
            {"Label4", Kind::Label, " Monthly Principal Plus      Interest Payment.", 0, 3390, 2265,
             825, C, D, 8.25, Bordered},
            {"InMonthPI", Kind::Label, "", 300, 3840, 1695, 315, G, D, 8.25, Bordered | Centred},
            {"Label5", Kind::Label, " Total of Monthly               Payments each Year.", 0, 4230,
             2265, 855, C, D, 8.25, Bordered},
            {"TotYear", Kind::Label, "", 270, 4710, 1695, 315, G, D, 8.25, Bordered | Centred},
            {"Label8", Kind::Label, " Total of all Payments.", 0, 5100, 2265, 795, C, D, 8.25,
             Bordered},
            {"AllPayments", Kind::Label, "", 270, 5520, 1695, 315, G, D, 8.25, Bordered | Centred},
            {"helpPanel", Kind::HelpPanel, "", 2295, 60, 7170, 5835, C, D, 8.25, Hidden},
            {"Label7", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
            {"exitButton", Kind::Button, "E&xit to Menu", 120, 6000, 1545, 325, D, D, 9.75},
            {"printButton", Kind::Button, " To &Printer", 1785, 6000, 1455, 325, D, D, 9.75},
            {"graphButton", Kind::Button, "&Show Graph", 3360, 6000, 1500, 325, D, D, 9.75},
            {"PayMore", Kind::Button, "Pay &More", 4980, 6000, 1245, 325, D, D, 9.75},
            {"helpButton", Kind::Button, "Quick &Help", 6345, 6000, 1455, 325, D, D, 9.75},
            {"calculateButton", Kind::Button, "&Calculate", 7920, 6000, 1455, 325, D, D, 9.75},
            {"resultGrid", Kind::Grid, "", 2295, 60, 7170, 5835},
        },
        {"resultGrid", "helpPanel", "calculateButton", "printButton", "graphButton", "helpButton",
         "exitButton"},
        // The boxes top to bottom, then the buttons left to right.
        {"InPrincipal", "InRate", "InTerm", "Comperiod", "exitButton", "printButton", "graphButton",
         "PayMore", "helpButton", "calculateButton"});
    // Looked up by the names in the layout table above; a renamed control there must be renamed
    // here as well.
    compoundingBox = controlAs<QComboBox>(controls_, "Comperiod");
    paymentLabel = controlAs<QLabel>(controls_, "InMonthPI");
    yearTotalLabel = controlAs<QLabel>(controls_, "TotYear");
    allPaymentsLabel = controlAs<QLabel>(controls_, "AllPayments");
    // One line each, all of the label's width for the figure (a bordered
    // label would otherwise keep an indent that showWhole does not count).
    for (QLabel *l : {paymentLabel, yearTotalLabel, allPaymentsLabel}) {
        l->setWordWrap(false);
        l->setIndent(0);
    }
    setUpQuickHelp(helpText(purpose), "InPrincipal");
    payMoreButton = controlAs<QPushButton>(controls_, "PayMore");
    help_->alsoDisable(payMoreButton);
    connect(payMoreButton, &QPushButton::clicked, this, [this] { payMoreClick(); });
    // Records the widget in this window that had the focus just before Pay More took it;
    // payMoreClick uses it to hand the focus back when there is no result. Focus coming from
    // another window is not recorded.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now == payMoreButton && old && old->window() == this)
            focusBeforePayMore_ = old;
    });

    // Rate presets are whole percentages; the term presets are months for a loan and years for a
    // mortgage, matching what the term box means in each mode.
    const QStringList rates = {"6 ", "7 ", "8 ", "9 ", "10 "};
    const QStringList terms =
        loan ? QStringList{"24", "36", "48"} : QStringList{"20 ", "25 ", "30 "};
    setUpEntries({
        currencyEntry({.box = "InPrincipal",
                       .field = fieldOf(input_.principal),
                       .defaultValue = loan ? 10000.0 : 100000.0,
                       .enterGoesTo = "InRate"}),
        percentEntry({.box = "InRate",
                      .field = fieldOf(input_.ratePercent),
                      .defaultValue = 10.125,
                      .enterGoesTo = "InTerm",
                      .width = 15,
                      .editWidth = 13,
                      .presets = rates,
                      .pattern = "###.000"}),
        // A loan's term counts months: the years limit of the box is
        // not theirs; the calculation refuses more than 480.
        yearsEntry({.box = "InTerm",
                    .field = fieldOf(input_.term),
                    .defaultValue = loan ? 12.0 : 25.0,
                    .enterGoesTo = "Comperiod",
                    .width = 17,
                    .editWidth = 17,
                    .presets = terms,
                    .limit = loan ? -1.0 : static_cast<double>(kMortgageMaxYears)}),
    });

    // The compounding list; its text can only be chosen, never typed.
    compoundingBox->clear();
    // Filled from kCompoundingTexts in order, so the box's text is always one that compoundingOf
    // matches exactly (index 0 is Monthly).
    for (std::string_view text : kCompoundingTexts)
        compoundingBox->addItem(q(text));
    compoundingBox->setCurrentIndex(0);
    // No completer, read-only text, no context menu, no drops: these settings close the ways the
    // text could change other than by choosing from the list. Keys and middle clicks are caught by
    // the two event filters that follow.
    compoundingBox->setCompleter(nullptr);
    compoundingBox->lineEdit()->setReadOnly(true);
    compoundingBox->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    compoundingBox->lineEdit()->setAcceptDrops(false);
    compoundingBox->installEventFilter(this);
    compoundingBox->lineEdit()->installEventFilter(this);
    // Only a user's choice (activated) clears the captions; currentTextChanged below also fires on
    // changes made in code, and it keeps input_ in step.
    connect(compoundingBox, &QComboBox::activated, this, [this] { inputsChanged(); });
    // The input follows the box's text however it is chosen.
    input_.compounding = compoundingBox->currentText().toStdString();
    connect(compoundingBox, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { input_.compounding = text.toStdString(); });

    // 25 rows matches the least that mortgageGridRowCount ever asks for.
    setUpGrid(amortizationGridColumns(loan), 25, 500);
    // The default principal shows the user's currency symbol, as the results do.
    entries_->loadDefaults();
    form_.endEdit();

    controls_.value("InPrincipal")->setFocus();
}

// Called for a chosen compounding and for every refused key in that box, as well as on entry
// changes.
void MortgageWindow::inputsChanged()
{
    // The captions go at once, even while the help is shown.
    paymentLabel->clear();
    yearTotalLabel->clear();
    allPaymentsLabel->clear();
    help_->inputsChanged();
}

bool MortgageWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Both the combo and its line edit are filtered, because a key press can reach either one;
    // compoundingKey's answer decides whether the key is eaten.
    if ((watched == compoundingBox || watched == compoundingBox->lineEdit()) &&
        event->type() == QEvent::KeyPress)
        return compoundingKey(static_cast<QKeyEvent *>(event));
    // Only the middle button is eaten, since a middle click in a line edit can paste the
    // selection; other clicks still open the list or place the cursor.
    if (watched == compoundingBox->lineEdit() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
    // The base filter lets every other event through.
    return QWidget::eventFilter(watched, event);
}

bool MortgageWindow::compoundingKey(QKeyEvent *e)
{
    // Enter does not calculate; it only moves the focus to Calculate, so a second Enter runs the
    // calculation.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        calculateButton->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (editsText(e)) {
        dialogs().beep();
        inputsChanged();
        return true;
    }
    // Access keys, copying, moving along the text and the list's own keys
    // (arrows choose an item, which is a choice like a click).
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return (e->modifiers() & Qt::AltModifier) && !e->text().isEmpty() &&
               !(e->modifiers() & Qt::ControlModifier);
    // Keys without text (arrows, Home, End) and Tab, Backtab and Escape pass on for moving around
    // and for the list itself.
    if (e->text().isEmpty() || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab ||
        e->key() == Qt::Key_Escape)
        return false;
    // Any other printable key would be typing: it beeps and counts as an input change.
    dialogs().beep();
    inputsChanged();
    return true;
}

void MortgageWindow::calculate()
{
    // The table is computed before the old one is emptied: its large blocks
    // are then taken before the old cells' small ones are freed, and the new
    // cells reuse those.
    MortgageResult result = computeMortgage(input_);
    startCalculation();
    // Cleared before anything is shown, so chartData and print find no result while the
    // calculation is refused or in progress.
    result_.reset();

    // The term-limit message returns before the grid is resized and leaves the focus where it was.
    if (result.refusal == MortgageRefusal::TermLimit) {
        dialogs().message(this, q(result.message), q(result.messageTitle()));
        return;
    }
    // InputsChanged has emptied the grid; rows added now are empty too.
    grid_->setRows(mortgageGridRowCount(result.periods));
    if (!result.computed()) {
        dialogs().message(this, q(result.message), q(result.messageTitle()));
        grid_->selectFirstCell();
        // The message names the rate box: the focus goes there.
        if (result.refusal == MortgageRefusal::Rate)
            controls_.value("InRate")->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Captions come from the result formatted with the session's symbol; showWhole then widens
    // each label for a figure wider than 12 characters.
    const MortgageCaptions captions = mortgageCaptions(result, session_.currencySymbol);
    paymentLabel->setText(QString::fromStdString(captions.payment));
    yearTotalLabel->setText(QString::fromStdString(captions.yearTotal));
    allPaymentsLabel->setText(QString::fromStdString(captions.allPayments));
    for (QLabel *l : {paymentLabel, yearTotalLabel, allPaymentsLabel})
        showWhole(l);
    fillAmortizationRows(*grid_, result.rows);
    // The totals row sits at grid row n+2, leaving row n+1 empty below the last period.
    if (const auto totals = mortgageTotalsGridRow(result, session_.currencySymbol))
        fillGrid(std::vector{*totals});
    grid_->selectFirstCell();
    setResultRows(result.itemCount);
    // Moved in last, so result_ holds a table only after the grid and captions show it.
    result_ = std::move(result);
}

ChartData MortgageWindow::chartData() const
{
    // Balances at the start of each period: the principal, then each
    // period's end balance.
    return result_ ? withAxisTitles(mortgageChart(*result_, input_.principal), "Balance",
                                    session_.currencySymbol, engineMode() == 2 ? "Month" : "Year")
                   : ChartData{};
}

void MortgageWindow::payMoreClick()
{
    // The plan on screen: without a table there is nothing to pay more on.
    if (!form_.hasResult()) {
        dialogs().message(this, QStringLiteral("No Data to work with. Calculate."),
                          QStringLiteral("Advisory"));
        // Back to the box the user was in (a click took the focus to the
        // button), to go on typing and calculate.
        if (focusWidget() == payMoreButton && focusBeforePayMore_ &&
            focusBeforePayMore_->isVisible())
            focusBeforePayMore_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A window of this one's own: it goes with it.
    auto *payMore = new PayMoreWindow(session_, input_, paymentLabel->text(),
                                      guarded(this,
                                              [this] {
                                                  show();
                                                  activateWindow();
                                              }),
                                      this);
    payMore->show();
    payMore->activateWindow();
    hide();
}

MortgageCaptions MortgageWindow::shownCaptions() const
{
    // Read back from the labels, so the printout carries exactly the texts the window shows.
    return {paymentLabel->text().toStdString(), yearTotalLabel->text().toStdString(),
            allPaymentsLabel->text().toStdString()};
}

void MortgageWindow::print(const ReportSetup &setup)
{
    // Nothing is printed without a result; the printout's title follows the purpose, not
    // input_.mode.
    if (!result_)
        return;
    const MortgagePrintout out =
        mortgagePrintout(mortgageReport(input_, *result_, shownCaptions(), setup));
    dialogs().printPages(this, out.pages,
                         purpose_ == Purpose::Loan ? QStringLiteral("Loan payments")
                                                   : QStringLiteral("Mortgage table"),
                         setup.printTo);
}

QString MortgageWindow::helpText(Purpose purpose)
{
    const bool loan = purpose == Purpose::Loan;
    // The example values and the table description change with the purpose; the lines on
    // compounding and Pay More are the same for both.
    return helpTextFromLines(
        {
            {4, loan ? QStringLiteral("10,000.00") : QStringLiteral("100,000.00")},
            {8, loan ? QStringLiteral("        10%") : QStringLiteral("         10%")},
            {12, loan ? QStringLiteral("        48") : QStringLiteral("         25")},
            {16, loan ? QStringLiteral(" BiMonthly") : QStringLiteral(" SemiAnnually")},
            {20, loan ? QStringLiteral(" Table shows at the end of each Month the Interest and "
                                       "Principal paid and")
                      : QStringLiteral(" Table shows at the end of each year the Interest and "
                                       "Principal paid and")},
            {21, loan ? QStringLiteral(" the remaining Balance of the Loan or Mortgage.")
                      : QStringLiteral(" the remaining Balance of the Mortgage.")},
            {23, QStringLiteral(" Click Interest Compounding Periods for different periods. Read "
                                "How to Use")},
            {24, QStringLiteral(" the Program for details of compounding periods used in different "
                                "countries.")},
            {26, QStringLiteral(" American = Monthly.  Canadian = SemiAnnually.")},
            {27, QStringLiteral(" Pay More: what an extra with each payment or a lump sum saves,")},
            {28, QStringLiteral(" and the smallest extra that makes you free of the debt sooner.")},
        },
        29);
}

} // namespace tw
