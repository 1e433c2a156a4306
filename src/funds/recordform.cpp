#include "funds/recordform.h"

#include "core/workspace.h"
#include "widgets/dialogs.h"
#include "widgets/entrybox.h"
#include "widgets/headingprompt.h"
#include "core/numfmt.h"
#include "funds/fundsort.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace tw
{

namespace
{

constexpr const char *kAmountPattern = "####,,##0.0000";
constexpr int kAmountBoxChars = 13;
constexpr const char *kAmountLimitMessage = "Amounts are limited to 9,999,999.9999";

// The value boxes by Inputs element, 1..4.
constexpr const char *kValueBoxes[] = {nullptr, "InPrice", "InNumber", "InComm", "InCashDiv"};

bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// Keys that type a character (not access keys or Ctrl combinations).
bool typesText(const QKeyEvent *e)
{
    return !e->text().isEmpty() && e->text().at(0).isPrint() &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

struct Busy {
    explicit Busy(bool &b) : b_(b), was_(b) { b_ = true; }
    ~Busy() { b_ = was_; }
    bool &b_;
    bool was_;
};

} // namespace

DateFormat RecordForm::systemDateFormat()
{
    return dateFormatFromPattern(QLocale().dateFormat(QLocale::ShortFormat).toStdString());
}

Date RecordForm::today()
{
    const QDate d = QDate::currentDate();
    return Date{d.year(), d.month(), d.day()};
}

QStringList RecordForm::entryHelpLines(const QString &today)
{
    QStringList lines(179);
    auto put = [&lines](int line, const QString &text) { lines[line - 1] = text; };
    const QString t = QLatin1Char(' ') + today;
    put(1, QStringLiteral(
               "On startup the edit/display form on left will be blank, if you have loaded a file "
               "then click on DnArrow beside Name of Fund to see list of funds in the file, select "
               "a company by clicking on it and its records will be shown."));
    put(3, QStringLiteral("You must use the Add New Fund, Add Record or Correct Record buttons to "
                          "activate the record form for data entry  - all toolbar buttons will "
                          "disappear and be replaced with Save Record button."));
    put(5, QStringLiteral(
               "When a transaction code is chosen only the input boxes required will be shown."));
    put(7, QStringLiteral("It is important to choose the right code for a transaction as this code "
                          "is used by the program to calculate results."));
    put(9, QStringLiteral("Shown below are 6 examples which cover all possible transactions - most "
                          "people will use only 3 of them."));
    put(11, QStringLiteral("              To Create a New File."));
    put(13, QStringLiteral("With no file loaded."));
    put(15, QStringLiteral("Click Add New Fund, type the fund name, Ok."));
    put(17, QStringLiteral("Type the Transaction Type Code."));
    put(19, QStringLiteral("Type the date."));
    put(21, QStringLiteral("Type your data in the input boxes shown, click Save Record."));
    put(23, QStringLiteral("Add more funds to the file at anytime by clicking Add New Fund."));
    put(25, QStringLiteral("To add additional records to a company, select it from the fund list "
                           "so that it shows in the Name of Fund box. Click Add Record and enter "
                           "your data then click Save Record."));
    put(27, QStringLiteral("Save and name your file with Save Current File to Disk from the Fund "
                           "Management Menu."));
    struct Example {
        std::initializer_list<int> at;
        std::initializer_list<const char *> texts; // nullptr: today
    };
    const Example examples[] = {
        {{29, 32, 34, 36, 38, 40},
         {" Shows data entry for shares Bought.", " B", nullptr, " 10.00", " 100", " 50.00 or 0"}},
        {{52, 55, 57, 59, 61, 63},
         {" Shows data entry for shares Sold. ", " S", nullptr, " 10.00", " 100", " 50.00 or 0"}},
        {{75, 78, 80, 89},
         {" Shows data entry for total Cash Dividends.", " C", nullptr, " 100.00"}},
        {{98, 99, 101, 103, 105, 107},
         {" Shows data entry for shares received as", " Dividends. (Mainly used by Mutual Funds).",
          " D", nullptr, " 10.00", " 10"}},
        {{121, 122, 124, 126, 133},
         {" Shows data entry for a cash Fee charged", " that was not part of a trade.", " F",
          nullptr, " 100.00 "}},
        {{144, 145, 147, 149, 151, 153},
         {" Shows data entry for Units/Shares sold to", " pay Management Fee. (Mutual Funds).",
          " U", nullptr, " 10.00", " 5"}},
    };
    for (const Example &e : examples) {
        auto text = e.texts.begin();
        for (int line : e.at) {
            put(line, *text ? QString::fromLatin1(*text) : t);
            ++text;
        }
    }
    put(163, QStringLiteral("Record: Clicking << or >> buttons will scroll through the selected "
                            "Fund and show its records and number."));
    put(165, QStringLiteral("Correct Record: With the record displayed."));
    put(166, QStringLiteral("click Correct Record button. Only cells used by that transaction type "
                            "code will be active. "));
    put(167, QStringLiteral("Make your changes then click Save Record."));
    put(169, QStringLiteral("Name or Type Code cannot be changed."));
    put(171, QStringLiteral("Click Delete Record to delete record shown."));
    put(173, QStringLiteral("To Delete a Fund Name all records in Fund must be deleted first. With "
                            "no records left in Fund, Delete Record will delete the Fund Name from "
                            "File."));
    put(175, QStringLiteral("Book Value: A positive figure represents cash paid out by you, a "
                            "negative figure cash received."));
    put(177, QStringLiteral("Load the file DtaSampl.QVS and try out all the features."));
    put(178, QStringLiteral("For greater detail read 'How to use the Program'."));
    put(179, QString(30, QLatin1Char(' ')) + QStringLiteral("End"));
    return lines;
}

RecordForm::RecordForm(Workspace &workspace, std::function<void()> backToFundMenu,
                         QWidget *parent)
    : QWidget(parent), ws(workspace), back_(std::move(backToFundMenu)),
      dateFormat_(systemDateFormat())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupWindow(this, QStringLiteral("Edit Funds"), 60, 345, 9480, 6360, Colour::Default);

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
            {"TxtBox", Kind::HelpPanel, "", 4980, 990, 4380, 4815, C},
            {"Label1", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
            {"ExBut", Kind::Button, "E&xit to Menu", 90, 6000, 1455, 325, D, D, 9.75},
            {"createfund", Kind::Button, "Add New &Fund", 1665, 6000, 1815, 325, D, D, 9.75},
            {"AddaRec", Kind::Button, "&Add Record", 3645, 6000, 1815, 325, D, D, 9.75},
            {"DelRec", Kind::Button, "&Delete Record", 5625, 6000, 1815, 325, D, D, 9.75},
            {"Correctrec", Kind::Button, "&Correct Record", 7560, 6000, 1815, 325, D, D, 9.75},
        });

    Funds = controlAs<QComboBox>(controls_, "Funds");
    InTrans = box("InTrans");
    InDate = box("InDate");
    InPrice = box("InPrice");
    InNumber = box("InNumber");
    InComm = box("InComm");
    InCashDiv = box("InCashDiv");
    auto label = [this](const char *name) { return controlAs<QLabel>(controls_, name); };
    Label8 = label("Label8");
    Label9 = label("Label9");
    Label11 = label("Label11");
    Label13 = label("Label13");
    NumFunds = label("NumFunds");
    NumRec = label("NumRec");
    Done = label("Done");
    PrevRec = button("PrevRec");
    NextRec = button("NextRec");
    ExBut = button("ExBut");
    createfund = button("createfund");
    AddaRec = button("AddaRec");
    DelRec = button("DelRec");
    Correctrec = button("Correctrec");
    TxtBox = controlAs<QPlainTextEdit>(controls_, "TxtBox");
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The counts are written over the caption strip: see-through, and set
    // to the right of their place so the caption's "=" stays readable.
    for (QLabel *l : {NumFunds, NumRec}) {
        l->setAutoFillBackground(false);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The fund list is chosen from, never typed into.
    Funds->setEditable(true);
    Funds->setInsertPolicy(QComboBox::NoInsert);
    Funds->setCompleter(nullptr);
    Funds->lineEdit()->setReadOnly(true);
    Funds->installEventFilter(this);
    Funds->lineEdit()->installEventFilter(this);
    for (QLineEdit *e : {InTrans, InDate, InPrice, InNumber, InComm, InCashDiv}) {
        e->setAlignment(Qt::AlignRight);
        // A record shown for browsing sits in disabled boxes: keep it readable.
        QPalette p = e->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x40, 0x40, 0x40));
        e->setPalette(p);
    }
    InTrans->setMaxLength(12);
    InDate->setMaxLength(12);
    for (QLineEdit *e : {InTrans, InDate}) {
        e->installEventFilter(this);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setAcceptDrops(false);
    }
    TxtBox->installEventFilter(this);

    // The four amount boxes differ only in name, element, affix and where
    // Enter goes; all are bounded so price x shares + commission stays in range.
    const double limit = MaxAmount.toDouble();
    auto amountBox = [limit](const char *box, int index, Affix affix,
                             const char *enterGoesTo) -> EntrySpec {
        return {.box = box,
                .index = index,
                .filter = KeyFilter::Number,
                .pattern = kAmountPattern,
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
        ws, controls_,
        {
            amountBox("InPrice", 1, Affix::Currency, "InNumber"),
            amountBox("InNumber", 2, Affix::None, "InComm"),
            amountBox("InComm", 3, Affix::Currency, "AddaRec"),
            amountBox("InCashDiv", 4, Affix::Currency, "AddaRec"),
        },
        [this] { ws.InputEdited = 1; }, this);
    // Installed after the entry boxes' own filter, so it sees their keys
    // first: the Enter targets that depend on the code, and the length limit.
    for (QLineEdit *e : {InPrice, InNumber, InComm, InCashDiv})
        e->installEventFilter(this);

    // Load.
    ws.Inputs.redim(5);
    ws.InputEdited = 0;
    controlAs<QLabel>(controls_, "Label2")->setText(QStringLiteral(" Transaction Date."));
    for (int i = 1; i <= ws.ItemCount; ++i)
        Funds->addItem(q(ws.SummaryNames(0, i)));
    Funds->setCurrentIndex(-1);
    Funds->setEditText(QStringLiteral("Click Dn/Arrow for Funds List"));
    showCounts();
    Done->setText(QString(6, QLatin1Char(' ')) + q(ws.FileName));
    Done->adjustSize();
    ws.EntryFund = 0;
    ws.EntryRecord = 0;
    ws.EntryFound = 0;
    ws.Mode = Modes::NewRecord;
    TxtBox->setPlainText(entryHelpLines(todayText()).join(QLatin1Char('\n')));
    TxtBox->moveCursor(QTextCursor::Start);
    DisableEntryBoxes();

    connect(Funds, &QComboBox::activated, this, [this](int index) { chooseFund(index); });
    connect(NextRec, &QPushButton::clicked, this, [this] { nextClick(); });
    connect(PrevRec, &QPushButton::clicked, this, [this] { prevClick(); });
    connect(createfund, &QPushButton::clicked, this, [this] { createFundClick(); });
    connect(AddaRec, &QPushButton::clicked, this, [this] { AddOrSaveRecord(); });
    connect(Correctrec, &QPushButton::clicked, this, [this] { correctClick(); });
    connect(DelRec, &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(ExBut, &QPushButton::clicked, this, [this] { exitClick(); });
    Funds->setFocus();
}

RecordForm::~RecordForm() = default;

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
    return q(formatDate(today(), dateFormat_));
}

