#include "widgets/graphwindow.h"

#include "core/workspace.h"
#include "widgets/chart.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace tw
{

namespace
{

// The window reads the tables the opener left; a count that runs past a
// table reads as empty rather than ending the program in an event handler.
Currency cellOf(const Array2<Currency> &t, int col, int row)
{
    if (!t.dimensioned() || col < 0 || col > t.columnUpper() || row < 0 || row > t.rowUpper())
        return {};
    return t(col, row);
}

QString nameOf(const Array2<std::string> &t, int row)
{
    if (!t.dimensioned() || t.columnUpper() < 0 || row < 0 || row > t.rowUpper())
        return {};
    return QString::fromStdString(t(0, row));
}

// A period number on the category axis: "1", "2", ... (no trailing zeros).
QString numberLabel(Currency c)
{
    return QString::number(c.toDouble(), 'g', 15);
}

// Whole units, rounded towards minus infinity.
double wholeDown(Currency c)
{
    std::int64_t q = c.raw() / Currency::Scale;
    if (c.raw() % Currency::Scale < 0)
        --q;
    return static_cast<double>(q);
}

class WaitCursor
{
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

GraphWindow::GraphWindow(Workspace &workspace, std::function<void(int)> exitCallback, QWidget *parent)
    : QWidget(parent), ws(workspace), onExit(std::move(exitCallback))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupWindow(this, QStringLiteral("Graphs"), 60, 345, 9480, 6360, Colour::Default);

    Graph1 = new Chart(this);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    Graph1->setGeometry(twipsRect(0, 30, 9465, 5895));

    // clang-format off
    Controls c = buildControls(this, {
        {"Label1",   Kind::Label,  "",                    0,    5940, 9475, 420, Colour::Default, Colour::Default, 8.25, Bordered},
        {"ExitBut",  Kind::Button, "E&xit to Menu",       180,  6000, 1455, 325, Colour::Default, Colour::Default, 9.75},
        {"Ptr",      Kind::Button, "&To Printer",         1800, 6000, 1230, 325, Colour::Default, Colour::Default, 9.75},
        {"Oned",     Kind::Button, "&Gain/Loss %",        3240, 6000, 1545, 325, Colour::Default, Colour::Default, 9.75},
        {"Pie2d",    Kind::Button, "&Value of each fund", 4905, 6000, 2130, 325, Colour::Default, Colour::Default, 9.75},
        {"Sav2D",    Kind::Button, "Show Graph in &2D",   4890, 6000, 2175, 325, Colour::Default, Colour::Default, 9.75, Hidden},
        {"ThreeDee", Kind::Button, "Show Graph in &3D",   7230, 6000, 2130, 325, Colour::Default, Colour::Default, 9.75},
    });
    // clang-format on
    Label1 = controlAs<QLabel>(c, "Label1");
    auto button = [&c](const char *name) { return controlAs<QPushButton>(c, name); };
    ExitBut = button("ExitBut");
    Ptr = button("Ptr");
    Oned = button("Oned");
    Pie2d = button("Pie2d");
    Sav2D = button("Sav2D");
    ThreeDee = button("ThreeDee");

    connect(ExitBut, &QPushButton::clicked, this, [this] { exitClick(); });
    connect(Ptr, &QPushButton::clicked, this, [this] { printGraph(); });
    connect(Oned, &QPushButton::clicked, this, [this] {
        ShownGraph = 1;
        DrawFundGains();
    });
    connect(Pie2d, &QPushButton::clicked, this, [this] {
        ShownGraph = 2;
        DrawFundValues();
    });
    connect(ThreeDee, &QPushButton::clicked, this, [this] { threeDeeClick(); });
    connect(Sav2D, &QPushButton::clicked, this, [this] { sav2DClick(); });

    PrepareGraph();
}

Currency GraphWindow::yearValue(int point) const
{
    if (point < 0 || static_cast<std::size_t>(point) >= yearValues_.size())
        return {};
    return yearValues_[static_cast<std::size_t>(point)];
}

bool GraphWindow::comparisons() const
{
    return ws.GraphKind == 6 || (ws.GraphKind == 1 && ws.Mode == 2);
}

int GraphWindow::pointCount() const
{
    if (ws.ItemCount == 1)
        return 2;
    return ws.ItemCount > 0 ? ws.ItemCount : 0;
}

void GraphWindow::PrepareGraph()
{
    const int n = ws.ItemCount;
    switch (ws.GraphKind) {
    case 0:
        ShownGraph = 1;
        DrawFundGains();
        break;
    case 1:
        if (ws.Mode != 1) {
            ShownGraph = 6;
            DrawComparisons();
            break;
        }
        [[fallthrough]];
    case 2:
    case 5:
    case 7:
        // The values drawn are kept here, never written back into the
        // opener's table (a tool may keep other figures in that column).
        yearValues_.assign(static_cast<std::size_t>(std::max(n, 0) + 3), Currency());
        for (int i = 1; i <= n + 1; ++i)
            yearValues_[static_cast<std::size_t>(i)] = cellOf(ws.WorkTable, i <= n ? 4 : 5, i);
        ShownGraph = 3;
        DrawYearSeries();
        break;
    case 3:
    case 4: {
        // Values at the start of each period: the opening value, then each
        // period's end value one row later.
        yearValues_.assign(static_cast<std::size_t>(std::max(n, 0) + 3), Currency());
        for (int i = 1; i <= n; ++i)
            yearValues_[static_cast<std::size_t>(i + 1)] = cellOf(ws.WorkTable, 4, i);
        Currency opening;
        if (ws.Inputs.dimensioned() && ws.Inputs.lower() <= 1 && ws.Inputs.upper() >= 1)
            opening = ws.Inputs(1);
        yearValues_[1] = opening;
        ShownGraph = 3;
        DrawYearSeries();
        break;
    }
    case 6:
        ShownGraph = 6;
        DrawComparisons();
        break;
    default:
        break;
    }
}

void GraphWindow::DrawFundGains()
{
    const int n = pointCount();
    Graph1->setPointCount(n);
    Graph1->setTitle(QStringLiteral("Current Value "));
    Graph1->setLeftTitle(QStringLiteral("Gain %"));
    Graph1->setLegendStyle(1);
    Graph1->setPrintStyle(ColorPrint);
    for (int i = 1; i <= n; ++i)
        Graph1->setLegendText(i, nameOf(ws.SummaryNames, i));
    for (int i = 1; i <= n; ++i)
        Graph1->setValue(i, cellOf(ws.SummaryTable, 5, i).toDouble());
    Graph1->setChartType(ChartType::Bar2D);
    Graph1->draw();
    ThreeDee->setEnabled(true);
}

void GraphWindow::DrawFundValues()
{
    const int n = pointCount();
    Graph1->setPointCount(n);
    Graph1->setTitle(QStringLiteral("Distribution"));
    Graph1->setLeftTitle(QStringLiteral("Value"));
    Graph1->setLegendStyle(1);
    Graph1->setPrintStyle(ColorPrint);
    for (int i = 1; i <= n; ++i)
        Graph1->setLegendText(i, nameOf(ws.SummaryNames, i));
    for (int i = 1; i <= n; ++i)
        Graph1->setValue(i, wholeDown(cellOf(ws.SummaryTable, 3, i)));
    Graph1->setChartType(ChartType::Pie3D);
    Graph1->draw();
    ThreeDee->setEnabled(true);
}

void GraphWindow::DrawYearSeries()
{
    const int n = pointCount();
    Graph1->setPointCount(n);
    Graph1->setTitle(QString::fromStdString(ws.GraphTitle));
    Graph1->setLegendStyle(1);
    Graph1->setPrintStyle(ColorPrint);
    for (int i = 1; i <= n; ++i)
        Graph1->setLabel(i, numberLabel(cellOf(ws.WorkTable, 1, i)));
    for (int i = 1; i <= n; ++i)
        Graph1->setValue(i, yearValue(i).toDouble());
    Graph1->setChartType(ChartType::Bar2D);
    Graph1->draw();
    twoDimensionalButtons();
}

void GraphWindow::DrawComparisons()
{
    const int n = pointCount();
    Graph1->setPointCount(n);
    Graph1->setTitle(QString::fromStdString(ws.GraphTitle));
    Graph1->setLeftTitle(ws.Mode == 2
                             ? QStringLiteral("Value ") + QString::fromStdString(ws.CurrencySymbol)
                             : QStringLiteral("Gain %"));
    Graph1->setLegendStyle(1);
    Graph1->setPrintStyle(ColorPrint);
    for (int i = 1; i <= n; ++i)
        Graph1->setLegendText(i, nameOf(ws.SummaryNames, i));
    for (int i = 1; i <= n; ++i)
        Graph1->setValue(i, cellOf(ws.SummaryTable, 5, i).toDouble());
    Graph1->setChartType(ChartType::Bar2D);
    Graph1->draw();
    twoDimensionalButtons();
}

void GraphWindow::DrawFunds3D()
{
    Graph1->setPrintStyle(ColorPrint);
    Graph1->setChartType(ChartType::Bar3D);
    Graph1->draw();
    // Move the focus off the button about to be disabled, to the button that
    // brings back the flat drawing of the same data.
    if (Graph1->title() == QLatin1String("Distribution"))
        Pie2d->setFocus();
    else
        Oned->setFocus();
    ThreeDee->setEnabled(false);
}

void GraphWindow::DrawYearSeries3D()
{
    Graph1->setPrintStyle(ColorPrint);
    Graph1->setChartType(ChartType::Bar3D);
    Graph1->draw();
    threeDimensionalButtons();
}

void GraphWindow::DrawComparisons3D()
{
    Graph1->setPrintStyle(ColorPrint);
    Graph1->setChartType(ChartType::Bar3D);
    Graph1->draw();
    threeDimensionalButtons();
    ThreeDee->setEnabled(false);
}

void GraphWindow::twoDimensionalButtons()
{
    if (!ThreeDee->isEnabled()) {
        ThreeDee->setEnabled(true);
        ThreeDee->setFocus();
    }
    Sav2D->show();
    Sav2D->setEnabled(false);
    Oned->hide();
    Pie2d->hide();
}

void GraphWindow::threeDimensionalButtons()
{
    Sav2D->show();
    Oned->hide();
    const bool wasDisabled = !Sav2D->isEnabled();
    if (wasDisabled)
        Sav2D->setEnabled(true);
    // Focus first, so that disabling ThreeDee does not send it elsewhere.
    Sav2D->setFocus();
    if (wasDisabled)
        ThreeDee->setEnabled(false);
}

void GraphWindow::drawShown()
{
    switch (ShownGraph) {
    case 1:
        DrawFundGains();
        break;
    case 2:
        DrawFundValues();
        break;
    case 3:
        DrawYearSeries();
        break;
    case 4:
        DrawFunds3D();
        break;
    case 5:
        DrawYearSeries3D();
        break;
    case 6:
        DrawComparisons();
        break;
    case 7:
        DrawComparisons3D();
        break;
    default:
        // Nothing drawn (an unknown GraphKind): the empty chart still prints
        // in the chosen style.
        Graph1->setPrintStyle(ColorPrint);
        Graph1->draw();
        break;
    }
}

void GraphWindow::threeDeeClick()
{
    if (comparisons()) {
        ShownGraph = 7;
        DrawComparisons3D();
    } else if (ws.GraphKind != 0) {
        ShownGraph = 5;
        DrawYearSeries3D();
    } else {
        ShownGraph = 4;
        DrawFunds3D();
    }
}

void GraphWindow::sav2DClick()
{
    if (comparisons()) {
        DrawComparisons();
        ShownGraph = 6;
    } else {
        ShownGraph = 3;
        DrawYearSeries();
    }
}

void GraphWindow::printGraph()
{
    if (dialogs().message(this, QStringLiteral("Continue with Printout."),
                          QStringLiteral("Printer"), MsgButtons::YesNo,
                          MsgIcon::Question) != MsgResult::Yes)
        return;
    ColorPrint =
        dialogs().message(this, QStringLiteral("Print in Color."), QStringLiteral("Printer"),
                          MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes
            ? 1
            : 0;
    drawShown();

    WaitCursor wait;
    // The page shows the chart as on screen: the on-screen drawing scaled up
    // to the page width (or height), at the top of the page, so that text
    // and bars keep their proportions.
    const Chart *chart = Graph1;
    const QSizeF screen = chart->size();
    const PageRenderer render = [chart, screen](QPainter &p, const QRectF &page) {
        if (screen.isEmpty() || page.isEmpty())
            return;
        const double scale =
            std::min(page.width() / screen.width(), page.height() / screen.height());
        const QSizeF printed = screen * scale;
        p.save();
        p.translate(page.left() + (page.width() - printed.width()) / 2, page.top());
        p.scale(scale, scale);
        chart->renderForPrint(p, QRectF(QPointF(0, 0), screen));
        p.restore();
    };
    dialogs().printPicture(this, render, QStringLiteral("Graph"));
}

void GraphWindow::exitClick()
{
    close();
}

void GraphWindow::closeEvent(QCloseEvent *event)
{
    // Not while its printer questions are up: they still use the window.
    if (modalDialogOver(this)) {
        event->ignore();
        return;
    }
    event->accept();
    if (exited)
        return;
    exited = true;
    // Hidden first, so the opener comes back in front of an already gone
    // graph window.
    hide();
    if (onExit)
        onExit(ws.GraphKind);
}

void GraphWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (ExitBut->isEnabled())
            ExitBut->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void showGraphOf(QWidget *tool, Workspace &ws)
{
    if (ws.ItemCount == 0) {
        dialogs().message(tool, QStringLiteral("No Data to work with. Calculate."),
                          QStringLiteral("Advisory"));
        return;
    }
    auto *graph = new GraphWindow(ws, guarded(tool, [tool](int) {
                                tool->show();
                                tool->activateWindow();
                            }));
    graph->show();
    tool->hide();
}

} // namespace tw
