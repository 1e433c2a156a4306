/*
 * Runs the Edit Funds form: a fund chooser, code, date and amount boxes, a book value label,
 * record navigation and the action buttons. The constructor calls buildForm, findControls and
 * setUpBoxes in that order, since each uses the controls made before it, then loads fund names and
 * counts and starts with every entry box disabled. The four amount boxes are driven by EntryBoxes,
 * which reads and writes inputs_ through amountField accessors until leave empties it. setTyping
 * swaps the button set while a record is typed, and exited_ makes leave and back_ run once,
 * whether the form is left by Exit or closed.
 */
#include "funds/recordform.h"

#include "core/numfmt.h"
#include "widgets/dialogs.h"
#include "widgets/entrybox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace tw
{

namespace
{

// Price and share count are shown with four decimals.
constexpr const char *kAmountPattern = "####,,##0.0000";
// Sums of money read as the listing shows them, to the cent; a price per
// share and a count of shares keep their four decimals.
constexpr const char *kMoneyPattern = "####,,##0.00";
constexpr const char *kAmountLimitMessage = "Amounts are limited to 9,999,999.9999";

} // namespace

// Follows the system locale's short date format; the prices window uses it as well, so both read
// dates in the same order.
DateFormat RecordForm::systemDateFormat()
{
    return dateFormatFromPattern(QLocale().dateFormat(QLocale::ShortFormat).toStdString());
}

// Today's local date as the system clock gives it.
Date RecordForm::today()
{
    const QDate d = QDate::currentDate();
    return Date{d.year(), d.month(), d.day()};
}

// The date format is fixed when the form is built and does not follow later locale changes.
RecordForm::RecordForm(FundFile &file, const Session &session, std::function<void()> backToFundMenu,
                       QWidget *parent)
    : QWidget(parent), file_(file), session_(session), back_(std::move(backToFundMenu)),
      dateFormat_(systemDateFormat())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupWindow(this, QStringLiteral("Edit Funds"), 60, 345, 9480, 6360, Colour::Default);
    buildForm();
    letWindowGrow(this);
    findControls();
    setUpBoxes();

    // Load.
    inputs_ = EntryAmounts{};
    inputEdited_ = false;
    controlAs<QLabel>(controls_, "Label2")->setText(QStringLiteral(" Transaction Date."));
    for (int i = 1; i <= file_.book.fundCount(); ++i)
        fundChooser->addItem(q(file_.book.fundName(i)));
    // No fund is chosen to start with: fundChosen stays false until the user picks from the list.
    fundChooser->setCurrentIndex(-1);
    fundChooser->setEditText(QStringLiteral("Click Dn/Arrow for Funds List"));
    showCounts();
    statusLine->setText(QString(6, QLatin1Char(' ')) + q(file_.name));
    statusLine->adjustSize();
    showTitle();
    entry_ = Entry::NewRecord;
    entryHelp->setPlainText(entryHelpLines(todayText()).join(QLatin1Char('\n')));
    entryHelp->moveCursor(QTextCursor::Start);
    // The boxes stay disabled until enableEntryBoxes runs.
    disableEntryBoxes();

    connectButtons();
    fundChooser->setFocus();
}

RecordForm::~RecordForm() = default;

