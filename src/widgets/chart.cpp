/*
 * Paints bar, three-dimensional bar and three-dimensional pie charts of up to kMaxPoints values
 * onto any QPainter, in colour or in greys with line hatching. The setters address points from 1
 * and store them in points_ and second_. paintEvent, render and renderForPrint all go through
 * renderChart, which draws the title and then the legend, each taking its room off a shrinking
 * inner rectangle, and hands what is left to drawBars or drawPie. Each render clears lastBars_ and
 * refills it with the box of every bar or slice drawn. Line charts are passed to renderLines
 * instead.
 */
#include "widgets/chart.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw
{
namespace
{

// Distinct, fairly soft colours; a point keeps its colour in every drawing.
const QColor kPalette[] = {
    QColor(0x3b, 0x6e, 0xb4), QColor(0xf0, 0x8a, 0x24), QColor(0x4c, 0xa6, 0x4c),
    QColor(0xd6, 0x4b, 0x4b), QColor(0x8c, 0x6b, 0xc4), QColor(0x2e, 0xae, 0xb0),
    QColor(0xe8, 0xc3, 0x3a), QColor(0x9a, 0x6a, 0x4f), QColor(0xe0, 0x7b, 0xb8),
    QColor(0x7f, 0x8c, 0x99), QColor(0x9c, 0xc2, 0x3c), QColor(0x5b, 0x9b, 0xd9),
};
// pointFill wraps the point index by this count, so point 13 (index 12) gets the first colour
// again.
constexpr int kPaletteSize = int(std::size(kPalette));
// The same colour as the first palette entry; every bar gets it when points do not have looks of
// their own.
const QColor kSeriesColour(0x3b, 0x6e, 0xb4);

// Monochrome points are told apart by hatching, drawn as lines rather than
// with Qt's pattern brushes: those stay a few device pixels wide and vanish
// on a high-resolution printer.
enum class Hatch { None, Up, Down, Grid, Diamond, Across, Upright, Dots };

// The look of one point: the colour fills the shape, and for monochrome the hatch is drawn over it
// in black by paintHatch.
struct Fill {
    QColor colour;
    Hatch hatch = Hatch::None;
};

// One look per point: a colour, or for monochrome a grey with a black
// hatching. `perPoint` false gives every bar the same look.
Fill pointFill(int index, bool monochrome, bool perPoint)
{
    if (!monochrome)
        return {perPoint ? kPalette[index % kPaletteSize] : kSeriesColour};
    if (!perPoint)
        return {QColor(160, 160, 160)};
    // Example with n = 11: index 3 gets grey greys[3] = 255 with Grid. Index 14 gets Grid again
    // (14 % 11 = 3), but grey greys[(14 + 1) % 11] = 130, so the two are still told apart.
    static const Hatch hatches[] = {
        Hatch::None, Hatch::Up,     Hatch::None,    Hatch::Grid, Hatch::None,    Hatch::Down,
        Hatch::Dots, Hatch::Across, Hatch::Diamond, Hatch::None, Hatch::Upright,
    };
    static const int greys[] = {60, 255, 200, 255, 130, 230, 255, 235, 180, 100, 215};
    constexpr int n = int(std::size(hatches));
    // Cycle the grey a step faster than the hatching so that repeats differ.
    const int g = greys[(index + index / n) % n];
    return {QColor::fromRgb(g, g, g), hatches[index % n]};
}

// Lines at `spacing` laid on absolute positions, so that neighbouring faces
// of one bar line up.
void paintHatch(QPainter &p, const QPainterPath &shape, Hatch hatch, double spacing, double width)
{
    const QRectF b = shape.boundingRect();
    // A spacing of zero or less would make the loops below never advance, so it draws nothing.
    if (hatch == Hatch::None || spacing <= 0 || b.isEmpty())
        return;
    // The clip, pen and brush set here are undone by restore, so the caller's painter state is
    // unchanged.
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    p.setPen(QPen(QColor(0, 0, 0), width));
    p.setBrush(QColor(0, 0, 0));
    // Snaps a coordinate down to a multiple of spacing, e.g. spacing 4 and 10.5 give 8, so every
    // shape's lines lie on the same absolute grid.
    const auto from = [&](double v) { return std::floor(v / spacing) * spacing; };
    const bool across = hatch == Hatch::Across || hatch == Hatch::Grid;
    const bool upright = hatch == Hatch::Upright || hatch == Hatch::Grid;
    const bool up = hatch == Hatch::Up || hatch == Hatch::Diamond;
    const bool down = hatch == Hatch::Down || hatch == Hatch::Diamond;
    if (across)
        for (double y = from(b.top()); y <= b.bottom(); y += spacing)
            p.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
    if (upright)
        for (double x = from(b.left()); x <= b.right(); x += spacing)
            p.drawLine(QPointF(x, b.top()), QPointF(x, b.bottom()));
    // The lines x + y = c lie |Δc| / √2 apart, so stepping c by spacing·√2 keeps the perpendicular
    // gap between diagonals equal to spacing.
    const double diag = spacing * std::numbers::sqrt2;
    // Each line runs from the bottom edge to the top edge of the bounding box, and the clip path
    // trims it to the shape. c covers every line that crosses the box, from left + top to right +
    // bottom.
    if (up) // x + y = c
        for (double c = std::floor((b.left() + b.top()) / diag) * diag; c <= b.right() + b.bottom();
             c += diag)
            p.drawLine(QPointF(c - b.bottom(), b.bottom()), QPointF(c - b.top(), b.top()));
    // The same scheme for x − y = c, swept from left − bottom to right − top.
    if (down) // x - y = c
        for (double c = std::floor((b.left() - b.bottom()) / diag) * diag; c <= b.right() - b.top();
             c += diag)
            p.drawLine(QPointF(c + b.top(), b.top()), QPointF(c + b.bottom(), b.bottom()));
    // Dots sit on the grid crossings and are filled only, with a radius of 0.9 times the line
    // width.
    if (hatch == Hatch::Dots) {
        p.setPen(Qt::NoPen);
        const double r = width * 0.9;
        for (double y = from(b.top()); y <= b.bottom(); y += spacing)
            for (double x = from(b.left()); x <= b.right(); x += spacing)
                p.drawEllipse(QPointF(x, y), r, r);
    }
    p.restore();
}

// Fills `shape` with the fill, darkened by `shade` (100 = as is), and strokes
// its outline.
void paintShape(QPainter &p, const QPainterPath &shape, const Fill &fill, int shade,
                const QPen &outline, double unit)
{
    // QColor::darker takes a percentage: 100 leaves the colour as it is, while 120 and 155 give
    // the dimmer 3-D faces.
    p.fillPath(shape, fill.colour.darker(shade));
    paintHatch(p, shape, fill.hatch, unit * 0.4, std::max(1.0, unit / 16));
    // The outline is stroked last so it lies over the fill and the hatching.
    p.strokePath(shape, outline);
}

QPainterPath polygonPath(std::initializer_list<QPointF> corners)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(corners)));
    path.closeSubpath();
    return path;
}

