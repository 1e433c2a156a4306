/*
 * Works out what equal investments made monthly, quarterly or semiannually are worth at the end of
 * a year, from a deposit and an annual rate typed into two boxes, and lets Insert copy that amount
 * into a yearly amount the caller owns. EntryBoxes writes the boxes into deposit_ and rate_, and
 * its edit callback clears the shown amount. Calculate and each option click recompute through
 * showYearAmount, which keeps the raw figure in yearAmountRaw_ for Insert and yearAmount. Exit,
 * Esc and closing all go through exitClick, which zeroes both fields and accepts once.
 */
#include "calc/yearinvestmentsdialog.h"

#include "calc/calculatorwindow.h"
#include "calc/savings.h"
#include "core/numfmt.h"
#include "widgets/dialogs.h"
#include "widgets/entrybox.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tw
{

YearInvestmentsDialog::YearInvestmentsDialog(Currency &yearlyAmount, FormState &form,
                                             const Session &session,
                                             std::function<void()> showInserted, QWidget *parent)
    : QDialog(parent), yearlyAmount_(yearlyAmount), form_(form), session_(session),
      showInserted_(std::move(showInserted))
{
    setupWindow(this, QStringLiteral("Investments made during each Year"), 2940, 2730, 5790, 1950,
                Colour::Default);
    // Modal, so the savings window takes no input until this dialog is left.
    setModal(true);

    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    controls_ = buildControls(
        this,
        {
            {"Label2", Kind::Label, " Amount of each Investment", 90, 135, 2535, 315, C, D, 8.25,
             Bordered},
            {"inDeposit", Kind::TextBox, "", 2655, 135, 1365, 315, Y},
            {"Label3", Kind::Label, " Annual Interest/Growth (%)", 90, 585, 2535, 315, C, D, 8.25,
             Bordered},
            {"inRate", Kind::TextBox, "", 2655, 585, 1365, 315, Y},
            {"Label4", Kind::Label, " Amount at end of Year", 90, 1035, 2535, 315, C, D, 8.25,
             Bordered},
            {"ResultAnt", Kind::Label, "", 2655, 1035, 1365, 315, Colour::Green, D, 8.25, Bordered},
            {"Label1", Kind::Label, "       Invested", 4095, 120, 1545, 1230, C, D, 8.25, Bordered},
            {"Option1", Kind::Option, "Monthly", 4140, 360, 1440, 285, C},
            {"Option2", Kind::Option, "Quarterly", 4140, 630, 1440, 315, C},
            {"Option3", Kind::Option, "Semiannually", 4140, 930, 1440, 345, C},
            {"Label5", Kind::Label, "", 0, 1530, 5775, 420, D, D, 8.25, Bordered},
            {"exitButton", Kind::Button, "E&xit", 135, 1590, 1215, 325},
            {"Insert", Kind::Button, "&Insert", 2205, 1590, 1365, 325},
            {"calculateButton", Kind::Button, "&Calculate", 4365, 1590, 1215, 325},
        });
    yearAmountLabel = controlAs<QLabel>(controls_, "ResultAnt");
    // The amount is padded to a fixed width of 13 characters, and wrapping would break that
    // padding.
    yearAmountLabel->setWordWrap(false);
    monthlyOption = controlAs<QRadioButton>(controls_, "Option1");
    quarterlyOption = controlAs<QRadioButton>(controls_, "Option2");
    semiAnnualOption = controlAs<QRadioButton>(controls_, "Option3");

    // Instead of the window's InputsChanged, the first key empties the box
    // and the result.
    entries_ = new EntryBoxes(
        form_, session_, controls_,
        {
            currencyEntry({.box = "inDeposit",
                           .field = fieldOf(deposit_),
                           .defaultValue = 0,
                           .enterGoesTo = "inRate"}),
            percentEntry({.box = "inRate",
                          .field = fieldOf(rate_),
                          .defaultValue = 0,
                          .enterGoesTo = "calculateButton",
                          .width = 15}),
        },
        [this] {
            // The amount shown is the amount Insert puts in: none once the
            // inputs change, until the next computation.
            yearAmountLabel->clear();
            // Zeroed along with the label, so an Insert after an edit puts in 0 rather than a
            // figure computed from older inputs.
            yearAmountRaw_ = 0;
            form_.startEdit();
        },
        this);

    // Each option click recomputes with that option's number of investments a year.
    for (QRadioButton *o : {monthlyOption, quarterlyOption, semiAnnualOption})
        connect(o, &QRadioButton::clicked, this, [this] { showYearAmount(); });
    connect(controlAs<QPushButton>(controls_, "calculateButton"), &QPushButton::clicked, this,
            [this] { showYearAmount(); });
    connect(controlAs<QPushButton>(controls_, "Insert"), &QPushButton::clicked, this,
            [this] { insertClick(); });
    connect(controlAs<QPushButton>(controls_, "exitButton"), &QPushButton::clicked, this,
            [this] { exitClick(); });

    // Selecting Monthly at load computes at once (nothing while the rate is 0).
    monthlyOption->setChecked(true);
    // setChecked does not emit clicked, so the first computation has to be started by hand.
    showYearAmount();
    controls_.value("inDeposit")->setFocus();
}

Currency YearInvestmentsDialog::yearAmount() const
{
    // 0 until a computation succeeds, and again after any edit.
    return Currency::fromRaw(yearAmountRaw_);
}

void YearInvestmentsDialog::showYearAmount()
{
    // Cleared first, so an overflow or an empty result leaves Insert with 0.
    yearAmountRaw_ = 0;
    const Currency P = deposit_, R = rate_;
    // Quarterly gives 4 and Semiannually 2; Monthly, or no option checked, gives 12.
    const int k = quarterlyOption->isChecked() ? 4 : semiAnnualOption->isChecked() ? 2 : 12;
    std::optional<Currency> amount;
    try {
        // An overflow shows a message and stops there; an empty optional means there is nothing to
        // show, and the label is left as it was.
        amount = computeYearAmount(P, R, k);
    } catch (const CurrencyOverflow &) {
        dialogs().message(this, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
        return;
    }
    if (!amount)
        return;
    yearAmountRaw_ = amount->raw();
    // The currency symbol and the formatted amount, right-aligned in 13 characters.
    yearAmountLabel->setText(QString::fromStdString(
        rightAlign(session_.currencySymbol + formatNumber(*amount, "####,,###.00"), 13)));
}

void YearInvestmentsDialog::insertClick()
{
    // Writes through the reference into the savings window's own amount. The value is 0 when no
    // current result exists.
    yearlyAmount_ = Currency::fromRaw(yearAmountRaw_);
    if (showInserted_)
        showInserted_();
}

void YearInvestmentsDialog::exitClick()
{
    // Runs only once; a later Exit, Esc or close does nothing.
    if (exited_)
        return;
    exited_ = true;
    // The dialog's fields go back to a default Currency; the savings window's yearly amount keeps
    // what Insert put into it.
    deposit_ = Currency();
    rate_ = Currency();
    QDialog::accept();
}

void YearInvestmentsDialog::reject()
{
    // Leaving by Esc or the close box therefore ends the dialog accepted, just as the Exit button
    // does.
    exitClick();
}

} // namespace tw
