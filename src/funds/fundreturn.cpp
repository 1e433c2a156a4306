#include "funds/fundreturn.h"

#include "core/numfmt.h"

#include <algorithm>
#include <cmath>

namespace tw
{

namespace
{

constexpr double kDaysPerYear = 365.0;
// Beyond these the rate is no figure anyone can use, and the discount
// factors of forty years of records leave the range of a double.
constexpr double kMaxRate = 1e12;
const double kMaxLog = std::log1p(kMaxRate);

// The flows on a time line: days since the earliest, one amount a day.
struct TimeLine {
    std::vector<long long> days;
    std::vector<double> amounts;
    long long lastDay = 0;
};

TimeLine timeLine(std::span<const DatedFlow> flows)
{
    std::vector<std::pair<long long, double>> days;
    days.reserve(flows.size());
    for (const DatedFlow &f : flows)
        if (f.amount != 0 && std::isfinite(f.amount))
            days.emplace_back(dayNumber(f.date), f.amount);
    auto earlier = [](const auto &a, const auto &b) { return a.first < b.first; };
    // Records are mostly in date order already.
    if (!std::is_sorted(days.begin(), days.end(), earlier))
        std::stable_sort(days.begin(), days.end(), earlier);
    TimeLine line;
    if (days.empty())
        return line;
    const long long first = days.front().first;
    for (std::size_t i = 0; i < days.size();) {
        double sum = 0;
        const long long day = days[i].first;
        for (; i < days.size() && days[i].first == day; ++i)
            sum += days[i].second;
        if (sum != 0) {
            line.days.push_back(day - first);
            line.amounts.push_back(sum);
        }
    }
    if (!line.days.empty())
        line.lastDay = line.days.back();
    return line;
}

bool differ(double a, double b)
{
    return (a < 0) != (b < 0);
}

// Sign changes of a sequence, zeros skipped.
template <typename It> int signChanges(It begin, It end)
{
    int changes = 0;
    double last = 0;
    for (double sum = 0; begin != end; ++begin) {
        sum += *begin;
        if (sum == 0)
            continue;
        if (last != 0 && differ(sum, last))
            ++changes;
        last = sum;
    }
    return changes;
}

// The present value at the rate e^x - 1 and its slope in x, both times a
// positive factor that keeps every term within range: e^(x * last year)
// below 0, 1 from 0 up. Neither sign nor zeros change by it.
class PresentValue
{
  public:
    explicit PresentValue(const TimeLine &line) : line_(line)
    {
        // Long lines take each day's factor as a product of two from small
        // tables: about twice the square root of the days in exp calls
        // instead of one a flow.
        if (line.days.size() >= 64) {
            block_ = 1;
            while (block_ * block_ <= line.lastDay)
                ++block_;
            small_.resize(static_cast<std::size_t>(block_));
            large_.resize(static_cast<std::size_t>(line.lastDay / block_ + 1));
        }
    }

    struct At {
        double value, slope;
    };
    // At 0, with the factor of the side below 0 or above: no exp needed.
    At atZero(bool below) const
    {
        double value = 0, slope = 0;
        const std::size_t n = line_.days.size();
        for (std::size_t i = 0; i < n; ++i) {
            const long long e = below ? line_.lastDay - line_.days[i] : line_.days[i];
            value += line_.amounts[i];
            slope += line_.amounts[i] * static_cast<double>(e);
        }
        return {value, (below ? 1.0 : -1.0) * slope / kDaysPerYear};
    }
    At operator()(double x)
    {
        const bool below = x < 0;
        const double perDay = std::abs(x) / kDaysPerYear;
        const double sign = below ? 1.0 : -1.0; // d/dx of the exponent, per day
        if (block_ > 0) {
            for (std::size_t j = 0; j < small_.size(); ++j)
                small_[j] = std::exp(-perDay * static_cast<double>(j));
            for (std::size_t k = 0; k < large_.size(); ++k)
                large_[k] = std::exp(-perDay * static_cast<double>(k * block_));
        }
        double value = 0, slope = 0;
        const std::size_t n = line_.days.size();
        for (std::size_t i = 0; i < n; ++i) {
            const long long e = below ? line_.lastDay - line_.days[i] : line_.days[i];
            const double w = block_ > 0 ? small_[static_cast<std::size_t>(e % block_)] *
                                              large_[static_cast<std::size_t>(e / block_)]
                                        : std::exp(-perDay * static_cast<double>(e));
            const double term = line_.amounts[i] * w;
            value += term;
            slope += term * static_cast<double>(e);
        }
        return {value, sign * slope / kDaysPerYear};
    }

