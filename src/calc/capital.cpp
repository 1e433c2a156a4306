#include "calc/capital.h"

#include "calc/savings.h"
#include "common/numfmt.h"

#include <algorithm>
#include <cmath>

namespace tw
{

CapitalInput capitalInputFrom(const Workspace &ws)
{
    return {ws.Inputs(1), ws.Inputs(2), ws.Inputs(3)};
}

void dimensionCapitalArrays(Workspace &ws)
{
    ws.WorkTable.redim(5, 101);
    ws.Inputs.redim(3);
}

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

void storeCapitalRequired(Workspace &ws, const CapitalResult &result)
{
    if (!result.computed())
        return;
    auto put = [&ws](int row, const CapitalRow &r) {
        ws.WorkTable(1, row) = Currency::fromInt(r.year);
        ws.WorkTable(2, row) = r.invested;
        ws.WorkTable(3, row) = r.interest;
        ws.WorkTable(4, row) = r.value;
    };
    int row = 1;
    for (const CapitalRow &r : result.yearRows)
        put(row++, r);
    put(row, result.totals);
}

int capitalGridRowCount(long long years)
{
    const long long n = std::clamp(years, 0LL, kCapitalMaxYears);
    return n + 4 <= 25 ? 25 : static_cast<int>(n + 4);
}

std::vector<CapitalGridRow> capitalGridRows(const CapitalResult &result,
                                            std::string_view currencySymbol)
{
    std::vector<CapitalGridRow> rows;
    if (!result.computed())
        return rows;
    constexpr std::string_view yearPattern = "####,,###.00";
    constexpr std::string_view totalPattern = "####,,##0.00";
    int row = 1;
    for (const CapitalRow &r : result.yearRows)
        rows.push_back(
            {row++,
             {std::to_string(r.year), formatNumber(r.invested, yearPattern),
              formatNumber(r.interest, yearPattern), formatNumber(r.value, yearPattern)}});
    const std::string sym(currencySymbol);
    rows.push_back({row + 1,
                    {"Total:", sym + formatNumber(result.totals.invested, totalPattern),
                     sym + formatNumber(result.totals.interest, totalPattern),
                     sym + formatNumber(result.totals.value, totalPattern)}});
    return rows;
}

} // namespace tw