QString RecordForm::message(const QString &text, const QString &title)
{
    Busy guard(busy_);
    dialogs().message(this, text, title, MsgButtons::Ok);
    return text;
}

void RecordForm::showCounts()
{
    NumFunds->setText(q(fundNumberText(ws.ItemCount)));
    NumRec->setText(q(fundNumberText(ws.RecordCount)));
}

bool RecordForm::fundChosen() const
{
    return ws.SelectedFund >= 1 && ws.SelectedFund <= ws.ItemCount &&
           Funds->currentIndex() == ws.SelectedFund - 1;
}

// --- Small routines ---

void RecordForm::ClearEntryBoxes()
{
    Label8->clear();
    for (QLineEdit *e : {InTrans, InDate, InPrice, InNumber, InComm, InCashDiv})
        e->clear();
    Label13->clear();
    // What the boxes show and what is stored for them stay the same.
    resetInputs();
}

void RecordForm::resetInputs()
{
    ws.Inputs.redim(5);
    ws.InputEdited = 0;
}

void RecordForm::DisableEntryBoxes()
{
    for (QLineEdit *e : {InTrans, InDate, InPrice, InNumber, InComm, InCashDiv})
        e->setEnabled(false);
}

void RecordForm::EnableEntryBoxes()
{
    if (ws.Mode == Modes::NewRecord) {
        for (QLineEdit *e : {InTrans, InDate, InPrice, InNumber, InComm, InCashDiv})
            e->setEnabled(true);
        return;
    }
    const QString code = InTrans->text().left(1);
    InDate->setEnabled(true);
    const bool trade = code == QLatin1String("B") || code == QLatin1String("S");
    const bool shares = trade || code == QLatin1String("D") || code == QLatin1String("U");
    InPrice->setEnabled(shares);
    InNumber->setEnabled(shares);
    InComm->setEnabled(trade || code == QLatin1String("F"));
    InCashDiv->setEnabled(code == QLatin1String("C"));
}