void RecordForm::buildForm()
{
    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    controls_ = buildControls(
        this,
        {
            {"Label15", Kind::Label,
             "  Funds   =                                                                        "
             "     Records   =  ",
             765, 120, 7845, 330, C, D, 9.75, Bordered},
            {"NumFunds", Kind::Label, "", 1665, 180, 510, 240, C},
            {"Done", Kind::Label, "", 3870, 180, 930, 240, C, D, 9.75, Centred | AutoSize},
            {"NumRec", Kind::Label, "", 7785, 180, 780, 240, C},
            {"Label7", Kind::Label, " Name of Fund", 135, 660, 1350, 315, C, D, 8.25, Bordered},
            {"Funds", Kind::ComboBox, "", 1500, 660, 2925, 315, Y},
            {"Label9", Kind::Label,
             " B= Bought             S=Sold          D=Dividend Shares   C=Cash Dividend   F=Fee "
             "Cash    U=Unit/Share Fee",
             135, 1080, 4710, 525, C, D, 8.25, Bordered | Hidden},
            {"Label11", Kind::Label, " Transaction Type.", 135, 1710, 2400, 315, C, D, 8.25,
             Bordered},
            {"InTrans", Kind::TextBox, "", 2550, 1710, 1600, 315, Y, D, 8.25, RightText},
            {"Label2", Kind::Label, "", 135, 2130, 2400, 315, C, D, 8.25, Bordered},
            {"InDate", Kind::TextBox, "", 2550, 2130, 1600, 315, Y, D, 8.25, RightText},
            {"Label4", Kind::Label, " Price of each Share.", 135, 2550, 2400, 315, C, D, 8.25,
             Bordered},
            {"InPrice", Kind::TextBox, "", 2550, 2550, 1600, 315, Y, D, 8.25, RightText},
            {"Label3", Kind::Label, " Number of Shares.", 135, 2970, 2400, 315, C, D, 8.25,
             Bordered},
            {"InNumber", Kind::TextBox, "", 2550, 2970, 1600, 315, Y, D, 8.25, RightText},
            {"Label5", Kind::Label, " Total Commission or Fees.", 135, 3390, 2400, 315, C, D, 8.25,
             Bordered},
            {"InComm", Kind::TextBox, "", 2550, 3390, 1600, 315, Y, D, 8.25, RightText},
            {"Label6", Kind::Label, " Total of Cash Dividends.", 135, 3810, 2400, 315, C, D, 8.25,
             Bordered},
            {"InCashDiv", Kind::TextBox, "", 2550, 3810, 1600, 315, Y, D, 8.25, RightText},
            {"Label12", Kind::Label, " Book Value.", 135, 4230, 2400, 315, C, D, 8.25, Bordered},
            {"Label13", Kind::Label, "", 2550, 4230, 1605, 315, Colour::Green, D, 8.25,
             Bordered | RightText},
            {"Label14", Kind::Label, "", 120, 4650, 4065, 465, Colour::LightGrey, D, 9.75,
             Bordered},
            {"Label16", Kind::Label, " Record  Number", 180, 4680, 735, 405, Colour::LightGrey},
            {"Label8", Kind::Label, "", 1530, 4770, 0, 240, C, D, 8.25, Bordered | AutoSize},
            {"PrevRec", Kind::Button, "&<<", 2580, 4710, 700, 330, D, D, 9.75},
            {"NextRec", Kind::Button, "&>>", 3420, 4710, 700, 330, D, D, 9.75},
            {"Label10", Kind::Label, "    Entry Help                             PgDn to End", 4980,
             660, 4380, 315, C, D, 8.25, Bordered},
            {"helpPanel", Kind::HelpPanel, "", 4980, 990, 4380, 4815, C},
            {"Label1", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
            {"exitButton", Kind::Button, "E&xit to Menu", 90, 6000, 1455, 325, D, D, 9.75},
            {"createfund", Kind::Button, "Add New &Fund", 1665, 6000, 1815, 325, D, D, 9.75},
            {"AddaRec", Kind::Button, "&Add Record", 3645, 6000, 1815, 325, D, D, 9.75},
            {"DelRec", Kind::Button, "&Delete Record", 5625, 6000, 1815, 325, D, D, 9.75},
            {"Correctrec", Kind::Button, "&Correct Record", 7560, 6000, 1815, 325, D, D, 9.75},
            // Shown only while a record is typed, where Delete Record was.
            {"CancelRec", Kind::Button, "Ca&ncel", 5625, 6000, 1815, 325, D, D, 9.75, Hidden},
        });
}

void RecordForm::findControls()
{
    fundChooser = controlAs<QComboBox>(controls_, "Funds");
    codeBox = box("InTrans");
    dateBox = box("InDate");
    priceBox = box("InPrice");
    sharesBox = box("InNumber");
    commissionBox = box("InComm");
    cashDividendBox = box("InCashDiv");
    auto label = [this](const char *name) { return controlAs<QLabel>(controls_, name); };
    recordNumber = label("Label8");
    codeLegend = label("Label9");
    codeCaption = label("Label11");
    bookValue = label("Label13");
    fundCountLabel = label("NumFunds");
    recordCountLabel = label("NumRec");
    statusLine = label("Done");
    previousButton = button("PrevRec");
    nextButton = button("NextRec");
    exitButton = button("exitButton");
    newFundButton = button("createfund");
    addButton = button("AddaRec");
    deleteButton = button("DelRec");
    correctButton = button("Correctrec");
    cancelButton = button("CancelRec");
    entryHelp = controlAs<QPlainTextEdit>(controls_, "helpPanel");
    recordNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The counts are written over the caption strip: see-through, and set
    // to the right of their place so the caption's "=" stays readable.
    for (QLabel *l : {fundCountLabel, recordCountLabel}) {
        l->setAutoFillBackground(false);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bookValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void RecordForm::setUpBoxes()
{
    // The fund list is chosen from, never typed into.
    fundChooser->setEditable(true);
    fundChooser->setInsertPolicy(QComboBox::NoInsert);
    fundChooser->setCompleter(nullptr);
    // Editable but read-only, so the combo box can show the prompt text while still refusing typed
    // text.
    fundChooser->lineEdit()->setReadOnly(true);
    fundChooser->installEventFilter(this);
    // Filters both the combo box and its line edit, since keys can reach either one.
    fundChooser->lineEdit()->installEventFilter(this);
    for (QLineEdit *e : {codeBox, dateBox, priceBox, sharesBox, commissionBox, cashDividendBox}) {
        e->setAlignment(Qt::AlignRight);
        // A record shown for browsing sits in disabled boxes: keep it readable.
        QPalette p = e->palette();
        // Disabled boxes draw their text in dark grey so a browsed record stays legible.
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x40, 0x40, 0x40));
        e->setPalette(p);
    }
    codeBox->setMaxLength(12);
    dateBox->setMaxLength(12);
    for (QLineEdit *e : {codeBox, dateBox}) {
        e->installEventFilter(this);
        // With no context menu and no drops, text can only reach these two boxes as keys the
        // form's filter sees.
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setAcceptDrops(false);
    }
    entryHelp->installEventFilter(this);

    // The four amount boxes differ only in name, field, affix and where
    // Enter goes; all are bounded so price x shares + commission stays in range.
    const double limit = kMaxAmount.toDouble();
    auto amountBox = [limit](const char *box, EntryField field, Affix affix,
                             const char *enterGoesTo,
                             const char *pattern = kAmountPattern) -> EntrySpec {
        // Price and share count default to four decimals; commission and cash dividend pass the
        // money pattern. Enter moves from price to shares to commission, and from commission or
        // cash dividend to Add Record.
        return {.box = box,
                .field = std::move(field),
                .filter = KeyFilter::Number,
                .pattern = pattern,
                .editPattern = nullptr,
                .affix = affix,
                .width = 0,
                .editWidth = 0,
                .defaultValue = 0,
                .presets = {},
                .enterGoesTo = enterGoesTo,
                .limit = limit,
                .limitMessage = kAmountLimitMessage,
                .limitTitle = "Entry Error"};
    };
    entries_ = new EntryBoxes(
        editView_, session_, controls_,
        {
            amountBox("InPrice", amountField(&EntryAmounts::price), Affix::Currency, "InNumber"),
            amountBox("InNumber", amountField(&EntryAmounts::number), Affix::None, "InComm"),
            amountBox("InComm", amountField(&EntryAmounts::commission), Affix::Currency, "AddaRec",
                      kMoneyPattern),
            amountBox("InCashDiv", amountField(&EntryAmounts::cashDividend), Affix::Currency,
                      "AddaRec", kMoneyPattern),
        },
        [this] { inputEdited_ = true; }, this);
    // Installed after the entry boxes' own filter, so it sees their keys
    // first: the Enter targets that depend on the code, and the length limit.
    for (QLineEdit *e : {priceBox, sharesBox, commissionBox, cashDividendBox})
        e->installEventFilter(this);
}

void RecordForm::connectButtons()
{
    // activated fires only on a user's choice, not on setCurrentIndex from code, so the -1 set in
    // the constructor does not choose a fund.
    connect(fundChooser, &QComboBox::activated, this, [this](int index) { chooseFund(index); });
    connect(nextButton, &QPushButton::clicked, this, [this] { nextClick(); });
    connect(previousButton, &QPushButton::clicked, this, [this] { prevClick(); });
    connect(newFundButton, &QPushButton::clicked, this, [this] { createFundClick(); });
    connect(addButton, &QPushButton::clicked, this, [this] { addOrSaveRecord(); });
    connect(correctButton, &QPushButton::clicked, this, [this] { correctClick(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { exitClick(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelClick(); });
    // Escape works while focus is anywhere in the form and does what the Cancel button does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { cancelClick(); });
}

QPushButton *RecordForm::button(const char *name) const
{
    return controlAs<QPushButton>(controls_, name);
}

QLineEdit *RecordForm::box(const char *name) const
{
    return controlAs<QLineEdit>(controls_, name);
}

QString RecordForm::todayText() const
{
    // Today in the form's own date format, as shown in the entry help.
    return q(formatDate(today(), dateFormat_));
}

// busy_ is held true during the modal message and then restored, so a call made while already busy
// leaves it busy; returns the text shown.
QString RecordForm::message(const QString &text, const QString &title)
{
    const bool was = busy_;
    busy_ = true;
    dialogs().message(this, text, title, MsgButtons::Ok);
    busy_ = was;
    return text;
}

void RecordForm::showCounts()
{
    // Shown in the same number text the file writes for fund numbers.
    fundCountLabel->setText(q(fundNumberText(file_.book.fundCount())));
    recordCountLabel->setText(q(fundNumberText(file_.book.recordCount())));
}

// True only when the stored choice is a real fund and the combo box still shows it; 0 or a number
// past the count gives false.
bool RecordForm::fundChosen() const
{
    return selectedFund_ >= 1 && selectedFund_ <= file_.book.fundCount() &&
           fundChooser->currentIndex() == selectedFund_ - 1;
}

void RecordForm::clearEntryBoxes()
{
    recordNumber->clear();
    for (QLineEdit *e : {codeBox, dateBox, priceBox, sharesBox, commissionBox, cashDividendBox})
        e->clear();
    bookValue->clear();
    // What the boxes show and what is stored for them stay the same.
    resetInputs();
}

// Engages a fresh EntryAmounts and clears the edited mark.
void RecordForm::resetInputs()
{
    inputs_ = EntryAmounts{};
    inputEdited_ = false;
}

// Read through the form, not held: the amounts are let go when the form is
// left, and a box must not read them after that.
EntryField RecordForm::amountField(Currency EntryAmounts::*amount)
{
    // Once leave has reset inputs_, value() throws std::bad_optional_access instead of reading
    // freed amounts.
    return {[this, amount] { return inputs_.value().*amount; },
            [this, amount](Currency v) { inputs_.value().*amount = v; }};
}

void RecordForm::disableEntryBoxes()
{
    for (QLineEdit *e : {codeBox, dateBox, priceBox, sharesBox, commissionBox, cashDividendBox})
        e->setEnabled(false);
}

void RecordForm::enableEntryBoxes()
{
    // A new record enables every box; otherwise the first letter of the code decides, and the date
    // box is always enabled.
    if (entry_ == Entry::NewRecord) {
        for (QLineEdit *e : {codeBox, dateBox, priceBox, sharesBox, commissionBox, cashDividendBox})
            e->setEnabled(true);
        return;
    }
    const QString code = codeBox->text().left(1);
    dateBox->setEnabled(true);
    // Example: "S" enables price, shares and commission; "C" only cash dividend; an empty or
    // lower-case code enables only the date.
    const bool trade = code == QLatin1String("B") || code == QLatin1String("S");
    const bool shares = trade || code == QLatin1String("D") || code == QLatin1String("U");
    priceBox->setEnabled(shares);
    sharesBox->setEnabled(shares);
    commissionBox->setEnabled(trade || code == QLatin1String("F"));
    cashDividendBox->setEnabled(code == QLatin1String("C"));
}

void RecordForm::showAllValueBoxes()
{
    // Undoes hideUnusedBoxes and empties the code box too.
    for (QLineEdit *e : {priceBox, sharesBox, commissionBox, cashDividendBox})
        e->setVisible(true);
    codeBox->clear();
}

void RecordForm::hideUnusedBoxes(char code)
{
    // Hides the same boxes enableEntryBoxes leaves disabled for each code; an unknown code hides
    // none.
    switch (code) {
    case 'B':
    case 'S':
        cashDividendBox->hide();
        break;
    case 'C':
        priceBox->hide();
        sharesBox->hide();
        commissionBox->hide();
        break;
    case 'D':
    case 'U':
        commissionBox->hide();
        cashDividendBox->hide();
        break;
    case 'F':
        priceBox->hide();
        sharesBox->hide();
        cashDividendBox->hide();
        break;
    default:
        break;
    }
}

void RecordForm::setTyping(bool typing)
{
    typing_ = typing;
    // While typing, only Save, Cancel and the boxes are offered; the navigation and other actions
    // are hidden.
    addButton->setText(typing ? QStringLiteral("&Save Record") : QStringLiteral("&Add Record"));
    for (QPushButton *b :
         {newFundButton, deleteButton, correctButton, exitButton, previousButton, nextButton})
        b->setVisible(!typing);
    cancelButton->setVisible(typing);
    if (!typing)
        before_.reset();
}

// --- Leaving ---

void RecordForm::leave()
{
    // Set first, so closeEvent does not run leave and back_ a second time.
    exited_ = true;
    entry_ = Entry::NewRecord;
    inputs_.reset();
    // The entry boxes are released and inputs_ emptied together, so no box can read amounts
    // afterwards.
    entries_->release();
    entryRecord_ = 0;
    foundRecord_ = 0;
}

void RecordForm::exitClick()
{
    // A second call after leaving does nothing.
    if (exited_)
        return;
    leave();
    // leave runs before close, so closeEvent sees exited_ and neither refuses for typing nor calls
    // back_ itself.
    close();
    if (back_)
        back_();
}

void RecordForm::closeEvent(QCloseEvent *event)
{
    if (!exited_) {
        // A record being typed is saved or refused first.
        if (typing_) {
            // While a record is typed, the window manager's close is ignored and the form stays
            // open.
            event->ignore();
            return;
        }
        leave();
        if (back_)
            back_();
    }
    // Accepted on every path that reaches here, so the form closes and its delete-on-close
    // applies.
    event->accept();
}

} // namespace tw
