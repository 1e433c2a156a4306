/*
 * Tests Currency, a fixed-point amount held as a 64-bit count of ten-thousandths, so raw 10000 is
 * 1.0. Conversion from double, products, division and rounding to whole numbers all round halves
 * to even. A result that does not fit, or a NaN, infinity or zero divisor, throws CurrencyOverflow
 * instead of wrapping, and tryFromDouble reports the same case as a false result.
 */
#include "core/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using tw::Currency;
using tw::CurrencyOverflow;

namespace
{

// Rounding uses the double's exact binary value. 1/32 = 0.03125 is a true half and goes to 312,
// the even neighbour, and 3/32 = 0.09375 goes to 938. 1e14 gives raw 1e18, which still fits below
// the int64 maximum of about 9.22e18.
TEST(Currency, FromDoubleRoundsToFourDecimalsHalvesToEven)
{
    struct Case {
        double in;
        std::int64_t raw;
    } const cases[] = {
        {0.0, 0},
        {1.0, 10000},
        {-1.0, -10000},
        {0.2, 2000},
        {0.00005, 1}, // the binary value lies just above the half
        {0.00015, 1}, // 1.49999999999999993e-4: just below the half
        {1.0 / 32, 312},
        {3.0 / 32, 938},
        {-1.0 / 32, -312}, // exact halves
        {1234.56785, 12345678},
        {-1234.56785, -12345678},
        {1e14, 1000000000000000000LL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.in).raw(), c.raw) << c.in;
}

TEST(Currency, FromDoubleRefusesWhatDoesNotFit)
{
    // 1e15 would need raw 1e19, past the int64 range.
    EXPECT_THROW(Currency::fromDouble(1e15), CurrencyOverflow);
    EXPECT_THROW(Currency::fromDouble(-1e15), CurrencyOverflow);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), CurrencyOverflow);
    EXPECT_THROW(Currency::fromDouble(INFINITY), CurrencyOverflow);
    // 9.3e14 needs raw 9.3e18, above the maximum, while 9.2e14 needs 9.2e18 and fits.
    EXPECT_FALSE(Currency::tryFromDouble(9.3e14));
    EXPECT_TRUE(Currency::tryFromDouble(9.2e14));
}

TEST(Currency, ProductIsExactScaledProductRoundedHalfToEven)
{
    // 1,157.625 x 0.05 = 57.88125: a true half at the fifth decimal, which a
    // floating-point product misses.
    Currency a = Currency::fromRaw(11576250), r = Currency::fromRaw(500);
    // The product 11576250 x 500 = 5788125000 is divided by 10000 to give 578812.5, and the half
    // goes to the even 578812.
    EXPECT_EQ((a * r).raw(), 578812);
    EXPECT_EQ((Currency::fromRaw(11576350) * r).raw(), 578818); // 57.88175 -> up to even
    EXPECT_EQ((-a * r).raw(), -578812);
    EXPECT_EQ((Currency::fromInt(3) * Currency::fromInt(-4)).raw(), -120000);
    // 1 x 5000 / 10000 = 0.5 rounds to 0, and 3 x 5000 / 10000 = 1.5 rounds to 2.
    EXPECT_EQ((Currency::fromRaw(1) * Currency::fromRaw(5000)).raw(), 0); // 0.00005 -> 0
    EXPECT_EQ((Currency::fromRaw(3) * Currency::fromRaw(5000)).raw(), 2); // 0.00015 -> 0.0002
}

TEST(Currency, OverflowIsReportedNeverWrapped)
{
    const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(max + Currency::fromRaw(1), CurrencyOverflow);
    EXPECT_THROW(min - Currency::fromRaw(1), CurrencyOverflow);
    // Negating the minimum throws, since its magnitude is one more than the maximum.
    EXPECT_THROW(-min, CurrencyOverflow);
    EXPECT_THROW(max * Currency::fromInt(2), CurrencyOverflow);
    EXPECT_THROW(Currency::fromInt(1000000000000000LL), CurrencyOverflow);
    // Multiplying by one is exact, so even the maximum survives.
    EXPECT_EQ((max * Currency::fromInt(1)), max);
    EXPECT_EQ((max - max).raw(), 0);
}

TEST(Currency, WholeNumbersAndDivisionRoundHalvesToEven)
{
    // 2.5 rounds to 2, 3.5 to 4 and -2.5 to -2, while 2.5001 is past the half and gives 3.
    EXPECT_EQ(Currency::fromRaw(25000).roundToWhole(), 2);
    EXPECT_EQ(Currency::fromRaw(35000).roundToWhole(), 4);
    EXPECT_EQ(Currency::fromRaw(-25000).roundToWhole(), -2);
    EXPECT_EQ(Currency::fromRaw(25001).roundToWhole(), 3);
    EXPECT_EQ(Currency::fromInt(20).dividedBy(100).raw(), 2000);
    EXPECT_EQ(Currency::fromRaw(125000).dividedBy(100).raw(), 1250); // 12.5 % -> 0.125
    // dividedBy takes an integer and rounds the raw quotient half to even, so 5/10 = 0.5 gives 0
    // and 15/10 = 1.5 gives 2.
    EXPECT_EQ(Currency::fromRaw(5).dividedBy(10).raw(), 0);          // .00005 -> 0
    EXPECT_EQ(Currency::fromRaw(15).dividedBy(10).raw(), 2);
    EXPECT_EQ(Currency::fromInt(-5).dividedBy(100).raw(), -500);
    EXPECT_THROW(Currency::fromInt(1).dividedBy(0), CurrencyOverflow);
    // toDecimalString always writes four decimals and a leading zero.
    EXPECT_EQ(Currency::fromRaw(-12345678).toDecimalString(), "-1234.5678");
    EXPECT_EQ(Currency::fromRaw(5).toDecimalString(), "0.0005");
}

} // namespace
