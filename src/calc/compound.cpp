/*
 * Checks one investment's figures and turns them into a finished entry of the comparison list.
 * computeCompoundEntry refuses in a fixed order and derives the annual rate and the total gain in
 * double precision. It then formats the same figures twice: as six grid cells and, through
 * reportBlock, as a printable block. Every refusal goes through refused, which sets only the
 * reason, message and title, so a refused result carries a default entry. compoundChart turns the
 * stored list into one bar for each entry.
 */
#include "calc/compound.h"

#include "core/numfmt.h"

#include <cmath>
#include <optional>

namespace tw
{

namespace
{

// 80 characters wide (a space, 78 underscores and a space), so the rule spans the figure columns
// up to column 79.
const std::string kEntryRule = " " + std::string(78, '_') + " ";

CompoundResult refused(CompoundRefusal why, std::string_view message, std::string_view title)
{
    CompoundResult r;
    r.refusal = why;
    r.message = message;
    r.title = title;
    return r;
}

// The entry's printable block: the name line when there is a name, the
// figures (term 1-5, cost 12-25, value 31-44, rate 52-63, total 68-79) and
// a rule.
std::string reportBlock(const CompoundInput &in, double rate, double gain, std::string_view sym)
{
    const std::string s(sym);
    std::string out;
    if (!in.name.empty())
        out += "\r\n " + in.name;
    out += "\r\n" + rightAlign(formatNumber(in.years, "###"), 5);
    out += std::string(6, ' ') + rightAlign(s + formatNumber(in.cost, "####,,###.00"), 14);
    out += std::string(5, ' ') + rightAlign(s + formatNumber(in.value, "####,,###.00"), 14);
    out += std::string(7, ' ') + rightAlign(formatNumber(rate, "#,,###.0000%"), 12);
    out += std::string(4, ' ') + rightAlign(formatNumber(gain, "#,,###.0000%"), 12) + "\r\n";
    out += kEntryRule + "\r\n";
    return out;
}

} // namespace

CompoundResult computeCompoundEntry(const CompoundInput &in, int itemCount,
                                    std::string_view currencySymbol)
{
    const Currency zero;
    // Only 61 and above is refused, so a term such as 60.5 still passes this check.
    if (in.years >= Currency::fromInt(61))
        return refused(CompoundRefusal::YearsLimit, "Wrong entry, 60 Years limit.",
                       kFindCompCaption);
    // Tested before the entry limit, so with a full list and an empty box the user sees the
    // missing-figures message.
    if (in.cost == zero || in.value == zero || in.years == zero)
        return refused(CompoundRefusal::MissingFigures, "All three boxes must contain figures",
                       "Help");
    // itemCount counts the entries already listed; at 22 the next entry would be the 23rd.
    if (itemCount >= kMaxCompoundEntries)
        return refused(CompoundRefusal::EntryLimit, "Limit of 22 entries", "Help");

    const CompoundResult wrong =
        refused(CompoundRefusal::Arithmetic, "Wrong entry, try again", "Help");
    // The boxes admit no sign; negatives could only be pasted into inputs
    // some other way, and a ratio of 0 or below has no logarithm.
    if (in.cost < zero || in.value < zero || in.years < zero)
        return wrong;
    const double C = in.cost.toDouble(), V = in.value.toDouble(), n = in.years.toDouble();
    // Worked example: cost 1,000, value 2,000, 5 years gives log(2) / 5 = 0.138629, exp of that is
    // 1.148698, so a = 0.148698 (14.8698 %) and G = 1.0.
    const double a = std::exp(std::log(V / C) * (1.0 / n)) - 1.0;
    const double G = (V - C) / C;
    // Catches any infinite or NaN result of the division, logarithm or power before anything is
    // stored.
    if (!std::isfinite(a) || !std::isfinite(G))
        return wrong;
    // The bar value must fit a Currency; when 100 x rate is out of range the entry is refused
    // rather than cut.
    const std::optional<Currency> ratePercent = Currency::tryFromDouble(100.0 * a);
    if (!ratePercent)
        return wrong;

    CompoundResult r;
    CompoundEntry &e = r.entry;
    // The new entry's number is one past the count, and it doubles as its grid row.
    e.entry = itemCount + 1;
    e.rate = a;
    e.totalGain = G;
    const std::string sym(currencySymbol);
    // The grid shows the rate to three decimals and the gain to two, while the printout uses four
    // for both.
    e.cells = {in.name,
               formatNumber(in.years, ""),
               sym + formatNumber(in.cost, "####,,###.00"),
               sym + formatNumber(in.value, "####,,###.00"),
               formatNumber(a, "#,,###.000%"),
               formatNumber(G, "#,,###.00%")};
    e.name = in.name;
    e.ratePercent = *ratePercent;
    e.reportText = reportBlock(in, a, G, currencySymbol);
    // compoundReport uses this number to put entries 1 to 12 on the first page and 13 to 22 on the
    // second.
    e.reportElement = e.entry <= 12 ? 1 : 2;
    return r;
}

ChartData compoundChart(const std::vector<CompoundEntry> &entries)
{
    std::vector<ChartPoint> points;
    points.reserve(entries.size());
    for (const CompoundEntry &e : entries)
        points.push_back({e.name, e.ratePercent});
    // Bars follow the list order, and each bar's height is the Currency ratePercent rather than
    // the double rate.
    return comparisonsChart(std::string(kCompoundGraphTitle), "Gain %", points);
}

} // namespace tw
