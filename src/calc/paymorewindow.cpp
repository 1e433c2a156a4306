/*
 * Lets the user pay more on the plan passed in from the mortgage window. The constructor computes
 * the plan's table once, lays out the boxes, the plan lines, seven summary labels and the grid,
 * loads the default entries and calculates at once. Calculate and Find Extra both end in
 * showResult. For a refusal it shows the message and moves the focus to the box at fault.
 * Otherwise it fills the grid, the summary and the caption and only then stores result_. The chart
 * and the printout read result_ alone, so they show nothing until a calculation succeeds.
 */
#include "calc/paymorewindow.h"

#include "calc/amortizationgrid.h"
#include "calc/paymorereport.h"
#include "core/numfmt.h"
#include "widgets/dialogs.h"
#include "widgets/quickhelp.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tw
{

namespace
{
// This must equal the number of Summary labels and the most lines payMoreSummary gives: the
// target's line plus six.
constexpr int kSummaryLines = 7;

// A target to start from: five years (a year of months for a loan) shorter
// than the plan, or one period where the plan is shorter than that.
double defaultTarget(long long periods, bool loan)
{
    // A 25-year mortgage gives 20 and a 36-month loan gives 24. A 3-year mortgage gives 2, and a
    // 1-period plan gives 0, which Find Extra refuses.
    const long long step = loan ? 12 : 5;
    if (periods > step)
        return static_cast<double>(periods - step);
    return static_cast<double>(std::max(periods - 1, 0LL));
}

// Plan and Arithmetic refusals have no box of their own, so they return nullptr and the focus
// stays where it was.
const char *boxOf(PayMoreRefusal why)
{
    switch (why) {
    case PayMoreRefusal::Extra:
        return "InExtra";
    case PayMoreRefusal::LumpSum:
        return "InLump";
    case PayMoreRefusal::LumpMonth:
        return "InLumpMonth";
    case PayMoreRefusal::Target:
        return "InTarget";
    default:
        return nullptr;
    }
}
} // namespace

// planTable_ is built from input_.plan, so input_ must already hold the plan. Calculate and Find
// Extra reuse this table rather than computing the plan again.
PayMoreWindow::PayMoreWindow(Session &session, MortgageInput plan, QString paymentCaption,
                             std::function<void()> back, QWidget *parent)
    : CalculatorWindow(session, std::move(back), parent), input_{std::move(plan), Currency{},
                                                                 Currency{}, 0},
      planTable_(computeMortgage(input_.plan)), paymentCaption_(std::move(paymentCaption))
{
    const bool months = loan();
    const long long periods = input_.plan.term.roundToWhole();
    // The total number of monthly payments is used only to cap the lump month's default at the
    // plan's last month.
    const long long planMonths = periods * (months ? 1 : 12);

    const Colour C = Colour::Cyan, Y = Colour::Yellow, G = Colour::Green, D = Colour::Default;
    caption_ = months ? QStringLiteral("Pay More on the Loan")
                      : QStringLiteral("Pay More on the Mortgage");
    buildFrame(
        caption_,
        {
            {"Label1", Kind::Label, " Extra Amount with each Payment.", 0, 60, 2265, 825, C, D,
             8.25, Bordered},
            {"InExtra", Kind::TextBox, "", 270, 510, 1700, 315, Y},
            {"Label2", Kind::Label, " Lump Sum paid Once.", 0, 900, 2265, 825, C, D, 8.25,
             Bordered},
            {"InLump", Kind::TextBox, "", 270, 1350, 1700, 315, Y},
            {"Label3", Kind::Label, " Month of the Lump Sum.", 0, 1740, 2265, 795, C, D, 8.25,
             Bordered},
            {"InLumpMonth", Kind::TextBox, "", 270, 2160, 1700, 315, Y},
            {"Label4", Kind::Label,
             months ? " Free of the Loan within Months." : " Free of the Mortgage within Years.", 0,
             2550, 2265, 825, C, D, 8.25, Bordered},
            {"InTarget", Kind::TextBox, "", 270, 3000, 1700, 315, Y},
            {"Label5", Kind::Label, " Monthly Principal Plus      Interest Payment.", 0, 3390, 2265,
             825, C, D, 8.25, Bordered},
            {"InMonthPI", Kind::Label, paymentCaption_, 300, 3840, 1695, 315, G, D, 8.25,
             Bordered | Centred},
            {"Label6", Kind::Label, " The Plan.", 0, 4230, 2265, 1665, C, D, 8.25, Bordered},
            {"PlanAmount", Kind::Label, "", 120, 4530, 2085, 285, C},
            {"PlanRate", Kind::Label, "", 120, 4845, 2085, 285, C},
            {"PlanTerm", Kind::Label, "", 120, 5160, 2085, 285, C},
            {"PlanCompounding", Kind::Label, "", 120, 5475, 2085, 285, C},
            {"Summary1", Kind::Label, "", 2295, 3675, 7170, 315, G, D, 8.25, Bordered},
            {"Summary2", Kind::Label, "", 2295, 3990, 7170, 315, G, D, 8.25, Bordered},
            {"Summary3", Kind::Label, "", 2295, 4305, 7170, 315, G, D, 8.25, Bordered},
            {"Summary4", Kind::Label, "", 2295, 4620, 7170, 315, G, D, 8.25, Bordered},
            {"Summary5", Kind::Label, "", 2295, 4935, 7170, 315, G, D, 8.25, Bordered},
            {"Summary6", Kind::Label, "", 2295, 5250, 7170, 315, G, D, 8.25, Bordered},
            {"Summary7", Kind::Label, "", 2295, 5565, 7170, 315, G, D, 8.25, Bordered},
            {"helpPanel", Kind::HelpPanel, "", 2295, 60, 7170, 5835, C, D, 8.25, Hidden},
            {"Label7", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
            {"exitButton", Kind::Button, months ? "E&xit to Loan" : "E&xit to Mortgage", 105, 6000,
             1755, 325, D, D, 9.75},
            {"printButton", Kind::Button, " To &Printer", 1965, 6000, 1395, 325, D, D, 9.75},
            {"graphButton", Kind::Button, "&Show Graph", 3465, 6000, 1455, 325, D, D, 9.75},
            {"helpButton", Kind::Button, "Quick &Help", 5025, 6000, 1395, 325, D, D, 9.75},
            {"FindExtra", Kind::Button, "&Find Extra", 6525, 6000, 1335, 325, D, D, 9.75},
            {"calculateButton", Kind::Button, "&Calculate", 7965, 6000, 1395, 325, D, D, 9.75},
            {"resultGrid", Kind::Grid, "", 2295, 60, 7170, 3585},
        },
        {"resultGrid", "helpPanel", "calculateButton", "printButton", "graphButton", "helpButton",
         "exitButton"},
        // The boxes top to bottom, then the buttons left to right.
        {"InExtra", "InLump", "InLumpMonth", "InTarget", "exitButton", "printButton", "graphButton",
         "helpButton", "FindExtra", "calculateButton"});
    // The labels are collected in the order Summary1 to Summary7, so summaryLabels_[k] shows
    // summary line k.
    for (int k = 1; k <= kSummaryLines; ++k) {
        auto *l = controlAs<QLabel>(controls_, QStringLiteral("Summary%1").arg(k).toLatin1());
        l->setWordWrap(false);
        l->setIndent(0);
        summaryLabels_.push_back(l);
    }
    // There is one cached text and width for each summary label, at the same index.
    fitted_.resize(summaryLabels_.size());
    auto *payment = controlAs<QLabel>(controls_, "InMonthPI");
    payment->setWordWrap(false);
    payment->setIndent(0);
    showWhole(payment);

    // The plan the window works on, as its own window shows it.
    const std::string sym = session_.currencySymbol;
    auto planLine = [this](const char *name, const std::string &text) {
        auto *l = controlAs<QLabel>(controls_, name);
        l->setWordWrap(false);
        l->setText(q(text));
        showWhole(l);
    };
    planLine("PlanAmount", "Amount: " + sym + formatNumber(input_.plan.principal, "#,,##0.00"));
    planLine("PlanRate", "Rate: " + formatNumber(input_.plan.ratePercent, "##0.000") + "%");
    planLine("PlanTerm", "Term: " + std::to_string(periods) +
                             (months ? (periods == 1 ? " month" : " months")
                                     : (periods == 1 ? " year" : " years")));
    // Leading spaces are dropped so the text follows "Compounded: " directly.
    std::string compounding = input_.plan.compounding;
    compounding.erase(0, compounding.find_first_not_of(' '));
    planLine("PlanCompounding", "Compounded: " + compounding);

    findButton = controlAs<QPushButton>(controls_, "FindExtra");
    connect(findButton, &QPushButton::clicked, this, [this] { findExtra(); });
    setUpQuickHelp(helpText(input_.plan.mode), "InExtra");
    help_->alsoDisable(findButton);

    // The default entries are an extra of 100, no lump sum, a lump month of 12 or the plan's last
    // month if that is sooner, and defaultTarget. Enter moves from box to box down to Calculate.
    setUpEntries({
        currencyEntry({.box = "InExtra",
                       .field = fieldOf(input_.extra),
                       .defaultValue = 100.0,
                       .enterGoesTo = "InLump"}),
        currencyEntry({.box = "InLump",
                       .field = fieldOf(input_.lumpSum),
                       .defaultValue = 0.0,
                       .enterGoesTo = "InLumpMonth"}),
        // Counts of months or years, with no years limit of their own: the
        // engine names what is out of the plan.
        yearsEntry({.box = "InLumpMonth",
                    .field = countField(input_.lumpMonth),
                    .defaultValue = static_cast<double>(std::min<long long>(12, planMonths)),
                    .enterGoesTo = "InTarget",
                    .width = 17,
                    .editWidth = 17,
                    .limit = -1}),
        yearsEntry({.box = "InTarget",
                    .field = countField(target_),
                    .defaultValue = defaultTarget(periods, months),
                    .enterGoesTo = "calculateButton",
                    .width = 17,
                    .editWidth = 17,
                    .limit = -1}),
    });

    // The 25 rows here are the same number that showResult sets after a refusal.
    setUpGrid(amortizationGridColumns(months), 25, 500);
    // The defaults are written into input_ and target_ here, before the first calculate reads
    // them.
    entries_->loadDefaults();
    form_.endEdit();

    // The defaults give an answer at once.
    calculate();
    controls_.value("InExtra")->setFocus();
}

QStringList PayMoreWindow::summaryLines() const
{
    QStringList lines;
    for (const QLabel *l : summaryLabels_)
        lines << l->text();
    return lines;
}

// The extra is added to the caption only when a result is stored and the form still counts it as
// shown.
void PayMoreWindow::showCaption()
{
    setWindowTitle(result_ && form_.hasResult() ? caption_ + QStringLiteral(" - extra ") +
                                                      q(formatNumber(result_->extra, "#,,##0.00"))
                                                : caption_);
}

// Any edit blanks the summary and drops the extra from the caption. The grid and result_ are left
// as they are.
void PayMoreWindow::inputsChanged()
{
    for (QLabel *l : summaryLabels_)
        l->clear();
    help_->inputsChanged();
    showCaption();
}

// Both lambdas hold a reference to count, so the field must not outlive the member it names.
EntryField PayMoreWindow::countField(long long &count)
{
    // The box reads digits only, so the count and its figure go back and
    // forth unchanged.
    return {[&count] { return Currency::fromInt(count); },
            [&count](Currency v) { count = v.roundToWhole(); }};
}

void PayMoreWindow::calculate()
{
    showResult(computePayMore(planTable_, input_));
}

void PayMoreWindow::findExtra()
{
    // target_ is taken from the InTarget box. The lump sum and its month are used as entered.
    PayMoreResult r = findExtraFor(planTable_, input_, target_);
    if (r.computed()) {
        // The extra found is the box's: Calculate gives the same table again.
        input_.extra = r.extra;
        entries_->show("InExtra");
    }
    showResult(std::move(r));
}

// result_ is cleared first, so a refusal leaves nothing for the chart or the printout to use.
void PayMoreWindow::showResult(PayMoreResult r)
{
    startCalculation();
    result_.reset();
    showCaption();
    // A computed table gets exactly the rows its periods need. A refusal gets the blank 25 rows of
    // the start.
    grid_->setRows(r.computed() ? payMoreGridRowCount(r) : 25);
    if (!r.computed()) {
        dialogs().message(this, q(r.message), q(kPayMoreMessageTitle));
        grid_->selectFirstCell();
        if (const char *box = boxOf(r.refusal))
            controls_.value(QLatin1String(box))->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The period rows come first, then the totals row after them.
    fillAmortizationRows(*grid_, r.rows);
    fillGrid(
        std::vector{amortizationTotalsGridRow(r.rows.size(), r.totals, session_.currencySymbol)});
    grid_->selectFirstCell();
    const std::vector<std::string> lines = payMoreSummary(r, session_.currencySymbol);
    for (std::size_t k = 0; k < summaryLabels_.size(); ++k) {
        QLabel *l = summaryLabels_[k];
        // Each line starts with a space. Labels beyond the last line are cleared; with no target
        // there are six lines, and the seventh label is empty.
        const QString text = k < lines.size() ? QStringLiteral(" ") + q(lines[k]) : QString();
        l->setText(text);
        // Fitting the font measures the text, which costs more than the
        // whole table: done again only when the text or the width changed.
        Fitted &fitted = fitted_[k];
        if (fitted.text != text || fitted.width != l->width()) {
            showWhole(l);
            fitted = {text, l->width()};
        }
    }
    setResultRows(static_cast<int>(r.rows.size()));
    // The result is stored only after the grid and summary are filled, and then the caption is
    // shown again with the extra.
    result_ = std::move(r);
    showCaption();
}

ChartData PayMoreWindow::chartData() const
{
    // With no stored result the chart is empty. The x axis reads Month for a loan and Year for a
    // mortgage.
    return result_ ? withAxisTitles(payMoreChart(*result_), "Balance", session_.currencySymbol,
                                    loan() ? "Month" : "Year")
                   : ChartData{};
}

void PayMoreWindow::print(const ReportSetup &setup)
{
    if (!result_)
        return;
    const MortgagePrintout out =
        payMorePrintout({setup, input_.plan, paymentCaption_.trimmed().toStdString(), *result_});
    dialogs().printPages(this, out.pages, QStringLiteral("Pay More"), setup.printTo);
}

QString PayMoreWindow::helpText(int mode)
{
    const bool months = mode == 2;
    // Each line goes to the row number paired with it, and rows with no text stay empty. In the
    // example, 300 plan months less a payoff in month 211 gives the 89 months, 7 years 5 months,
    // that the text quotes.
    return helpTextFromLines(
        {
            {2, QStringLiteral(" Paying more than the plan's payment repays the debt sooner and"
                               " saves interest.")},
            {4, QStringLiteral(" Extra Amount: paid with every monthly payment, on top of it.")},
            {5, QStringLiteral(" Lump Sum: paid once, in the month given (month 1 is the first"
                               " payment).")},
            {6, QStringLiteral(" Calculate shows the new table, the month the debt is paid off,"
                               " the")},
            {7, QStringLiteral(" payments saved and the interest saved against the plan.")},
            {9, months ? QStringLiteral(" Free within Months: a number of months shorter than"
                                        " the loan.")
                       : QStringLiteral(" Free within Years: a number of years shorter than"
                                        " the mortgage.")},
            {10, QStringLiteral(" Find Extra finds the smallest extra, to the cent, that pays"
                                " the debt off")},
            {11, QStringLiteral(" within it (with the lump sum, if any), puts it in the Extra"
                                " Amount box")},
            {12, QStringLiteral(" and shows the table that follows from it.")},
            {14, QStringLiteral(" Example: a mortgage of $100,000.00 at 10.125%, 25 years,"
                                " Monthly:")},
            {15, QStringLiteral(" $100.00 extra each month pays it off in month 211: 17 years 7"
                                " months,")},
            {16, QStringLiteral(" 7 years 5 months early, and saves $61,223.72 of interest.")},
            {17, QStringLiteral(" To be free within 20 years takes at least $55.80 extra.")},
            {19, QStringLiteral(" The graph shows both balances, as planned and paying more.")},
            {20, QStringLiteral(" Right-click the table to copy it or save it as CSV.")},
        },
        23);
}

} // namespace tw
