#include "calc/savings.h"

#include "core/numfmt.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tw
{

namespace
{

const std::string kEntryUnderline = " " + std::string(77, '_');

// The amount times percent / 100, rounded once to four decimals. The rate
// itself is not rounded first: 7.125 % must not become 7.12 %.
Currency percentOf(Currency amount, Currency percent)
{
    return Currency::fromRaw(roundDivHalfEven(static_cast<__int128>(amount.raw()) * percent.raw(),
                                              100 * Currency::kScale));
}

// Floor of a / b for b > 0.
__int128 floorDiv(__int128 a, __int128 b)
{
    __int128 q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

} // namespace

std::string SavingsResult::messageTitle(std::string_view windowCaption) const
{
    if (refusal == SavingsRefusal::YearsLimit)
        return std::string(windowCaption);
    return std::string(kWrongEntryTitle);
}

SavingsResult computeSavingsPlan(const SavingsInput &input)
{
    SavingsResult result;
    const long long n = input.years.roundToWhole();
    if (n > kSavingsMaxYears) {
        result.refusal = SavingsRefusal::YearsLimit;
        result.message = kSavingsYearsLimitMessage;
        result.years = n;
        return result;
    }
    // The years box admits digits only; a negative term can only come from a
    // stored value and is taken as no term at all.
    result.years = std::max(n, 0LL);

    try {
        const Currency r = input.ratePercent;
        const Currency f = input.inflationPercent;
        const Currency g = input.increasePercent;

        Currency amount = input.yearlyAmount;
        const Currency invested1 = input.lumpSum + amount;
        const Currency interest1 = percentOf(invested1, r);
        Currency value = invested1 + interest1;
        value = value - percentOf(value, f);
        Currency total = invested1;
        result.yearRows.push_back({1, invested1, interest1, value});

        for (long long j = 2; j <= result.years; ++j) {
            amount = amount + percentOf(amount, g);
            const Currency interest = percentOf(value + amount, r);
            value = value + amount + interest;
            value = value - percentOf(value, f);
            total += amount;
            result.yearRows.push_back({j, amount, interest, value});
        }
        result.totals = {result.years, total, value - total, value};
    } catch (const CurrencyOverflow &) {
        result = SavingsResult{};
        result.refusal = SavingsRefusal::Arithmetic;
        result.message = kWrongEntryMessage;
        result.years = std::max(n, 0LL);
        return result;
    }
    result.itemCount = static_cast<int>(result.years);
    return result;
}

ChartData savingsPlanChart(const SavingsResult &result)
{
    return yearTableChart(std::string(kSavingsGraphTitle),
                          leadingRows(result.yearRows, result.itemCount), result.totals.year);
}

int savingsGridRowCount(long long years)
{
    return yearTableGridRowCount(years, kSavingsMaxYears);
}

std::vector<SavingsGridRow> savingsPlanGridRows(const SavingsResult &result,
                                                std::string_view currencySymbol)
{
    if (!result.computed())
        return {};
    return yearTableGridRows(result.yearRows, result.totals, currencySymbol);
}

std::string comparisonEntryName(int entry)
{
    // A number converted to text keeps a blank where its sign would stand.
    return "Row " + (entry < 0 ? std::string() : std::string(" ")) + std::to_string(entry);
}

std::array<std::string, 8> comparisonGridCells(const SavingsInput &input, const SavingsRow &totals)
{
    return {formatNumber(totals.year, "###"),
            formatNumber(input.lumpSum, "###,,###.00"),
            formatNumber(input.yearlyAmount, "###,,###.00"),
            formatNumber(input.ratePercent, "##.00") + "%",
            formatNumber(input.increasePercent, "##.00") + "%",
            formatNumber(input.inflationPercent, "##.00") + "%",
            formatNumber(totals.invested, "#####,,##0.00"),
            formatNumber(totals.value, "#####,,##0.00")};
}

std::string comparisonReportLine(const SavingsInput &input, const SavingsRow &totals)
{
    std::string line;
    appendRightField(line, formatNumber(totals.year, "##"), 3);
    appendRightField(line, formatNumber(input.lumpSum, "###,,###.00"), 12);
    appendRightField(line, formatNumber(input.yearlyAmount, "###,,###.00"), 12);
    for (const Currency &rate :
         {input.ratePercent, input.increasePercent, input.inflationPercent}) {
        appendRightField(line, formatNumber(rate, "##.00"), 7);
        line += "%";
    }
    appendRightField(line, formatNumber(totals.invested, "####,,##0.00"), 13);
    appendRightField(line, formatNumber(totals.value, "####,,##0.00"), 14);
    return line;
}

std::string comparisonReportText(const SavingsInput &input, const SavingsRow &totals)
{
    return comparisonReportLine(input, totals) + "\r\n" + kEntryUnderline + "\r\n" + "\r\n";
}

ComparisonEntry makeComparisonEntry(int entry, const SavingsInput &input,
                                    const SavingsResult &result)
{
    ComparisonEntry e;
    e.entry = entry;
    e.cells = comparisonGridCells(input, result.totals);
    e.name = comparisonEntryName(entry);
    e.finalValue = result.totals.value;
    e.reportText = comparisonReportText(input, result.totals);
    // Entries 16 on are printed on a page of their own.
    e.reportElement = entry < 16 ? 1 : 2;
    return e;
}

ChartData comparisonChart(std::string axisTitle, const std::vector<ComparisonEntry> &entries)
{
    std::vector<ChartPoint> points;
    points.reserve(entries.size());
    for (const ComparisonEntry &e : entries)
        points.push_back({e.name, e.finalValue});
    return comparisonsChart(std::string(kComparisonGraphTitle), std::move(axisTitle), points);
}

std::optional<Currency> computeYearAmount(Currency eachAmount, Currency ratePercent, int perYear)
{
    if (ratePercent == Currency{} || perYear <= 0)
        return std::nullopt;
    // With P = p / 10^4 and R = r / 10^4 (the raw values), i * k = R / 100, so
    // the amount in cents is (2*10^6 * k * p + p * r * (k + 1)) / (2 * 10^8),
    // an exact fraction: no binary rounding can move it across a half cent.
    const __int128 p = eachAmount.raw();
    const __int128 r = ratePercent.raw();
    const __int128 k = perYear;
    __int128 interest = 0;
    if (__builtin_mul_overflow(p * r, k + 1, &interest)) // |p * r| < 2^126 always
        throw CurrencyOverflow();
    __int128 numerator = 0;
    if (__builtin_add_overflow(p * k * 2'000'000, interest, &numerator))
        throw CurrencyOverflow();
    constexpr __int128 denominator = 200'000'000;
    // Add half a cent and take the floor: the floor of the quotient, one more
    // when the remainder is half the denominator or more.
    __int128 cents = floorDiv(numerator, denominator);
    if ((numerator - cents * denominator) * 2 >= denominator)
        ++cents;
    if (cents > std::numeric_limits<std::int64_t>::max() / 100 ||
        cents < std::numeric_limits<std::int64_t>::min() / 100)
        throw CurrencyOverflow();
    return Currency::fromRaw(static_cast<std::int64_t>(cents) * 100);
}

} // namespace tw