QFont chartFont(double pixels, bool bold = false)
{
    // The style hint lets Qt fall back to some sans-serif face when this one is absent.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Pixel sizes must be positive, so tiny units still give a size of at least 1.
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

QString pointNumber(int index)
{
    // Numbers shown to the user count from 1, matching the setters.
    return QString::number(index + 1);
}

// Everything one render needs to know about the chart's size.
struct Frame {
    QRectF area;
    double unit = 10.0; // base text height in device units; everything scales with it
    double margin = 8.0;
    bool monochrome = false;
};

struct LegendEntry {
    QString text;
    Fill fill;
};

// Draws the legend box at the right of `inner` and takes its width off.
void drawLegend(QPainter &p, QRectF &inner, const Frame &f, const std::vector<LegendEntry> &entries)
{
    if (entries.empty())
        return;
    // Shrink the text a little before giving up on rows that do not fit.
    QFont font = chartFont(f.unit);
    double rowH = 0.0;
    int rows = 0;
    const double pad = f.unit * 0.5;
    // Each size yields how many rows of 1.3 line heights fit in the inner height less padding. For
    // example, height 200, pad 5 and rowH 19.5 give int(190 / 19.5) = 9 rows. If no size fits all
    // entries, the smallest size is kept and the list is cut.
    for (double size : {1.0, 0.85, 0.7}) {
        font = chartFont(f.unit * size);
        rowH = QFontMetricsF(font, p.device()).height() * 1.3;
        rows = int((inner.height() - 2 * pad) / rowH);
        if (rows >= int(entries.size()))
            break;
    }
    // When not even one row fits, there is no legend and `inner` keeps its full width.
    if (rows < 1)
        return;
    const int total = int(entries.size());
    const bool cut = rows < total;
    // When cut, the last row shows "… N more" instead of an entry, e.g. 9 rows for 12 entries show
    // 8 and "… 4 more".
    const int shown = cut ? rows - 1 : total;
    const QString more = QStringLiteral("\u2026 %1 more").arg(total - shown);

    const QFontMetricsF fm(font, p.device());
    const double swatch = fm.height() * 0.8;
    double textW = cut ? fm.horizontalAdvance(more) : 0.0;
    for (int i = 0; i < shown; ++i)
        textW = std::max(textW, fm.horizontalAdvance(entries[i].text));
    // The box takes at most 32% of the width; longer texts are elided.
    const double maxW = inner.width() * 0.32;
    // A little slack: eliding measures a text a hair wider than its advance.
    const double boxW = std::min(maxW, pad * 3.5 + swatch + textW);
    const double boxH = 2 * pad + rowH * (cut ? shown + 1 : shown);
    // The box is placed against the right edge, centred vertically in `inner`.
    const QRectF box(inner.right() - boxW, inner.center().y() - boxH / 2, boxW, boxH);

    p.setPen(QPen(QColor(120, 120, 120), std::max(1.0, f.unit / 12)));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setFont(font);
    const QPen outline(QColor(40, 40, 40), std::max(1.0, f.unit / 14));
    const double textLeft = box.left() + pad * 2 + swatch;
    // Clamped so a narrow box never yields a negative text width.
    const double textWidth = std::max(0.0, box.right() - pad - textLeft);
    for (int i = 0; i < shown; ++i) {
        const double y = box.top() + pad + rowH * i;
        QPainterPath sw;
        sw.addRect(QRectF(box.left() + pad, y + (rowH - swatch) / 2, swatch, swatch));
        paintShape(p, sw, entries[i].fill, 100, outline, f.unit);
        p.setPen(Qt::black);
        p.drawText(QRectF(textLeft, y, textWidth, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(entries[i].text, Qt::ElideRight, textWidth));
    }
    if (cut) {
        p.setPen(QColor(80, 80, 80));
        p.drawText(
            QRectF(box.left() + pad, box.top() + pad + rowH * shown, box.width() - 2 * pad, rowH),
            Qt::AlignLeft | Qt::AlignVCenter,
            fm.elidedText(more, Qt::ElideRight, box.width() - 2 * pad));
    }
    // The plot stops one margin to the left of the legend box.
    inner.setRight(box.left() - f.margin);
}

} // namespace

Chart::Chart(QWidget *parent) : QWidget(parent)
{
    // With this attribute, Qt does not erase the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
}

QSize Chart::sizeHint() const
{
    return QSize(630, 390);
}

void Chart::setPointCount(int count)
{
    // Counts are clamped to 0..kMaxPoints, so a negative count empties the chart. Resizing keeps
    // the settings of the points that remain.
    points_.resize(std::size_t(std::clamp(count, 0, kMaxPoints)));
}

void Chart::setLegendText(int point, const QString &text)
{
    // Point numbers count from 1, hence point − 1; a number that validPoint refuses changes
    // nothing.
    if (validPoint(point))
        points_[point - 1].legend = text;
}

void Chart::setLabel(int point, const QString &label)
{
    if (validPoint(point))
        points_[point - 1].label = label;
}

void Chart::setValue(int point, double value)
{
    if (validPoint(point))
        points_[point - 1].value = value;
}

void Chart::setSecondSeries(const std::vector<double> &values, const QString &firstName,
                            const QString &secondName)
{
    // The second series may be shorter than the points; secondValue reads the missing values as
    // 0.0.
    second_ = values;
    seriesNames_[0] = firstName;
    seriesNames_[1] = secondName;
}

double Chart::secondValue(int point) const
{
    // The size test makes a point past the end of second_ read as 0.0 instead of indexing out of
    // range.
    return validPoint(point) && std::size_t(point) <= second_.size() ? second_[point - 1] : 0.0;
}

QString Chart::legendText(int point) const
{
    return validPoint(point) ? points_[point - 1].legend : QString();
}

QString Chart::label(int point) const
{
    return validPoint(point) ? points_[point - 1].label : QString();
}

double Chart::value(int point) const
{
    return validPoint(point) ? points_[point - 1].value : 0.0;
}

void Chart::draw()
{
    // update queues a paint. repaint paints at once when the widget is shown, so the new chart is
    // on screen before this returns.
    update();
    if (isVisible())
        repaint();
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // On screen, the chart is monochrome only when legendStyle_ is 0.
    renderChart(p, QRectF(rect()), legendStyle_ == 0);
}

void Chart::render(QPainter &p, const QRectF &area) const
{
    // Printers and PDF writers are paged devices; only for them does printStyle_ 0 also make the
    // chart monochrome.
    const bool printing = dynamic_cast<QPagedPaintDevice *>(p.device()) != nullptr;
    renderChart(p, area, legendStyle_ == 0 || (printing && printStyle_ == 0));
}

void Chart::renderForPrint(QPainter &p, const QRectF &area) const
{
    // Unlike render, this applies printStyle_ whatever the device is.
    renderChart(p, area, legendStyle_ == 0 || printStyle_ == 0);
}

namespace
{

struct BarInput {
    std::vector<double> values;
    std::vector<double> second; // a second series beside the first; empty: none
    std::vector<QString> labels;
    std::vector<Fill> fills;
    Fill seriesFills[2]; // the two series' looks, when there is a second
    QString leftTitle;
    QString bottomTitle;
    bool threeD = false;
};

// Where the bar chart's parts go, worked out before anything is drawn.
struct BarLayout {
    QFont font;
    double textH = 0.0;
    double hairline = 1.0;
    AxisScale scale;
    std::vector<QString> tickText;
    double tickW = 0.0;
    QRectF front;    // the front plane the bars stand on
    QPointF depth;   // from the front plane to the back wall; none in 2-D
    double dy = 0.0; // how far the depth rises

    // The value axis runs upward: a fraction of 0 maps to the front plane's bottom edge and 1 to
    // its top edge.
    double y(double v) const { return front.bottom() - axisFraction(scale, v) * front.height(); }
};

// The title up the left side; takes its width off `inner`.
void drawLeftTitle(QPainter &p, QRectF &inner, const Frame &f, const QString &title)
{
    if (title.isEmpty())
        return;
    const QFont tf = chartFont(f.unit * 1.05, true);
    const QFontMetricsF tm(tf, p.device());
    const double len = inner.height();
    p.save();
    p.setFont(tf);
    p.setPen(Qt::black);
    // After the −90° rotation about the left-centre point, the text runs bottom to top, and the
    // rect centred on 0 spans the whole inner height.
    p.translate(inner.left(), inner.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-len / 2, 0, len, tm.height()), Qt::AlignCenter,
               tm.elidedText(title, Qt::ElideRight, len));
    p.restore();
    // The rotated line occupies one text height to the right of inner.left().
    inner.setLeft(inner.left() + tm.height() + f.margin * 0.6);
}

// The title under the category labels; takes its height off `inner`.
void drawBottomTitle(QPainter &p, QRectF &inner, const Frame &f, const QString &title)
{
    if (title.isEmpty())
        return;
    const QFont tf = chartFont(f.unit * 1.05, true);
    const QFontMetricsF tm(tf, p.device());
    const QRectF line(inner.left(), inner.bottom() - tm.height(), inner.width(), tm.height());
    p.save();
    p.setFont(tf);
    p.setPen(Qt::black);
    p.drawText(line, Qt::AlignCenter, tm.elidedText(title, Qt::ElideRight, line.width()));
    p.restore();
    inner.setBottom(line.top() - f.margin * 0.3);
}

// False when the plot would be too small to draw in.
bool layOutBars(QPainter &p, const QRectF &inner, const Frame &f, const BarInput &in, BarLayout &l)
{
    const QFontMetricsF fm(l.font, p.device());
    // Room for the category labels below and half a tick label above.
    QRectF plot = inner.adjusted(0, l.textH / 2, 0, -(l.textH + f.margin * 0.5));
    std::vector<double> all = in.values;
    // Both series go into one scale so the paired bars share an axis.
    all.insert(all.end(), in.second.begin(), in.second.end());
    // The number passed to valueAxis is how many rows of 2.2 text heights fit; e.g. 300 / (13 ×
    // 2.2) gives 10.
    l.scale = valueAxis(all, int(plot.height() / (l.textH * 2.2)));
    const int ticks = axisSteps(l.scale);
    for (int t = 0; t <= ticks; ++t) {
        l.tickText.push_back(QString::fromStdString(axisLabel(tickValue(l.scale, t), l.scale)));
        l.tickW = std::max(l.tickW, fm.horizontalAdvance(l.tickText.back()));
    }
    // Tick labels get at most 30% of the width; drawGrid elides longer ones from the left.
    l.tickW = std::min(l.tickW, inner.width() * 0.3);
    plot.setLeft(plot.left() + l.tickW + f.margin * 0.5);

    // In 3-D, the front plane gives up dx on the right and 0.75·dx at the top, so the back wall,
    // shifted by `depth`, still fits in the plot. In 2-D both are zero.
    const double dx = in.threeD ? barDepth(plot.width(), int(all.size())) : 0.0;
    l.dy = dx * 0.75;
    l.front = plot.adjusted(0, l.dy, -dx, 0);
    l.depth = QPointF(dx, -l.dy);
    // Under 4 device units either way, drawBars draws only the titles.
    return l.front.width() >= 4 && l.front.height() >= 4;
}

// The 3-D walls, the grid lines and the tick labels beside them.
void drawGrid(QPainter &p, const QRectF &inner, const Frame &f, const BarLayout &l, bool threeD)
{
    const QRectF &front = l.front;
    if (threeD) {
        // Back wall, left wall and floor get successively darker greys, and the bars are later
        // drawn over them.
        const QRectF back = front.translated(l.depth);
        p.fillRect(back, QColor(246, 246, 246));
        p.fillPath(
            polygonPath({front.topLeft(), back.topLeft(), back.bottomLeft(), front.bottomLeft()}),
            QColor(236, 236, 236));
        p.fillPath(polygonPath({front.bottomLeft(), back.bottomLeft(), back.bottomRight(),
                                front.bottomRight()}),
                   QColor(226, 226, 226));
    }
    const QFontMetricsF fm(l.font, p.device());
    const QPen gridPen(QColor(215, 215, 215), l.hairline);
    p.setFont(l.font);
    for (int t = 0; t < int(l.tickText.size()); ++t) {
        const double y = l.y(tickValue(l.scale, t));
        p.setPen(gridPen);
        // In 3-D each grid line runs back along the left wall and then across the back wall; in
        // 2-D the first tick gets no line.
        if (threeD)
            p.drawPolyline(QPolygonF({QPointF(front.left(), y), QPointF(front.left(), y) + l.depth,
                                      QPointF(front.right(), y) + l.depth}));
        else if (t > 0)
            p.drawLine(QPointF(front.left(), y), QPointF(front.right(), y));
        p.setPen(Qt::black);
        // Labels are right-aligned in the gap between inner.left() and the axis, less a small gap.
        p.drawText(QRectF(inner.left(), y - l.textH / 2,
                          front.left() - inner.left() - f.margin * 0.4, l.textH),
                   Qt::AlignRight | Qt::AlignVCenter,
                   fm.elidedText(l.tickText[t], Qt::ElideLeft, l.tickW));
    }
}

// The axis lines, and the zero line when values go below it.
void drawAxes(QPainter &p, const BarLayout &l, bool threeD)
{
    const QRectF &front = l.front;
    const QPointF &depth = l.depth;
    p.setPen(QPen(QColor(90, 90, 90), l.hairline));
    p.drawLine(front.topLeft(), front.bottomLeft());
    if (threeD) {
        p.drawLine(front.bottomLeft(), front.bottomRight());
        p.drawLine(front.bottomRight(), front.bottomRight() + depth);
        p.drawLine(front.topLeft(), front.topLeft() + depth);
        p.drawLine(front.topLeft() + depth, front.bottomLeft() + depth);
    } else {
        p.drawLine(front.bottomLeft(), front.bottomRight());
    }
    // The zero line is drawn only when the scale reaches below zero.
    if (l.scale.min >= 0.0)
        return;
    const double zeroY = l.y(0.0);
    p.setPen(QPen(QColor(40, 40, 40), l.hairline * 1.5));
    if (threeD)
        p.drawPolyline(
            QPolygonF({QPointF(front.left(), zeroY), QPointF(front.left(), zeroY) + depth,
                       QPointF(front.right(), zeroY) + depth}));
    else
        p.drawLine(QPointF(front.left(), zeroY), QPointF(front.right(), zeroY));
}

// The bars, left to right so that each one's side face is not covered.
void drawBarShapes(QPainter &p, const Frame &f, const BarLayout &l, const BarInput &in,
                   std::vector<QRectF> &bars)
{
    const int n = int(in.values.size());
    const QRectF &front = l.front;
    const QPointF &depth = l.depth;
    // max(1, n) keeps the division defined when there are no values.
    const double slot = front.width() / std::max(1, n);
    // One or two bars would otherwise fill the whole width.
    const double barW = std::min(slot * (in.threeD ? 0.55 : 0.6), front.width() * 0.28);
    const int perSlot = in.second.empty() ? 1 : 2;
    // Two series split one bar's width, so a point's pair stands side by side and centred in its
    // slot.
    const double eachW = barW / perSlot;
    for (int i = 0; i < n; ++i) {
        for (int s = 0; s < perSlot; ++s) {
            const double v = s == 0 ? in.values[i] : in.second[i];
            const double x0 = front.left() + slot * i + (slot - barW) / 2 + eachW * s;
            // Bars grow from zero: v = −3 runs from y(0) down to y(−3), and a positive v from y(v)
            // down to y(0).
            const double top = l.y(std::max(v, 0.0));
            const double bottom = l.y(std::min(v, 0.0));
            const QRectF face(x0, top, eachW, bottom - top);
            const Fill &fill = perSlot == 2 ? in.seriesFills[s] : in.fills[i];
            // Monochrome outlines are darkened by 400%, which brings any grey near black.
            const QPen outline(fill.colour.darker(f.monochrome ? 400 : 170), l.hairline);
            if (!in.threeD) {
                // A zero-height face is not painted, but its box is still recorded, so lastBars_
                // holds one box per bar in drawing order.
                if (face.height() > 0) {
                    QPainterPath path;
                    path.addRect(face);
                    paintShape(p, path, fill, 100, outline, f.unit);
                }
                bars.push_back(face);
                continue;
            }
            QPainterPath frontPath;
            frontPath.addRect(face);
            paintShape(p, frontPath, fill, 100, outline, f.unit);
            // The top face is dimmed by 120% and the right side face by 155%, giving the light an
            // apparent direction.
            paintShape(p,
                       polygonPath({face.topLeft(), face.topRight(), face.topRight() + depth,
                                    face.topLeft() + depth}),
                       fill, 120, outline, f.unit);
            paintShape(p,
                       polygonPath({face.topRight(), face.topRight() + depth,
                                    face.bottomRight() + depth, face.bottomRight()}),
                       fill, 155, outline, f.unit);
            // The recorded box covers the front face plus the depth to the right and the rise
            // above it.
            bars.push_back(QRectF(face.left(), face.top() - l.dy, face.width() + depth.x(),
                                  face.height() + l.dy));
        }
    }
}

// Category labels, thinned when they would run into each other.
void drawCategoryLabels(QPainter &p, const Frame &f, const BarLayout &l,
                        const std::vector<QString> &labels)
{
    const QFontMetricsF fm(l.font, p.device());
    const int n = int(labels.size());
    const double slot = l.front.width() / std::max(1, n);
    double labelW = 0.0;
    for (const QString &s : labels)
        labelW = std::max(labelW, fm.horizontalAdvance(s));
    // Labels are spaced on the widest label plus 0.8 units. `room` spans the slots between shown
    // labels, less a small gap, but never less than one slot.
    const int every = labelEvery(slot, labelW + f.unit * 0.8);
    p.setPen(Qt::black);
    const double labelTop = l.front.bottom() + f.margin * 0.4;
    const double room = std::max(slot * every - f.unit * 0.4, slot);
    for (int i = 0; i < n; i += every) {
        const double cx = l.front.left() + slot * (i + 0.5);
        QRectF r(cx - room / 2, labelTop, room, l.textH);
        // Keep end labels inside the chart.
        if (r.left() < f.area.left())
            r.moveLeft(f.area.left());
        if (r.right() > f.area.right())
            r.moveRight(f.area.right());
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop,
                   fm.elidedText(labels[i], Qt::ElideRight, room));
    }
}