  private:
    const TimeLine &line_;
    long long block_ = 0;
    std::vector<double> small_, large_;
};

struct Point {
    double x;
    PresentValue::At at;
};

// The root between a and b (log-rates on one side of 0, values of opposite
// signs, neither 0): Newton steps from the end nearer to 0 in value, kept
// inside the bracket, and a halving wherever a step would leave it or gain
// too little, until a step or the bracket is below 1e-12 in the rate
// (relative above 1).
double solve(PresentValue &pv, Point a, Point b)
{
    double lo = a.x, hi = b.x; // pv(lo) < 0 < pv(hi)
    if (a.at.value > 0)
        std::swap(lo, hi);
    const Point &start = std::abs(a.at.value) < std::abs(b.at.value) ? a : b;
    double x = start.x;
    PresentValue::At at = start.at;
    double oldStep = std::abs(b.x - a.x), step = oldStep;
    for (int i = 0; i < 200 && at.value != 0; ++i) {
        const double r = std::expm1(x);
        const double tolerance = 1e-12 * std::max(1.0, std::abs(r)) / (1 + r);
        const double newton = x - at.value / at.slope;
        const bool inside = at.slope != 0 && (newton - lo) * (newton - hi) < 0;
        if (!inside || std::abs(2 * (newton - x)) > std::abs(oldStep)) {
            oldStep = step;
            step = (hi - lo) / 2;
            x = lo + step;
        } else {
            oldStep = step;
            step = newton - x;
            x = newton;
        }
        if (std::abs(step) < tolerance || std::abs(hi - lo) < tolerance)
            break;
        at = pv(x);
        if (at.value < 0)
            lo = x;
        else
            hi = x;
    }
    return std::expm1(x);
}

// The one rate on the side of `direction` (+1 above 0, -1 below), known to
// be there: Newton steps outward from 0, each a tenth longer so that one
// lands past the rate, then solve in the bracket found.
std::optional<double> onlyRate(PresentValue &pv, const PresentValue::At &at0, double direction)
{
    Point last{0, at0};
    double x = 0;
    for (int i = 0; i < 100; ++i) {
        const double newton = last.x - last.at.value / last.at.slope;
        double next = last.x + (newton - last.x) * 1.1;
        // Outward, at least a little and at most twice as far, within range.
        const double reach = std::abs(last.x);
        if (!std::isfinite(next) || (next - last.x) * direction < 0.01)
            next = last.x + direction * std::max(0.02, reach);
        next = direction * std::min(std::abs(next), std::max(3 * reach, 0.05));
        next = direction * std::min(std::abs(next), kMaxLog);
        if (next == last.x)
            return std::nullopt; // the end of the range
        x = next;
        const Point point{x, pv(x)};
        if (point.at.value == 0)
            return std::expm1(x);
        if (differ(point.at.value, last.at.value))
            return solve(pv, last, point);
        last = point;
    }
    return std::nullopt;
}

// The log-rates the search steps through outward from 0: fine near 0, where
// nearly every fund's rate lies, then each a tenth further out.
const std::vector<double> &searchSteps()
{
    static const std::vector<double> steps = [] {
        std::vector<double> s;
        for (int k = 1; k <= 25; ++k)
            s.push_back(0.02 * k);
        while (s.back() < kMaxLog)
            s.push_back(std::min(s.back() * 1.1, kMaxLog));
        return s;
    }();
    return steps;
}

struct Probe {
    Point last;
    std::optional<double> root;
    bool done = false;
};

// One step outward on one side: the root when it lies between the last
// probe and this one.
void stepOut(PresentValue &pv, Probe &p, double x)
{
    if (p.done)
        return;
    const Point point{x, pv(x)};
    if (point.at.value == 0) {
        p.root = std::expm1(x);
        p.done = true;
    } else if (differ(point.at.value, p.last.at.value)) {
        p.root = solve(pv, p.last, point);
        p.done = true;
    }
    p.last = point;
}

// Rates on both sides, several on a side perhaps: steps outward through
// searchSteps on both sides together, and the root nearest to 0.
std::optional<double> nearestRate(PresentValue &pv, bool up, bool down)
{
    Probe above{{0, pv.atZero(false)}, std::nullopt, !up};
    Probe below{{0, pv.atZero(true)}, std::nullopt, !down};
    const std::vector<double> &steps = searchSteps();
    std::size_t k = 0;
    for (; k < steps.size() && !above.root && !below.root && !(above.done && below.done); ++k) {
        stepOut(pv, above, steps[k]);
        stepOut(pv, below, -steps[k]);
    }
    // A rate found above 0 is r = e^x - 1, one below 0 only 1 - e^-x from
    // it: search on below as long as a nearer rate can still be there.
    if (above.root && !below.done)
        for (; k < steps.size() && !below.done && -std::expm1(-steps[k - 1]) < *above.root; ++k)
            stepOut(pv, below, -steps[k]);
    if (above.root && below.root)
        return std::abs(*below.root) < std::abs(*above.root) ? below.root : above.root;
    return above.root ? above.root : below.root;
}

} // namespace

std::optional<double> annualReturn(std::span<const DatedFlow> flows)
{
    const TimeLine line = timeLine(flows);
    const auto &a = line.amounts;
    const bool paidIn = std::any_of(a.begin(), a.end(), [](double v) { return v < 0; });
    const bool takenOut = std::any_of(a.begin(), a.end(), [](double v) { return v > 0; });
    if (!paidIn || !takenOut || line.days.size() < 2)
        return std::nullopt;

    PresentValue pv(line);
    double f0 = 0;
    for (double v : a)
        f0 += v;
    if (f0 == 0)
        return 0.0;
    // The rates above 0 are at most as many as the sign changes of the
    // running sums from the earliest amount, those below 0 as many as those
    // of the running sums from the latest (the rule of signs for sums of
    // powers of 1 / (1 + r)): a side without one has none.
    const int up = signChanges(a.begin(), a.end());
    const int down = signChanges(a.rbegin(), a.rend());
    if (up + down == 1) {
        // At most one rate: there is one when the far end of its side, where
        // the earliest amount (above) or the latest (below) outweighs all,
        // differs in sign from 0.
        const double farEnd = up == 1 ? a.front() : a.back();
        if (!differ(farEnd, f0))
            return std::nullopt;
        return onlyRate(pv, pv.atZero(up == 0), up == 1 ? 1.0 : -1.0);
    }
    return nearestRate(pv, up > 0, down > 0);
}

namespace
{

// What a record is to the investor: its book value with the sign turned, on
// its date; nothing for a record that moves no cash.
bool addRecordFlow(std::vector<DatedFlow> &flows, const FundRecord &r)
{
    if (r.bookValue == Currency())
        return false;
    flows.push_back({r.date, -r.bookValue.toDouble()});
    return true;
}

} // namespace

std::vector<DatedFlow> fundFlows(const FundBook &book, int fund, Currency value, Date asOf)
{
    std::vector<DatedFlow> flows;
    const bool all = fund == kAllRecordsRow;
    for (const FundRecord &r : book.records)
        if (all || r.fund == fund)
            addRecordFlow(flows, r);
    if (value != Currency())
        flows.push_back({asOf, value.toDouble()});
    return flows;
}

namespace
{

// None when something is held on `asOf` and a record comes after it.
std::optional<double> returnAsOf(std::span<const DatedFlow> flows, Date latest, Currency value,
                                 Date asOf)
{
    if (value != Currency() && asOf < latest)
        return std::nullopt;
    return annualReturn(flows);
}

Date latestOf(const FundBook &book, int fund)
{
    Date latest;
    for (const FundRecord &r : book.records)
        if (fund == kAllRecordsRow || r.fund == fund)
            latest = std::max(latest, r.date);
    return latest;
}

} // namespace

std::optional<double> fundAnnualReturn(const FundBook &book, int fund, Currency value, Date asOf)
{
    const std::vector<DatedFlow> flows = fundFlows(book, fund, value, asOf);
    return returnAsOf(flows, latestOf(book, fund), value, asOf);
}

AnnualReturns annualReturns(const FundBook &book, const CurrentValueTable &table, Date asOf)
{
    // Every fund's flows in one pass over the records, as fundFlows builds
    // them one fund at a time.
    const std::size_t funds = table.funds.size();
    std::vector<std::vector<DatedFlow>> flows(funds);
    std::vector<std::size_t> counts(funds + 1);
    for (const FundRecord &r : book.records)
        if (r.fund >= 1 && static_cast<std::size_t>(r.fund) <= funds)
            ++counts[static_cast<std::size_t>(r.fund - 1)];
    for (std::size_t i = 0; i < funds; ++i)
        flows[i].reserve(counts[i] + 1);
    std::vector<DatedFlow> all;
    all.reserve(book.records.size() + 1);
    std::vector<Date> latest(funds);
    Date latestOfAll;
    for (const FundRecord &r : book.records) {
        latestOfAll = std::max(latestOfAll, r.date);
        addRecordFlow(all, r);
        if (r.fund < 1 || static_cast<std::size_t>(r.fund) > funds)
            continue;
        const std::size_t i = static_cast<std::size_t>(r.fund - 1);
        latest[i] = std::max(latest[i], r.date);
        addRecordFlow(flows[i], r);
    }
    AnnualReturns returns;
    returns.asOf = asOf;
    returns.funds.reserve(funds);
    for (std::size_t i = 0; i < funds; ++i) {
        const Currency value = table.funds[i].total;
        if (value != Currency())
            flows[i].push_back({asOf, value.toDouble()});
        returns.funds.push_back(returnAsOf(flows[i], latest[i], value, asOf));
    }
    const Currency total = table.total.total;
    if (total != Currency())
        all.push_back({asOf, total.toDouble()});
    returns.total = returnAsOf(all, latestOfAll, total, asOf);
    return returns;
}

std::string annualReturnText(const std::optional<double> &rate)
{
    if (!rate)
        return std::string(kNoReturnText);
    const std::optional<Currency> percent = Currency::tryFromDouble(*rate * 100);
    if (!percent)
        return std::string(kNoReturnText);
    return formatNumber(*percent, "####,,###.00") + "%";
}

std::optional<RecordAfter> pricedRecordAfter(const FundBook &book, Date asOf)
{
    const int funds = std::min(book.fundCount(), kMaxFunds);
    std::vector<Date> latest(static_cast<std::size_t>(funds) + 1);
    for (const FundRecord &r : book.records)
        if (r.fund >= 1 && r.fund <= funds)
            latest[static_cast<std::size_t>(r.fund)] =
                std::max(latest[static_cast<std::size_t>(r.fund)], r.date);
    for (int i = 1; i <= funds; ++i) {
        const Date last = latest[static_cast<std::size_t>(i)];
        if (book.holding(i).currentPrice > Currency() && asOf < last)
            return RecordAfter{i, last};
    }
    return std::nullopt;
}

std::string asOfRefusalMessage(std::string_view fundName, std::string_view latestText,
                               std::string_view asOfText)
{
    return "Prices as of " + std::string(asOfText) + " come before the latest record of " +
           std::string(fundName) + ", dated " + std::string(latestText) +
           ". Type that date or a later one.";
}

std::string returnBlockHeading(std::string_view asOfText)
{
    return "Annual return, money-weighted, as of " + std::string(asOfText);
}

} // namespace tw
