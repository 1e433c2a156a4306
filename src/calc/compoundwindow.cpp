#include "calc/compoundwindow.h"

#include "core/workspace.h"
#include "calc/compound.h"
#include "calc/compoundreport.h"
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

CompoundWindow::CompoundWindow(Workspace &workspace, std::function<void()> backToMenu, QWidget *parent)
    : QWidget(parent), ws(workspace),
      exit_([this] { ws.releaseCalculator(); }, std::move(backToMenu))
{
    setAttribute(Qt::WA_DeleteOnClose);

    // Load step 1. The list starts empty, whatever count another tool left.
    dimensionCompoundArrays(ws);
    ws.HelpShown = 0;
    ws.InputEdited = 0;
    ws.ItemCount = 0;
    RowsFilled = 0;

    setupWindow(this, q(kFindCompCaption), 60, 345, 9480, 6360, Colour::Default, 9.75);

    const Colour C = Colour::Cyan, Y = Colour::Yellow, D = Colour::Default;
    controls_ = buildControls(
        this,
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
            {"TxtBox", Kind::HelpPanel, "", 1935, 60, 7530, 5835, C, D, 8.25, Hidden},
            {"Label5", Kind::Label, "", 0, 5940, 9475, 420, D, D, 8.25, Bordered},
            {"ExitButton", Kind::Button, "E&xit to Menu", 270, 6000, 1545, 325, D, D, 9.75},
            {"Printr", Kind::Button, "To &Printer ", 2160, 6000, 1635, 325, D, D, 9.75},
            {"Graph", Kind::Button, "&Show Graph", 4095, 6000, 1500, 325, D, D, 9.75},
            {"Help8", Kind::Button, "Quick &Help", 5940, 6000, 1410, 325, D, D, 9.75},
            {"Calc1", Kind::Button, "&Calculate", 7650, 6000, 1590, 325, D, D, 9.75},
        });

    Grid3 = new Grid(this);
    Grid3->setObjectName(QStringLiteral("Grid3"));
    Grid3->setGeometry(twipsRect(1935, 60, 7530, 5835));
    Grid3->setFont(sansBold(8.25));
    controls_.insert(QStringLiteral("Grid3"), Grid3);
    TxtBox = controlAs<QPlainTextEdit>(controls_, "TxtBox");
    TxtBox->raise();
    NamInv = controlAs<QLineEdit>(controls_, "NamInv");
    NamInv->setMaxLength(25);
    NamInv->installEventFilter(this);
    // A pasted line break would start a new printed line inside an entry.
    connect(NamInv, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
            QString flat = text;
            flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
            flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
            NamInv->setText(flat);
        }
    });
    auto button = [this](const char *name) { return controlAs<QPushButton>(controls_, name); };
    Calc1 = button("Calc1");
    Printr = button("Printr");
    Graph = button("Graph");
    Help8 = button("Help8");
    ExitButton = button("ExitButton");

    const char *order[] = {"InCost", "InValNow", "InTerm", "NamInv", "ExitButton",
                           "Printr", "Graph",    "Help8",  "Calc1"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(controls_.value(order[i - 1]), controls_.value(order[i]));

    help_ = new QuickHelp(ws, Help8, TxtBox, Grid3, Printr, Graph, this);
    help_->setText(helpText(q(ws.CurrencySymbol)));
    help_->setFirstEntry(controls_.value("InCost"));
    help_->setInputsChanged([this] { InputsChanged(); });

    entries_ = new EntryBoxes(
        ws, controls_,
        {
            {.box = "InCost",
             .index = 1,
             .filter = KeyFilter::Number,
             .pattern = "####,,###.00",
             .editPattern = nullptr,
             .affix = Affix::Currency,
             .width = 16,
             .editWidth = 16,
             .defaultValue = 10000,
             .presets = {},
             .enterGoesTo = "InValNow"},
            {.box = "InValNow",
             .index = 2,
             .filter = KeyFilter::Number,
             .pattern = "####,,###.00",
             .editPattern = nullptr,
             .affix = Affix::Currency,
             .width = 16,
             .editWidth = 16,
             .defaultValue = 20000,
             .presets = {},
             .enterGoesTo = "InTerm"},
            {.box = "InTerm",
             .index = 3,
             .filter = KeyFilter::Digit,
             .pattern = "#,,###",
             .editPattern = nullptr,
             .affix = Affix::None,
             .width = 16,
             .editWidth = 19,
             .defaultValue = 5,
             .presets = {},
             .enterGoesTo = "NamInv",
             .limit = 50},
        },
        [this] { InputsChanged(); }, this);

    ws.GridRows = 24;
    SetUpGrid();
    // Step 2: the defaults, the amounts with the user's currency symbol.
    entries_->loadDefaults();
    NamInv->setText(QStringLiteral("XYZ mutual fund."));

    connect(Calc1, &QPushButton::clicked, this, [this] { calcClick(); });
    connect(Graph, &QPushButton::clicked, this, [this] { graphClick(); });
    connect(Printr, &QPushButton::clicked, this, [this] { printrClick(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { exitClick(); });

    controls_.value("InCost")->setFocus();
}

CompoundWindow::~CompoundWindow() = default;

QWidget *CompoundWindow::control(const QString &name) const
{
    return controls_.value(name);
}

bool CompoundWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != NamInv)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Calc1->setFocus(Qt::OtherFocusReason);
            return true;
        }
        const bool typesText =
            !key->text().isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typesText || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut))
            InputsChanged();
    } else if (event->type() == QEvent::FocusOut) {
        // The name is not a number to read: leaving the box ends its edit, so
        // the first key in the next amount box replaces the shown value.
        ws.InputEdited = 0;
    }
    return false;
}