// `inner` is taken by value: the titles' room is taken only for this bar drawing.
void drawBars(QPainter &p, QRectF inner, const Frame &f, const BarInput &in,
              std::vector<QRectF> &bars)
{
    BarLayout l;
    l.font = chartFont(f.unit);
    l.textH = QFontMetricsF(l.font, p.device()).height();
    l.hairline = std::max(1.0, f.unit / 14);
    // The titles come first because the layout works in the room they leave.
    drawLeftTitle(p, inner, f, in.leftTitle);
    drawBottomTitle(p, inner, f, in.bottomTitle);
    if (!layOutBars(p, inner, f, in, l))
        return;
    drawGrid(p, inner, f, l, in.threeD);
    drawAxes(p, l, in.threeD);
    drawBarShapes(p, f, l, in, bars);
    drawCategoryLabels(p, f, l, in.labels);
}

struct PieInput {
    std::vector<double> values;
    std::vector<Fill> fills;
};

// The pie's ellipses: the top face and, `rim` below it, the bottom edge.
struct PieShape {
    QRectF topE, bottomE;
    QPointF centre;
    double w = 0.0, h = 0.0, rim = 0.0;
    double hairline = 1.0;
};

// The rims show only on the front half, angles -180..0. The bounding box of
// each slice's rim (null where it has none).
std::vector<QRectF> drawPieRims(QPainter &p, const Frame &f, const PieShape &pie,
                                const std::vector<PieSlice> &parts, const PieInput &in)
{
    // Entries for slices without a rim stay default-constructed, i.e. null rects.
    std::vector<QRectF> rimBoxes(parts.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const PieSlice &s = parts[k];
        // Qt angles run counter-clockwise from three o'clock, so −180..0 is the lower, front half.
        // A slice from 30 to 120 has no rim; one from −200 to −90 gets −180..−90.
        const double lo = std::max(s.a1, -180.0);
        const double hi = std::min(s.a2, 0.0);
        if (hi <= lo)
            continue;
        QPainterPath side;
        // The band runs along the top ellipse from lo to hi, down to the bottom ellipse at hi, and
        // back along it to lo.
        side.arcMoveTo(pie.topE, lo);
        side.arcTo(pie.topE, lo, hi - lo);
        // arcMoveTo on a scratch path finds the point on the bottom ellipse at angle hi without
        // adding anything to `side`.
        QPainterPath probe;
        probe.arcMoveTo(pie.bottomE, hi);
        side.lineTo(probe.currentPosition());
        side.arcTo(pie.bottomE, hi, lo - hi);
        side.closeSubpath();
        const Fill &fill = in.fills[s.index];
        paintShape(p, side, fill, 150,
                   QPen(fill.colour.darker(f.monochrome ? 400 : 190), pie.hairline), f.unit);
        rimBoxes[k] = side.boundingRect();
    }
    return rimBoxes;
}

