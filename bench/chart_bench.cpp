#include "widgets/chart.h"

#include "benchsupport.h"
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

// One graph of a 50-year series drawn into an 800x600 picture, as the graph
// window draws it on each button.
static void renderFiftyBars(benchmark::State &state, tw::ChartType type, bool forPrint)
{
    tw::Chart chart;
    chart.setPointCount(50);
    chart.setTitle(QStringLiteral("Investment value at end of each Year"));
    double value = 0.0;
    for (int i = 1; i <= 50; ++i) {
        value = (value + 5000.0) * 1.07;
        chart.setLabel(i, QString::number(i));
        // A legend gives every bar its own colour, or in print its own hatching.
        if (forPrint)
            chart.setLegendText(i, QStringLiteral("Plan %1").arg(i));
        chart.setValue(i, value);
    }
    chart.setChartType(type);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        if (forPrint)
            chart.renderForPrint(p, QRectF(0, 0, 800, 600));
        else
            chart.render(p, QRectF(0, 0, 800, 600));
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

static void BM_Chart50Bars2D(benchmark::State &state)
{
    renderFiftyBars(state, tw::ChartType::Bar2D, false);
}
BENCHMARK(BM_Chart50Bars2D);

static void BM_Chart50Bars3D(benchmark::State &state)
{
    renderFiftyBars(state, tw::ChartType::Bar3D, false);
}
BENCHMARK(BM_Chart50Bars3D);

// Monochrome print with a hatching per bar, the costliest fill.
static void BM_Chart50Bars3DMonochrome(benchmark::State &state)
{
    renderFiftyBars(state, tw::ChartType::Bar3D, true);
}
BENCHMARK(BM_Chart50Bars3DMonochrome);

// The chart draws text, which needs an application; no display is used.
int main(int argc, char **argv)
{
    return twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &) {});
}
