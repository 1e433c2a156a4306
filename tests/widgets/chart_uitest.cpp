/*
 * Tests render a Chart into a white QImage and check both the pixels painted and the rectangles
 * the chart reports through lastBars(), which holds the shapes of its latest render only. The
 * helpers fill a chart with numbered points, build rising value series and judge whether a picture
 * holds any colour. Each test makes its own chart, sets its points and type, renders, and only
 * then reads lastBars(). The ChartAxis tests call niceAxis and axisLabel directly, with no chart.
 */
#include "widgets/chart.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tw
{
namespace
{

// The default picture size; insidePicture measures against it, so its checks hold only for renders
// at this size.
constexpr int Width = 640;
constexpr int Height = 400;

// The white fill lets a test tell painted pixels from untouched ones by comparing with white;
// forPrint switches to renderForPrint, where the print style applies.
QImage renderImage(const Chart &chart, int w = Width, int h = Height, bool forPrint = false)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    if (forPrint)
        chart.renderForPrint(p, QRectF(0, 0, w, h));
    else
        chart.render(p, QRectF(0, 0, w, h));
    return img;
}

// Points are numbered from 1, and each gets either a legend text or a label, never both, so tests
// can cover both ways of naming points.
void fill(Chart &chart, const std::vector<double> &values, bool legend = false)
{
    chart.setPointCount(int(values.size()));
    chart.setTitle("Investment value at end of each Year");
    for (int i = 1; i <= int(values.size()); ++i) {
        if (legend)
            chart.setLegendText(i, QString("Fund %1").arg(i));
        else
            chart.setLabel(i, QString::number(i));
        chart.setValue(i, values[std::size_t(i - 1)]);
    }
}

// Values grow strictly as 1000·i², e.g. n = 3 gives 1000, 4000, 9000, so each bar should be taller
// than the one before.
std::vector<double> rising(int n)
{
    std::vector<double> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(1000.0 * i * i);
    return v;
}

// QRectF::contains() refuses flat rectangles, which a zero bar is.
bool insidePicture(const QRectF &r)
{
    return r.left() >= 0 && r.top() >= 0 && r.right() <= Width && r.bottom() <= Height;
}

// Grey here means red is within 2 of green and green within 2 of blue: (100,102,104) is grey,
// (100,103,100) is not.
bool isGrey(QRgb c)
{
    return std::abs(qRed(c) - qGreen(c)) <= 2 && std::abs(qGreen(c) - qBlue(c)) <= 2;
}

// Scans every pixel and stops at the first one that is not grey.
bool anyColour(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!isGrey(img.pixel(x, y)))
                return true;
    return false;
}

struct TypeCase {
    ChartType type;
    const char *name;
};
// The three chart types most tests loop over; the name only labels failures in SCOPED_TRACE.
const TypeCase AllTypes[] = {
    {ChartType::Bar2D, "2-D bars"}, {ChartType::Bar3D, "3-D bars"}, {ChartType::Pie3D, "pie"}};

TEST(Chart, DrawsOneBarOrSlicePerPoint)
{
    for (const TypeCase &t : AllTypes) {
        for (int n : {1, 2, 30}) {
            for (bool legend : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << t.name << ", " << n << " points, legend " << legend);
                Chart chart;
                fill(chart, rising(n), legend);
                chart.setChartType(t.type);
                const QImage img = renderImage(chart);
                ASSERT_EQ(chart.lastBars().size(), std::size_t(n));
                // Every shape lies inside the picture and has drawn something.
                for (const QRectF &r : chart.lastBars()) {
                    EXPECT_TRUE(insidePicture(r))
                        << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
                    EXPECT_GT(r.width(), 0.0);
                }
                // The last point holds the largest value, so its shape is the biggest; its centre
                // must have been painted.
                const QPoint mid = chart.lastBars().back().center().toPoint();
                EXPECT_NE(img.pixel(mid), qRgb(255, 255, 255));
            }
        }
    }
}