void RecordForm::ShowAllValueBoxes()
{
    for (QLineEdit *e : {InPrice, InNumber, InComm, InCashDiv})
        e->setVisible(true);
    InTrans->clear();
}

void RecordForm::hideUnusedBoxes(char code)
{
    switch (code) {
    case 'B':
    case 'S':
        InCashDiv->hide();
        break;
    case 'C':
        InPrice->hide();
        InNumber->hide();
        InComm->hide();
        break;
    case 'D':
    case 'U':
        InComm->hide();
        InCashDiv->hide();
        break;
    case 'F':
        InPrice->hide();
        InNumber->hide();
        InCashDiv->hide();
        break;
    default:
        break;
    }
}

void RecordForm::ShowRecordNumber()
{
    int count = 0;
    const Currency fund = Currency::fromInt(ws.EntryFund);
    for (int row = 1; row <= ws.RecordCount && row <= ws.EntryFound; ++row) {
        if (ws.WorkTable(RecordCol::Fund, row) == fund)
            ++count;
        if (row == ws.EntryFound) {
            Label8->setText(QString::number(count));
            Label8->adjustSize();
        }
    }
}

void RecordForm::showRecord(int row)
{
    ws.EntryRecord = ws.EntryFound = ws.GridRows = static_cast<std::int16_t>(row);
    TransactionTypeText(ws);
    InTrans->setText(q(ws.TransactionLabel));
    const FundRecord r = recordAt(ws, row);
    InDate->setText(q(formatDate(r.date, dateFormat_)));
    dateEdited_ = false;
    const Currency values[] = {{}, r.price, r.shares, r.commission, r.cashDividend};
    for (int i = 1; i <= 4; ++i) {
        Currency v = values[i];
        if (i == 2 && v < Currency{})
            v = -v; // sold and fee shares are typed and shown positive
        ws.Inputs(i) = v;
        QString text;
        if (v != Currency{})
            text = (i == 2 ? QString() : q(ws.CurrencySymbol)) + q(formatNumber(v, kAmountPattern));
        box(kValueBoxes[i])->setText(text);
    }
    ws.InputEdited = 0;
    Label13->setText(q(ws.CurrencySymbol) + q(formatNumber(r.bookValue, kAmountPattern)));
}

