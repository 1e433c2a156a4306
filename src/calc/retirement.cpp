/*
 * Computes retirement income from a capital sum, year by year, in one of two ways, and turns the
 * result into graph data and grid cells. A percentage plan withdraws a share of the capital each
 * year for a set term. A fixed plan withdraws a set monthly amount, with monthly interest, until
 * the money nearly runs out or the year cap is reached, and a closing year then takes what is
 * left. computeRetirementIncome picks the way and turns CurrencyOverflow into a refusal; the chart
 * and grid helpers only read a finished result.
 */
#include "calc/retirement.h"

#include "calc/savings.h"
#include "core/numfmt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tw
{

std::string RetirementResult::messageTitle(std::string_view windowCaption) const
{
    if (refusal == RetirementRefusal::Arithmetic)
        return std::string(kWrongEntryTitle);
    return std::string(windowCaption);
}

std::string_view RetirementResult::graphTitle() const
{
    return fixedAmount ? kIncomeFixedGraphTitle : kIncomePercentGraphTitle;
}

std::string RetirementResult::promptValue() const
{
    // A leading space and then the count, e.g. " 25".
    return " " + std::to_string(itemCount);
}

namespace
{

// The rate as the calculation holds it: percent / 100 in single precision.
float singleRate(Currency ratePercent)
{
    return static_cast<float>(ratePercent.toDouble() / 100);
}

// A double taken to four decimals (halves to even); throws CurrencyOverflow
// beyond the range.
Currency fourDecimals(double d)
{
    return Currency::fromDouble(d);
}

// Cut to whole cents (towards minus infinity), then five hundredths of a
// cent added.
Currency centsPlusHalfHundredth(Currency c)
{
    // 12.3456 becomes 12.34 and then 12.3405; -12.3456 becomes -12.35 and then -12.3495.
    std::int64_t cents = c.raw() / 100;
    if (c.raw() % 100 != 0 && c.raw() < 0)
        --cents;
    return Currency::fromRaw(cents * 100) + Currency::fromRaw(5);
}

RetirementResult refused(RetirementRefusal why, bool fixedAmount)
{
    RetirementResult r;
    r.refusal = why;
    r.fixedAmount = fixedAmount;
    switch (why) {
    case RetirementRefusal::YearsLimit:
        r.message = kIncomeYearsLimitMessage;
        break;
    case RetirementRefusal::Overdrawn:
        r.message = kIncomeOverdrawnMessage;
        break;
    default:
        r.message = kWrongEntryMessage;
        break;
    }
    return r;
}

RetirementResult percentage(const RetirementInput &in)
{
    // A negative term counts as 0, which gives no rows and zero totals.
    const long long n = std::max(in.years.roundToWhole(), 0LL);
    if (n > kIncomeMaxYears)
        return refused(RetirementRefusal::YearsLimit, false);
    const float R = singleRate(in.ratePercent);
    const double w = in.withdrawal.toDouble() / 100;
    // rate4 is the single rate held to four decimals and is used only for the interest column; the
    // value uses the unrounded single rate.
    const Currency rate4 = fourDecimals(R);

    RetirementResult result;
    Currency C = in.capital, V, totalInterest, totalWithdrawn;
    for (long long k = 1; k <= n; ++k) {
        // The year's share of the current capital: 100000 at 5 % gives 5000.0000, then 5000.0005.
        const Currency W = centsPlusHalfHundredth(fourDecimals(C.toDouble() * w));
        // A withdrawal larger than the capital refuses the whole plan, not just this year.
        if (W > C)
            return refused(RetirementRefusal::Overdrawn, false);
        V = centsPlusHalfHundredth(C + fourDecimals(C.toDouble() * (static_cast<double>(R) - w)));
        const Currency I = C * rate4;
        totalInterest += I;
        totalWithdrawn += W;
        result.yearRows.push_back({k, I, W, V});
        C = V;
    }
    result.totals = {n, totalInterest, totalWithdrawn, V};
    result.itemCount = static_cast<int>(n);
    return result;
}

RetirementResult fixed(const RetirementInput &in)
{
    const Currency M = in.withdrawal;
    // The yearly withdrawal is twelve monthly amounts; a capital below one year's draw is refused
    // before any row is made.
    const Currency W = M * Currency::fromInt(12);
    const Currency m = retirementMonthlyRate(in.ratePercent);
    Currency C = in.capital;
    if (W > C)
        return refused(RetirementRefusal::Overdrawn, true);

    RetirementResult result;
    result.fixedAmount = true;
    Currency totalInterest, totalWithdrawn;
    // Each month adds interest on the current capital and then takes the monthly amount; the
    // interest goes into both the year's sum and the overall total.
    auto month = [&](Currency &yearInterest) {
        const Currency i = C * m;
        C = C + i - M;
        yearInterest += i;
        totalInterest += i;
    };
    long long k = 0;
    while (true) {
        ++k;
        Currency yearInterest;
        for (int j = 0; j < 12; ++j)
            month(yearInterest);
        result.yearRows.push_back({k, yearInterest, W, C});
        totalWithdrawn += W;
        // Stops at the year cap, or once the remaining capital is no more than one year's
        // withdrawal.
        if (k >= kIncomeMaxYears || C <= W)
            break;
    }
    Currency finalValue = C;
    if (k < kIncomeMaxYears) {
        // The last year runs the whole months that are left and withdraws
        // everything. No amount to divide by, or a negative one, cannot
        // count those months.
        if (M <= Currency{})
            return refused(RetirementRefusal::Arithmetic, true);
        const Currency E = C;
        // q is the floor of what is left over the monthly amount: 25000 left at 3000 a month runs
        // 8 months.
        std::int64_t q = E.raw() / M.raw();
        if (E.raw() % M.raw() != 0 && E.raw() < 0)
            --q;
        Currency yearInterest;
        for (std::int64_t j = 0; j < q; ++j)
            month(yearInterest);
        // The closing year's income is everything left plus that year's interest, and its value is
        // 0; the monthly draws inside it are not added separately.
        const Currency income = E + yearInterest;
        ++k;
        result.yearRows.push_back({k, yearInterest, income, Currency{}});
        totalWithdrawn += income;
        finalValue = Currency{};
    }
    result.totals = {k, totalInterest, totalWithdrawn, finalValue};
    result.itemCount = static_cast<int>(k);
    return result;
}

} // namespace

Currency retirementMonthlyRate(Currency ratePercent)
{
    const float base = 1.0f + singleRate(ratePercent);
    // 1/12 is the single-precision constant; the power is taken in double
    // and held as single, as the rest of the sum.
    const float root =
        static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(1.0f / 12.0f)));
    const float m = root - 1.0f;
    // 12 % gives a base of 1.12 and a twelfth root near 1.0094888, so about 0.0095 a month.
    return fourDecimals(m);
}

