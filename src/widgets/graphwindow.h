#pragma once
// The graph window of every tool. The opener builds the chart's data, shows
// this window and hides itself; the window draws the first graph at once,
// lets the user switch between 2-D and 3-D bars (or, for funds, between gains
// and a value pie), prints the chart, and on exit closes itself and runs the
// opener's callback, which shows the opener again.

#include <QWidget>

#include "core/chartdata.h"
#include "core/settings.h"

#include <functional>
#include <vector>

class QPushButton;
class QLabel;

namespace tw
{

class Chart;

class GraphWindow : public QWidget
{
    Q_OBJECT
  public:
    // `onExit` is called once, after the window has been hidden, whenever it
    // closes (the exit button, Esc or the window manager). The window deletes
    // itself after closing. The printed graph goes to `printTo`.
    GraphWindow(ChartData data, PrintTo printTo, std::function<void()> onExit,
                QWidget *parent = nullptr);

    // The drawing on screen, 1..8 (8: dated lines).
    int shownGraph() const { return shown_; }
    // 1 when the user chose to print in colour, 0 otherwise.
    int colorPrint() const { return colorPrint_; }
    Chart *chart() const { return chart_; }

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void drawFirst();
    int pointCount() const { return data_.points(); }
    bool comparisons() const { return data_.kind == ChartKind::Comparisons; }
    // Points and legend of the 2-D drawings.
    void drawBars(const QString &title, const QString &axisTitle,
                  const std::vector<double> &values);

    void drawFundGains();
    void drawFundValues();
    void drawYearSeries();
    void drawFunds3D();
    void drawYearSeries3D();
    void drawComparisons();
    void drawComparisons3D();
    void drawDatedLines();
    void drawShown();

    // Button states shared by the 2-D year and comparison drawings, and by
    // their 3-D variants.
    void twoDimensionalButtons();
    void threeDimensionalButtons();

    void threeDeeClick();
    void sav2DClick();
    void printGraph();
    void exitClick();

    ChartData data_;
    PrintTo printTo_;
    std::function<void()> onExit_;
    bool exited_ = false;

    short shown_ = 0;
    short colorPrint_ = 0;

    Chart *chart_ = nullptr;
    QLabel *statusLine = nullptr;
    QPushButton *exitButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *gainsButton = nullptr;
    QPushButton *valuesButton = nullptr;
    QPushButton *flatButton = nullptr;
    QPushButton *threeDButton = nullptr;
};

// A tool's graph button: without a result the message "No Data to work
// with. Calculate."; otherwise the graph window of the data `chart` builds,
// with the tool hidden until the graph's exit shows it again (if it still
// exists). The printed graph goes to `printTo`.
void showGraphOf(QWidget *tool, bool haveResult, PrintTo printTo,
                 const std::function<ChartData()> &chart);

} // namespace tw
