#include "calc/mortgage.h"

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

MortgageInput mortgageInputFrom(const CalcState &state, int mode, std::string compoundingText)
{
    return {mode == 2 ? 2 : 1, state.inputs(1), state.inputs(2), state.inputs(3),
            std::move(compoundingText)};
}

void dimensionMortgageArrays(CalcState &state)
{
    state.table.redim(5, 500);
    state.inputs.redim(5);
    state.texts.redim(2);
    state.reportLines.redim(3);
}

std::string MortgageResult::messageTitle() const
{
    if (refusal == MortgageRefusal::TermLimit)
        return std::string(mortgageCaption(mode));
    return std::string(kMortgageWrongEntryTitle);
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

    const float g = static_cast<float>(c->perYear);
    const float k = static_cast<float>(c->monthsPerPeriod);
    const float r = static_cast<float>(input.ratePercent.toDouble() / 100.0);
    const float q = 1.0f + r / g;
    const float i =
        static_cast<float>(std::pow(static_cast<double>(q), static_cast<double>(1.0f / k))) - 1.0f;
    // A rate so small that the monthly rate comes out 0 would show a zero
    // payment as if it were one.
    if (!std::isfinite(i) || !(i > 0.0f))
        return wrong();

    const double years = loan ? static_cast<double>(n) / 12.0 : static_cast<double>(n);
    const double D = 1.0 / std::pow(static_cast<double>(q), static_cast<double>(g) * years);
    const double P = input.principal.toDouble();
    double h = P * static_cast<double>(i);
    if (!std::isfinite(D) || !(1.0 - D > 0.0))
        return wrong();
    const double M = h / (1.0 - D);
    if (!std::isfinite(M))
        return wrong();
    double l = M - h;

    result.monthlyRate = i;
    result.payment = M;
    result.yearPayments = std::floor(M * 100.0 + 0.5) / 100.0 * 12.0;
    if (!fitsCurrency(M) || !fitsCurrency(result.yearPayments))
        return wrong();

    try {
        const int monthsPerRow = loan ? 1 : 12;
        double B = P, TI = 0, TP = 0;
        result.rows.reserve(static_cast<std::size_t>(n));
        for (long long j = 1; j <= n; ++j) {
            double I = 0, Q = 0;
            for (int m = 0; m < monthsPerRow; ++m) {
                I += h;
                Q += l;
                B -= l;
                h = static_cast<double>(i) * B;
                l = M - h;
            }
            result.rows.push_back({j, toCurrency(I), toCurrency(Q), toCurrency(B)});
            TI += I;
            TP += Q;
        }
        // Where the single-precision monthly rate cannot carry the rate (a
        // tiny rate far from monthly compounding), or the payment is all
        // interest and the repayments vanish in double, the table would not
        // repay the loan: such a table is not a result. Sound tables end
        // within a few hundredths of a percent of the principal.
        if (!(std::abs(B) <= kResidualShare * std::abs(P)))
            return wrong();
        // The principal repaid reads exactly the principal.
        if (TP > 0.5)
            TP = P;
        result.totals = {n, toCurrency(TI), toCurrency(TP), Currency{}};
        result.allPayments = toCurrency(TI + TP);
    } catch (const CurrencyOverflow &) {
        return wrong();
    }
    result.itemCount = static_cast<int>(n);
    return result;
}

void storeMortgage(CalcState &state, const MortgageResult &result)
{
    if (!result.computed())
        return;
    auto put = [&state](int row, const MortgageRow &r) {
        state.table(1, row) = Currency::fromInt(r.period);
        state.table(2, row) = r.interest;
        state.table(3, row) = r.principal;
        state.table(4, row) = r.balance;
    };
    int row = 1;
    for (const MortgageRow &r : result.rows)
        put(row++, r);
    put(row, result.totals);
    state.table(5, row) = result.allPayments;
}

int mortgageGridRowCount(long long periods)
{
    const long long n = std::max(periods, 0LL);
    return n + 4 < 25 ? 25 : static_cast<int>(std::min(n, kLoanMaxMonths) + 4);
}

std::vector<MortgageGridRow> mortgageGridRows(const MortgageResult &result,
                                              std::string_view currencySymbol)
{
    std::vector<MortgageGridRow> rows;
    const std::optional<MortgageGridRow> totals = mortgageTotalsGridRow(result, currencySymbol);
    if (!totals)
        return rows;
    rows.reserve(result.rows.size() + 1);
    int row = 1;
    for (const MortgageRow &r : result.rows)
        rows.push_back({row++,
                        {std::to_string(r.period), tableAmount(r.interest),
                         tableAmount(r.principal), tableAmount(r.balance)}});
    rows.push_back(*totals);
    return rows;
}

std::optional<MortgageGridRow> mortgageTotalsGridRow(const MortgageResult &result,
                                                     std::string_view currencySymbol)
{
    if (!result.computed())
        return std::nullopt;
    const std::string sym(currencySymbol);
    const MortgageRow &t = result.totals;
    // One empty grid row stands between the periods and the totals.
    return MortgageGridRow{static_cast<int>(result.rows.size()) + 2,
                           {"Total:", sym + tableAmount(t.interest), sym + tableAmount(t.principal),
                            sym + tableAmount(t.balance)}};
}

MortgageCaptions mortgageCaptions(const MortgageResult &result, std::string_view currencySymbol)
{
    if (!result.computed())
        return {};
    const std::string sym(currencySymbol);
    return {RightAlign(sym + formatNumber(result.payment, kCaptionPattern), 12),
            RightAlign(sym + formatNumber(result.yearPayments, kCaptionPattern), 12),
            RightAlign(sym + formatNumber(result.allPayments, kCaptionPattern), 12)};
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
