#pragma once
// The investment manager's records in its ledger (funds/fundledger.h).
//
// Every routine here that changes the records or funds also raises the
// ledger's changed flag, so no caller can forget it.

#include "core/currency.h"
#include "funds/fundledger.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

inline constexpr int MaxFunds = 30;
inline constexpr int MaxRecords = 1000;
// fundNames / summary rows 0..31; row 31 is the all-records row (and
// selectedFund 31 means every record).
inline constexpr int AllRecordsRow = 31;
inline constexpr int FundTableLastRow = 31;
inline constexpr int SummaryTableLastColumn = 6;
// recordAmounts / recordTexts rows 0..1002.
inline constexpr int RecordTableLastRow = 1002;
inline constexpr int RecordTableLastColumn = 5;
inline constexpr char AllRecordsName[] = "All Records";
inline constexpr char AllRecordsKey[] = "31";

// recordAmounts columns of a record.
namespace RecordCol
{
constexpr int Fund = 0, Price = 1, Shares = 2, Commission = 3, CashDividend = 4, BookValue = 5;
}
// recordTexts columns of a record.
namespace RecordTextCol
{
constexpr int Code = 0, Date = 1;
}
// summary columns of a fund row.
namespace SummaryCol
{
constexpr int SharesHeld = 0, BookCost = 1, CurrentPrice = 2, CurrentTotal = 3, GainLoss = 4,
              GainPercent = 5, Invested = 6;
}

// Amounts typed or read from a file are at most this large (9,999,999.9999),
// so price x shares + commission of one record always fits the currency
// range with room to spare.
inline constexpr Currency MaxAmount = Currency::fromRaw(99'999'999'999);
// The largest book value one record can carry: MaxAmount x MaxAmount +
// MaxAmount.
Currency maxBookValue();
bool amountInRange(Currency value);
bool bookValueInRange(Currency value);

// The six codes, in the order of the code legend's message.
inline constexpr std::string_view TransactionCodes = "BSCDFU";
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
// amounts within MaxAmount).
FundRecord storedRecord(int fund, char code, Date date, const EntryAmounts &amounts);

// The label of a stored record by the rules in their order; a record whose
// values break its code's rule gets its code letter alone.
std::string recordLabel(const FundRecord &record);

// price x shares for D and U (negative for U), 0 for the other codes.
// Throws CurrencyOverflow only for amounts beyond MaxAmount.
Currency dividendShareValue(const FundRecord &record);

struct FundTotals {
    Currency sharesHeld; // sum of shares
    Currency bookCost;   // sum of book values
    Currency invested;   // sum of book values of records whose code is not S
};
// Totals over the records of fund `fund` (AllRecordsRow: every record).
// Throws CurrencyOverflow when a sum leaves the range.
FundTotals fundTotals(const FundLedger &ledger, int fund);
// bookCost / sharesHeld rounded to four decimals, halves to even, when
// sharesHeld exceeds 0.005; otherwise 0. Throws CurrencyOverflow.
Currency averageCost(Currency bookCost, Currency sharesHeld);

// --- The tables of the ledger ---

// Dimensions the fund tables empty (the fund menu's load) and sets the
// all-records row.
void createFundTables(FundLedger &ledger);
// summary re-created empty: current prices are forgotten.
void clearSummaryTable(FundLedger &ledger);
// Counts, file name and flag reset, tables released.
void releaseFundTables(FundLedger &ledger);

// " 1" .. " 30": the number with a blank for its sign.
std::string fundNumberText(int fund);
FundRecord recordAt(const FundLedger &ledger, int row);
void putRecord(FundLedger &ledger, int row, const FundRecord &record);
// Number of records of a fund.
int recordCountOf(const FundLedger &ledger, int fund);

// The whole file's content apart from the ledger: funds[i] is fund i+1.
struct FundBook {
    std::vector<std::string> funds;
    std::vector<FundRecord> records;
    friend bool operator==(const FundBook &, const FundBook &) = default;
};
FundBook bookFromLedger(const FundLedger &ledger);
// Why a book cannot be held (too many funds or records, a fund number
// outside 1..funds, an unknown code, an invalid date, an amount out of
// range, an empty or "1" fund name is allowed from a file); nullopt when
// it can.
std::optional<std::string> bookFault(const FundBook &book);
// Replaces the tables with the book (which must pass bookFault): tables
// re-created, counts set, current prices forgotten. Leaves fileName and
// changed to the caller.
void installBook(FundLedger &ledger, const FundBook &book);

// The fund menu's information line: " MYFILE.QVS    Funds = 3    Records = 25 "
// with a file name, " Funds = 0    Records = 0 " without one.
std::string fileInfoText(const std::string &fileName, int funds, int records);

// The first fund (1..fundCount) that has no record, skipping funds whose
// name is empty; 0 when every fund has one. With funds but no record at
// all, 1.
int firstFundWithoutRecord(const FundLedger &ledger);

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
// "" or "1"); selectedFund is not touched.
FundChange addFund(FundLedger &ledger, const std::string &name);
// Takes back the last fund while it has no record (a fund added and then
// cancelled): the funds are as before addFund, `changed` as given.
// FundNotEmpty when it has a record, NoSuchRecord when there is no fund.
FundChange removeLastFund(FundLedger &ledger, bool changed);
// A new record at row recordCount + 1.
FundChange addRecord(FundLedger &ledger, const FundRecord &record);
// Overwrites record `row` (1..recordCount).
FundChange correctRecord(FundLedger &ledger, int row, const FundRecord &record);

} // namespace tw
