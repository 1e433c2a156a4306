#include "widgets/chart.h"

#include <QFontMetricsF>
#include <QLocale>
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

// Values beyond this are drawn as if they were this big, so that every range
// and sum below stays finite; values nearer zero than Tiny count as zero so
// that a scale step never underflows.
constexpr double Huge = 1e300;
constexpr double Tiny = 1e-12;

double usable(double v)
{
    if (!std::isfinite(v) || std::abs(v) < Tiny)
        return 0.0;
    return std::clamp(v, -Huge, Huge);
}

// Distinct, fairly soft colours; a point keeps its colour in every drawing.
const QColor Palette[] = {
    QColor(0x3b, 0x6e, 0xb4), QColor(0xf0, 0x8a, 0x24), QColor(0x4c, 0xa6, 0x4c),
    QColor(0xd6, 0x4b, 0x4b), QColor(0x8c, 0x6b, 0xc4), QColor(0x2e, 0xae, 0xb0),
    QColor(0xe8, 0xc3, 0x3a), QColor(0x9a, 0x6a, 0x4f), QColor(0xe0, 0x7b, 0xb8),
    QColor(0x7f, 0x8c, 0x99), QColor(0x9c, 0xc2, 0x3c), QColor(0x5b, 0x9b, 0xd9),
};
constexpr int PaletteSize = int(std::size(Palette));
const QColor SeriesColour(0x3b, 0x6e, 0xb4);

// Monochrome points are told apart by hatching, drawn as lines rather than
// with Qt's pattern brushes: those stay a few device pixels wide and vanish
// on a high-resolution printer.
enum class Hatch { None, Up, Down, Grid, Diamond, Across, Upright, Dots };

struct Fill {
    QColor colour;
    Hatch hatch = Hatch::None;
};

// One look per point: a colour, or for monochrome a grey with a black
// hatching. `perPoint` false gives every bar the same look.
Fill pointFill(int index, bool monochrome, bool perPoint)
{
    if (!monochrome)
        return {perPoint ? Palette[index % PaletteSize] : SeriesColour};
    if (!perPoint)
        return {QColor(160, 160, 160)};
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
    if (hatch == Hatch::None || spacing <= 0 || b.isEmpty())
        return;
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    p.setPen(QPen(QColor(0, 0, 0), width));
    p.setBrush(QColor(0, 0, 0));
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
    const double diag = spacing * std::numbers::sqrt2;
    if (up) // x + y = c
        for (double c = std::floor((b.left() + b.top()) / diag) * diag; c <= b.right() + b.bottom();
             c += diag)
            p.drawLine(QPointF(c - b.bottom(), b.bottom()), QPointF(c - b.top(), b.top()));
    if (down) // x - y = c
        for (double c = std::floor((b.left() - b.bottom()) / diag) * diag; c <= b.right() - b.top();
             c += diag)
            p.drawLine(QPointF(c + b.top(), b.top()), QPointF(c + b.bottom(), b.bottom()));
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
    p.fillPath(shape, fill.colour.darker(shade));
    paintHatch(p, shape, fill.hatch, unit * 0.4, std::max(1.0, unit / 16));
    p.strokePath(shape, outline);
}

QPainterPath polygonPath(std::initializer_list<QPointF> corners)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(corners)));
    path.closeSubpath();
    return path;
}

} // namespace

AxisScale niceAxis(double lo, double hi, int wantTicks)
{
    lo = std::min(usable(lo), 0.0);
    hi = std::max(usable(hi), 0.0);
    if (hi - lo <= 0.0)
        hi = 1.0;
    wantTicks = std::clamp(wantTicks, 2, 10);
    const double raw = (hi - lo) / wantTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * magnitude;
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * magnitude >= raw * (1.0 - 1e-9)) {
            step = m * magnitude;
            break;
        }
    }
    AxisScale s;
    s.step = step;
    s.min = std::floor(lo / step + 1e-9) * step;
    s.max = std::ceil(hi / step - 1e-9) * step;
    if (!(s.max > s.min))
        s.max = s.min + step;
    s.decimals = std::clamp(-int(std::floor(std::log10(step) + 1e-9)), 0, 10);
    return s;
}

