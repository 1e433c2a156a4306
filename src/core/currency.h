#pragma once
// Money and every stored number of the calculators: a 64-bit integer holding
// the value times 10,000. Add and subtract are exact; a product is the exact
// product of the scaled integers rounded to four decimals, halves to even.
// Any result outside the 64-bit range throws CurrencyOverflow instead of
// wrapping, so a calculation can turn it into a refusal.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace tw
{

class CurrencyOverflow : public std::overflow_error
{
  public:
    CurrencyOverflow() : std::overflow_error("currency value out of range") {}
};

class Currency
{
  public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // Whole units; throws CurrencyOverflow when out of range.
    static Currency fromInt(long long units);
    // Rounds to four decimals, halves to even (the exact binary value of d is
    // what is rounded). Throws CurrencyOverflow for NaN, infinities and values
    // out of range.
    static Currency fromDouble(double d);
    // As fromDouble, but empty instead of throwing.
    static std::optional<Currency> tryFromDouble(double d) noexcept;

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / kScale; }
    // Exact decimal text with four decimals, e.g. "-12.5000".
    std::string toDecimalString() const;

    // Rounded to a whole number, halves to even.
    long long roundToWhole() const;
    // Divided by a whole number, rounded to four decimals, halves to even.
    Currency dividedBy(long long divisor) const;

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency operator*(Currency o) const;
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }

    friend constexpr bool operator==(Currency a, Currency b) { return a.raw_ == b.raw_; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.raw_ <=> b.raw_; }

  private:
    std::int64_t raw_ = 0;
};

// Divides a 128-bit value by a positive divisor, rounding halves to even;
// throws CurrencyOverflow when the quotient does not fit 64 bits.
std::int64_t roundDivHalfEven(__int128 value, std::int64_t divisor);

} // namespace tw
