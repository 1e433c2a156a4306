/*
 * Shows a tool's chart data in a window that deletes itself when closed. The constructor builds
 * the chart and buttons, then draws the first graph for the data's kind and records it in shown_
 * (1..8). Each button handler sets shown_ and calls a draw method, which sets up chart_ and then
 * decides which buttons are visible, enabled and focused. Printing asks two questions, redraws the
 * shown graph through drawShown with the chosen colour setting, and passes a scaling callback to
 * dialogs(). Closing hides the window and runs onExit_ once; showGraphOf opens the window over a
 * tool and hides the tool meanwhile.
 */
#include "widgets/graphwindow.h"

#include "widgets/chart.h"
#include "widgets/controltable.h"
#include "widgets/dialogs.h"
#include "widgets/guard.h"
#include "widgets/guarded.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace tw
{

namespace
{

// Keeps the application's wait cursor up for its own lifetime. The destructor restores the cursor
// on every way out of the scope. Copying is deleted, so one object sets and restores exactly one
// override.
class WaitCursor
{
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

GraphWindow::GraphWindow(ChartData data, PrintTo printTo, std::function<void()> onExit,
                         QWidget *parent)
    : QWidget(parent), data_(std::move(data)), printTo_(printTo), onExit_(std::move(onExit))
{
    // After a close the object is deleted, so no caller may keep its pointer once the window has
    // exited; onExit_ runs from closeEvent before that.
    setAttribute(Qt::WA_DeleteOnClose);
    setupWindow(this, QStringLiteral("Graphs"), 60, 345, 9480, 6360, Colour::Default);

    chart_ = new Chart(this);
    chart_->setObjectName(QStringLiteral("Graph1"));
    placeControl(chart_, 0, 30, 9465, 5895, true);

    // clang-format off
    Controls c = buildControls(this, {
        {"Label1",   Kind::Label,  "",                    0,    5940, 9475, 420, Colour::Default, Colour::Default, 8.25, Bordered},
        {"exitButton",  Kind::Button, "E&xit to Menu",       180,  6000, 1455, 325, Colour::Default, Colour::Default, 9.75},
        {"printButton",      Kind::Button, "&To Printer",         1800, 6000, 1230, 325, Colour::Default, Colour::Default, 9.75},
        {"Oned",     Kind::Button, "&Gain/Loss %",        3240, 6000, 1545, 325, Colour::Default, Colour::Default, 9.75},
        {"Pie2d",    Kind::Button, "&Value of each fund", 4905, 6000, 2130, 325, Colour::Default, Colour::Default, 9.75},
        {"Sav2D",    Kind::Button, "Show Graph in &2D",   4890, 6000, 2175, 325, Colour::Default, Colour::Default, 9.75, Hidden},
        {"ThreeDee", Kind::Button, "Show Graph in &3D",   7230, 6000, 2130, 325, Colour::Default, Colour::Default, 9.75},
    });
    // clang-format on
    statusLine = controlAs<QLabel>(c, "Label1");
    // Looks buttons up by their control names in the table above, which differ from the member
    // names they are stored in.
    auto button = [&c](const char *name) { return controlAs<QPushButton>(c, name); };
    exitButton = button("exitButton");
    printButton = button("printButton");
    gainsButton = button("Oned");
    valuesButton = button("Pie2d");
    flatButton = button("Sav2D");
    threeDButton = button("ThreeDee");
    letWindowGrow(this);

    // The gains and values handlers set shown_ before drawing, so drawShown can repeat the same
    // drawing after a print question.
    connect(exitButton, &QPushButton::clicked, this, [this] { exitClick(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printGraph(); });
    connect(gainsButton, &QPushButton::clicked, this, [this] {
        shown_ = 1;
        drawFundGains();
    });
    connect(valuesButton, &QPushButton::clicked, this, [this] {
        shown_ = 2;
        drawFundValues();
    });
    connect(threeDButton, &QPushButton::clicked, this, [this] { threeDeeClick(); });
    connect(flatButton, &QPushButton::clicked, this, [this] { sav2DClick(); });

    // Runs last: every draw method touches the button members, which must already be set.
    drawFirst();
}

void GraphWindow::drawFirst()
{
    // The kind picks the starting drawing: Funds 1, YearSeries 3, Comparisons 6, DatedLines 8.
    // Drawings 2, 4, 5 and 7 are reached only through the buttons.
    switch (data_.kind) {
    case ChartKind::Funds:
        shown_ = 1;
        drawFundGains();
        break;
    case ChartKind::YearSeries:
        shown_ = 3;
        drawYearSeries();
        break;
    case ChartKind::Comparisons:
        shown_ = 6;
        drawComparisons();
        break;
    case ChartKind::DatedLines:
        shown_ = 8;
        drawDatedLines();
        break;
    }
}

void GraphWindow::drawDatedLines()
{
    std::vector<QString> labels;
    for (const std::string &l : data_.labels)
        labels.push_back(QString::fromStdString(l));
    std::vector<Chart::DatedLine> lines;
    for (const DatedSeries &s : data_.lines) {
        Chart::DatedLine l{QString::fromStdString(s.name), {}};
        // A missing value goes to the chart as NaN, since the vector of doubles has no other way
        // to hold a gap.
        for (const std::optional<double> &v : s.values)
            l.values.push_back(v ? *v : std::nan(""));
        lines.push_back(std::move(l));
    }
    chart_->setTitle(QString::fromStdString(data_.title));
    chart_->setLegendStyle(1);
    chart_->setPrintStyle(colorPrint_);
    chart_->setDatedLines(data_.days, labels, lines);
    chart_->setChartType(ChartType::Line);
    chart_->draw();
    // One drawing only: nothing to switch to.
    for (QPushButton *b : {gainsButton, valuesButton, flatButton, threeDButton})
        b->hide();
}

void GraphWindow::drawBars(const QString &title, const QString &axisTitle,
                           const std::vector<double> &values)
{
    // Chart points are 1-based and data vectors 0-based: with n = 3, point 1 takes labels[0] and
    // point 3 takes labels[2]. `values`, and labels or legend, must hold at least n entries.
    const int n = pointCount();
    chart_->setPointCount(n);
    chart_->setTitle(title);
    // A null axis title leaves the chart's left title unchanged.
    if (!axisTitle.isNull())
        chart_->setLeftTitle(axisTitle);
    chart_->setBottomTitle(data_.kind == ChartKind::YearSeries
                               ? QString::fromStdString(data_.categoryTitle)
                               : QString());
    chart_->setLegendStyle(1);
    chart_->setPrintStyle(colorPrint_);
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        if (data_.kind == ChartKind::YearSeries)
            chart_->setLabel(i, QString::fromStdString(data_.labels[k]));
        else
            chart_->setLegendText(i, QString::fromStdString(data_.legend[k]));
    }
    for (int i = 1; i <= n; ++i)
        chart_->setValue(i, values[static_cast<std::size_t>(i - 1)]);
}

void GraphWindow::drawFundGains()
{
    drawBars(QStringLiteral("Current Value "), QStringLiteral("Gain %"), data_.values);
    chart_->setChartType(ChartType::Bar2D);
    chart_->draw();
    // Re-enables the 3-D button, which drawFunds3D disables.
    threeDButton->setEnabled(true);
}

void GraphWindow::drawFundValues()
{
    drawBars(QStringLiteral("Distribution"), QStringLiteral("Value"), data_.pieValues);
    chart_->setChartType(ChartType::Pie3D);
    chart_->draw();
    threeDButton->setEnabled(true);
}

void GraphWindow::drawYearSeries()
{
    drawBars(QString::fromStdString(data_.title), QString::fromStdString(data_.axisTitle),
             data_.values);
    // A second series is set only when one exists; a missing series name becomes an empty string.
    if (!data_.secondValues.empty()) {
        auto name = [this](std::size_t k) {
            return k < data_.seriesNames.size() ? QString::fromStdString(data_.seriesNames[k])
                                                : QString();
        };
        chart_->setSecondSeries(data_.secondValues, name(0), name(1));
    }
    chart_->setChartType(ChartType::Bar2D);
    chart_->draw();
    twoDimensionalButtons();
}

void GraphWindow::drawComparisons()
{
    drawBars(QString::fromStdString(data_.title), QString::fromStdString(data_.axisTitle),
             data_.values);
    chart_->setChartType(ChartType::Bar2D);
    chart_->draw();
    twoDimensionalButtons();
}

// Draws whatever data the last flat drawing loaded. The title set by drawFundValues tells which
// flat button should take the focus back.
void GraphWindow::drawFunds3D()
{
    chart_->setPrintStyle(colorPrint_);
    chart_->setChartType(ChartType::Bar3D);
    chart_->draw();
    // Move the focus off the button about to be disabled, to the button that
    // brings back the flat drawing of the same data.
    if (chart_->title() == QLatin1String("Distribution"))
        valuesButton->setFocus();
    else
        gainsButton->setFocus();
    threeDButton->setEnabled(false);
}

void GraphWindow::drawYearSeries3D()
{
    chart_->setPrintStyle(colorPrint_);
    chart_->setChartType(ChartType::Bar3D);
    chart_->draw();
    // The 3-D button is disabled here only through threeDimensionalButtons, that is, only when the
    // flat button was disabled before.
    threeDimensionalButtons();
}

void GraphWindow::drawComparisons3D()
{
    chart_->setPrintStyle(colorPrint_);
    chart_->setChartType(ChartType::Bar3D);
    chart_->draw();
    threeDimensionalButtons();
    // Unlike the year drawing, this disables the 3-D button whatever state the buttons were in.
    threeDButton->setEnabled(false);
}

void GraphWindow::twoDimensionalButtons()
{
    // The 3-D button is disabled only after a 3-D drawing. Re-enabling it and focusing it here
    // puts the focus back on the button that leads to 3-D.
    if (!threeDButton->isEnabled()) {
        threeDButton->setEnabled(true);
        threeDButton->setFocus();
    }
    flatButton->show();
    flatButton->setEnabled(false);
    gainsButton->hide();
    valuesButton->hide();
}

void GraphWindow::threeDimensionalButtons()
{
    flatButton->show();
    gainsButton->hide();
    // Captured before the flat button is enabled, because it decides whether the 3-D button is
    // disabled afterwards.
    const bool wasDisabled = !flatButton->isEnabled();
    if (wasDisabled)
        flatButton->setEnabled(true);
    // Focus first, so that disabling threeDButton does not send it elsewhere.
    flatButton->setFocus();
    if (wasDisabled)
        threeDButton->setEnabled(false);
}

// Repeats the drawing recorded in shown_, so that a new colorPrint_ reaches the chart. Any other
// value, such as 0, draws nothing.
void GraphWindow::drawShown()
{
    switch (shown_) {
    case 1:
        drawFundGains();
        break;
    case 2:
        drawFundValues();
        break;
    case 3:
        drawYearSeries();
        break;
    case 4:
        drawFunds3D();
        break;
    case 5:
        drawYearSeries3D();
        break;
    case 6:
        drawComparisons();
        break;
    case 7:
        drawComparisons3D();
        break;
    case 8:
        drawDatedLines();
        break;
    default:
        break;
    }
}

// Dated lines hide this button, so a kind that is neither Comparisons nor Funds here is a year
// series.
void GraphWindow::threeDeeClick()
{
    if (comparisons()) {
        shown_ = 7;
        drawComparisons3D();
    } else if (data_.kind != ChartKind::Funds) {
        shown_ = 5;
        drawYearSeries3D();
    } else {
        shown_ = 4;
        drawFunds3D();
    }
}

// Only the year and comparison drawings show the flat button, so Funds data never reaches this
// handler.
void GraphWindow::sav2DClick()
{
    if (comparisons()) {
        drawComparisons();
        shown_ = 6;
    } else {
        shown_ = 3;
        drawYearSeries();
    }
}

void GraphWindow::printGraph()
{
    // Answering No leaves the drawing and colorPrint_ as they were.
    if (dialogs().message(this, QStringLiteral("Continue with Printout."),
                          QStringLiteral("Printer"), MsgButtons::YesNo,
                          MsgIcon::Question) != MsgResult::Yes)
        return;
    colorPrint_ =
        dialogs().message(this, QStringLiteral("Print in Color."), QStringLiteral("Printer"),
                          MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes
            ? 1
            : 0;
    // Redrawn before printing, so the chart uses the colour choice just made.
    drawShown();

    WaitCursor wait;
    // The page shows the chart as on screen: the on-screen drawing scaled up
    // to the page width (or height), at the top of the page, so that text
    // and bars keep their proportions.
    const Chart *chart = chart_;
    const QSizeF screen = chart->size();
    // The chart pointer and the on-screen size are captured when printing starts, and the callback
    // draws from them for each page it is given.
    const PageRenderer render = [chart, screen](QPainter &p, const QRectF &page) {
        if (screen.isEmpty() || page.isEmpty())
            return;
        // For example, a 600x400 chart on a 3000x4000 page: scale = min(5, 10) = 5, so it prints
        // 3000x2000, with a left offset of 0 and flush with the top.
        const double scale =
            std::min(page.width() / screen.width(), page.height() / screen.height());
        const QSizeF printed = screen * scale;
        p.save();
        p.translate(page.left() + (page.width() - printed.width()) / 2, page.top());
        p.scale(scale, scale);
        chart->renderForPrint(p, QRectF(QPointF(0, 0), screen));
        p.restore();
    };
    dialogs().printPicture(this, render, QStringLiteral("Graph"), printTo_);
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
    // A second close event does not run the callback again.
    if (exited_)
        return;
    exited_ = true;
    // Hidden first, so the opener comes back in front of an already gone
    // graph window.
    hide();
    if (onExit_)
        onExit_();
}

void GraphWindow::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Esc counts, and it acts through the exit button, so a disabled exit button
    // blocks it. Esc is consumed in either case.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (exitButton->isEnabled())
            exitButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void showGraphOf(QWidget *tool, bool haveResult, PrintTo printTo,
                 const std::function<ChartData()> &chart)
{
    // Without a result no window is made, and the tool stays shown.
    if (!haveResult) {
        dialogs().message(tool, QStringLiteral("No Data to work with. Calculate."),
                          QStringLiteral("Advisory"));
        return;
    }
    // The exit callback shows and activates the tool again. The callback is wrapped by guarded
    // together with the tool.
    auto *graph = new GraphWindow(chart(), printTo, guarded(tool, [tool] {
                                      tool->show();
                                      tool->activateWindow();
                                  }));
    // In the tool's place: at least as large, centred over it (maximised
    // over a maximised tool), so the graph does not shrink the picture.
    graph->resize(graph->size().expandedTo(tool->size()));
    graph->move(tool->pos() + QPoint((tool->width() - graph->width()) / 2,
                                     (tool->height() - graph->height()) / 2));
    if (tool->isMaximized())
        graph->showMaximized();
    else
        graph->show();
    // The tool is hidden only after the graph is shown, so one of the two windows is always
    // visible.
    tool->hide();
}

} // namespace tw