void RecordForm::ShowNextRecord()
{
    const Currency fund = Currency::fromInt(ws.EntryFund);
    for (int row = std::max<int>(ws.EntryRecord, 1); row <= ws.RecordCount; ++row)
        if (ws.WorkTable(RecordCol::Fund, row) == fund) {
            showRecord(row);
            return;
        }
}

void RecordForm::ShowPreviousRecord()
{
    const Currency fund = Currency::fromInt(ws.EntryFund);
    for (int row = std::min<int>(ws.EntryRecord, ws.RecordCount); row >= 1; --row)
        if (ws.WorkTable(RecordCol::Fund, row) == fund) {
            showRecord(row);
            return;
        }
}

void RecordForm::FlashCompleted()
{
    for (int i = 0; i < 2; ++i) {
        Done->setText(QStringLiteral(" Instruction completed"));
        Done->setText(QString(21, QLatin1Char(' ')));
    }
    ws.FundFileChanged = 1;
    Done->setText(QString(6, QLatin1Char(' ')) + q(ws.FileName));
    Done->adjustSize();
}

void RecordForm::setTyping(bool typing)
{
    typing_ = typing;
    AddaRec->setText(typing ? QStringLiteral("&Save Record") : QStringLiteral("&Add Record"));
    for (QPushButton *b : {createfund, DelRec, Correctrec, ExBut, PrevRec, NextRec})
        b->setVisible(!typing);
}

