#pragma once
// The graph window of every tool. The opener leaves its data in the
// Workspace, sets GraphKind, shows this window and hides itself; the window
// draws the first graph at once, lets the user switch between 2-D and 3-D
// bars (or, for funds, between gains and a value pie), prints the chart, and
// on exit closes itself and hands GraphKind to the opener's callback, which
// shows the opener again.

#include <QWidget>

#include "core/currency.h"

#include <functional>
#include <vector>

class QPushButton;
class QLabel;

namespace tw
{

struct Workspace;
class Chart;

class GraphWindow : public QWidget
{
    Q_OBJECT
  public:
    // `onExit` is called once, after the window has been hidden, whenever it
    // closes (the exit button, Esc or the window manager), with the unchanged
    // GraphKind. The window deletes itself after closing.
    GraphWindow(Workspace &ws, std::function<void(int graphKind)> onExit, QWidget *parent = nullptr);

    // The drawing on screen, 1..7 (0 when the GraphKind drew nothing).
    int shownGraph() const { return ShownGraph; }
    // 1 when the user chose to print in colour, 0 otherwise.
    int colorPrint() const { return ColorPrint; }
    Chart *chart() const { return Graph1; }

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void PrepareGraph();
    // Point count for the chart: ItemCount, with a single item drawn as two
    // points (the second takes whatever row 2 holds).
    int pointCount() const;
    bool comparisons() const;
    // The year series drawn, by point (1..); 0 past its end.
    Currency yearValue(int point) const;

    void DrawFundGains();
    void DrawFundValues();
    void DrawYearSeries();
    void DrawFunds3D();
    void DrawYearSeries3D();
    void DrawComparisons();
    void DrawComparisons3D();
    void drawShown();

    // Button states shared by the 2-D year and comparison drawings, and by
    // their 3-D variants.
    void twoDimensionalButtons();
    void threeDimensionalButtons();

    void threeDeeClick();
    void sav2DClick();
    void printGraph();
    void exitClick();

    Workspace &ws;
    std::function<void(int)> onExit;
    bool exited = false;

    std::vector<Currency> yearValues_;
    short ShownGraph = 0;
    short ColorPrint = 0;

    Chart *Graph1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *ExitBut = nullptr;
    QPushButton *Ptr = nullptr;
    QPushButton *Oned = nullptr;
    QPushButton *Pie2d = nullptr;
    QPushButton *Sav2D = nullptr;
    QPushButton *ThreeDee = nullptr;
};

// A calculator's graph button: without a result (ItemCount 0) the message
// "No Data to work with. Calculate."; otherwise the graph window of the
// GraphKind the tool has set, with the tool hidden until the graph's exit
// shows it again (if it still exists).
void showGraphOf(QWidget *tool, Workspace &ws);

} // namespace tw
