/*
 * Projects a 401(k) account year by year and turns the result into graph data and grid cells.
 * computePlan401k rounds the term and builds year 1 from the starting balance and the first
 * contribution. It then loops over the later years, growing the salary and the contribution by the
 * raise rate, adding the return and taking off inflation. Any currency overflow becomes a refusal
 * rather than an exception. plan401kChart and plan401kGridRows only read a finished result; the
 * grid text comes from groupedCents, which writes rounded, comma-grouped cents straight into a
 * buffer.
 */
#include "calc/plan401k.h"

#include "calc/yeartable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tw
{

namespace
{

// The exact binary value of d rounded to four decimals, halves to even;
// CurrencyOverflow for NaN, infinities and values beyond the currency range.
Currency toCurrency(double d)
{
    return Currency::fromDouble(d);
}

// An amount times a rate: the double product rounded to four decimals,
// halves to even. Throws CurrencyOverflow beyond the currency range.
Currency times(Currency amount, double rate)
{
    // The product is formed in double and only then rounded, e.g. 50000 at 0.09 gives 4500.0000.
    return toCurrency(amount.toDouble() * rate);
}

double percentAsDouble(Currency percent)
{
    // Percent entries become fractions: 5 gives 0.05.
    return percent.toDouble() / 100.0;
}

// A refusal keeps the rounded years but has no rows, totals or itemCount, so computed() is false
// and the grid rows come back empty.
Plan401kResult refused(Plan401kRefusal why, std::string_view message, long long years)
{
    Plan401kResult r;
    r.refusal = why;
    r.message = message;
    r.years = years;
    return r;
}

} // namespace

std::string Plan401kResult::messageTitle() const
{
    return refusal == Plan401kRefusal::YearsLimit ? std::string(kPlanKCaption) : "Help";
}

Plan401kResult computePlan401k(const Plan401kInput &input)
{
    // Rounded before the try so that the catch can report the same term.
    const long long n = input.years.roundToWhole();
    try {
        const Currency B = input.balance;
        Currency S = input.salary;
        // The return rate is a single-precision number; its products use its
        // exact single value.
        const double R =
            static_cast<double>(static_cast<float>(percentAsDouble(input.returnPercent)));
        const double c = percentAsDouble(input.contributionPercent);
        const double k = percentAsDouble(input.companyPercent);
        const double g = percentAsDouble(input.raisePercent);
        const double f = percentAsDouble(input.inflationPercent);

        // First contribution: both rates on the starting salary, e.g. 50000 at 5 % + 4 % gives
        // 4500. It is computed before the term checks, so an overflowing salary is refused as
        // Arithmetic even when the term is over 50.
        Currency t = times(S, c + k);
        if (n > kPlanKMaxYears)
            return refused(Plan401kRefusal::YearsLimit, kPlanKYearsLimitMessage, n);
        // A negative term cannot be typed; one that got into inputs anyway
        // has no rows to write.
        if (n < 0)
            return refused(Plan401kRefusal::Arithmetic, "Wrong entry, try again", n);

        Plan401kResult r;
        r.years = n;
        r.balance = B;
        // Year 1 earns the return on the balance plus the first contribution: 10000 + 4500 at 10 %
        // gives 1450 interest and a value of 15950 before inflation comes off.
        Currency I = times(B + t, R);
        Currency V = B + t + I;
        V = V - times(V, f);
        // T counts the money put in (the balance plus every contribution), which is why the
        // totals' interest is V - T.
        Currency T = B + t;
        r.yearRows.push_back({S, 1, t, I, V});
        // Runs only for terms of 2 or more; a term of 0 or 1 leaves the single year-1 row.
        for (long long i = 2; i <= n; ++i) {
            S = S + times(S, g);
            t = t + times(t, g);
            const Currency P = V + t;
            I = times(P, R);
            V = P + I;
            V = V - times(V, f);
            T = T + t;
            r.yearRows.push_back({S, i, t, I, V});
        }
        const long long last = static_cast<long long>(r.yearRows.size());
        // The totals row takes the row count as its year, so a term of 0 still shows 1 there.
        r.totals = {Currency(), last, T, V - T, V};
        // itemCount is n, not the row count: a term of 0 graphs and prints nothing although year 1
        // was computed.
        r.itemCount = static_cast<int>(n);
        return r;
    } catch (const CurrencyOverflow &) {
        return refused(Plan401kRefusal::Arithmetic, "Wrong entry, try again", n);
    }
}

ChartData plan401kChart(const Plan401kResult &result)
{
    return yearTableChart(std::string(kPlanKGraphTitle),
                          leadingRows(result.yearRows, result.itemCount), result.totals.year);
}

// Works on the raw four-decimal integer, so no floating point enters. The magnitude is taken in
// unsigned arithmetic, so even the most negative raw value negates without overflow.
std::string groupedCents(Currency value, bool zeroBeforePoint)
{
    const std::int64_t raw = value.raw();
    const unsigned long long mag = raw < 0 ? 0ULL - static_cast<unsigned long long>(raw)
                                           : static_cast<unsigned long long>(raw);
    // Hundredths of a cent are rounded half up on the magnitude, i.e. away from zero. Raw 12345678
    // (1234.5678) gives 123456 plus 1, so 123457 cents, written as 1,234.57.
    const unsigned long long cents = mag / 100 + (mag % 100 >= 50 ? 1 : 0);
    unsigned long long whole = cents / 100;
    const auto frac = static_cast<unsigned>(cents % 100);
    char buf[40];
    // Digits are written backwards from the end of the buffer; 40 bytes exceeds the longest text
    // this can produce.
    char *p = buf + sizeof buf;
    *--p = static_cast<char>('0' + frac % 10);
    *--p = static_cast<char>('0' + frac / 10);
    *--p = '.';
    // With zeroBeforePoint false, a value under one writes no whole digits: 0.5 gives .50.
    if (whole != 0 || zeroBeforePoint) {
        int digits = 0;
        do {
            // A comma goes before every fourth, seventh and so on digit, counted from the right.
            if (digits > 0 && digits % 3 == 0)
                *--p = ',';
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
            ++digits;
        } while (whole != 0);
    }
    // A value that rounds to 0.00 takes no minus sign, e.g. -0.004 gives .00.
    if (raw < 0 && cents != 0)
        *--p = '-';
    return std::string(p, buf + sizeof buf);
}

int plan401kGridRowCount(Currency years)
{
    // Clamps the rounded term to 0..50 and adds 5 rows, never fewer than 25: 12 years gives 25
    // rows, 30 years gives 35.
    const long long n = std::clamp(years.roundToWhole(), 0LL, kPlanKMaxYears);
    return n + 5 <= 25 ? 25 : static_cast<int>(n + 5);
}

std::vector<Plan401kGridRow> plan401kGridRows(const Plan401kResult &result,
                                              std::string_view currencySymbol)
{
    std::vector<Plan401kGridRow> rows;
    if (!result.computed())
        return rows;
    int row = 1;
    // A balance of 1 or less has no row of its own, so the years start in row 1.
    if (result.balance > Currency::fromInt(1))
        rows.push_back({row++, {"", "", "", "", groupedCents(result.balance, false)}});
    for (const Plan401kRow &r : result.yearRows)
        rows.push_back({row++,
                        {std::to_string(r.year), groupedCents(r.salary, false),
                         groupedCents(r.contribution, false), groupedCents(r.interest, false),
                         groupedCents(r.value, false)}});
    // With a balance row and 25 years, the years fill rows 2..26, row is 27 and the totals land in
    // row 28. The total cells carry the symbol and keep the leading 0.
    const std::string sym(currencySymbol);
    // One empty row stands between the years and the totals.
    rows.push_back({row + 1,
                    {"Total:", "", sym + groupedCents(result.totals.contribution, true),
                     sym + groupedCents(result.totals.interest, true),
                     sym + groupedCents(result.totals.value, true)}});
    return rows;
}

} // namespace tw
