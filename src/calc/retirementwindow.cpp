#include "calc/retirementwindow.h"

#include "core/workspace.h"
#include "calc/retirement.h"
#include "calc/retirementreport.h"
#include "widgets/dialogs.h"
#include "widgets/entrybox.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/guard.h"
#include "widgets/headingprompt.h"
#include "widgets/quickhelp.h"

#include <QCloseEvent>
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

RetirementWindow::RetirementWindow(Workspace &workspace, std::function<void()> backToMenu, QWidget *parent)
    : QWidget(parent), ws(workspace),
      exit_([this] { ws.releaseCalculator(); }, std::move(backToMenu))
{
    setAttribute(Qt::WA_DeleteOnClose);

    dimensionRetirementArrays(ws);
    ws.HelpShown = 0;
    ws.InputEdited = 0;
    // A count left by another tool must not let Print or Show Graph act on
    // this window's empty table.
    ws.ItemCount = 0;
    ws.GridRows = 25;

    setupWindow(this, q(kIncomeCaption), 60, 345, 9480, 6360, Colour::Default);

    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    controls_ = buildControls(
        this,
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
        });

    Grid2 = new Grid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    Grid2->setGeometry(twipsRect(2385, 60, 7080, 5835));
    Grid2->setFont(sansBold(8.25));
    controls_.insert(QStringLiteral("Grid2"), Grid2);
    TxtBox = controlAs<QPlainTextEdit>(controls_, "TxtBox");
    TxtBox->raise();
    Label3 = controlAs<QLabel>(controls_, "Label3");
    Label4 = controlAs<QLabel>(controls_, "Label4");
    Option1 = controlAs<QRadioButton>(controls_, "Option1");
    Option2 = controlAs<QRadioButton>(controls_, "Option2");
    auto button = [this](const char *name) { return controlAs<QPushButton>(controls_, name); };
    Calc = button("Calc");
    Ptr = button("Ptr");
    Graphs = button("Graphs");
    Help2 = button("Help2");
    ExitButton = button("ExitButton");

    const char *order[] = {"InInvest",   "InRate", "InRateDrawn", "InTerm", "Option1", "Option2",
                           "ExitButton", "Ptr",    "Graphs",      "Help2",  "Calc"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(controls_.value(order[i - 1]), controls_.value(order[i]));

    help_ = new QuickHelp(ws, Help2, TxtBox, Grid2, Ptr, Graphs, this);
    help_->setFirstEntry(controls_.value("InInvest"));
    help_->setInputsChanged([this] { InputsChanged(); });

    SetUpGrid();
    buildEntries(false);
    entries_->loadDefaults();

    connect(Calc, &QPushButton::clicked, this, [this] { calcClick(); });
    connect(Graphs, &QPushButton::clicked, this, [this] { graphsClick(); });
    connect(Ptr, &QPushButton::clicked, this, [this] { ptrClick(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { exitClick(); });
    // A choice acts when it becomes selected, by mouse, arrow key or code;
    // selecting the chosen one again changes nothing.
    for (QRadioButton *option : {Option1, Option2})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optionClick();
        });
    // Selecting "Percentage" runs its handler: InputsChanged and the
    // choice's defaults.
    Option1->setChecked(true);

    controls_.value("InInvest")->setFocus();
}

RetirementWindow::~RetirementWindow() = default;

QWidget *RetirementWindow::control(const QString &name) const
{
    return controls_.value(name);
}