TEST(Chart, LargerValuesGiveTallerBars)
{
    for (ChartType type : {ChartType::Bar2D, ChartType::Bar3D}) {
        for (int n : {2, 30}) {
            SCOPED_TRACE(n);
            Chart chart;
            fill(chart, rising(n));
            chart.setChartType(type);
            renderImage(chart);
            const auto &bars = chart.lastBars();
            ASSERT_EQ(bars.size(), std::size_t(n));
            for (int i = 1; i < n; ++i) {
                // With rising(n) each bar must be strictly taller than its left neighbour.
                EXPECT_GT(bars[i].height(), bars[i - 1].height()) << "bar " << i;
                // Bars stand on one line, in order from left to right.
                EXPECT_NEAR(bars[i].bottom(), bars[0].bottom(), 0.5);
                // The 0.01 slack lets neighbouring bars touch without failing.
                EXPECT_GT(bars[i].left(), bars[i - 1].right() - 0.01);
            }
        }
    }
}

// Values 12.5 and 33.1 stand on the zero line, so bar 0's bottom marks it; -4.2 and -15.7 reach
// below it, the larger magnitude further down.
TEST(Chart, NegativeValuesHangBelowTheZeroLine)
{
    for (ChartType type : {ChartType::Bar2D, ChartType::Bar3D}) {
        Chart chart;
        fill(chart, {12.5, -4.2, 33.1, -15.7}, true);
        chart.setChartType(type);
        renderImage(chart);
        const auto &bars = chart.lastBars();
        ASSERT_EQ(bars.size(), 4u);
        const double zero = bars[0].bottom();
        EXPECT_NEAR(bars[2].bottom(), zero, 0.5);
        EXPECT_GT(bars[1].bottom(), zero + 1);
        EXPECT_GT(bars[3].bottom(), bars[1].bottom());
        // Only 2-D bars are checked for their tops lying on the zero line.
        if (type == ChartType::Bar2D) {
            EXPECT_NEAR(bars[1].top(), zero, 0.5);
            EXPECT_NEAR(bars[3].top(), zero, 0.5);
        }
    }
}

TEST(Chart, ThreeDimensionalBarsShowASideFace)
{
    Chart chart;
    fill(chart, rising(30));
    chart.setChartType(ChartType::Bar2D);
    renderImage(chart);
    // Copied, not referenced: the next render replaces lastBars(), which deep then refers to.
    const std::vector<QRectF> flat = chart.lastBars();
    chart.setChartType(ChartType::Bar3D);
    const QImage img = renderImage(chart);
    const auto &deep = chart.lastBars();
    ASSERT_EQ(deep.size(), flat.size());
    for (std::size_t i = 0; i < deep.size(); ++i) {
        EXPECT_GT(deep[i].width(), flat[i].width()) << i;
    }
    // The side face at the right is a darker shade of the front face.
    const QRectF tall = deep.back();
    // Front and side are sampled at the tallest bar's mid-height, 3 pixels inside its left edge
    // and 2 inside its right edge, where the side face is drawn.
    const int y = int(tall.center().y());
    const QColor front = img.pixelColor(int(tall.left()) + 3, y);
    const QColor side = img.pixelColor(int(tall.right()) - 2, y);
    EXPECT_NE(front, QColor(Qt::white));
    EXPECT_LT(side.value(), front.value());
}

TEST(Chart, PieLeavesOutSlicesWithoutAPositiveValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::vector<double> values;
        std::size_t slices;
    };
    // Only finite positive values get a slice: {3, -2, 5, 0, 1} keeps 3, 5 and 1; {nan, 4, inf,
    // -inf} keeps only the 4.
    const Case cases[] = {
        {{3, 0, 5}, 2},
        {{3, -2, 5, 0, 1}, 3},
        {{0, 0, 0}, 0},
        {{nan, 4, inf, -inf}, 1},
        {{1e300, 1e300, 1e300}, 3}, // the sum must not overflow
        {{7}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values.size());
        Chart chart;
        fill(chart, c.values, true);
        chart.setChartType(ChartType::Pie3D);
        renderImage(chart);
        EXPECT_EQ(chart.lastBars().size(), c.slices);
    }
}

