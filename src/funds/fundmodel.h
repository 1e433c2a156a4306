#pragma once
// What the investment manager works on while it is open: the funds, their
// records and the current prices (FundBook), held with the name of the file
// they came from (FundFile). The fund menu owns the one FundFile and hands
// it to its windows; it goes when the manager is left, so nothing of it can
// reach another tool.
//
// Every routine here that changes the records or funds also raises the
// file's changed flag, so no caller can forget it.

#include "core/currency.h"
#include "funds/funddate.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr int kMaxFunds = 30;
inline constexpr int kMaxRecords = 1000;
// The fund number that stands for every record (a selection of the fund
// list), one past the last fund there can be.
inline constexpr int kAllRecordsRow = kMaxFunds + 1;
inline constexpr char kAllRecordsName[] = "All Records";
// The number the file writes after kAllRecordsName.
inline constexpr char kAllRecordsKey[] = "31";

// Amounts typed or read from a file are at most this large (9,999,999.9999),
// so price x shares + commission of one record always fits the currency
// range with room to spare.
inline constexpr Currency kMaxAmount = Currency::fromRaw(99'999'999'999);
// The largest book value one record can carry: kMaxAmount x kMaxAmount +
// kMaxAmount.
Currency maxBookValue();
bool amountInRange(Currency value);
bool bookValueInRange(Currency value);

// The six codes, in the order of the code legend's message.
inline constexpr std::string_view kTransactionCodes = "BSCDFU";
bool isTransactionCode(char code);
// The code a typed key stands for (either case), or 0.
char transactionCodeOf(char typed);
// The label of a code: "Bought  ", "Sold    ", "Cash Div.", "Div. Shares",
// "Fee Cash", "Unit Fee" (trailing blanks kept); empty for anything else.
std::string_view codeLabel(char code);

struct FundRecord {
    int fund = 0;
    Currency price;
    Currency shares; // negative for S and U
    Currency commission;
    Currency cashDividend;
    Currency bookValue;
    char code = 0;
    Date date;
    friend bool operator==(const FundRecord &, const FundRecord &) = default;
};

// The four amounts of the record form, each 0 or positive.
struct EntryAmounts {
    Currency price, number, commission, cashDividend;
};

// The acceptance rule of a code on typed amounts; false for an unknown code.
bool entryAccepted(char code, const EntryAmounts &amounts);
// True when a stored record satisfies its code's rule (signs as stored and
// the book value its code derives).
bool recordFollowsRule(const FundRecord &record);

// The stored record for an accepted entry: shares negated for S and U, the
// book value derived (B, S: price x shares + commission, the product rounded
// to four decimals halves to even; C: -cash dividend; F: the fee; D, U: 0).
// Throws CurrencyOverflow when the amounts are beyond the range (never for
// amounts within kMaxAmount).
FundRecord storedRecord(int fund, char code, Date date, const EntryAmounts &amounts);

// The label of a stored record by the rules in their order; a record whose
// values break its code's rule gets its code letter alone.
std::string recordLabel(const FundRecord &record);

// price x shares for D and U (negative for U), 0 for the other codes.
// Throws CurrencyOverflow only for amounts beyond kMaxAmount.
Currency dividendShareValue(const FundRecord &record);

// One fund's line of the current value table: what the prices window sums
// from the records and the price typed for it, and what the table computes
// from them. The same fields hold the totals of every fund.
struct FundHolding {
    Currency sharesHeld;
    Currency bookCost;
    Currency currentPrice;
    Currency currentTotal;
    Currency gainLoss;
    Currency gainPercent; // 0 when there is no percentage
    Currency invested;
    friend bool operator==(const FundHolding &, const FundHolding &) = default;
};

// The funds, their records and the current prices. Funds and records are
// numbered from 1 as the user sees them: fund f is funds[f - 1], record r is
// records[r - 1].
struct FundBook {
    std::vector<std::string> funds;
    std::vector<FundRecord> records;
    // The prices and sums of the prices window, fund f at holdings[f - 1],
    // and their totals. No part of the file: a file read forgets them.
    std::array<FundHolding, kMaxFunds> holdings{};
    FundHolding totals{};
    // The day the prices are of, once the prices window calculated with
    // them; forgotten with them.
    std::optional<Date> pricesAsOf{};

    int fundCount() const { return static_cast<int>(funds.size()); }
    int recordCount() const { return static_cast<int>(records.size()); }
    // Fund 1..fundCount().
    const std::string &fundName(int fund) const
    {
        return funds.at(static_cast<std::size_t>(fund - 1));
    }
    // Record 1..recordCount().
    const FundRecord &record(int row) const
    {
        return records.at(static_cast<std::size_t>(row - 1));
    }
    // Fund 1..kMaxFunds.
    FundHolding &holding(int fund) { return holdings.at(static_cast<std::size_t>(fund - 1)); }
    const FundHolding &holding(int fund) const
    {
        return holdings.at(static_cast<std::size_t>(fund - 1));
    }

    friend bool operator==(const FundBook &, const FundBook &) = default;
};

// The book in memory with what the fund menu knows of its file.
struct FundFile {
    FundBook book;
    // The bare name of the file in memory; empty when it came from no file.
    std::string name;
    // Raised by every edit; cleared only by a save or an open that succeeded.
    bool changed = false;
    // Opened while another copy of the program held the file: it is saved
    // only under another name.
    bool readOnly = false;
};

struct FundTotals {
    Currency sharesHeld; // sum of shares
    Currency bookCost;   // sum of book values
    Currency invested;   // sum of book values of records whose code is not S
};
// Totals over the records of fund `fund` (kAllRecordsRow: every record).
// Throws CurrencyOverflow when a sum leaves the range.
FundTotals fundTotals(const FundBook &book, int fund);
// bookCost / sharesHeld rounded to four decimals, halves to even, when
// sharesHeld exceeds 0.005; otherwise 0. Throws CurrencyOverflow.
Currency averageCost(Currency bookCost, Currency sharesHeld);

// Every holding and the totals set to 0: current prices, and the day they
// are of, are forgotten.
void clearPrices(FundBook &book);

// " 1" .. " 30": the number with a blank for its sign.
std::string fundNumberText(int fund);
// The name of a selection: the fund's name, kAllRecordsName for every
// record, empty for anything else.
std::string selectionName(const FundBook &book, int selectedFund);
// Number of records of a fund.
int recordCountOf(const FundBook &book, int fund);

// Why a book cannot be held (too many funds or records, a fund number
// outside 1..funds, an unknown code, an invalid date, an amount out of
// range, an empty or "1" fund name is allowed from a file); nullopt when
// it can.
std::optional<std::string> bookFault(const FundBook &book);
// Replaces the funds and records with the book's (which must pass
// bookFault); current prices are forgotten.
void installBook(FundBook &target, const FundBook &book);

// The fund menu's information line: " MYFILE.QVS    Funds = 3    Records = 25 "
// with a file name, " Funds = 0    Records = 0 " without one.
std::string fileInfoText(const std::string &fileName, int funds, int records);

// The first fund (1..fundCount) that has no record, skipping funds whose
// name is empty; 0 when every fund has one. With funds but no record at
// all, 1.
int firstFundWithoutRecord(const FundBook &book);

// --- Changes (each raises changed when it changes anything) ---

enum class FundChange {
    Done,
    Refused, // a fund name "" or "1"
    TooManyFunds,
    TooManyRecords,
    NoSuchRecord,
    FundNotEmpty, // a fund is deleted only when it has no record left
};
// A fund name as the file keeps it: control characters and double quotes
// dropped.
std::string cleanFundName(std::string_view name);
// A new fund after the others, its name cleaned (Refused when that leaves
// "" or "1").
FundChange addFund(FundFile &file, const std::string &name);
// Takes back the last fund while it has no record (a fund added and then
// cancelled): the funds are as before addFund, `changed` as given.
// FundNotEmpty when it has a record, NoSuchRecord when there is no fund.
FundChange removeLastFund(FundFile &file, bool changed);
// A new record after the others.
FundChange addRecord(FundFile &file, const FundRecord &record);
// Overwrites record `row` (1..recordCount).
FundChange correctRecord(FundFile &file, int row, const FundRecord &record);

} // namespace tw