RetirementResult computeRetirementIncome(const RetirementInput &input)
{
    try {
        return input.fixedAmount ? fixed(input) : percentage(input);
    } catch (const CurrencyOverflow &) {
        return refused(RetirementRefusal::Arithmetic, input.fixedAmount);
    }
}

ChartData retirementChart(const RetirementResult &result, Currency opening)
{
    // A fixed amount is drawn at the start of each year, from the opening value.
    return yearTableChart(std::string(result.graphTitle()),
                          leadingRows(result.yearRows, result.itemCount), result.totals.year,
                          result.fixedAmount ? std::optional<Currency>(opening) : std::nullopt);
}

int retirementGridRowCount(long long years)
{
    return yearTableGridRowCount(years, kIncomeMaxYears);
}

std::vector<RetirementGridRow> retirementGridRows(const RetirementResult &result,
                                                  std::string_view currencySymbol)
{
    std::vector<RetirementGridRow> rows;
    if (!result.computed())
        return rows;
    // The year cells use the pattern that writes .50 for a half, the totals the one that writes
    // 0.50.
    constexpr std::string_view yearPattern = "####,,###.00";
    constexpr std::string_view totalPattern = "####,,##0.00";
    int row = 1;
    for (const RetirementRow &r : result.yearRows)
        rows.push_back({row++,
                        {std::to_string(r.year), formatNumber(r.interest, yearPattern),
                         formatNumber(r.income, yearPattern), formatNumber(r.value, yearPattern)}});
    const std::string sym(currencySymbol);
    // row + 1 leaves one empty row: 20 years fill rows 1..20 and the totals go in row 22.
    rows.push_back({row + 1,
                    {"Total:", sym + formatNumber(result.totals.interest, totalPattern),
                     sym + formatNumber(result.totals.income, totalPattern),
                     sym + formatNumber(result.totals.value, totalPattern)}});
    return rows;
}

} // namespace tw