QString axisLabel(double v, const AxisScale &s)
{
    if (std::abs(v) < s.step * 1e-6)
        v = 0.0; // no "-0"
    // Beyond this all those digits would only fill the margin.
    if (std::abs(v) >= 1e15)
        return QString::number(v, 'g', 6);
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    return grouped.toString(v, 'f', s.decimals);
}

namespace
{

QFont chartFont(double pixels, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

QString pointNumber(int index)
{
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
    for (double size : {1.0, 0.85, 0.7}) {
        font = chartFont(f.unit * size);
        rowH = QFontMetricsF(font, p.device()).height() * 1.3;
        rows = int((inner.height() - 2 * pad) / rowH);
        if (rows >= int(entries.size()))
            break;
    }
    if (rows < 1)
        return;
    const int total = int(entries.size());
    const bool cut = rows < total;
    const int shown = cut ? rows - 1 : total;
    const QString more = QStringLiteral("\u2026 %1 more").arg(total - shown);

    const QFontMetricsF fm(font, p.device());
    const double swatch = fm.height() * 0.8;
    double textW = cut ? fm.horizontalAdvance(more) : 0.0;
    for (int i = 0; i < shown; ++i)
        textW = std::max(textW, fm.horizontalAdvance(entries[i].text));
    const double maxW = inner.width() * 0.32;
    // A little slack: eliding measures a text a hair wider than its advance.
    const double boxW = std::min(maxW, pad * 3.5 + swatch + textW);
    const double boxH = 2 * pad + rowH * (cut ? shown + 1 : shown);
    const QRectF box(inner.right() - boxW, inner.center().y() - boxH / 2, boxW, boxH);

    p.setPen(QPen(QColor(120, 120, 120), std::max(1.0, f.unit / 12)));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setFont(font);
    const QPen outline(QColor(40, 40, 40), std::max(1.0, f.unit / 14));
    const double textLeft = box.left() + pad * 2 + swatch;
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
    inner.setRight(box.left() - f.margin);
}

} // namespace

Chart::Chart(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
}

QSize Chart::sizeHint() const
{
    return QSize(630, 390);
}

void Chart::setPointCount(int count)
{
    points_.resize(std::size_t(std::clamp(count, 0, MaxPoints)));
}

void Chart::setLegendText(int point, const QString &text)
{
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
    update();
    if (isVisible())
        repaint();
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    renderChart(p, QRectF(rect()), legendStyle_ == 0);
}

void Chart::render(QPainter &p, const QRectF &area) const
{
    const bool printing = dynamic_cast<QPagedPaintDevice *>(p.device()) != nullptr;
    renderChart(p, area, legendStyle_ == 0 || (printing && printStyle_ == 0));
}

void Chart::renderForPrint(QPainter &p, const QRectF &area) const
{
    renderChart(p, area, legendStyle_ == 0 || printStyle_ == 0);
}

namespace
{

struct BarInput {
    std::vector<double> values;
    std::vector<QString> labels;
    std::vector<Fill> fills;
    QString leftTitle;
    bool threeD = false;
};

void drawBars(QPainter &p, QRectF inner, const Frame &f, const BarInput &in,
              std::vector<QRectF> &bars)
{
    const int n = int(in.values.size());
    const QFont textFont = chartFont(f.unit);
    const QFontMetricsF fm(textFont, p.device());
    const double textH = fm.height();
    const double hairline = std::max(1.0, f.unit / 14);

    if (!in.leftTitle.isEmpty()) {
        const QFont tf = chartFont(f.unit * 1.05, true);
        const QFontMetricsF tm(tf, p.device());
        const double len = inner.height();
        p.save();
        p.setFont(tf);
        p.setPen(Qt::black);
        p.translate(inner.left(), inner.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-len / 2, 0, len, tm.height()), Qt::AlignCenter,
                   tm.elidedText(in.leftTitle, Qt::ElideRight, len));
        p.restore();
        inner.setLeft(inner.left() + tm.height() + f.margin * 0.6);
    }

