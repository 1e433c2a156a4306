#pragma once
// The net worth statement: two lists (assets, liabilities) of up to 30
// lines of a description and an amount, tidied and totalled by the
// calculation, and the texts the statement window shows.
//
// Amounts are currency held to the cent: typed amounts have at most two
// decimals and twelve integer digits, and a file's amounts are rounded to
// cents when read, so thirty of them, their sub-totals and the net worth
// always fit the currency range and add up exactly.

#include "core/currency.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

// Lines 1..30 hold the list; rows 0 and 31 exist (as in the window's
// tables) and stay empty.
inline constexpr int kNetLines = 30;
inline constexpr int kNetRows = 32;
// Amounts are below 10^12 in magnitude (twelve integer digits).
inline constexpr std::int64_t kNetAmountLimitCents = 100'000'000'000'000; // 10^12 x 100
inline constexpr int kMaxDescriptionChars = 200;
inline constexpr const char *kSubTotalWords = "Sub Total";
inline constexpr const char *kBlankLineWords = "BlankLine";

struct NetLine {
    std::string description;
    std::optional<Currency> amount; // empty: no amount typed
    bool empty() const { return description.empty() && !amount; }
    friend bool operator==(const NetLine &, const NetLine &) = default;
};

using NetList = std::array<NetLine, kNetRows>;

struct Statement {
    NetList assets, liabilities;
    friend bool operator==(const Statement &, const Statement &) = default;
};

// True for the exact words "Sub Total" in any mix of capitals.
bool isSubTotal(std::string_view description);

// True when any row of either list holds a description or an amount.
bool hasAnyLine(const Statement &s);
// The lines with a description among lines 1..30 (what a calculation keeps).
int describedLines(const NetList &list);

struct ListResult {
    NetList lines; // tidied: lines 1..count, the rest empty
    int count = 0;
    Currency total; // sub-totals never counted
};

// Drops lines 1..30 without a description (amount and all), keeps the
// others in order, gives each "Sub Total" line the sum of the lines since
// the previous one (or the top) and adds the other amounts into the total.
ListResult recalculateList(const NetList &list);

// A line with an amount but no description: it does not count, and a
// calculation removes it. Zero and empty amounts are not listed: removing
// them takes nothing away (deleting a line's entries is how a line goes).
struct LeftOutLine {
    bool liabilities = false;
    int line = 0; // 1..30
    Currency amount;
    friend bool operator==(const LeftOutLine &, const LeftOutLine &) = default;
};
std::vector<LeftOutLine> linesLeftOut(const Statement &s);
// One row per line, e.g. "Assets, line 12: 1,500.00", joined by "\n".
std::string leftOutList(const std::vector<LeftOutLine> &lines);
// The question asked before a calculation removes them: Yes goes back.
std::string leftOutQuestion(const std::vector<LeftOutLine> &lines);
// The notice after a file whose lines were left out was opened.
std::string leftOutOfFileNotice(const std::vector<LeftOutLine> &lines, std::string_view fileName);
inline constexpr const char *kLeftOutTitle = "Lines without a description";

struct StatementResult {
    Statement statement;
    int assetCount = 0, liabilityCount = 0;
    Currency assetTotal, liabilityTotal, netWorth;
};
StatementResult recalculateStatement(const Statement &s);

// What a grid shows: 35 rows of two cells; the heading in row 0, the lines
// in rows 1..count (amounts in "####,,###.00", empty when zero or empty,
// with their sign when negative), the total label and the currency symbol with
// the total in "####,,##0.00" in row count + 3.
struct ListCells {
    static constexpr int kRows = 35;
    std::array<std::array<std::string, 2>, kRows> cells;
};
ListCells listCells(const ListResult &list, std::string_view heading, std::string_view totalLabel,
                    std::string_view currencySymbol);
// The caption of the net worth label: the currency symbol and "####,,###.00".
std::string netWorthCaption(Currency netWorth, std::string_view currencySymbol);
// What an amount cell shows while it is typed into or after a calculation.
std::string amountCell(const std::optional<Currency> &amount);

// Inserting a blank line at the line number typed into the value prompt.
enum class InsertOutcome {
    Ignored,  // no line number, 0, or 29 and beyond: nothing happens
    ListFull, // line 30 is in use: refused with kListFullMessage
    Inserted,
};
inline constexpr const char *kListFullMessage = "30 Row limit.";
// The line number of the prompt's answer: its leading number rounded to a
// whole number, halves to even; empty when it holds none too large to read.
std::optional<long long> insertLineNumber(std::string_view promptValue);
// Moves lines line..(last line in use) down by one and puts "BlankLine" at
// `line`, with an empty amount in the assets and 0 in the liabilities.
InsertOutcome insertBlankLine(NetList &list, std::optional<long long> line, bool liabilities);

// The statement as the window keeps it while it is typed: a list a side,
// lines 1..30 as typed (rows 0 and 31 stay empty). A fresh sheet is an
// empty statement that belongs to no file.
struct NetWorthSheet {
    NetList assets, liabilities;
    int assetRows = 0, liabilityRows = 0; // lines in use after the last calculation
    bool changed = false;                 // edited since the last save or open
    std::string fileName;                 // bare name of the file saved or opened; empty if none
    bool readOnly = false; // opened while another copy held it: saved only under another name

    Statement statement() const { return {assets, liabilities}; }
};

// The calculated lists and their counts replace the sheet's.
void storeStatement(NetWorthSheet &sheet, const StatementResult &r);

// A double amount as the exact cents it was made from.
Currency centsOf(double value);

} // namespace tw
