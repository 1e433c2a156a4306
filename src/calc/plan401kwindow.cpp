#include "calc/plan401kwindow.h"

#include "core/workspace.h"
#include "calc/plan401k.h"
#include "calc/plan401kreport.h"
#include "widgets/dialogs.h"
#include "widgets/entrybox.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/guard.h"
#include "widgets/headingprompt.h"
#include "widgets/quickhelp.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tw
{

namespace
{
const char *const kBoxes[] = {"InCurrBal",     "InCurrSal",  "InCntrbRate", "InCompRate",
                              "InAnnSalRaise", "InRetnRate", "InInflRate",  "InNumYears"};
} // namespace

Plan401kWindow::Plan401kWindow(Workspace &workspace, std::function<void()> backToMenu, QWidget *parent)
    : QWidget(parent), ws(workspace),
      exit_([this] { ws.releaseCalculator(); }, std::move(backToMenu))
{
    setAttribute(Qt::WA_DeleteOnClose);

    // Load step 1: the arrays, emptied; no result yet, whatever another tool left.
    dimensionPlan401kArrays(ws);
    ws.HelpShown = 0;
    ws.InputEdited = 0;
    ws.ItemCount = 0;

    setupWindow(this, q(kPlanKCaption), 60, 345, 9480, 6360, Colour::Default, 8.25);

    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    controls_ = buildControls(
        this, {
                  {"Label1", Kind::Label, " Current balance in the 401(k)  account.", 0, 30, 2625,
                   735, C, D, 8.25, Bordered},
                  {"InCurrBal", Kind::TextBox, "", 550, 450, 1380, 285, Y},
                  {"Label2", Kind::Label, " Your current annual salary.", 0, 780, 2625, 705, C, D,
                   8.25, Bordered},
                  {"InCurrSal", Kind::TextBox, "", 550, 1170, 1380, 285, Y},
                  {"Label3", Kind::Label, " Your annual 401(k) rate(%) of  contribution.", 0, 1500,
                   2625, 735, C, D, 8.25, Bordered},
                  {"InCntrbRate", Kind::TextBox, "", 550, 1920, 1380, 285, Y},
                  {"Label4", Kind::Label, " The Company contribution      rate(%).", 0, 2250, 2625,
                   765, C, D, 8.25, Bordered},
                  {"InCompRate", Kind::TextBox, "", 550, 2700, 1380, 285, Y},
                  {"Label5", Kind::Label, " Estimated rate(%) of annual    salary raise.", 0, 3030,
                   2625, 735, C, D, 8.25, Bordered},
                  {"InAnnSalRaise", Kind::TextBox, "", 550, 3450, 1380, 285, Y},
                  {"Label6", Kind::Label, " Annual rate(%)  of return on    your 401(k).", 0, 3780,
                   2625, 765, C, D, 8.25, Bordered},
                  {"InRetnRate", Kind::TextBox, "", 550, 4230, 1380, 285, Y},
                  {"Label7", Kind::Label, " Estimated rate(%) of annual    inflation.", 0, 4560,
                   2625, 735, C, D, 8.25, Bordered},
                  {"InInflRate", Kind::TextBox, "", 550, 4980, 1380, 285, Y},
                  {"Label8", Kind::Label, " No. of years to retirement.", 0, 5310, 2625, 585, C, D,
                   8.25, Bordered},
                  {"InNumYears", Kind::TextBox, "", 550, 5580, 1380, 285, Y},
                  {"TxtBox", Kind::HelpPanel, "", 2640, 30, 6810, 5865, C, D, 8.25, Hidden},
                  {"Label9", Kind::Label, "", 0, 5940, 9480, 420, D, D, 8.25, Bordered},
                  {"Exitbut1", Kind::Button, "E&xit to Menu", 150, 6000, 1445, 325, D, D, 9.75},
                  {"Prt", Kind::Button, "To &Printer", 2250, 6000, 1320, 325, D, D, 9.75},
                  {"Graphs", Kind::Button, "&Show Graph", 4230, 6000, 1410, 325, D, D, 9.75},
                  {"Help1", Kind::Button, "Quick &Help", 6075, 6000, 1365, 325, D, D, 9.75},
                  {"Calc", Kind::Button, "&Calculate", 8100, 6000, 1230, 325, D, D, 9.75},
              });

    Grid7 = new Grid(this);
    Grid7->setObjectName(QStringLiteral("Grid7"));
    Grid7->setGeometry(twipsRect(2655, 30, 6810, 5865));
    Grid7->setFont(sansBold(8.25));
    controls_.insert(QStringLiteral("Grid7"), Grid7);
    TxtBox = controlAs<QPlainTextEdit>(controls_, "TxtBox");
    TxtBox->raise();
    auto button = [this](const char *name) { return controlAs<QPushButton>(controls_, name); };
    Calc = button("Calc");
    Prt = button("Prt");
    Graphs = button("Graphs");
    Help1 = button("Help1");
    Exitbut1 = button("Exitbut1");

    // Tab order: the boxes top to bottom, then the buttons left to right.
    QWidget *previous = nullptr;
    for (const char *name : kBoxes) {
        if (previous)
            setTabOrder(previous, controls_.value(name));
        previous = controls_.value(name);
    }
    for (QWidget *b : {static_cast<QWidget *>(Exitbut1), static_cast<QWidget *>(Prt),
                       static_cast<QWidget *>(Graphs), static_cast<QWidget *>(Help1),
                       static_cast<QWidget *>(Calc)}) {
        setTabOrder(previous, b);
        previous = b;
    }

    help_ = new QuickHelp(ws, Help1, TxtBox, Grid7, Prt, Graphs, this);
    help_->setText(helpText());
    help_->setFirstEntry(controls_.value("InCurrBal"));
    help_->setInputsChanged([this] { InputsChanged(); });

    auto rate = [](const char *box, int index, double value, const char *next) {
        return EntrySpec{.box = box,
                         .index = index,
                         .filter = KeyFilter::Number,
                         .pattern = "###.00",
                         .editPattern = nullptr,
                         .affix = Affix::Percent,
                         .width = 14,
                         .editWidth = 14,
                         .defaultValue = value,
                         .presets = {},
                         .enterGoesTo = next};
    };
    entries_ = new EntryBoxes(
        ws, controls_,
        {
            {.box = "InCurrBal",
             .index = 1,
             .filter = KeyFilter::Number,
             .pattern = "###,,###.00",
             .editPattern = "####,,###.00",
             .affix = Affix::Currency,
             .width = 13,
             .editWidth = 13,
             .defaultValue = 10000,
             .presets = {},
             .enterGoesTo = "InCurrSal"},
            {.box = "InCurrSal",
             .index = 2,
             .filter = KeyFilter::Number,
             .pattern = "###,,###.00",
             .editPattern = "####,,###.00",
             .affix = Affix::Currency,
             .width = 13,
             .editWidth = 13,
             .defaultValue = 50000,
             .presets = {},
             .enterGoesTo = "InCntrbRate"},
            rate("InCntrbRate", 3, 5, "InCompRate"),
            rate("InCompRate", 4, 4, "InAnnSalRaise"),
            rate("InAnnSalRaise", 5, 4, "InRetnRate"),
            rate("InRetnRate", 6, 10, "InInflRate"),
            rate("InInflRate", 7, 0, "InNumYears"),
            // The years box takes a decimal point; the calculation rounds.
            {.box = "InNumYears",
             .index = 8,
             .filter = KeyFilter::Number,
             .pattern = "###",
             .editPattern = nullptr,
             .affix = Affix::None,
             .width = 15,
             .editWidth = 15,
             .defaultValue = 25,
             .presets = {},
             .enterGoesTo = "Calc",
             .limit = 50},
        },
        [this] { InputsChanged(); }, this);
    // Delete empties the whole box; installed after the entry cycle's filter
    // so it is seen first.
    for (const char *name : kBoxes)
        controls_.value(name)->installEventFilter(this);

    // Step 2 and 3: the empty grid, then the defaults in the boxes.
    ws.GridRows = 25;
    SetUpGrid();
    entries_->loadDefaults();

    connect(Calc, &QPushButton::clicked, this, [this] { calcClick(); });
    connect(Graphs, &QPushButton::clicked, this, [this] { graphsClick(); });
    connect(Prt, &QPushButton::clicked, this, [this] { prtClick(); });
    connect(Exitbut1, &QPushButton::clicked, this, [this] { exitClick(); });

    controls_.value("InCurrBal")->setFocus();
}

Plan401kWindow::~Plan401kWindow() = default;

QWidget *Plan401kWindow::control(const QString &name) const
{
    return controls_.value(name);
}

bool Plan401kWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (auto *box = qobject_cast<QLineEdit *>(watched)) {
                box->clear();
                InputsChanged();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Plan401kWindow::SetUpGrid()
{
    Grid &g = *Grid7;
    using A = Grid::Align;
    g.setCols(5);
    g.setRows(ws.GridRows);
    g.setHeadingHeight(550);
    const int extra[] = {150, 750, 750, 1000, 1000};
    const char *headings[] = {"Year Number", "  Annual    Salary", " Combined Contributions",
                              " Interest/Growth Compounded", "      Current        Value"};
    for (int c = 0; c < 5; ++c) {
        g.setColumnExtraWidth(c, extra[c]);
        g.setColumnAlignment(c, c == 0 ? A::Centre : A::Right);
        g.setHeadingAlignment(c, A::Centre);
        g.setText(0, c, QString::fromLatin1(headings[c]));
    }
    g.selectFirstCell();
}

void Plan401kWindow::InputsChanged()
{
    help_->inputsChanged();
    if (ws.HelpShown == 0)
        Grid7->selectFirstCell();
}

void Plan401kWindow::calcClick()
{
    ws.HelpShown = 0;
    InputsChanged();
    ws.ItemCount = 0;
    ws.InputEdited = 0;

    // InputsChanged has just emptied every cell below the headings (the help
    // panel cannot be open now), and new rows come empty.
    const Plan401kInput input = plan401kInputFrom(ws);
    Grid7->setRows(plan401kGridRowCount(input.years));

    const Plan401kResult result = computePlan401k(input);
    if (!result.computed()) {
        dialogs().message(this, QString::fromStdString(result.message),
                          QString::fromStdString(result.messageTitle()));
        return;
    }
    storePlan401k(ws, result);
    for (const Plan401kGridRow &row : plan401kGridRows(result, ws.CurrencySymbol))
        for (int c = 0; c < 5; ++c)
            Grid7->setText(row.row, c,
                           QString::fromStdString(row.cells[static_cast<std::size_t>(c)]));
    ws.ScratchText.redim(2);
    Grid7->selectFirstCell();
    ws.ItemCount = static_cast<std::int16_t>(result.itemCount);
    ws.GraphTitle = std::string(kPlanKGraphTitle);
}

void Plan401kWindow::graphsClick()
{
    // Whose data the graph window draws.
    ws.GraphKind = GraphKinds::Plan401k;
    showGraphOf(this, ws);
}

void Plan401kWindow::prtClick()
{
    if (!askPrintoutHeading(ws, this))
        return;
    const Plan401kPrintout out = plan401kPrintout(plan401kReportFrom(ws));
    ws.LinesPerPage = static_cast<std::int16_t>(out.linesPerPage);
    dialogs().printPages(this, out.pages, QStringLiteral("401(k) plan"));
}

void Plan401kWindow::exitClick()
{
    exit_.exitClick(this);
}

void Plan401kWindow::closeEvent(QCloseEvent *event)
{
    exit_.closeEvent(this, event);
}

QString Plan401kWindow::helpText()
{
    // Each instruction stands on the line that faces its entry box.
    return helpTextFromLines(
        {
            {1, QStringLiteral(" For results click Calculate. Click any yellow box and type in "
                               "your figures.")},
            {3, QStringLiteral(" If you already have a plan, type the current balance. If "
                               "none type 0.")},
            {6, QStringLiteral(" Type in your current annual salary.")},
            {10, QStringLiteral(" Type in your annual contribution rate.")},
            {14, QStringLiteral(" Your company contribution rate. If none type 0.")},
            {18, QStringLiteral(" Type in the estimated percentage of annual salary increase.")},
            {22, QStringLiteral(" Type in the estimated annual income/growth rate of your plan.")},
            {25, QStringLiteral(" Leave at 0 unless you want to see the purchasing power in "
                                "today's dollars.")},
            {26, QStringLiteral(" Type in inflation rate. Current Value each year will be reduced "
                                "at this rate.")},
            {29, QStringLiteral(" Type in the estimated number of years to retirement.")},
        },
        33);
}

} // namespace tw