    double lo = 0.0, hi = 0.0;
    for (double v : in.values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Room for the category labels below and half a tick label above.
    QRectF plot = inner.adjusted(0, textH / 2, 0, -(textH + f.margin * 0.5));
    const AxisScale scale = niceAxis(lo, hi, int(plot.height() / (textH * 2.2)));
    const int ticks =
        int(std::clamp(std::llround((scale.max - scale.min) / scale.step), 1LL, 50LL));
    std::vector<QString> tickText;
    double tickW = 0.0;
    for (int t = 0; t <= ticks; ++t) {
        tickText.push_back(axisLabel(scale.min + t * scale.step, scale));
        tickW = std::max(tickW, fm.horizontalAdvance(tickText.back()));
    }
    tickW = std::min(tickW, inner.width() * 0.3);
    plot.setLeft(plot.left() + tickW + f.margin * 0.5);

    // Depth of the 3-D bars: a share of a bar's slot, limited so that a few
    // wide bars do not turn into slabs.
    double dx = 0.0, dy = 0.0;
    if (in.threeD && n > 0) {
        dx = std::min(plot.width() * 0.05, plot.width() / n * 0.3);
        dx = std::max(dx, std::min(3.0, plot.width() * 0.05));
        dy = dx * 0.75;
    }
    const QRectF front = plot.adjusted(0, dy, -dx, 0);
    if (front.width() < 4 || front.height() < 4)
        return;
    const auto ymap = [&](double v) {
        return front.bottom() - (v - scale.min) / (scale.max - scale.min) * front.height();
    };
    const QPointF depth(dx, -dy);

    // Walls and grid.
    const QPen gridPen(QColor(215, 215, 215), hairline);
    const QPen axisPen(QColor(90, 90, 90), hairline);
    if (in.threeD) {
        const QRectF back = front.translated(depth);
        p.fillRect(back, QColor(246, 246, 246));
        p.fillPath(
            polygonPath({front.topLeft(), back.topLeft(), back.bottomLeft(), front.bottomLeft()}),
            QColor(236, 236, 236));
        p.fillPath(polygonPath({front.bottomLeft(), back.bottomLeft(), back.bottomRight(),
                                front.bottomRight()}),
                   QColor(226, 226, 226));
    }
    p.setFont(textFont);
    for (int t = 0; t <= ticks; ++t) {
        const double y = ymap(scale.min + t * scale.step);
        p.setPen(gridPen);
        if (in.threeD)
            p.drawPolyline(QPolygonF({QPointF(front.left(), y), QPointF(front.left(), y) + depth,
                                      QPointF(front.right(), y) + depth}));
        else if (t > 0)
            p.drawLine(QPointF(front.left(), y), QPointF(front.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(inner.left(), y - textH / 2, front.left() - inner.left() - f.margin * 0.4,
                          textH),
                   Qt::AlignRight | Qt::AlignVCenter,
                   fm.elidedText(tickText[t], Qt::ElideLeft, tickW));
    }
    p.setPen(axisPen);
    p.drawLine(front.topLeft(), front.bottomLeft());
    if (in.threeD) {
        p.drawLine(front.bottomLeft(), front.bottomRight());
        p.drawLine(front.bottomRight(), front.bottomRight() + depth);
        p.drawLine(front.topLeft(), front.topLeft() + depth);
        p.drawLine(front.topLeft() + depth, front.bottomLeft() + depth);
    } else {
        p.drawLine(front.bottomLeft(), front.bottomRight());
    }
    const double zeroY = ymap(0.0);
    if (scale.min < 0.0) {
        p.setPen(QPen(QColor(40, 40, 40), hairline * 1.5));
        if (in.threeD)
            p.drawPolyline(
                QPolygonF({QPointF(front.left(), zeroY), QPointF(front.left(), zeroY) + depth,
                           QPointF(front.right(), zeroY) + depth}));
        else
            p.drawLine(QPointF(front.left(), zeroY), QPointF(front.right(), zeroY));
    }

    // The bars, left to right so that each one's side face is not covered.
    const double slot = front.width() / std::max(1, n);
    // One or two bars would otherwise fill the whole width.
    const double barW = std::min(slot * (in.threeD ? 0.55 : 0.6), front.width() * 0.28);
    for (int i = 0; i < n; ++i) {
        const double v = in.values[i];
        const double x0 = front.left() + slot * i + (slot - barW) / 2;
        const double top = ymap(std::max(v, 0.0));
        const double bottom = ymap(std::min(v, 0.0));
        const QRectF face(x0, top, barW, bottom - top);
        const Fill &fill = in.fills[i];
        const QPen outline(fill.colour.darker(f.monochrome ? 400 : 170), hairline);
        if (!in.threeD) {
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
        paintShape(p,
                   polygonPath({face.topLeft(), face.topRight(), face.topRight() + depth,
                                face.topLeft() + depth}),
                   fill, 120, outline, f.unit);
        paintShape(p,
                   polygonPath({face.topRight(), face.topRight() + depth,
                                face.bottomRight() + depth, face.bottomRight()}),
                   fill, 155, outline, f.unit);
        bars.push_back(QRectF(face.left(), face.top() - dy, face.width() + dx, face.height() + dy));
    }

    // Category labels, thinned to every 2nd, 5th, 10th ... when they would
    // run into each other.
    double labelW = 0.0;
    for (const QString &s : in.labels)
        labelW = std::max(labelW, fm.horizontalAdvance(s));
    const double need = labelW + f.unit * 0.8;
    int every = 1;
    for (int k : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        every = k;
        if (k * slot >= need)
            break;
    }
    p.setPen(Qt::black);
    const double labelTop = front.bottom() + f.margin * 0.4;
    const double room = std::max(slot * every - f.unit * 0.4, slot);
    for (int i = 0; i < n; i += every) {
        const double cx = front.left() + slot * (i + 0.5);
        QRectF r(cx - room / 2, labelTop, room, textH);
        // Keep end labels inside the chart.
        if (r.left() < f.area.left())
            r.moveLeft(f.area.left());
        if (r.right() > f.area.right())
            r.moveRight(f.area.right());
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop,
                   fm.elidedText(in.labels[i], Qt::ElideRight, room));
    }
}

struct PieInput {
    std::vector<double> values;
    std::vector<Fill> fills;
};

void drawPie(QPainter &p, const QRectF &inner, const Frame &f, const PieInput &in,
             std::vector<QRectF> &slices)
{
    // Shares from values scaled by the largest, so the sum cannot overflow.
    double largest = 0.0;
    for (double v : in.values)
        largest = std::max(largest, v);
    if (largest <= 0.0)
        return;
    double sum = 0.0;
    for (double v : in.values)
        if (v > 0.0)
            sum += v / largest;

    const QFont labelFont = chartFont(f.unit * 0.9);
    const QFontMetricsF fm(labelFont, p.device());
    const double labelW = fm.horizontalAdvance(QStringLiteral("100.0%")) + f.unit * 0.5;
    const double labelH = fm.height();
    constexpr double tilt = 0.5;       // height of the ellipse to its width
    constexpr double thickness = 0.08; // rim height to the width
    const double w =
        std::min(inner.width() - 2 * labelW, (inner.height() - 2 * labelH) / (tilt + thickness));
    if (w < f.unit * 3)
        return;
    const double h = w * tilt;
    const double rim = w * thickness;
    const QRectF topE(inner.center().x() - w / 2, inner.center().y() - (h + rim) / 2, w, h);
    const QRectF bottomE = topE.translated(0, rim);
    const QPointF centre = topE.center();
    const double hairline = std::max(1.0, f.unit / 14);

    // Slices clockwise from twelve o'clock; angles in degrees, Qt's
    // counter-clockwise sense, so a slice covers [a1, a2] with a1 < a2.
    struct Slice {
        int index;
        double a1, a2;
    };
    std::vector<Slice> parts;
    double done = 0.0;
    for (int i = 0; i < int(in.values.size()); ++i) {
        if (in.values[i] <= 0.0)
            continue;
        const double share = in.values[i] / largest / sum;
        parts.push_back({i, 90.0 - (done + share) * 360.0, 90.0 - done * 360.0});
        done += share;
    }

    // The rim shows only on the front half, angles -180..0.
    std::vector<QRectF> rimBoxes(parts.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Slice &s = parts[k];
        const double lo = std::max(s.a1, -180.0);
        const double hi = std::min(s.a2, 0.0);
        if (hi <= lo)
            continue;
        QPainterPath side;
        side.arcMoveTo(topE, lo);
        side.arcTo(topE, lo, hi - lo);
        QPainterPath probe;
        probe.arcMoveTo(bottomE, hi);
        side.lineTo(probe.currentPosition());
        side.arcTo(bottomE, hi, lo - hi);
        side.closeSubpath();
        const Fill &fill = in.fills[s.index];
        paintShape(p, side, fill, 150, QPen(fill.colour.darker(f.monochrome ? 400 : 190), hairline),
                   f.unit);
        rimBoxes[k] = side.boundingRect();
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Slice &s = parts[k];
        QPainterPath top;
        if (s.a2 - s.a1 >= 359.999) {
            top.addEllipse(topE);
        } else {
            top.moveTo(centre);
            top.arcTo(topE, s.a1, s.a2 - s.a1);
            top.closeSubpath();
        }
        const Fill &fill = in.fills[s.index];
        paintShape(p, top, fill, 100,
                   QPen(f.monochrome ? QColor(0, 0, 0) : QColor(255, 255, 255), hairline), f.unit);
        slices.push_back(rimBoxes[k].isNull() ? top.boundingRect()
                                              : top.boundingRect().united(rimBoxes[k]));
    }

    // Shares as percentages outside the rim, left out where they would collide.
    p.setFont(labelFont);
    p.setPen(Qt::black);
    std::vector<QRectF> placed;
    for (const Slice &s : parts) {
        const double share = (s.a2 - s.a1) / 360.0 * 100.0;
        if (share < 1.0)
            continue;
        const QString text = QString::number(share, 'f', share < 10.0 ? 1 : 0) + QLatin1Char('%');
        const double mid = (s.a1 + s.a2) / 2 * std::numbers::pi / 180.0;
        const double c = std::cos(mid), sn = std::sin(mid);
        const double gap = f.unit * 0.4;
        QPointF at(centre.x() + (w / 2 + gap) * c, centre.y() - (h / 2 + gap) * sn);
        if (sn < 0)
            at.ry() += rim;
        const double tw = fm.horizontalAdvance(text);
        QRectF r(at.x() - tw / 2, at.y() - labelH / 2, tw, labelH);
        if (c > 0.25)
            r.moveLeft(at.x());
        else if (c < -0.25)
            r.moveRight(at.x());
        else
            r.moveTop(sn > 0 ? at.y() - labelH : at.y());
        if (!inner.contains(r))
            continue;
        if (std::any_of(placed.begin(), placed.end(),
                        [&](const QRectF &q) { return q.intersects(r); }))
            continue;
        placed.push_back(r);
        p.drawText(r, Qt::AlignCenter, text);
    }
}

} // namespace

void Chart::renderChart(QPainter &p, const QRectF &area, bool monochrome) const
{
    lastBars_.clear();
    // Nothing sensible fits a sliver, and no page comes near a million units.
    constexpr double Largest = 1e6;
    if (!(area.width() >= 1.0 && area.height() >= 1.0 && area.width() <= Largest &&
          area.height() <= Largest && std::abs(area.left()) <= Largest &&
          std::abs(area.top()) <= Largest))
        return;
    p.save();
    p.setClipRect(area, Qt::IntersectClip);
    p.fillRect(area, Qt::white);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    Frame f;
    f.area = area;
    f.unit = std::max(6.0, std::sqrt(area.width() * area.height()) / 46.0);
    f.margin = f.unit * 0.8;
    f.monochrome = monochrome;
    QRectF inner = area.adjusted(f.margin, f.margin, -f.margin, -f.margin);

    if (!title_.trimmed().isEmpty()) {
        const QFont tf = chartFont(f.unit * 1.4, true);
        const QFontMetricsF tm(tf, p.device());
        p.setFont(tf);
        p.setPen(Qt::black);
        p.drawText(QRectF(inner.left(), inner.top(), inner.width(), tm.height()), Qt::AlignCenter,
                   tm.elidedText(title_, Qt::ElideRight, inner.width()));
        inner.setTop(inner.top() + tm.height() + f.margin * 0.8);
    }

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
    if (hasLegend || (pie && n > 0)) {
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

    if (inner.width() >= f.unit * 4 && inner.height() >= f.unit * 4) {
        if (pie) {
            PieInput in;
            for (const Point &pt : points_)
                in.values.push_back(usable(pt.value));
            in.fills = fills;
            drawPie(p, inner, f, in, lastBars_);
        } else {
            BarInput in;
            for (int i = 0; i < n; ++i) {
                const Point &pt = points_[std::size_t(i)];
                in.values.push_back(usable(pt.value));
                in.labels.push_back(pt.label.isEmpty() ? pointNumber(i) : pt.label);
            }
            in.fills = fills;
            in.leftTitle = leftTitle_;
            in.threeD = type_ == ChartType::Bar3D;
            drawBars(p, inner, f, in, lastBars_);
        }
    }
    p.restore();
}

} // namespace tw
