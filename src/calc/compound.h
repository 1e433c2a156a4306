#pragma once
// The annual compound growth finder: from an investment's cost, its present
// or future value and the years held, the annual compound rate
// (value / cost)^(1 / years) - 1 and the total gain or loss over the period,
// both in double precision. Each successful calculation becomes one entry of
// a comparison list of up to 22 investments.
//
// The rate is kept for the graph as 100 x rate in currency (four decimals,
// halves to even); the grid (three decimals) and the printout (four) show
// the double rate with halves rounded away from zero.

#include "core/chartdata.h"
#include "core/currency.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr std::string_view kFindCompCaption = "Find Annual Compound Rate";
inline constexpr std::string_view kCompoundGraphTitle = "Annual compound growth comparisons";
inline constexpr int kMaxCompoundEntries = 22;

struct CompoundInput {
    Currency cost;    // the cost box
    Currency value;   // the value box, present or future
    Currency years;   // the term box, a whole number
    std::string name; // the text of the name box, possibly empty
};

// One entry of the comparison list.
struct CompoundEntry {
    int entry = 0;                    // k, 1..22: also its grid row
    double rate = 0;                  // annual compound rate (0.1486983 for 14.87 %)
    double totalGain = 0;             // (value - cost) / cost
    std::array<std::string, 6> cells; // grid row k, columns 0..5
    std::string name;                 // the graph's legend
    Currency ratePercent;             // the graph's bar: 100 x rate
    std::string reportText;           // the entry's block of the printout
    int reportElement = 1;            // its printout page: 1 for entries 1..12, 2 for 13..22
};

enum class CompoundRefusal {
    None,
    YearsLimit,     // 61 years or more
    MissingFigures, // cost, value or years is 0
    EntryLimit,     // the list already holds 22 entries
    Arithmetic,     // no rate exists (a loss of everything, negatives) or it is out of range
};

struct CompoundResult {
    CompoundRefusal refusal = CompoundRefusal::None;
    std::string message, title; // the refusal's message box
    CompoundEntry entry;        // when computed

    bool computed() const { return refusal == CompoundRefusal::None; }
};

// Checks in the window's order (years limit, zeros, the entry limit), then
// computes entry itemCount + 1. Never throws; a refusal adds nothing, so the
// caller adds the entry only when it is computed.
CompoundResult computeCompoundEntry(const CompoundInput &input, int itemCount,
                                    std::string_view currencySymbol);

// The comparison graph of the list: one bar an entry, its rate, named by
// the entry. A single entry is drawn as two bars, the second unnamed and 0.
ChartData compoundChart(const std::vector<CompoundEntry> &entries);

} // namespace tw