void CompoundWindow::SetUpGrid()
{
    Grid &g = *Grid3;
    using A = Grid::Align;
    g.setCols(6);
    g.setRows(ws.GridRows);
    g.setHeadingHeight(500);
    // All six columns fit beside the scroll bar, so none is shown cut.
    const int extra[] = {1450, 110, 750, 750, 400, 400};
    const char *headings[] = {
        "     Name of      Investment", "Term in Years",   "   Cost of     Investment",
        "  Current or    Future Value", "Annual Compound", "Total Gain/Loss"};
    for (int c = 0; c < 6; ++c) {
        g.setColumnExtraWidth(c, extra[c]);
        g.setColumnAlignment(c, c <= 1 ? A::Centre : A::Right);
        g.setHeadingAlignment(c, A::Centre);
        g.setText(0, c, QString::fromLatin1(headings[c]));
    }
    g.selectFirstCell();
}

void CompoundWindow::InputsChanged()
{
    // Unlike the other calculators, an edit never discards the list and
    // leaves ItemCount alone.
    ws.InputEdited = 1;
    if (ws.HelpShown == 1)
        return;
    TxtBox->clear();
    if (RowsFilled == 0) {
        Grid3->clearBelowHeading();
        Grid3->selectFirstCell();
    }
    if (help_->isOpen()) {
        Help8->setText(QLatin1String(kQuickHelpCaption));
        Printr->setEnabled(true);
        Graph->setEnabled(true);
        TxtBox->hide();
        Grid3->show();
        ws.InputEdited = 0;
    }
    ws.HelpShown = 0;
}

void CompoundWindow::calcClick()
{
    ws.HelpShown = 0;
    InputsChanged();
    ws.InputEdited = 0;

    // The entry is computed first and added only when it is whole, so a
    // refusal leaves no row, name or count behind.
    const CompoundResult result = computeCompoundEntry(
        compoundInputFrom(ws, NamInv->text().toStdString()), ws.ItemCount, ws.CurrencySymbol);
    if (!result.computed()) {
        dialogs().message(this, QString::fromStdString(result.message),
                          QString::fromStdString(result.title));
        return;
    }
    if (RowsFilled == 0) {
        Grid3->setRows(24);
        Grid3->clearBelowHeading();
    }
    const CompoundEntry &entry = result.entry;
    RowsFilled = entry.entry;
    for (int c = 0; c < 6; ++c)
        Grid3->setText(RowsFilled, c,
                       QString::fromStdString(entry.cells[static_cast<std::size_t>(c)]));
    storeCompoundEntry(ws, entry);
    ws.ItemCount = static_cast<std::int16_t>(entry.entry);
    Grid3->selectFirstCell();
}

void CompoundWindow::graphClick()
{
    // Whose data the graph window draws.
    ws.GraphTitle = std::string(kCompoundGraphTitle);
    ws.GraphKind = GraphKinds::Compound;
    showGraphOf(this, ws);
}

void CompoundWindow::printrClick()
{
    if (!askPrintoutHeading(ws, this, QStringLiteral("No data to print.")))
        return;
    const CompoundPrintout out = compoundPrintout(compoundReportFrom(ws));
    ws.LinesPerPage = static_cast<std::int16_t>(out.linesPerPage);
    dialogs().printPages(this, out.pages, QStringLiteral("Compound growth comparisons"));
}

void CompoundWindow::exitClick()
{
    exit_.exitClick(this);
}

void CompoundWindow::closeEvent(QCloseEvent *event)
{
    exit_.closeEvent(this, event);
}

QString CompoundWindow::helpText(const QString &sym)
{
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