// --- Choosing and paging ---

void RecordForm::chooseFund(int index)
{
    if (typing_) {
        message(QStringLiteral("Save Record before changing Fund."), QStringLiteral("Help"));
        Funds->setCurrentIndex(ws.SelectedFund - 1);
        return;
    }
    if (index < 0 || index >= ws.ItemCount)
        return;
    // By position: fund names may repeat.
    ws.SelectedFund = ws.EntryFund = static_cast<std::int16_t>(index + 1);
    NextRec->setEnabled(true);
    PrevRec->setEnabled(true);
    ws.EntryRecord = 1;
    ws.EntryFound = 0;
    ClearEntryBoxes();
    ShowNextRecord();
    ShowRecordNumber();
    if (InTrans->text().isEmpty()) {
        ws.EntryRecord = 0;
        ws.Mode = Modes::NewRecord;
        AddOrSaveRecord();
    }
}

void RecordForm::nextClick()
{
    ws.EntryRecord = static_cast<std::int16_t>(ws.EntryRecord + 1);
    ShowNextRecord();
    ShowRecordNumber();
    PrevRec->setEnabled(true);
    if (ws.EntryRecord != ws.EntryFound) {
        ws.EntryRecord = ws.EntryFound;
        NextRec->setEnabled(false);
        dialogs().beep();
    }
}

void RecordForm::prevClick()
{
    ws.EntryRecord = static_cast<std::int16_t>(ws.EntryRecord - 1);
    ShowPreviousRecord();
    ShowRecordNumber();
    NextRec->setEnabled(true);
    if (ws.EntryRecord != ws.EntryFound) {
        ws.EntryRecord = ws.EntryFound;
        PrevRec->setEnabled(false);
        NextRec->setFocus();
        dialogs().beep();
    }
}

// --- Adding, saving, correcting ---

void RecordForm::createFundClick()
{
    ws.Mode = Modes::NewRecord;
    const std::string name =
        HeadingPrompt::ask(ws, this, QStringLiteral(" Type in the name of the fund or company."),
                      QStringLiteral("&Add Fund Name"));
    ws.PromptValue = name;
    if (name == "1" || name.empty())
        return;
    if (ws.ItemCount >= MaxFunds) {
        message(QStringLiteral("Funds are limited to 30. \nYou will have to start a new\n File."),
                QStringLiteral("Help"));
        return;
    }
    if (addFund(ws, name) != FundChange::Done)
        return;
    EnableEntryBoxes();
    ws.SelectedFund = ws.EntryFund = ws.ItemCount;
    Funds->addItem(q(ws.SummaryNames(0, ws.ItemCount)));
    Funds->setCurrentIndex(ws.ItemCount - 1);
    ws.EntryRecord = 0;
    ws.EntryFound = 0;
    ClearEntryBoxes();
    showCounts();
    AddOrSaveRecord();
}

