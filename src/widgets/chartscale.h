#pragma once
// The number work behind the chart: the value axis (range, round steps,
// tick values and their texts), how many category labels fit, the depth of
// 3-D bars and the pie's slices and share texts. Plain arithmetic on
// doubles, no painting, so that every figure the chart shows can be checked
// without drawing it.

#include <string>
#include <vector>

namespace tw
{

// A value as the chart draws it: not finite counts as 0, nearer zero than
// 1e-12 is 0 (a scale step never underflows), and beyond 1e300 it is drawn
// as 1e300 (every range and sum stays finite).
double chartValue(double v);

// A value axis: from min to max in steps of 1, 2 or 5 times a power of ten,
// labels with `decimals` places.
struct AxisScale {
    double min = 0.0;
    double max = 1.0;
    double step = 1.0;
    int decimals = 0;
};

// The axis for values from lo to hi with about `wantTicks` steps (2..10).
// Zero is always on it, since bars stand on the zero line; an empty range
// gives 0..1, and values that are not finite count as 0.
AxisScale niceAxis(double lo, double hi, int wantTicks);
// The axis for a series of chart values (see chartValue()).
AxisScale valueAxis(const std::vector<double> &values, int wantTicks);
// The number of steps from min to max, 1..50.
int axisSteps(const AxisScale &scale);
// The value of tick `t` (0 at min).
double tickValue(const AxisScale &scale, int t);
// Where `v` lies between min (0) and max (1).
double axisFraction(const AxisScale &scale, double v);
// A tick value as shown: grouped thousands ("1,000,000") with the scale's
// decimals, scientific from 1e15 on ("2e+20"); never "-0".
std::string axisLabel(double value, const AxisScale &scale);

// Category labels are thinned to every 1st, 2nd, 5th, 10th ... 1000th when
// `need` (a label's width with its gap) is more than a slot of `slot` width.
int labelEvery(double slot, double need);

// How far a 3-D bar reaches back (to the right; it rises 3/4 of that), for
// `bars` bars across a plot `plotWidth` wide: a share of a bar's slot,
// limited so that a few wide bars do not turn into slabs.
double barDepth(double plotWidth, int bars);

// A pie slice of the point `index`: angles in degrees, Qt's counter-clockwise
// sense, from a1 to a2 (a1 < a2).
struct PieSlice {
    int index;
    double a1, a2;
};
// The slices of the positive values, clockwise from twelve o'clock. Shares
// come from values scaled by the largest, so the sum cannot overflow; none
// when no value is positive.
std::vector<PieSlice> pieSlices(const std::vector<double> &values);
// The share of a slice as shown beside it ("12.5%", "40%": one decimal
// below 10%); empty below 1%, where a label would only crowd the others.
std::string pieShareText(const PieSlice &slice);

// `v` with `decimals` places, halves rounded away from zero (as the chart's
// texts have always been), optionally with thousands grouped by commas.
std::string fixedText(double v, int decimals, bool grouped);

} // namespace tw
