#include "core/currency.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace tw
{

namespace
{
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t checked(__int128 v)
{
    if (v > kMax || v < kMin)
        throw CurrencyOverflow();
    return static_cast<std::int64_t>(v);
}
} // namespace

std::int64_t roundDivHalfEven(__int128 value, std::int64_t divisor)
{
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0)))
        q += (value < 0) ? -1 : 1;
    return checked(q);
}

Currency Currency::fromInt(long long units)
{
    return fromRaw(checked(static_cast<__int128>(units) * kScale));
}

std::optional<Currency> Currency::tryFromDouble(double d) noexcept
{
    if (!std::isfinite(d))
        return std::nullopt;
    // 10,000 is 625 x 2^4: a double's 53 significant bits times 625's 10 fit
    // the 64-bit mantissa of long double, so the product is exact; llrintl
    // then rounds the true value to nearest, halves to even (the default
    // rounding, which nothing in the program changes), straight into an
    // integer: neither saving the floating-point environment (nearbyintl) nor
    // switching the rounding mode for a cast, both slow where a table
    // converts thousands of amounts.
    long double scaled = static_cast<long double>(d) * 10000.0L;
    if (!(scaled < 9223372036854775807.0L && scaled > -9223372036854775808.0L))
        return std::nullopt;
    const long long r = std::llrintl(scaled);
    if (r == std::numeric_limits<long long>::max())
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(r));
}

Currency Currency::fromDouble(double d)
{
    auto c = tryFromDouble(d);
    if (!c)
        throw CurrencyOverflow();
    return *c;
}

std::string Currency::toDecimalString() const
{
    unsigned long long mag = raw_ < 0 ? 0ULL - static_cast<unsigned long long>(raw_)
                                      : static_cast<unsigned long long>(raw_);
    // Digits written backwards into a fixed buffer: sign, whole part, point,
    // four decimals.
    char buf[32];
    char *p = buf + sizeof buf;
    unsigned long long frac = mag % kScale, whole = mag / kScale;
    for (int i = 0; i < 4; ++i, frac /= 10)
        *--p = static_cast<char>('0' + frac % 10);
    *--p = '.';
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (raw_ < 0)
        *--p = '-';
    return std::string(p, buf + sizeof buf);
}

long long Currency::roundToWhole() const
{
    return roundDivHalfEven(raw_, kScale);
}

Currency Currency::dividedBy(long long divisor) const
{
    if (divisor == 0)
        throw CurrencyOverflow();
    __int128 v = raw_;
    if (divisor < 0) {
        v = -v;
        divisor = -divisor;
    }
    return fromRaw(roundDivHalfEven(v, divisor));
}

Currency Currency::operator+(Currency o) const
{
    return fromRaw(checked(static_cast<__int128>(raw_) + o.raw_));
}

Currency Currency::operator-(Currency o) const
{
    return fromRaw(checked(static_cast<__int128>(raw_) - o.raw_));
}

Currency Currency::operator-() const
{
    return fromRaw(checked(-static_cast<__int128>(raw_)));
}

Currency Currency::operator*(Currency o) const
{
    return fromRaw(roundDivHalfEven(static_cast<__int128>(raw_) * o.raw_, kScale));
}

} // namespace tw