void RecordForm::correctClick()
{
    ws.Mode = Modes::CorrectRecord;
    AddOrSaveRecord();
}

void RecordForm::AddOrSaveRecord()
{
    if (!fundChosen()) {
        if (ws.Mode != Modes::NewRecord)
            message(QStringLiteral("No Record selected. See Entry Help."),
                    QStringLiteral("Correct Record"));
        else
            message(QStringLiteral("No Fund selected. See Entry Help."),
                    QStringLiteral("Add Record"));
        ws.Mode = Modes::NewRecord;
        return;
    }
    if (ws.Mode == Modes::CorrectRecord && !typing_ && InTrans->text().isEmpty()) {
        message(QStringLiteral("No Record to Correct."), QStringLiteral("Correct Record"));
        ws.Mode = Modes::NewRecord;
        return;
    }
    if (ws.Mode == Modes::CorrectRecord)
        InTrans->setText(InTrans->text().left(1));
    if (!typing_) {
        EnableEntryBoxes();
        if (ws.Mode == Modes::NewRecord)
            ClearEntryBoxes();
        setTyping(true);
        if (ws.Mode == Modes::NewRecord)
            InTrans->setFocus();
        else
            InDate->setFocus();
    } else {
        // A date that does not read keeps the form in typing: nothing typed is lost.
        if (!InDate->text().trimmed().isEmpty() && (ws.Mode == Modes::NewRecord || dateEdited_) &&
            !parseTypedDate(InDate->text().toStdString(), dateFormat_, today())) {
            message(QStringLiteral("Correct date format is ") + todayText(),
                    QStringLiteral("Invalid Date"));
            InDate->setFocus();
            return;
        }
        setTyping(false);
        SaveRecord();
    }
    for (QLineEdit *e : {InPrice, InNumber, InComm, InCashDiv})
        e->setVisible(true);
}

void RecordForm::ValidateRecord()
{
    RecordRejected = 0;
    QString text;
    if (InDate->text().trimmed().isEmpty()) {
        text = QStringLiteral("Record not saved. Must have a date.");
    } else {
        const char code = InTrans->text().isEmpty() ? 0 : InTrans->text().at(0).toLatin1();
        const EntryAmounts a{ws.Inputs(1), ws.Inputs(2), ws.Inputs(3), ws.Inputs(4)};
        if (entryAccepted(code, a))
            return;
        text = (ws.Mode == Modes::NewRecord ? QStringLiteral("Record not Saved.")
                                            : QStringLiteral("Record not Corrected.")) +
               QStringLiteral(" Entries must be exactly\nas shown in Entry Help. Select it,\nthen "
                              "Pg/Dn to your transaction type.");
    }
    message(text, QStringLiteral("Entry Error"));
    if (ws.Mode == Modes::NewRecord)
        ClearEntryBoxes();
    ShowNextRecord();
    ShowRecordNumber();
    RecordRejected = 1;
    ws.Mode = Modes::NewRecord;
    DisableEntryBoxes();
}

