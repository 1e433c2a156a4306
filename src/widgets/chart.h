#pragma once

#include "widgets/chartscale.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

namespace tw
{

enum class ChartType { Pie3D, Bar2D, Bar3D, Line };

// The graph window's chart: one data series of points with a value, a
// category label and a legend text each, drawn as 2-D bars, 3-D bars or a
// 3-D pie. Settings are stored as given and take effect on draw() (or on the
// next paint), the way the window sets everything up and then draws once.
//
// Points are numbered 1..pointCount(), as the window numbers them; setters
// with a point outside that range are ignored. Values that are not finite
// count as 0.
class Chart : public QWidget
{
    Q_OBJECT
  public:
    // The point count is clamped to 0..kMaxPoints: more bars than that cannot
    // be told apart on any page.
    static constexpr int kMaxPoints = 1000;

    explicit Chart(QWidget *parent = nullptr);

    // Existing points keep their data; new points start empty with value 0.
    void setPointCount(int count);
    int pointCount() const { return int(points_.size()); }

    void setTitle(const QString &title) { title_ = title; }
    QString title() const { return title_; }
    // Empty: no left-axis title.
    void setLeftTitle(const QString &title) { leftTitle_ = title; }
    QString leftTitle() const { return leftTitle_; }
    // Empty: no title under the category labels.
    void setBottomTitle(const QString &title) { bottomTitle_ = title; }
    QString bottomTitle() const { return bottomTitle_; }
    // 0: legend and points in black, white and grey patterns; 1: in colour.
    void setLegendStyle(int style) { legendStyle_ = style; }
    int legendStyle() const { return legendStyle_; }
    // Used when the chart is rendered onto a printer (see render()):
    // 0 monochrome, 1 colour.
    void setPrintStyle(int style) { printStyle_ = style; }
    int printStyle() const { return printStyle_; }

    void setLegendText(int point, const QString &text);
    void setLabel(int point, const QString &label);
    void setValue(int point, double value);
    QString legendText(int point) const;
    QString label(int point) const;
    double value(int point) const;

    // A second series of bars beside the first (bars drawn in pairs, one
    // colour a series), and the two series' names for the legend. Values for
    // points beyond the count are ignored, missing ones count as 0; an empty
    // list draws one series again. Pies draw the first series only.
    void setSecondSeries(const std::vector<double> &values, const QString &firstName,
                         const QString &secondName);
    bool hasSecondSeries() const { return !second_.empty(); }
    double secondValue(int point) const;

    // The Line type draws these instead of the points: one line per series
    // over a time axis, each date placed by its day number (a gap of a year
    // is twelve times as wide as a gap of a month), with the dates' texts
    // below as far as they fit and a legend of the series. A value that is
    // not finite is no point: the line breaks there.
    struct DatedLine {
        QString name;
        std::vector<double> values; // one per day
    };
    void setDatedLines(const std::vector<long long> &days, const std::vector<QString> &dateLabels,
                       const std::vector<DatedLine> &lines);
    // For tests: each line's points (finite values only, oldest first) as
    // drawn by the last render of the Line type.
    const std::vector<std::vector<QPointF>> &lastLinePoints() const { return lastLines_; }

    void setChartType(ChartType type) { type_ = type; }
    ChartType chartType() const { return type_; }

    // Repaint now with the current settings.
    void draw();

    // Draws the whole chart into `area` of any paint device. On a printer
    // (or PDF writer) the print style applies; elsewhere the chart is drawn
    // as on screen.
    void render(QPainter &p, const QRectF &area) const;
    // As render(), with the print style applied whatever the device.
    void renderForPrint(QPainter &p, const QRectF &area) const;

    // For tests: the rectangles of the bars (one per point and series, a flat one for a
    // zero value) or of the pie slices (one per slice drawn; values <= 0 have
    // none) of the last render, 3-D faces included; empty when the area was
    // too small to draw in.
    const std::vector<QRectF> &lastBars() const { return lastBars_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    struct Point {
        QString legend;
        QString label;
        double value = 0.0;
    };

    void renderChart(QPainter &p, const QRectF &area, bool monochrome) const;
    void renderLines(QPainter &p, const QRectF &area, bool monochrome) const; // chartlines.cpp
    bool validPoint(int point) const { return point >= 1 && point <= pointCount(); }

    std::vector<Point> points_;
    std::vector<double> second_;
    QString seriesNames_[2];
    QString title_;
    QString leftTitle_;
    QString bottomTitle_;
    int legendStyle_ = 1;
    int printStyle_ = 0;
    ChartType type_ = ChartType::Bar2D;
    mutable std::vector<QRectF> lastBars_;
    std::vector<long long> days_;
    std::vector<QString> dateLabels_;
    std::vector<DatedLine> lines_;
    mutable std::vector<std::vector<QPointF>> lastLines_;
};

} // namespace tw
