#include "calc/capital.h"

#include "calc/savings.h"
#include "core/numfmt.h"

#include <algorithm>
#include <cmath>

namespace tw
{

std::string CapitalResult::messageTitle(std::string_view windowCaption) const
{
    if (refusal == CapitalRefusal::YearsLimit)
        return std::string(windowCaption);
    return std::string(kWrongEntryTitle);
}

namespace
{
CapitalResult refused(CapitalRefusal why, long long years)
{
    CapitalResult r;
    r.refusal = why;
    r.years = years;
    r.message = why == CapitalRefusal::YearsLimit ? kCapitalYearsLimitMessage : kWrongEntryMessage;
    return r;
}
} // namespace

CapitalResult computeCapitalRequired(const CapitalInput &input)
{
    const long long n = input.years.roundToWhole();
    if (n > kCapitalMaxYears)
        return refused(CapitalRefusal::YearsLimit, n);

    const double C = input.capital.toDouble();
    const double r = input.ratePercent.toDouble() / 100;
    // A rate of 0 or no term divides by zero; a rate so high that the growth
    // factor is not finite is the same failure. Tested before any row exists.
    if (n <= 0 || r == 0)
        return refused(CapitalRefusal::Arithmetic, n);
    const double F = (std::pow(1 + r, static_cast<double>(n)) - 1) / r;
    const double A = C / ((1 + r) * F);
    if (!std::isfinite(F) || !std::isfinite(A))
        return refused(CapitalRefusal::Arithmetic, n);

    CapitalResult result;
    result.years = n;
    try {
        double g = r * A;
        double shown = r * A;
        double V = 0, T = 0, G = 0;
        const Currency invested = Currency::fromDouble(A);
        for (long long i = 1; i <= n; ++i) {
            V = V + A + g;
            T = T + A;
            G = G + g;
            result.yearRows.push_back(
                {i, invested, Currency::fromDouble(shown), Currency::fromDouble(V)});
            // Next year's interest earns on this year's value and the new
            // investment; the column shows it cut to cents, halves up.
            g = r * (A + V);
            shown = std::floor(100 * r * (A + V) + 0.5) / 100;
        }
        result.totals = {n + 1, Currency::fromDouble(T), Currency::fromDouble(G),
                         Currency::fromDouble(V)};
    } catch (const CurrencyOverflow &) {
        return refused(CapitalRefusal::Arithmetic, n);
    }
    result.itemCount = static_cast<int>(n);
    return result;
}

ChartData capitalChart(const CapitalResult &result)
{
    return yearTableChart(std::string(kCapitalGraphTitle),
                          leadingRows(result.yearRows, result.itemCount), result.totals.year);
}

int capitalGridRowCount(long long years)
{
    return yearTableGridRowCount(years, kCapitalMaxYears);
}

std::vector<CapitalGridRow> capitalGridRows(const CapitalResult &result,
                                            std::string_view currencySymbol)
{
    if (!result.computed())
        return {};
    return yearTableGridRows(result.yearRows, result.totals, currencySymbol);
}

} // namespace tw