void RecordForm::SaveRecord()
{
    ValidateRecord();
    if (RecordRejected == 1)
        return;
    if (ws.RecordCount >= MaxRecords) {
        message(QStringLiteral("Files are limited to 1000 records\nYou will have to start a "
                               "new\nFile."),
                QStringLiteral("Help"));
        ws.Mode = Modes::NewRecord;
        return;
    }
    const bool correcting = ws.Mode != Modes::NewRecord;
    const int row = correcting ? ws.EntryRecord : ws.RecordCount + 1;
    // A correction keeps its stored date unless the date box was edited.
    std::optional<Date> date;
    if (correcting && !dateEdited_)
        date = recordAt(ws, row).date;
    else
        date = parseTypedDate(InDate->text().toStdString(), dateFormat_, today());
    const char code = InTrans->text().at(0).toLatin1();
    const EntryAmounts a{ws.Inputs(1), ws.Inputs(2), ws.Inputs(3), ws.Inputs(4)};
    FundChange result = FundChange::NoSuchRecord;
    try {
        if (date) {
            const FundRecord record = storedRecord(ws.SelectedFund, code, *date, a);
            result = correcting ? correctRecord(ws, row, record) : addRecord(ws, record);
        }
    } catch (const CurrencyOverflow &) {
        result = FundChange::Refused;
    }
    if (result != FundChange::Done) {
        // Only reached through amounts or dates no box lets through.
        message(QStringLiteral("Record not Saved. The entries are out of range."),
                QStringLiteral("Entry Error"));
        ws.Mode = Modes::NewRecord;
        DisableEntryBoxes();
        return;
    }
    ws.EntryRecord = static_cast<std::int16_t>(row);
    ShowNextRecord();
    ShowRecordNumber();
    showCounts();
    FlashCompleted();
    DisableEntryBoxes();
    NextRec->setEnabled(true);
    PrevRec->setEnabled(true);
    ws.Mode = Modes::NewRecord;
}

// --- Deleting and leaving ---

