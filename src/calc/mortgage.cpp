#include "calc/mortgage.h"

#include "calc/yeartable.h"
#include "core/numfmt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tw
{

namespace
{

constexpr std::string_view kCaptionPattern = "###,,###.00";
// The largest last balance, as a share of the principal, that still counts
// as repaid (non-monthly compounding leaves a small balance by design).
constexpr double kResidualShare = 0.01;

MortgageResult refused(const MortgageResult &r, MortgageRefusal why, std::string_view message)
{
    MortgageResult out;
    out.mode = r.mode;
    out.periods = r.periods;
    out.refusal = why;
    out.message = message;
    return out;
}

// A double that a currency value can hold (finite, within range).
bool fitsCurrency(double v)
{
    return Currency::tryFromDouble(v).has_value();
}

Currency toCurrency(double d)
{
    const std::optional<Currency> c = tableCurrency(d);
    if (!c)
        throw CurrencyOverflow();
    return *c;
}

} // namespace

std::optional<Compounding> compoundingOf(std::string_view text)
{
    constexpr Compounding table[] = {{12, 1}, {6, 2}, {3, 4}, {2, 6}, {1, 12}};
    for (std::size_t i = 0; i < kCompoundingTexts.size(); ++i)
        if (text == kCompoundingTexts[i])
            return table[i];
    return std::nullopt;
}

std::string_view mortgageCaption(int mode)
{
    return mode == 2 ? kLoanCaption : kMortgageCaption;
}

std::string MortgageResult::messageTitle() const
{
    if (refusal == MortgageRefusal::TermLimit)
        return std::string(mortgageCaption(mode));
    return std::string(kMortgageWrongEntryTitle);
}

namespace
{

// The level payment of a loan without interest: principal / months in
// cents, halves up, or rounded down where rounding up would leave the last
// payment (which takes the remainder) below 0.
double interestFreePayment(double principal, long long months)
{
    const double share = principal / static_cast<double>(months);
    const double nearest = std::floor(share * 100.0 + 0.5) / 100.0;
    if (nearest * static_cast<double>(months - 1) <= principal)
        return nearest;
    return std::floor(share * 100.0) / 100.0;
}

} // namespace

Amortization amortize(const AmortizationPlan &plan, const AmortizationExtras &extras)
{
    Amortization a;
    const double i = plan.monthlyRate;
    const double M = plan.payment;
    const long long lastMonth = plan.rows * plan.monthsPerRow;
    a.rows.reserve(static_cast<std::size_t>(std::max(plan.rows, 0LL)));
    double B = plan.principal;
    long long month = 0;
    bool closed = false;
    for (long long j = 1; j <= plan.rows && !closed; ++j) {
        double I = 0, Q = 0;
        for (int m = 0; m < plan.monthsPerRow && !closed; ++m) {
            ++month;
            const double h = i * B;
            // Adding a zero extra leaves M - h as it is, bit for bit.
            double l = M - h + extras.extra;
            if (month == extras.lumpMonth)
                l += extras.lumpSum;
            if ((extras.closeWhenRepaid && l >= B) ||
                (extras.closeLastMonth && month == lastMonth)) {
                l = B;
                closed = true;
            }
            I += h;
            Q += l;
            B = closed ? 0.0 : B - l;
        }
        a.rows.push_back({j, toCurrency(I), toCurrency(Q), toCurrency(B)});
        a.totalInterest += I;
        a.totalPrincipal += Q;
    }
    a.balance = B;
    a.lastMonth = month;
    return a;
}

MortgageResult computeMortgage(const MortgageInput &input)
{
    MortgageResult result;
    result.mode = input.mode == 2 ? 2 : 1;
    const bool loan = result.mode == 2;
    const long long n = input.term.roundToWhole();
    result.periods = n;

    // The limits come first, so a huge term is refused before anything is
    // sized for it.
    if (!loan && n > kMortgageMaxYears)
        return refused(result, MortgageRefusal::TermLimit, kMortgageLimitMessage);
    if (loan && n > kLoanMaxMonths)
        return refused(result, MortgageRefusal::TermLimit, kLoanLimitMessage);

    const auto wrong = [&] {
        return refused(result, MortgageRefusal::Arithmetic, kMortgageWrongEntryMessage);
    };
    const std::optional<Compounding> c = compoundingOf(input.compounding);
    if (!c || n < 1)
        return wrong();
    if (input.ratePercent < Currency{})
        return refused(result, MortgageRefusal::Rate, kMortgageRateMessage);

    const int monthsPerRow = loan ? 1 : 12;
    const bool interestFree = input.ratePercent == Currency{};
    const double P = input.principal.toDouble();
    float i = 0.0f;
    double M = 0;
    if (interestFree) {
        M = interestFreePayment(P, n * monthsPerRow);
    } else {
        const float g = static_cast<float>(c->perYear);
        const float k = static_cast<float>(c->monthsPerPeriod);
        const float r = static_cast<float>(input.ratePercent.toDouble() / 100.0);
        const float q = 1.0f + r / g;
        i = static_cast<float>(std::pow(static_cast<double>(q), static_cast<double>(1.0f / k))) -
            1.0f;
        // A rate so small that the monthly rate comes out 0 would show a zero
        // payment as if it were one.
        if (!std::isfinite(i) || !(i > 0.0f))
            return wrong();

        const double years = loan ? static_cast<double>(n) / 12.0 : static_cast<double>(n);
        const double D = 1.0 / std::pow(static_cast<double>(q), static_cast<double>(g) * years);
        const double h = P * static_cast<double>(i);
        if (!std::isfinite(D) || !(1.0 - D > 0.0))
            return wrong();
        M = h / (1.0 - D);
    }
    if (!std::isfinite(M))
        return wrong();

    result.monthlyRate = i;
    result.payment = M;
    result.yearPayments = std::floor(M * 100.0 + 0.5) / 100.0 * 12.0;
    if (!fitsCurrency(M) || !fitsCurrency(result.yearPayments))
        return wrong();

    try {
        AmortizationExtras plain;
        plain.closeLastMonth = interestFree;
        Amortization a = amortize({monthsPerRow, n, P, static_cast<double>(i), M}, plain);
        // Where the single-precision monthly rate cannot carry the rate (a
        // tiny rate far from monthly compounding), or the payment is all
        // interest and the repayments vanish in double, the table would not
        // repay the loan: such a table is not a result. Sound tables end
        // within a few hundredths of a percent of the principal.
        if (!(std::abs(a.balance) <= kResidualShare * std::abs(P)))
            return wrong();
        double TP = a.totalPrincipal;
        // The principal repaid reads exactly the principal.
        if (TP > 0.5)
            TP = P;
        result.rows = std::move(a.rows);
        result.totals = {n, toCurrency(a.totalInterest), toCurrency(TP), Currency{}};
        result.allPayments = toCurrency(a.totalInterest + TP);
    } catch (const CurrencyOverflow &) {
        return wrong();
    }
    result.itemCount = static_cast<int>(n);
    return result;
}

ChartData mortgageChart(const MortgageResult &result, Currency principal)
{
    if (!result.computed())
        return yearSeriesChart({}, {});
    std::vector<ChartPoint> points;
    points.reserve(result.rows.size());
    for (const MortgageRow &r : result.rows)
        points.push_back({std::to_string(r.period), r.balance});
    // The balance at the start of each period: the principal first.
    return periodChart(std::string(result.mode == 2 ? kLoanGraphTitle : kMortgageGraphTitle),
                       std::move(points), result.totals.period, principal);
}

int mortgageGridRowCount(long long periods)
{
    const long long n = std::max(periods, 0LL);
    return n + 4 < 25 ? 25 : static_cast<int>(std::min(n, kLoanMaxMonths) + 4);
}

std::vector<MortgageGridRow> amortizationGridRows(const std::vector<MortgageRow> &periods,
                                                  const MortgageRow &totals,
                                                  std::string_view currencySymbol)
{
    std::vector<MortgageGridRow> rows;
    rows.reserve(periods.size() + 1);
    int row = 1;
    for (const MortgageRow &r : periods)
        rows.push_back({row++,
                        {std::to_string(r.period), tableAmount(r.interest),
                         tableAmount(r.principal), tableAmount(r.balance)}});
    rows.push_back(amortizationTotalsGridRow(periods.size(), totals, currencySymbol));
    return rows;
}

std::vector<MortgageGridRow> mortgageGridRows(const MortgageResult &result,
                                              std::string_view currencySymbol)
{
    if (!result.computed())
        return {};
    return amortizationGridRows(result.rows, result.totals, currencySymbol);
}

std::optional<MortgageGridRow> mortgageTotalsGridRow(const MortgageResult &result,
                                                     std::string_view currencySymbol)
{
    if (!result.computed())
        return std::nullopt;
    return amortizationTotalsGridRow(result.rows.size(), result.totals, currencySymbol);
}

MortgageGridRow amortizationTotalsGridRow(std::size_t periodRows, const MortgageRow &t,
                                          std::string_view currencySymbol)
{
    const std::string sym(currencySymbol);
    // One empty grid row stands between the periods and the totals.
    return MortgageGridRow{static_cast<int>(periodRows) + 2,
                           {"Total:", sym + tableAmount(t.interest), sym + tableAmount(t.principal),
                            sym + tableAmount(t.balance)}};
}

MortgageCaptions mortgageCaptions(const MortgageResult &result, std::string_view currencySymbol)
{
    if (!result.computed())
        return {};
    const std::string sym(currencySymbol);
    return {rightAlign(sym + formatNumber(result.payment, kCaptionPattern), 12),
            rightAlign(sym + formatNumber(result.yearPayments, kCaptionPattern), 12),
            rightAlign(sym + formatNumber(result.allPayments, kCaptionPattern), 12)};
}

std::optional<Currency> tableCurrency(double d) noexcept
{
    return Currency::tryFromDouble(d);
}

std::size_t tableAmountInto(Currency c, char (&out)[kTableAmountMax])
{
    const std::int64_t raw = c.raw();
    const unsigned long long mag = raw < 0 ? 0ULL - static_cast<unsigned long long>(raw)
                                           : static_cast<unsigned long long>(raw);
    const unsigned long long cents = (mag + 50) / 100; // halves away from zero
    // Written backwards from the end of `out`, then moved to its start.
    char *const end = out + kTableAmountMax;
    char *p = end;
    unsigned long long whole = cents / 100;
    const unsigned frac = static_cast<unsigned>(cents % 100);
    *--p = static_cast<char>('0' + frac % 10);
    *--p = static_cast<char>('0' + frac / 10);
    *--p = '.';
    for (int digits = 0; whole != 0; ++digits, whole /= 10) {
        if (digits > 0 && digits % 3 == 0)
            *--p = ',';
        *--p = static_cast<char>('0' + whole % 10);
    }
    if (raw < 0 && cents != 0)
        *--p = '-';
    const std::size_t n = static_cast<std::size_t>(end - p);
    std::memmove(out, p, n);
    return n;
}

std::string tableAmount(Currency c)
{
    char buf[kTableAmountMax];
    return std::string(buf, tableAmountInto(c, buf));
}

} // namespace tw