void drawPieTops(QPainter &p, const Frame &f, const PieShape &pie,
                 const std::vector<PieSlice> &parts, const PieInput &in,
                 const std::vector<QRectF> &rimBoxes, std::vector<QRectF> &slices)
{
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const PieSlice &s = parts[k];
        QPainterPath top;
        // A slice covering the whole pie becomes the full ellipse, with no edge to the centre.
        if (s.a2 - s.a1 >= 359.999) {
            top.addEllipse(pie.topE);
        } else {
            top.moveTo(pie.centre);
            top.arcTo(pie.topE, s.a1, s.a2 - s.a1);
            top.closeSubpath();
        }
        const Fill &fill = in.fills[s.index];
        // The outline between slices is white in colour and black in monochrome.
        paintShape(p, top, fill, 100,
                   QPen(f.monochrome ? QColor(0, 0, 0) : QColor(255, 255, 255), pie.hairline),
                   f.unit);
        // A slice's recorded box covers its top face and, where it has one, its rim.
        slices.push_back(rimBoxes[k].isNull() ? top.boundingRect()
                                              : top.boundingRect().united(rimBoxes[k]));
    }
}

// Shares as percentages outside the rim, left out where they would collide.
void drawPieLabels(QPainter &p, const QRectF &inner, const Frame &f, const PieShape &pie,
                   const std::vector<PieSlice> &parts, const QFont &labelFont)
{
    const QFontMetricsF fm(labelFont, p.device());
    const double labelH = fm.height();
    p.setFont(labelFont);
    p.setPen(Qt::black);
    std::vector<QRectF> placed;
    for (const PieSlice &s : parts) {
        const QString text = QString::fromStdString(pieShareText(s));
        if (text.isEmpty())
            continue;
        // The mid angle is converted to radians for cos and sin. y subtracts the sine because
        // screen y grows downward.
        const double mid = (s.a1 + s.a2) / 2 * std::numbers::pi / 180.0;
        const double c = std::cos(mid), sn = std::sin(mid);
        const double gap = f.unit * 0.4;
        QPointF at(pie.centre.x() + (pie.w / 2 + gap) * c, pie.centre.y() - (pie.h / 2 + gap) * sn);
        // Labels on the lower half are pushed down by the rim height so they clear it.
        if (sn < 0)
            at.ry() += pie.rim;
        const double tw = fm.horizontalAdvance(text);
        QRectF r(at.x() - tw / 2, at.y() - labelH / 2, tw, labelH);
        // On the right, the text starts at the point; on the left, it ends there. Near the top or
        // bottom (|cos| ≤ 0.25) it is centred and set above or below.
        if (c > 0.25)
            r.moveLeft(at.x());
        else if (c < -0.25)
            r.moveRight(at.x());
        else
            r.moveTop(sn > 0 ? at.y() - labelH : at.y());
        // A label that leaves `inner` or overlaps an earlier label is skipped, so earlier slices
        // keep theirs.
        if (!inner.contains(r))
            continue;
        if (std::any_of(placed.begin(), placed.end(),
                        [&](const QRectF &q) { return q.intersects(r); }))
            continue;
        placed.push_back(r);
        p.drawText(r, Qt::AlignCenter, text);
    }
}

