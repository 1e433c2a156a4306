#include "calc/capitalwindow.h"

#include "core/workspace.h"
#include "calc/capital.h"
#include "calc/capitalreport.h"
#include "widgets/dialogs.h"
#include "widgets/entrybox.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/guard.h"
#include "widgets/headingprompt.h"
#include "widgets/quickhelp.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tw
{

CapitalWindow::CapitalWindow(Workspace &workspace, std::function<void()> backToMenu, QWidget *parent)
    : QWidget(parent), ws(workspace),
      exit_([this] { ws.releaseCalculator(); }, std::move(backToMenu))
{
    setAttribute(Qt::WA_DeleteOnClose);

    dimensionCapitalArrays(ws);
    ws.HelpShown = 0;
    ws.InputEdited = 0;
    // A count left by another tool must not let Print or Show Graph act on
    // this window's empty table.
    ws.ItemCount = 0;

    setupWindow(this, q(kCapitalCaption), 60, 345, 9480, 6360, Colour::Default);

    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    controls_ = buildControls(
        this, {
                  {"Label5", Kind::Label, " Amount of Capital I want  on Retirement.", 0, 60, 2265,
                   855, C, D, 8.25, Bordered},
                  {"InLumpInv", Kind::ComboBox, "", 270, 540, 1700, 315, Y},
                  {"Label2", Kind::Label, " Annual Interest/Growth    Rate (%).", 0, 930, 2265, 855,
                   C, D, 8.25, Bordered},
                  {"InRate", Kind::ComboBox, "", 270, 1410, 1700, 315, Y},
                  {"Label3", Kind::Label, " At the end of how many    Years.", 0, 1800, 2265, 855,
                   C, D, 8.25, Bordered},
                  {"InTerm", Kind::ComboBox, "", 270, 2280, 1700, 315, Y},
                  {"Label1", Kind::Label, "", 0, 2670, 2265, 3225, D, D, 8.25, Bordered},
                  {"TxtBox", Kind::HelpPanel, "", 2295, 60, 7170, 5835, C, D, 8.25, Hidden},
                  {"Label7", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
                  {"ExitButton", Kind::Button, "E&xit to Menu", 270, 5985, 1545, 325, D, D, 9.75},
                  {"Prt", Kind::Button, "To &Printer", 2250, 6000, 1320, 325, D, D, 9.75},
                  {"Graphs", Kind::Button, "&Show Graph", 4050, 5985, 1500, 325, D, D, 9.75},
                  {"Help1", Kind::Button, "Quick &Help", 5985, 5985, 1410, 325, D, D, 9.75},
                  {"Calc", Kind::Button, "&Calculate", 7830, 5985, 1320, 325, D, D, 9.75},
              });

    Grid1 = new Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(twipsRect(2295, 60, 7170, 5835));
    Grid1->setFont(sansBold(8.25));
    controls_.insert(QStringLiteral("Grid1"), Grid1);
    TxtBox = controlAs<QPlainTextEdit>(controls_, "TxtBox");
    TxtBox->raise();
    auto button = [this](const char *name) { return controlAs<QPushButton>(controls_, name); };
    Calc = button("Calc");
    Prt = button("Prt");
    Graphs = button("Graphs");
    Help1 = button("Help1");
    ExitButton = button("ExitButton");

    const char *order[] = {"InLumpInv", "InRate", "InTerm", "ExitButton",
                           "Prt",       "Graphs", "Help1",  "Calc"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(controls_.value(order[i - 1]), controls_.value(order[i]));

    help_ = new QuickHelp(ws, Help1, TxtBox, Grid1, Prt, Graphs, this);
    help_->setText(helpText(QString::fromStdString(ws.CurrencySymbol)));
    help_->setFirstEntry(controls_.value("InLumpInv"));
    help_->setInputsChanged([this] { InputsChanged(); });

    entries_ = new EntryBoxes(
        ws, controls_,
        {
            {.box = "InLumpInv",
             .index = 1,
             .filter = KeyFilter::Number,
             .pattern = "####,,###.00",
             .editPattern = nullptr,
             .affix = Affix::Currency,
             .width = 13,
             .editWidth = 13,
             .defaultValue = 100000,
             .presets = {"100000", "200000", "300000", "400000", "500000", "600000"},
             .enterGoesTo = "InRate"},
            {.box = "InRate",
             .index = 2,
             .filter = KeyFilter::Number,
             .pattern = "###.00",
             .editPattern = nullptr,
             .affix = Affix::Percent,
             .width = 14,
             .editWidth = 14,
             .defaultValue = 20,
             .presets = {"10", "12.5", "15", "17.5", "20"},
             .enterGoesTo = "InTerm"},
            {.box = "InTerm",
             .index = 3,
             .filter = KeyFilter::Digit,
             .pattern = "###",
             .editPattern = nullptr,
             .affix = Affix::None,
             .width = 17,
             .editWidth = 17,
             .defaultValue = 25,
             .presets = {"5", "10", "15", "20", "25", "30"},
             .enterGoesTo = "Calc",
             .limit = 50},
        },
        [this] { InputsChanged(); }, this);

    ws.GridRows = 25;
    SetUpGrid();
    entries_->loadDefaults();

    connect(Calc, &QPushButton::clicked, this, [this] { calcClick(); });
    connect(Graphs, &QPushButton::clicked, this, [this] { graphsClick(); });
    connect(Prt, &QPushButton::clicked, this, [this] { prtClick(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { exitClick(); });

    controls_.value("InLumpInv")->setFocus();
}

CapitalWindow::~CapitalWindow() = default;

QWidget *CapitalWindow::control(const QString &name) const
{
    return controls_.value(name);
}

void CapitalWindow::SetUpGrid()
{
    Grid &g = *Grid1;
    using A = Grid::Align;
    g.setCols(4);
    g.setRows(ws.GridRows);
    g.setHeadingHeight(500);
    const int extra[] = {365, 1400, 1400, 1450};
    const char *headings[] = {"Year Number", "     Annual       Investment",
                              "Interest/Growth Compounded", "        Current           Value"};
    for (int c = 0; c < 4; ++c) {
        g.setColumnExtraWidth(c, extra[c]);
        g.setColumnAlignment(c, c == 0 ? A::Centre : A::Right);
        g.setHeadingAlignment(c, A::Centre);
        g.setText(0, c, QString::fromLatin1(headings[c]));
    }
    g.selectFirstCell();
}

void CapitalWindow::InputsChanged()
{
    help_->inputsChanged();
    Grid1->selectFirstCell();
}

void CapitalWindow::calcClick()
{
    ws.HelpShown = 0;
    InputsChanged();
    ws.InputEdited = 0;
    ws.ItemCount = 0;

    const CapitalInput input = capitalInputFrom(ws);
    Grid1->setRows(capitalGridRowCount(input.years.roundToWhole()));
    Grid1->clearBelowHeading();

    const CapitalResult result = computeCapitalRequired(input);
    if (!result.computed()) {
        dialogs().message(this, q(result.message),
                          q(result.messageTitle(windowTitle().toStdString())));
        return;
    }
    storeCapitalRequired(ws, result);
    for (const CapitalGridRow &row : capitalGridRows(result, ws.CurrencySymbol))
        for (int c = 0; c < 4; ++c)
            Grid1->setText(row.row, c, q(row.cells[static_cast<std::size_t>(c)]));
    Grid1->selectFirstCell();
    ws.ItemCount = static_cast<std::int16_t>(result.itemCount);
    ws.GraphTitle = std::string(kCapitalGraphTitle);
}

void CapitalWindow::graphsClick()
{
    // Whose data the graph window draws.
    ws.GraphKind = GraphKinds::Capital;
    showGraphOf(this, ws);
}

void CapitalWindow::prtClick()
{
    if (!askPrintoutHeading(ws, this))
        return;
    const CapitalPrintout out = capitalPrintout(capitalReportFrom(ws));
    ws.LinesPerPage = static_cast<std::int16_t>(out.linesPerPage);
    dialogs().printPages(this, out.pages, QStringLiteral("Capital required"));
}

void CapitalWindow::exitClick()
{
    exit_.exitClick(this);
}

void CapitalWindow::closeEvent(QCloseEvent *event)
{
    exit_.closeEvent(this, event);
}

QString CapitalWindow::helpText(const QString &sym)
{
    // The three example values face the entry boxes at the left.
    return helpTextFromLines(
        {
            {5, QStringLiteral("100,000.00")},
            {10, QStringLiteral("           20%")},
            {15, QStringLiteral("            25")},
            {27, QStringLiteral(" Example. Will show how much annual savings are required to "
                                "build your Capital")},
            {28, QStringLiteral(" to ") + sym +
                     QStringLiteral("100,000.00 at 20% compounded over 25 Years.")},
        },
        30);
}

} // namespace tw