TEST(Chart, PieSlicesFollowTheirShares)
{
    // One slice of three quarters against one of a quarter: the big one, from
    // twelve o'clock clockwise, covers the right and bottom of the pie.
    Chart chart;
    fill(chart, {75, 25}, true);
    chart.setChartType(ChartType::Pie3D);
    renderImage(chart);
    const auto &s = chart.lastBars();
    ASSERT_EQ(s.size(), 2u);
    // Compares the slices' bounding rectangles: the three-quarter slice must cover over twice the
    // area of the quarter one, and the quarter slice must end left of it.
    EXPECT_GT(s[0].width() * s[0].height(), 2 * s[1].width() * s[1].height());
    EXPECT_LT(s[1].right(), s[0].right());
}

TEST(Chart, SurvivesOddData)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<double>> data = {
        {}, {0, 0, 0}, {nan, inf, -inf}, {1e308, -1e308}, {1e-300, 5e-324}, {-5, -10},
    };
    for (const TypeCase &t : AllTypes) {
        for (const auto &values : data) {
            SCOPED_TRACE(testing::Message() << t.name << ", " << values.size() << " values");
            Chart chart;
            fill(chart, values);
            chart.setLeftTitle("Gain %");
            chart.setChartType(t.type);
            renderImage(chart);
            if (t.type != ChartType::Pie3D) {
                // Bar types report one shape for every value, even NaN or infinite ones, and each
                // must stay inside the picture.
                ASSERT_EQ(chart.lastBars().size(), values.size());
                for (const QRectF &r : chart.lastBars())
                    EXPECT_TRUE(insidePicture(r))
                        << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            }
            // Areas too small, empty or absurd draw nothing rather than fail.
            for (QSize size : {QSize(1, 1), QSize(12, 9), QSize(60, 40)})
                renderImage(chart, size.width(), size.height());
            QImage img(50, 50, QImage::Format_RGB32);
            QPainter p(&img);
            // An empty, negative-width, NaN or huge area leaves lastBars() empty, so nothing from
            // the previous render survives.
            for (QRectF area : {QRectF(0, 0, 0, 0), QRectF(0, 0, -20, 30), QRectF(0, 0, nan, 10),
                                QRectF(0, 0, 1e30, 1e30)}) {
                chart.render(p, area);
                EXPECT_TRUE(chart.lastBars().empty());
            }
        }
    }
}

TEST(Chart, ClampsThePointCountAndIgnoresPointsOutsideIt)
{
    Chart chart;
    // The count is clamped to kMaxPoints, and a render then reports that many bars.
    chart.setPointCount(std::numeric_limits<int>::max());
    EXPECT_EQ(chart.pointCount(), Chart::kMaxPoints);
    chart.setChartType(ChartType::Bar3D);
    renderImage(chart, 300, 200);
    EXPECT_EQ(chart.lastBars().size(), std::size_t(Chart::kMaxPoints));

    chart.setPointCount(-3);
    // A negative count clamps to zero.
    EXPECT_EQ(chart.pointCount(), 0);

    chart.setPointCount(2);
    chart.setValue(1, 10);
    // With two points, indices 0 and 3 lie outside the range, so these writes are ignored; an
    // unset point reads as 0 and an outside label as empty.
    chart.setValue(0, 99);
    chart.setValue(3, 99);
    chart.setLabel(3, "x");
    chart.setLegendText(-1, "x");
    EXPECT_EQ(chart.value(1), 10);
    EXPECT_EQ(chart.value(2), 0);
    EXPECT_EQ(chart.value(3), 0);
    EXPECT_EQ(chart.label(3), QString());

    // Growing keeps what the existing points hold.
    chart.setLabel(2, "Two");
    chart.setPointCount(5);
    EXPECT_EQ(chart.value(1), 10);
    EXPECT_EQ(chart.label(2), "Two");
}

