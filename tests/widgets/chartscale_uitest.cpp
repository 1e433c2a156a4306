// The chart's number work: the texts beside the axis and the pie, how many
// category labels show, how deep 3-D bars reach. No drawing involved.

#include "widgets/chartscale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tw
{
namespace
{

TEST(ChartScale, FixedTextRoundsHalvesAwayFromZero)
{
    struct Case {
        double v;
        int decimals;
        bool grouped;
        const char *text;
    } cases[] = {
        {12.5, 0, false, "13"},    // an exact half
        {-12.5, 0, false, "-13"},  // away from zero, not to even
        {2.25, 1, false, "2.3"},   // 2.25 is exact in binary
        {0.125, 2, false, "0.13"}, //
        {2.675, 2, false, "2.67"}, // just below the half in binary
        {999.5, 0, true, "1,000"}, // the carry adds a digit and a group
        {-9.95, 1, false, "-9.9"}, // -9.9499999... in binary
        {-99.5, 0, true, "-100"},  //
        {1234567.891, 2, true, "1,234,567.89"},
        {-1234.5, 1, true, "-1,234.5"},
        {123.0, 0, true, "123"}, // no comma in front
        {0.0, 2, true, "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " with " << c.decimals);
        EXPECT_EQ(fixedText(c.v, c.decimals, c.grouped), c.text);
    }
}

TEST(ChartScale, TicksRunFromMinToMax)
{
    const AxisScale s = valueAxis({-15.7, 33.1, 2}, 10);
    ASSERT_EQ(axisSteps(s), 11);
    EXPECT_DOUBLE_EQ(tickValue(s, 0), -20);
    EXPECT_DOUBLE_EQ(tickValue(s, 11), 35);
    EXPECT_DOUBLE_EQ(axisFraction(s, -20), 0.0);
    EXPECT_DOUBLE_EQ(axisFraction(s, 35), 1.0);
    EXPECT_EQ(axisLabel(tickValue(s, 4), s), "0");
    // Tenths summed step by step still show as tenths, zero without a sign.
    const AxisScale tenths = valueAxis({-0.3, 0.5}, 8);
    std::vector<std::string> shown;
    for (int t = 0; t <= axisSteps(tenths); ++t)
        shown.push_back(axisLabel(tickValue(tenths, t), tenths));
    EXPECT_EQ(shown, (std::vector<std::string>{"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3",
                                               "0.4", "0.5"}));
    // However many steps the range would take, at most 50 are drawn.
    EXPECT_EQ(axisSteps({0, 1e6, 1, 0}), 50);
    EXPECT_EQ(axisSteps({0, 0.1, 1, 0}), 1);
}

TEST(ChartScale, CategoryLabelsThinOutUntilTheyFit)
{
    struct Case {
        double slot, need;
        int every;
    } cases[] = {
        {40, 30, 1},   {40, 40, 1},    {40, 41, 2},       {10, 45, 5},
        {10, 101, 20}, {0.5, 60, 200}, {0.01, 1e9, 1000}, // never more than every 1000th
    };
    for (const Case &c : cases)
        EXPECT_EQ(labelEvery(c.slot, c.need), c.every) << c.slot << ", " << c.need;
}

TEST(ChartScale, BarDepthStaysModest)
{
    EXPECT_DOUBLE_EQ(barDepth(500, 2), 25);   // 5% of the plot, not 30% of a slot
    EXPECT_DOUBLE_EQ(barDepth(500, 100), 3);  // many thin bars: still 3 units deep
    EXPECT_DOUBLE_EQ(barDepth(500, 20), 7.5); // 30% of a slot
    EXPECT_DOUBLE_EQ(barDepth(40, 100), 2);   // a narrow plot: 5% of it
    EXPECT_DOUBLE_EQ(barDepth(500, 0), 0);
}

TEST(ChartScale, PieSlicesAndTheirShares)
{
    // Clockwise from twelve o'clock; points without a positive value get
    // no slice but keep their numbers.
    const std::vector<PieSlice> s = pieSlices({1, 0, -4, 7});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].index, 0);
    EXPECT_DOUBLE_EQ(s[0].a2, 90);
    EXPECT_DOUBLE_EQ(s[0].a1, 45);
    EXPECT_EQ(s[1].index, 3);
    EXPECT_DOUBLE_EQ(s[1].a2, 45);
    EXPECT_DOUBLE_EQ(s[1].a1, -270);
    EXPECT_EQ(pieShareText(s[0]), "13%"); // 12.5
    EXPECT_EQ(pieShareText(s[1]), "88%"); // 87.5

    const std::vector<PieSlice> small = pieSlices({2, 148, 100});
    ASSERT_EQ(small.size(), 3u);
    EXPECT_EQ(pieShareText(small[0]), ""); // 0.8%: no label
    EXPECT_EQ(pieShareText(small[1]), "59%");
    EXPECT_EQ(pieShareText(small[2]), "40%");
    EXPECT_EQ(pieShareText(pieSlices({1, 12})[0]), "7.7%");

    // The largest values still share the pie; nothing positive, no pie.
    const std::vector<PieSlice> huge = pieSlices({1e300, 1e300});
    ASSERT_EQ(huge.size(), 2u);
    EXPECT_DOUBLE_EQ(huge[1].a1, -270);
    EXPECT_TRUE(pieSlices({0, -1}).empty());
    EXPECT_TRUE(pieSlices({}).empty());
}

TEST(ChartScale, ValuesTheChartCannotDrawCountAsZeroOrHuge)
{
    EXPECT_EQ(chartValue(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(chartValue(-std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(chartValue(1e-13), 0.0);
    EXPECT_EQ(chartValue(1e308), 1e300);
    EXPECT_EQ(chartValue(-1e308), -1e300);
    EXPECT_EQ(chartValue(-2.5), -2.5);
}

} // namespace
} // namespace tw