void drawPie(QPainter &p, const QRectF &inner, const Frame &f, const PieInput &in,
             std::vector<QRectF> &slices)
{
    const std::vector<PieSlice> parts = pieSlices(in.values);
    if (parts.empty())
        return;
    const QFont labelFont = chartFont(f.unit * 0.9);
    const QFontMetricsF fm(labelFont, p.device());
    // Enough width is reserved on each side for the widest share, "100.0%", plus half a unit.
    const double labelW = fm.horizontalAdvance(QStringLiteral("100.0%")) + f.unit * 0.5;
    const double labelH = fm.height();
    constexpr double tilt = 0.5;       // height of the ellipse to its width
    constexpr double thickness = 0.08; // rim height to the width
    PieShape pie;
    // The width must leave a label column on both sides and a label row above and below the
    // ellipse plus rim (0.58 of the width). Example: inner 500×300, labelW 50 and labelH 12 give
    // min(400, 276 / 0.58 ≈ 476) = 400, so h = 200 and rim = 32.
    pie.w =
        std::min(inner.width() - 2 * labelW, (inner.height() - 2 * labelH) / (tilt + thickness));
    if (pie.w < f.unit * 3)
        return;
    pie.h = pie.w * tilt;
    pie.rim = pie.w * thickness;
    // The ellipse and rim together are centred vertically in `inner`.
    pie.topE = QRectF(inner.center().x() - pie.w / 2, inner.center().y() - (pie.h + pie.rim) / 2,
                      pie.w, pie.h);
    pie.bottomE = pie.topE.translated(0, pie.rim);
    pie.centre = pie.topE.center();
    pie.hairline = std::max(1.0, f.unit / 14);

    // Rims first, then tops, then labels; the tops need the rims' boxes for lastBars_.
    const std::vector<QRectF> rimBoxes = drawPieRims(p, f, pie, parts, in);
    drawPieTops(p, f, pie, parts, in, rimBoxes, slices);
    drawPieLabels(p, inner, f, pie, parts, labelFont);
}