TEST(Chart, MonochromePrintUsesOnlyGreys)
{
    for (const TypeCase &t : AllTypes) {
        SCOPED_TRACE(t.name);
        Chart chart;
        fill(chart, rising(6), true);
        chart.setChartType(t.type);
        // Print style 0 makes only the print monochrome; the screen render keeps its colours.
        chart.setPrintStyle(0);
        EXPECT_FALSE(anyColour(renderImage(chart, Width, Height, true)));
        // The screen shows colour whatever the print style.
        EXPECT_TRUE(anyColour(renderImage(chart)));
        chart.setPrintStyle(1);
        EXPECT_TRUE(anyColour(renderImage(chart, Width, Height, true)));
        // A monochrome legend style is monochrome everywhere.
        chart.setLegendStyle(0);
        EXPECT_FALSE(anyColour(renderImage(chart)));
    }
}

TEST(Chart, WidgetPaintsWhatItHolds)
{
    Chart chart;
    // draw() and grab() paint the widget itself; the bar's centre reported by lastBars() must be a
    // painted pixel of the grab, so its coordinates match the widget's pixels.
    chart.resize(632, 393);
    fill(chart, rising(3));
    chart.setChartType(ChartType::Bar3D);
    chart.draw();
    const QImage shot = chart.grab().toImage();
    EXPECT_EQ(chart.lastBars().size(), 3u);
    EXPECT_NE(shot.pixel(chart.lastBars()[2].center().toPoint()), qRgb(255, 255, 255));
    EXPECT_EQ(chart.chartType(), ChartType::Bar3D);
    EXPECT_EQ(chart.title(), "Investment value at end of each Year");
}

TEST(ChartAxis, ChoosesRoundSteps)
{
    struct Case {
        double lo, hi;
        int ticks;
        double min, max, step;
        int decimals;
    };
    // Each case gives the data range and requested ticks, then the expected axis bounds, step and
    // decimals; e.g. 0..0.052 with 6 ticks gives 0..0.06 in steps of 0.01 with two decimals.
    const Case cases[] = {
        {1080, 122346, 7, 0, 140000, 20000, 0},
        {-15.7, 33.1, 10, -20, 35, 5, 0},
        {0, 0, 5, 0, 1, 0.2, 1},  // all zero
        {-5, -1, 5, -5, 0, 1, 0}, // zero stays on the axis
        {12, 12, 4, 0, 15, 5, 0}, // a single point
        {0, 1e9, 5, 0, 1e9, 2e8, 0},
        {0, 0.052, 6, 0, 0.06, 0.01, 2},
        {0, 7, 1, 0, 10, 5, 0}, // asks for fewer than 2 steps
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        const AxisScale s = niceAxis(c.lo, c.hi, c.ticks);
        EXPECT_DOUBLE_EQ(s.min, c.min);
        EXPECT_DOUBLE_EQ(s.max, c.max);
        EXPECT_DOUBLE_EQ(s.step, c.step);
        EXPECT_EQ(s.decimals, c.decimals);
    }
    // A NaN low end with a huge high end must still give a finite top of at least 1e300 and a
    // positive step.
    const AxisScale odd = niceAxis(std::numeric_limits<double>::quiet_NaN(), 1e308, 8);
    EXPECT_TRUE(std::isfinite(odd.max) && odd.max >= 1e300 && odd.step > 0);
}

TEST(ChartAxis, LabelsGroupThousands)
{
    const AxisScale whole = niceAxis(0, 1e9, 5);
    // Zero decimals group digits by threes with commas, the minus sign kept.
    EXPECT_EQ(axisLabel(1e9, whole), "1,000,000,000");
    EXPECT_EQ(axisLabel(-2e8, whole), "-200,000,000");
    const AxisScale tenths = niceAxis(0, 1, 5);
    EXPECT_EQ(axisLabel(0.6, tenths), "0.6");
    // At one decimal a tiny negative value prints as "0.0" without a minus sign.
    EXPECT_EQ(axisLabel(-1e-17, tenths), "0.0");
    // A value of 2e20 prints in exponent form, not grouped digits.
    EXPECT_EQ(axisLabel(2e20, niceAxis(0, 2e20, 5)), "2e+20");
}

} // namespace
} // namespace tw