void RetirementWindow::buildEntries(bool fixedAmount)
{
    // The old boxes' handlers go with their object; nothing of it runs here.
    delete entries_;
    EntrySpec drawn = fixedAmount ? EntrySpec{.box = "InRateDrawn",
                                              .index = 3,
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
                                              .index = 3,
                                              .filter = KeyFilter::Number,
                                              .pattern = "###.00",
                                              .editPattern = nullptr,
                                              .affix = Affix::Percent,
                                              .width = 14,
                                              .editWidth = 14,
                                              .defaultValue = 8,
                                              .presets = kPercentPresets,
                                              .enterGoesTo = "InTerm"};
    entries_ = new EntryBoxes(
        ws, controls_,
        {
            {.box = "InInvest",
             .index = 1,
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
             .index = 2,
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
             .index = 4,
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
        },
        [this] { InputsChanged(); }, this);
}

void RetirementWindow::SetUpGrid()
{
    Grid &g = *Grid2;
    using A = Grid::Align;
    g.setCols(4);
    g.setRows(ws.GridRows);
    g.setHeadingHeight(500);
    const int extra[] = {300, 1350, 1410, 1450};
    const char *headings[] = {" Year Number", "   Interest/Growth    Compounded",
                              "   Annual Income     Withdrawn", "       Current         Value"};
    for (int c = 0; c < 4; ++c) {
        g.setColumnExtraWidth(c, extra[c]);
        g.setColumnAlignment(c, c == 0 ? A::Centre : A::Right);
        g.setHeadingAlignment(c, A::Centre);
        g.setText(0, c, QString::fromLatin1(headings[c]));
    }
    g.selectFirstCell();
}

void RetirementWindow::InputsChanged()
{
    help_->inputsChanged();
    Grid2->selectFirstCell();
}

void RetirementWindow::FillHelpText()
{
    help_->setText(helpText(Option2->isChecked(), QString::fromStdString(ws.CurrencySymbol)));
    if (!help_->isOpen())
        return;
    TxtBox->setPlainText(help_->panelText());
    TxtBox->moveCursor(QTextCursor::Start);
    TxtBox->setFocus(Qt::OtherFocusReason);
}

void RetirementWindow::optionClick()
{
    FillHelpText();
    InputsChanged();
    ApplyWithdrawalChoice();
}

void RetirementWindow::ApplyWithdrawalChoice()
{
    ws.Mode = Modes::IncomePercent;
    auto *drawnBox = controlAs<QComboBox>(controls_, "InRateDrawn");
    auto *termBox = controlAs<QComboBox>(controls_, "InTerm");
    if (Option1->isChecked()) {
        buildEntries(false);
        termBox->show();
        Label3->show();
        Label4->setText(QStringLiteral(" Annual Income Withdrawn  as a (%) of Current Value."));
        drawnBox->clear();
        termBox->clear();
        drawnBox->addItems(kPercentPresets);
        termBox->addItems(kTermPresets);
        ws.Inputs(3) = Currency::fromInt(8);
        ws.Inputs(4) = Currency::fromInt(20);
    } else if (Option2->isChecked()) {
        buildEntries(true);
        termBox->hide();
        Label3->hide();
        Label4->setText(QStringLiteral(" Monthly Amount of Cash     Withdrawn."));
        drawnBox->clear();
        termBox->clear();
        drawnBox->addItems(kMonthlyPresets);
        ws.Inputs(1) = Currency::fromInt(100000);
        entries_->show(1);
        ws.Inputs(3) = Currency::fromInt(1000);
        termBox->setEditText(QString());
        ws.Mode = Modes::IncomeFixed;
    }
    // Shown after the lists are filled: filling one puts its first item in
    // the box's text.
    entries_->show(3);
    if (Option1->isChecked())
        entries_->show(4);
    ws.InputEdited = 0;
}

void RetirementWindow::calcClick()
{
    ws.HelpShown = 0;
    InputsChanged();
    ws.ItemCount = 0;
    ws.InputEdited = 0;

    const RetirementResult result = computeRetirementIncome(retirementInputFrom(ws));
    if (!result.computed()) {
        if (result.refusal == RetirementRefusal::Overdrawn)
            TxtBox->clear();
        dialogs().message(this, q(result.message),
                          q(result.messageTitle(windowTitle().toStdString())));
        return;
    }
    storeRetirementIncome(ws, result);
    Grid2->setRows(retirementGridRowCount(result.itemCount));
    Grid2->clearBelowHeading();
    for (const RetirementGridRow &row : retirementGridRows(result, ws.CurrencySymbol))
        for (int c = 0; c < 4; ++c)
            Grid2->setText(row.row, c, q(row.cells[static_cast<std::size_t>(c)]));
    ws.ItemCount = static_cast<std::int16_t>(result.itemCount);
    ws.GraphKind = result.graphKind();
    ws.GraphTitle = std::string(result.graphTitle());
    ws.PromptValue = result.promptValue();
    ws.ScratchText.redim(2);
    Grid2->selectFirstCell();
}

void RetirementWindow::graphsClick()
{
    showGraphOf(this, ws);
}

void RetirementWindow::ptrClick()
{
    if (!askPrintoutHeading(ws, this))
        return;
    const RetirementPrintout out = retirementPrintout(retirementReportFrom(ws));
    ws.LinesPerPage = static_cast<std::int16_t>(out.linesPerPage);
    dialogs().printPages(this, out.pages, QStringLiteral("Retirement income"));
}

void RetirementWindow::exitClick()
{
    exit_.exitClick(this);
}

void RetirementWindow::closeEvent(QCloseEvent *event)
{
    exit_.closeEvent(this, event);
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