// The title across the top; takes its height off `inner`.
void drawTitle(QPainter &p, QRectF &inner, const Frame &f, const QString &title)
{
    // A title of blanks alone takes no room.
    if (title.trimmed().isEmpty())
        return;
    const QFont tf = chartFont(f.unit * 1.4, true);
    const QFontMetricsF tm(tf, p.device());
    p.setFont(tf);
    p.setPen(Qt::black);
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), tm.height()), Qt::AlignCenter,
               tm.elidedText(title, Qt::ElideRight, inner.width()));
    inner.setTop(inner.top() + tm.height() + f.margin * 0.8);
}

} // namespace

void Chart::renderChart(QPainter &p, const QRectF &area, bool monochrome) const
{
    // Cleared before any early return, so lastBars_ describes only this render.
    lastBars_.clear();
    if (type_ == ChartType::Line) {
        renderLines(p, area, monochrome);
        return;
    }
    // Nothing sensible fits a sliver, and no page comes near a million units.
    constexpr double kLargest = 1e6;
    // Written as a negated conjunction so that NaN sizes or positions, which fail every
    // comparison, are refused too.
    if (!(area.width() >= 1.0 && area.height() >= 1.0 && area.width() <= kLargest &&
          area.height() <= kLargest && std::abs(area.left()) <= kLargest &&
          std::abs(area.top()) <= kLargest))
        return;
    p.save();
    // The clip, background and render hints all end at the restore below.
    p.setClipRect(area, Qt::IntersectClip);
    p.fillRect(area, Qt::white);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    Frame f;
    f.area = area;
    // Example: a 630×390 area gives √245700 / 46 ≈ 10.8 units and a margin of about 8.6.
    f.unit = std::max(6.0, std::sqrt(area.width() * area.height()) / 46.0);
    f.margin = f.unit * 0.8;
    f.monochrome = monochrome;
    QRectF inner = area.adjusted(f.margin, f.margin, -f.margin, -f.margin);
    drawTitle(p, inner, f, title_);

    const int n = pointCount();
    const bool pie = type_ == ChartType::Pie3D;
    const bool hasLegend = std::any_of(points_.begin(), points_.end(),
                                       [](const Point &pt) { return !pt.legend.isEmpty(); });
    // A pie needs its legend to be read; it falls back on labels, then numbers.
    const bool perPoint = pie || hasLegend;
    std::vector<Fill> fills;
    fills.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        fills.push_back(pointFill(i, monochrome, perPoint));
    // A second series is drawn only for bar charts with at least one point. Its legend shows the
    // two series with the looks of points 0 and 1.
    const bool paired = !pie && !second_.empty() && n > 0;
    if (paired) {
        drawLegend(p, inner, f,
                   {{seriesNames_[0], pointFill(0, monochrome, true)},
                    {seriesNames_[1], pointFill(1, monochrome, true)}});
    } else if (hasLegend || (pie && n > 0)) {
        std::vector<LegendEntry> entries;
        entries.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            const Point &pt = points_[std::size_t(i)];
            QString text = pt.legend;
            if (text.isEmpty() && pie)
                text = pt.label.isEmpty() ? pointNumber(i) : pt.label;
            entries.push_back({text, fills[std::size_t(i)]});
        }
        drawLegend(p, inner, f, entries);
    }

    // When the title and legend leave under 4 units either way, no plot is drawn, but the
    // background and title remain.
    if (inner.width() >= f.unit * 4 && inner.height() >= f.unit * 4) {
        if (pie) {
            PieInput in;
            for (const Point &pt : points_)
                in.values.push_back(chartValue(pt.value));
            in.fills = fills;
            drawPie(p, inner, f, in, lastBars_);
        } else {
            BarInput in;
            for (int i = 0; i < n; ++i) {
                const Point &pt = points_[std::size_t(i)];
                in.values.push_back(chartValue(pt.value));
                in.labels.push_back(pt.label.isEmpty() ? pointNumber(i) : pt.label);
            }
            in.fills = fills;
            if (paired) {
                for (int i = 0; i < n; ++i)
                    in.second.push_back(chartValue(secondValue(i + 1)));
                in.seriesFills[0] = pointFill(0, monochrome, true);
                in.seriesFills[1] = pointFill(1, monochrome, true);
            }
            in.leftTitle = leftTitle_;
            in.bottomTitle = bottomTitle_;
            in.threeD = type_ == ChartType::Bar3D;
            drawBars(p, inner, f, in, lastBars_);
        }
    }
    p.restore();
}

} // namespace tw
