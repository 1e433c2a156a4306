/*
 * Turns raw values into the figures the chart draws. niceAxis() picks a round step and snaps both
 * ends to it; axisSteps(), tickValue() and axisFraction() then walk that scale. axisLabel()
 * formats ticks through fixedText(), which prints with snprintf and rounds exact halves away from
 * zero. pieSlices() lays out angles, and pieShareText() turns those angles back into percentages.
 */
#include "widgets/chartscale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tw
{
namespace
{

constexpr double kHuge = 1e300;
constexpr double kTiny = 1e-12;

std::string printed(const char *format, int precision, double v)
{
    // snprintf returns the length it would have written, so n is clamped to the buffer before the
    // string is built.
    char buf[400]; // |v| <= 1e300 with at most a dozen decimals
    const int n = std::snprintf(buf, sizeof buf, format, precision, v);
    return std::string(buf, std::size_t(std::clamp(n, 0, int(sizeof buf) - 1)));
}

// True when v * 10^decimals lies exactly halfway between two whole numbers.
// With v = m * 2^e (m odd) that is when 2 * v * 10^decimals is odd, that is
// when e + decimals + 1 == 0.
bool exactHalf(double v, int decimals)
{
    if (v == 0.0 || !std::isfinite(v))
        return false;
    int e = 0;
    // frexp gives a fraction in [0.5, 1), and 2^53 times that is a whole mantissa; trailing zero
    // bits are then stripped to make it odd. For 0.25 that gives m = 1, e = -2, so with 1 decimal
    // e + 1 + 1 == 0 and 2.5 is a half.
    const double f = std::frexp(std::abs(v), &e);
    auto m = static_cast<unsigned long long>(std::ldexp(f, 53));
    e -= 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    return e + decimals + 1 == 0;
}

// Adds one in the last place of a printed magnitude ("-9.99" -> "-10.00").
void bumpLastDigit(std::string &text)
{
    // Walks from the right, skipping '.' and '-'; each 9 becomes 0 and carries, and if every digit
    // carried, a 1 goes in after any sign ("99" -> "100").
    for (std::size_t i = text.size(); i-- > 0;) {
        char &c = text[i];
        if (c < '0' || c > '9')
            continue;
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    text.insert(text.front() == '-' ? 1 : 0, 1, '1');
}

void groupThousands(std::string &text)
{
    const std::size_t start = text.front() == '-' ? 1 : 0;
    std::size_t end = text.find('.');
    if (end == std::string::npos)
        end = text.size();
    // "-1234567.5": start 1, end 8; commas go in at 5 and then at 2, giving "-1,234,567.5".
    for (std::size_t at = end; at > start + 3; at -= 3)
        text.insert(at - 3, 1, ',');
}

} // namespace

double chartValue(double v)
{
    if (!std::isfinite(v) || std::abs(v) < kTiny)
        return 0.0;
    return std::clamp(v, -kHuge, kHuge);
}

std::string fixedText(double v, int decimals, bool grouped)
{
    decimals = std::clamp(decimals, 0, 20);
    std::string text;
    if (exactHalf(v, decimals)) {
        // One more place prints the half exactly: drop its 5 and round up.
        text = printed("%.*f", decimals + 1, v);
        text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        bumpLastDigit(text);
    } else {
        text = printed("%.*f", decimals, v);
    }
    if (grouped)
        groupThousands(text);
    return text;
}

AxisScale niceAxis(double lo, double hi, int wantTicks)
{
    lo = std::min(chartValue(lo), 0.0);
    hi = std::max(chartValue(hi), 0.0);
    if (hi - lo <= 0.0)
        hi = 1.0;
    wantTicks = std::clamp(wantTicks, 2, 10);
    const double raw = (hi - lo) / wantTicks;
    // For 0..87 with 5 ticks, raw is 17.4 and magnitude 10, so the step is 20, the axis runs
    // 0..100 and decimals is 0. A step of 0.05 gives 2 decimals. The 1e-9 terms stop float error
    // from adding a step.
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

AxisScale valueAxis(const std::vector<double> &values, int wantTicks)
{
    double lo = 0.0, hi = 0.0;
    for (double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return niceAxis(lo, hi, wantTicks);
}

int axisSteps(const AxisScale &s)
{
    return int(std::clamp(std::llround((s.max - s.min) / s.step), 1LL, 50LL));
}

double tickValue(const AxisScale &s, int t)
{
    return s.min + t * s.step;
}

double axisFraction(const AxisScale &s, double v)
{
    return (v - s.min) / (s.max - s.min);
}

std::string axisLabel(double v, const AxisScale &s)
{
    // A tick such as 1e-17, left by min + t * step, prints as "0" and not as "-0.00".
    if (std::abs(v) < s.step * 1e-6)
        v = 0.0; // no "-0"
    // Beyond this all those digits would only fill the margin.
    if (std::abs(v) >= 1e15)
        return printed("%.*g", 6, v);
    return fixedText(v, s.decimals, true);
}

int labelEvery(double slot, double need)
{
    int every = 1;
    // The first k whose k slots hold a label: slot 12 and need 50 give 5, since 60 >= 50. If none
    // do, every 1000th.
    for (int k : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        every = k;
        if (k * slot >= need)
            break;
    }
    return every;
}

double barDepth(double plotWidth, int bars)
{
    if (bars <= 0)
        return 0.0;
    // Plot 600 with 4 bars: min(30, 45) = 30. With 100 bars: min(30, 1.8) = 1.8, then raised to
    // min(3, 30) = 3.
    const double dx = std::min(plotWidth * 0.05, plotWidth / bars * 0.3);
    return std::max(dx, std::min(3.0, plotWidth * 0.05));
}

std::vector<PieSlice> pieSlices(const std::vector<double> &values)
{
    double largest = 0.0;
    for (double v : values)
        largest = std::max(largest, v);
    if (largest <= 0.0)
        return {};
    double sum = 0.0;
    for (double v : values)
        if (v > 0.0)
            sum += v / largest;
    std::vector<PieSlice> slices;
    double done = 0.0;
    for (int i = 0; i < int(values.size()); ++i) {
        if (values[i] <= 0.0)
            continue;
        const double share = values[i] / largest / sum;
        // Values {3, 1}: largest 3, sum 4/3, shares 0.75 and 0.25; slice 0 spans -180..90 and
        // slice 1 spans -270..-180.
        slices.push_back({i, 90.0 - (done + share) * 360.0, 90.0 - done * 360.0});
        done += share;
    }
    return slices;
}

std::string pieShareText(const PieSlice &s)
{
    const double share = (s.a2 - s.a1) / 360.0 * 100.0;
    if (share < 1.0)
        return {};
    return fixedText(share, share < 10.0 ? 1 : 0, false) + '%';
}

} // namespace tw
