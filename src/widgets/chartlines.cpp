// The chart's Line type: series over a time axis. Kept apart from the bars
// and pies, which share their layout with each other and not with this.

#include "widgets/chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tw
{

namespace
{

// Line i takes colour i modulo ten; from the eleventh line on, the colours repeat with a dashed
// pen.
const QColor kLineColours[] = {
    QColor(0x3b, 0x6e, 0xb4), QColor(0xd6, 0x4b, 0x4b), QColor(0x2e, 0x8b, 0x3c),
    QColor(0xf0, 0x8a, 0x24), QColor(0x8c, 0x6b, 0xc4), QColor(0x2e, 0xae, 0xb0),
    QColor(0x9a, 0x6a, 0x4f), QColor(0xe0, 0x7b, 0xb8), QColor(0x7f, 0x8c, 0x99),
    QColor(0x9c, 0xc2, 0x3c),
};
constexpr int kColours = int(std::size(kLineColours));

// In black and white the lines differ by their dashes and markers.
const Qt::PenStyle kDashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                Qt::DashDotDotLine};
constexpr int kDashCount = int(std::size(kDashes));
enum class Marker { Circle, Square, Triangle, Diamond, Cross };
// Must equal the number of Marker members, since lookOf() casts index % kMarkerCount straight to
// Marker.
constexpr int kMarkerCount = 5;

// The pixel size is rounded and kept at least 1, so a tiny unit still gives a usable font.
QFont lineFont(double pixels, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

struct LineLook {
    QPen pen;
    QColor fill;
    Marker marker;
};

LineLook lookOf(int index, bool monochrome, double width)
{
    LineLook l;
    if (monochrome) {
        l.pen = QPen(Qt::black, width, kDashes[index % kDashCount]);
        l.fill = (index / kDashCount) % 2 ? Qt::white : Qt::black;
        l.marker = Marker((index + index / kMarkerCount) % kMarkerCount);
    } else {
        const QColor c = kLineColours[index % kColours];
        l.pen = QPen(c, width, index < kColours ? Qt::SolidLine : Qt::DashLine);
        l.fill = c;
        l.marker = Marker(index % kMarkerCount);
    }
    l.pen.setCapStyle(Qt::FlatCap);
    return l;
}

void drawMarker(QPainter &p, QPointF at, double r, const LineLook &look)
{
    // Saves and restores the painter so the caller's pen and brush survive; the outline is made
    // solid so a dashed pen does not break up a small marker.
    p.save();
    QPen outline = look.pen;
    outline.setStyle(Qt::SolidLine);
    p.setPen(outline);
    p.setBrush(look.fill);
    switch (look.marker) {
    case Marker::Circle:
        p.drawEllipse(at, r, r);
        break;
    case Marker::Square:
        p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
        break;
    case Marker::Triangle:
        p.drawPolygon(QPolygonF(
            {at + QPointF(0, -r * 1.2), at + QPointF(r * 1.1, r), at + QPointF(-r * 1.1, r)}));
        break;
    case Marker::Diamond:
        p.drawPolygon(QPolygonF({at + QPointF(0, -r * 1.3), at + QPointF(r * 1.3, 0),
                                 at + QPointF(0, r * 1.3), at + QPointF(-r * 1.3, 0)}));
        break;
    case Marker::Cross:
        p.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
        p.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
        break;
    }
    p.restore();
}

// The legend box at the right of `inner`, whose width it takes off.
void drawLineLegend(QPainter &p, QRectF &inner, double unit, double margin,
                    const std::vector<QString> &names, bool monochrome, double lineWidth)
{
    if (names.empty())
        return;
    QFont font = lineFont(unit);
    double rowH = 0.0;
    int rows = 0;
    const double pad = unit * 0.5;
    // Tries the font at 100%, 85% and 70% and keeps the first size at which every name gets a row.
    // If none fits, the smallest size and its row count stand.
    for (double size : {1.0, 0.85, 0.7}) {
        font = lineFont(unit * size);
        rowH = QFontMetricsF(font, p.device()).height() * 1.3;
        rows = int((inner.height() - 2 * pad) / rowH);
        if (rows >= int(names.size()))
            break;
    }
    // Too low for even one row: no legend, and inner keeps its width.
    if (rows < 1)
        return;
    const int total = int(names.size());
    const bool cut = rows < total;
    // When the names do not all fit, the last row goes to the overflow text: 12 names in 8 rows
    // show 7 names and "… 5 more".
    const int shown = cut ? rows - 1 : total;
    const QString more = QStringLiteral("\u2026 %1 more").arg(total - shown);
    const QFontMetricsF fm(font, p.device());
    const double sample = fm.height() * 2.0;
    double textW = cut ? fm.horizontalAdvance(more) : 0.0;
    for (int i = 0; i < shown; ++i)
        textW = std::max(textW, fm.horizontalAdvance(names[std::size_t(i)]));
    // As wide as the widest text needs, but at most 32% of inner; longer names are elided.
    const double boxW = std::min(inner.width() * 0.32, pad * 3.5 + sample + textW);
    const double boxH = 2 * pad + rowH * (cut ? shown + 1 : shown);
    const QRectF box(inner.right() - boxW, inner.center().y() - boxH / 2, boxW, boxH);

    p.setPen(QPen(QColor(120, 120, 120), std::max(1.0, unit / 12)));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setFont(font);
    const double textLeft = box.left() + pad * 2 + sample;
    const double textWidth = std::max(0.0, box.right() - pad - textLeft);
    for (int i = 0; i < shown; ++i) {
        const double y = box.top() + pad + rowH * i + rowH / 2;
        const LineLook look = lookOf(i, monochrome, lineWidth);
        p.setPen(look.pen);
        p.drawLine(QPointF(box.left() + pad, y), QPointF(box.left() + pad + sample, y));
        drawMarker(p, QPointF(box.left() + pad + sample / 2, y), unit * 0.3, look);
        p.setPen(Qt::black);
        p.drawText(QRectF(textLeft, y - rowH / 2, textWidth, rowH),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(names[std::size_t(i)], Qt::ElideRight, textWidth));
    }
    if (cut) {
        p.setPen(QColor(80, 80, 80));
        p.drawText(
            QRectF(box.left() + pad, box.top() + pad + rowH * shown, box.width() - 2 * pad, rowH),
            Qt::AlignLeft | Qt::AlignVCenter,
            fm.elidedText(more, Qt::ElideRight, box.width() - 2 * pad));
    }
    // The plot then stays left of the box, a margin away.
    inner.setRight(box.left() - margin);
}

} // namespace

// Labels and every line's values are sized to the date count: missing labels stay empty, missing
// values become NaN so the line breaks there, and extras are dropped.
void Chart::setDatedLines(const std::vector<long long> &days,
                          const std::vector<QString> &dateLabels,
                          const std::vector<DatedLine> &lines)
{
    days_ = days;
    dateLabels_ = dateLabels;
    dateLabels_.resize(days_.size());
    lines_ = lines;
    for (DatedLine &l : lines_)
        l.values.resize(days_.size(), std::nan(""));
}

void Chart::renderLines(QPainter &p, const QRectF &area, bool monochrome) const
{
    // Reset before any early return, so a render that draws nothing leaves one empty list per
    // line.
    lastLines_.assign(lines_.size(), {});
    // Rejects areas under a pixel or beyond a million; a NaN fails every comparison and is
    // rejected too.
    constexpr double kLargest = 1e6;
    if (!(area.width() >= 1.0 && area.height() >= 1.0 && area.width() <= kLargest &&
          area.height() <= kLargest && std::abs(area.left()) <= kLargest &&
          std::abs(area.top()) <= kLargest))
        return;
    p.save();
    p.setClipRect(area, Qt::IntersectClip);
    p.fillRect(area, Qt::white);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // Sizes follow the area's geometric mean: 920 by 460 gives sqrt(423200) / 46, about 14.1,
    // never below 6.
    const double unit = std::max(6.0, std::sqrt(area.width() * area.height()) / 46.0);
    const double margin = unit * 0.8;
    const double lineWidth = std::max(1.0, unit / 6);
    QRectF inner = area.adjusted(margin, margin, -margin, -margin);

    if (!title_.trimmed().isEmpty()) {
        const QFont tf = lineFont(unit * 1.4, true);
        const QFontMetricsF tm(tf, p.device());
        p.setFont(tf);
        p.setPen(Qt::black);
        p.drawText(QRectF(inner.left(), inner.top(), inner.width(), tm.height()), Qt::AlignCenter,
                   tm.elidedText(title_, Qt::ElideRight, inner.width()));
        inner.setTop(inner.top() + tm.height() + margin * 0.8);
    }
    std::vector<QString> names;
    for (const DatedLine &l : lines_)
        names.push_back(l.name);
    drawLineLegend(p, inner, unit, margin, names, monochrome, lineWidth);

    const QFont font = lineFont(unit);
    const QFontMetricsF fm(font, p.device());
    const double textH = fm.height();
    // Below the plot: half the lowest tick label, then the dates' row.
    QRectF plot = inner.adjusted(0, textH / 2, 0, -(textH * 1.5 + margin * 0.5));
    // The axis spans every finite value, after chartValue(), plus zero, with about one tick per
    // 2.2 text heights.
    std::vector<double> all;
    for (const DatedLine &l : lines_)
        for (double v : l.values)
            if (std::isfinite(v))
                all.push_back(chartValue(v));
    const AxisScale scale = valueAxis(all, int(plot.height() / (textH * 2.2)));
    std::vector<QString> ticks;
    double tickW = 0.0;
    for (int t = 0; t <= axisSteps(scale); ++t) {
        ticks.push_back(QString::fromStdString(axisLabel(tickValue(scale, t), scale)));
        tickW = std::max(tickW, fm.horizontalAdvance(ticks.back()));
    }
    // Tick texts take at most 30% of the width; longer ones are elided from the left.
    tickW = std::min(tickW, inner.width() * 0.3);
    plot.setLeft(plot.left() + tickW + margin * 0.5);
    // Too small, or no dates: the title and legend stay, and no axes or lines are drawn.
    if (plot.width() < 8 || plot.height() < 8 || days_.empty()) {
        p.restore();
        return;
    }
    // The first and last dates stand a marker's width in from the axes.
    const double inset = unit * 0.8;
    const long long first = *std::min_element(days_.begin(), days_.end());
    const long long last = *std::max_element(days_.begin(), days_.end());
    const double span = double(last - first);
    // Linear in the day number: with days 0..365, a 500-pixel plot and an inset of 10, day 31
    // lands about 50.8 pixels in. A single distinct date sits in the middle.
    auto xOf = [&](long long day) {
        if (span <= 0)
            return plot.center().x();
        return plot.left() + inset + (double(day - first) / span) * (plot.width() - 2 * inset);
    };
    auto yOf = [&](double v) { return plot.bottom() - axisFraction(scale, v) * plot.height(); };

    p.setFont(font);
    const QPen gridPen(QColor(215, 215, 215), std::max(1.0, unit / 14));
    for (int t = 0; t < int(ticks.size()); ++t) {
        const double y = yOf(tickValue(scale, t));
        p.setPen(gridPen);
        // Tick 0 lies on the bottom edge, where the x axis goes, so it gets no grid line.
        if (t > 0)
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(
            QRectF(inner.left(), y - textH / 2, plot.left() - inner.left() - margin * 0.4, textH),
            Qt::AlignRight | Qt::AlignVCenter,
            fm.elidedText(ticks[std::size_t(t)], Qt::ElideLeft, tickW));
    }
    p.setPen(QPen(QColor(90, 90, 90), std::max(1.0, unit / 14)));
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    // With negative values, zero lies inside the plot and gets a darker, thicker line.
    if (scale.min < 0.0) {
        p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, unit / 10)));
        p.drawLine(QPointF(plot.left(), yOf(0.0)), QPointF(plot.right(), yOf(0.0)));
    }

    // Date labels where they fit, the first and the last first: never two
    // on top of each other, never one cut at the edge.
    std::vector<std::size_t> order(days_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so equal days keep their given order; the labels and the lines both walk the dates
    // this way.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return days_[a] < days_[b]; });
    std::vector<std::size_t> tryFirst;
    if (!order.empty()) {
        tryFirst.push_back(order.front());
        if (order.size() > 1)
            tryFirst.push_back(order.back());
        // Earliest, latest, then the rest in date order, so the ends claim their place first:
        // d0..d4 are tried as d0, d4, d1, d2, d3.
        tryFirst.insert(tryFirst.end(), order.begin() + 1, order.end() - (order.size() > 1));
    }
    std::vector<std::pair<double, double>> taken;
    const double gap = fm.horizontalAdvance(QStringLiteral("  "));
    for (std::size_t i : tryFirst) {
        const QString &text = dateLabels_[i];
        const double w = fm.horizontalAdvance(text);
        // Centred under its date but held inside the area, so an edge label shifts inward.
        const double x = std::clamp(xOf(days_[i]) - w / 2, area.left(), area.right() - w);
        // A label within two spaces' width of one already placed is skipped.
        const bool clash = std::any_of(taken.begin(), taken.end(), [&](const auto &t) {
            return x < t.second + gap && x + w + gap > t.first;
        });
        if (clash || w > area.width())
            continue;
        taken.push_back({x, x + w});
        p.setPen(Qt::black);
        p.drawText(QRectF(x, plot.bottom() + textH / 2 + margin * 0.3, w + 1, textH),
                   Qt::AlignLeft | Qt::AlignTop, text);
        p.setPen(gridPen);
        p.drawLine(QPointF(xOf(days_[i]), plot.bottom()),
                   QPointF(xOf(days_[i]), plot.bottom() + margin * 0.3));
    }

    for (std::size_t s = 0; s < lines_.size(); ++s) {
        const LineLook look = lookOf(int(s), monochrome, lineWidth);
        QPainterPath path;
        // A non-finite value resets open, so the next point starts a new subpath with moveTo.
        bool open = false;
        for (std::size_t i : order) {
            const double v = lines_[s].values[i];
            if (!std::isfinite(v)) {
                open = false; // no point on this date: the line breaks
                continue;
            }
            const QPointF at(xOf(days_[i]), yOf(chartValue(v)));
            lastLines_[s].push_back(at);
            if (open)
                path.lineTo(at);
            else
                path.moveTo(at);
            open = true;
        }
        p.setPen(look.pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // Markers come after the path so they lie on top; a finite value between two gaps shows as
        // a marker alone.
        for (const QPointF &at : lastLines_[s])
            drawMarker(p, at, unit * 0.25, look);
    }
    p.restore();
}

} // namespace tw