void RecordForm::deleteClick()
{
    if (!fundChosen()) {
        message(QStringLiteral("No Record Selected. See Entry Help."),
                QStringLiteral("Delete Record"));
        return;
    }
    {
        Busy guard(busy_);
        if (dialogs().message(
                this, QStringLiteral("Are you sure you wish to delete the current record."),
                QStringLiteral("Help"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
            return;
    }
    if (recordCountOf(ws, ws.SelectedFund) == 0) {
        deleteFund(ws, ws.SelectedFund);
        ws.SelectedFund = ws.EntryFund = 0;
        exitClick();
        return;
    }
    const int row = ws.EntryRecord;
    if (row < 1 || row > ws.RecordCount || recordAt(ws, row).fund != ws.SelectedFund) {
        message(QStringLiteral("No Record Selected. See Entry Help."),
                QStringLiteral("Delete Record"));
        return;
    }
    deleteRecord(ws, row);
    showCounts();
    ClearEntryBoxes();
    ws.EntryRecord = 1;
    ws.EntryFound = 0;
    FlashCompleted();
    ShowNextRecord();
    ShowRecordNumber();
    NextRec->setEnabled(true);
    PrevRec->setEnabled(true);
    if (InTrans->text().isEmpty())
        ws.EntryRecord = 0;
}

void RecordForm::exitClick()
{
    if (exited_)
        return;
    exited_ = true;
    ws.Mode = 0;
    close();
    ws.Inputs.erase();
    ws.EntryRecord = 0;
    ws.EntryFound = 0;
    if (back_)
        back_();
}

void RecordForm::closeEvent(QCloseEvent *event)
{
    if (!exited_) {
        // A record being typed is saved or refused first.
        if (typing_) {
            event->ignore();
            return;
        }
        exited_ = true;
        ws.Mode = 0;
        ws.Inputs.erase();
        ws.EntryRecord = 0;
        ws.EntryFound = 0;
        if (back_)
            back_();
    }
    event->accept();
}

// --- Keys ---

bool RecordForm::codeKey(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        dialogs().beep();
        return true;
    }
    if (e->key() == Qt::Key_Delete) {
        ShowAllValueBoxes();
        return true;
    }
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return false;
    const bool enter = isEnter(e);
    if (!enter && e->key() != Qt::Key_Backspace && !typesText(e))
        return false;
    // A new code starts the amounts afresh.
    resetInputs();
    for (QLineEdit *b : {InPrice, InNumber, InComm, InCashDiv})
        b->clear();
    if (e->key() == Qt::Key_Backspace)
        return false;
    if (enter && !InTrans->text().isEmpty()) {
        InDate->setFocus();
        return true;
    }
    const char code = enter ? 0 : transactionCodeOf(e->text().at(0).toLatin1());
    if (code && e->text().size() == 1) {
        ShowAllValueBoxes();
        if (typing_)
            hideUnusedBoxes(code);
        return false; // the letter lands in the emptied box
    }
    message(QStringLiteral("Transaction Code, one letter, must be:\nB=Bought, S=Sold, C=Cash Div, "
                           "D=Div. Shares, \nF=Fee Cash or U=Unit Fee"),
            QStringLiteral("Help"));
    ShowAllValueBoxes();
    return true;
}

bool RecordForm::dateKey(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        dialogs().beep();
        return true;
    }
    if (isEnter(e)) {
        const QString code = InTrans->text().left(1);
        if (code == QLatin1String("C"))
            InCashDiv->setFocus();
        else if (code == QLatin1String("F"))
            InComm->setFocus();
        else
            InPrice->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        dateEdited_ = true;
        return false;
    }
    if (!typesText(e))
        return false;
    const QChar c = e->text().at(0);
    if (c.isDigit() || c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
        c == QLatin1Char(' ')) {
        dateEdited_ = true;
        return false;
    }
    dialogs().beep();
    return true;
}

void RecordForm::dateLeft()
{
    if (busy_ || exited_ || InTrans->text().isEmpty() || !InDate->isEnabled())
        return;
    // Leaving for the save button (which checks the date itself) or back
    // to the code box to mend it.
    if (QApplication::focusWidget() == AddaRec || QApplication::focusWidget() == InTrans)
        return;
    if (!dateEdited_ && ws.Mode == Modes::CorrectRecord)
        return;
    if (parseTypedDate(InDate->text().toStdString(), dateFormat_, today()))
        return;
    message(QStringLiteral("Correct date format is ") + todayText(),
            QStringLiteral("Invalid Date"));
    QPointer<QLineEdit> dateBox(InDate);
    QTimer::singleShot(0, this, [dateBox] {
        if (dateBox && dateBox->isEnabled())
            dateBox->setFocus();
    });
}

bool RecordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (exited_)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        if (watched == InTrans)
            return codeKey(e);
        if (watched == InDate)
            return dateKey(e);
        if (watched == Funds || watched == Funds->lineEdit()) {
            if (isEnter(e)) {
                if (NextRec->isVisible() && NextRec->isEnabled())
                    NextRec->setFocus();
                return true;
            }
            if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace ||
                e->matches(QKeySequence::Paste) || typesText(e)) {
                if (e->key() != Qt::Key_Delete)
                    dialogs().beep();
                return true;
            }
            return false;
        }
        if (watched == TxtBox) {
            if (typesText(e) || e->key() == Qt::Key_Backspace || isEnter(e)) {
                dialogs().beep();
                return true;
            }
            return false;
        }
        // Amount boxes.
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit)
            return false;
        if (isEnter(e)) {
            const QString code = InTrans->text().left(1);
            if (edit == InNumber && (code == QLatin1String("D") || code == QLatin1String("U"))) {
                AddaRec->setFocus();
                return true;
            }
            if (edit == InComm && code == QLatin1String("C")) {
                InCashDiv->setFocus();
                return true;
            }
            return false;
        }
        // The typed number stays short enough that price x shares +
        // commission fits; what a record shows may be longer.
        if (typesText(e) && ws.InputEdited == 1 &&
            edit->text().size() - edit->selectedText().size() >= kAmountBoxChars) {
            dialogs().beep();
            return true;
        }
        return false;
    }
    if (type == QEvent::FocusIn && watched == InTrans) {
        Label9->show();
        Label11->setText(QStringLiteral(" Transaction Type Code."));
        return false;
    }
    if (type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        if (watched == InTrans) {
            const QString code = InTrans->text().trimmed().left(1).toUpper();
            if (InTrans->isEnabled())
                InTrans->setText(code);
            Label9->hide();
            Label11->setText(QStringLiteral(" Transaction Type."));
        } else if (watched == InDate) {
            dateLeft();
        }
    }
    return false;
}

} // namespace tw
