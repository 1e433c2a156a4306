#pragma once
// The one record of shared state that every window reads and writes. Arrays
// are dynamic: redim() discards the old contents and fills with 0 or empty
// texts; erase() releases the array. Reading outside the bounds, or an erased
// array, is a programming error and throws WorkspaceBoundsError.

#include "core/currency.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tw
{

class WorkspaceBoundsError : public std::logic_error
{
  public:
    using std::logic_error::logic_error;
};

// A day-precision date held by the fund records.
struct Date {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const Date &, const Date &) = default;
    friend auto operator<=>(const Date &, const Date &) = default;
};

// A value that may hold a text, a number or a date, or be empty.
using Variant = std::variant<std::monostate, std::string, double, Date>;

template <typename T> class Array1
{
  public:
    // Elements lo..hi, all reset.
    void redim(int hi, int lo = 0)
    {
        lo_ = lo;
        data_.assign(hi >= lo ? static_cast<std::size_t>(hi - lo + 1) : 0, T{});
        dimensioned_ = true;
    }
    void erase()
    {
        data_.clear();
        data_.shrink_to_fit();
        dimensioned_ = false;
    }
    bool dimensioned() const { return dimensioned_; }
    int lower() const { return lo_; }
    int upper() const { return lo_ + static_cast<int>(data_.size()) - 1; }
    T &operator()(int i) { return data_[index(i)]; }
    const T &operator()(int i) const { return data_[index(i)]; }

  private:
    std::size_t index(int i) const
    {
        if (!dimensioned_)
            throw WorkspaceBoundsError("array used while erased");
        if (i < lo_ || i > upper())
            throw WorkspaceBoundsError("array index " + std::to_string(i) + " out of bounds");
        return static_cast<std::size_t>(i - lo_);
    }
    std::vector<T> data_;
    int lo_ = 0;
    bool dimensioned_ = false;
};

// Two-dimensional table indexed (column, row), both from 0.
template <typename T> class Array2
{
  public:
    void redim(int colHi, int rowHi)
    {
        cols_ = colHi + 1;
        rows_ = rowHi + 1;
        data_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), T{});
        dimensioned_ = true;
    }
    void erase()
    {
        data_.clear();
        data_.shrink_to_fit();
        cols_ = rows_ = 0;
        dimensioned_ = false;
    }
    bool dimensioned() const { return dimensioned_; }
    int columnUpper() const { return cols_ - 1; }
    int rowUpper() const { return rows_ - 1; }
    T &operator()(int col, int row) { return data_[index(col, row)]; }
    const T &operator()(int col, int row) const { return data_[index(col, row)]; }

  private:
    std::size_t index(int col, int row) const
    {
        if (!dimensioned_)
            throw WorkspaceBoundsError("table used while erased");
        if (col < 0 || col >= cols_ || row < 0 || row >= rows_)
            throw WorkspaceBoundsError("table cell (" + std::to_string(col) + ", " +
                                       std::to_string(row) + ") out of bounds");
        return static_cast<std::size_t>(row) * cols_ + col;
    }
    std::vector<T> data_;
    int cols_ = 0, rows_ = 0;
    bool dimensioned_ = false;
};

// GraphKind: whose data the graph window draws, and which window its exit
// shows again.
namespace GraphKinds
{
constexpr std::int16_t Funds = 0;         // fund value table (gains, value pie)
constexpr std::int16_t Savings = 1;       // savings plan (Mode 1) or comparisons (Mode 2)
constexpr std::int16_t IncomePercent = 2; // retirement income, percentage withdrawal
constexpr std::int16_t IncomeFixed = 3;   // retirement income, fixed withdrawal
constexpr std::int16_t Mortgage = 4;      // mortgage or loan balances
constexpr std::int16_t Capital = 5;       // capital required
constexpr std::int16_t Compound = 6;      // compound growth comparisons
constexpr std::int16_t Plan401k = 7;      // 401(k) plan
} // namespace GraphKinds

// The meanings of Mode, by who sets it.
namespace Modes
{
constexpr std::int16_t None = 0;
constexpr std::int16_t SavingsPlan = 1, SavingsCompare = 2; // SavingsWindow
constexpr std::int16_t Mortgage = 1, Loan = 2;              // MortgageWindow
constexpr std::int16_t IncomePercent = 0, IncomeFixed = 2;  // Income's withdrawal choice
constexpr std::int16_t OpenFunds = 1, SaveFunds = 2;        // file dialog tasks
constexpr std::int16_t OpenNetWorth = 3, SaveNetWorth = 4;
constexpr std::int16_t FileCancelled = 6;                    // file dialog cancelled or failed
constexpr std::int16_t InsertAsset = 1, InsertLiability = 2; // NumberPrompt asks for a line number
constexpr std::int16_t NewRecord = 0, CorrectRecord = 1;     // RecordForm
constexpr std::int16_t DisplayFunds = 2;                     // FundTableWindow opened by the display command
constexpr std::int16_t EmptyFundFound = 10;                  // CheckEmptyFund stopped a command
} // namespace Modes

struct Workspace {
    Array2<Currency> WorkTable;
    Array2<Variant> RecordText;
    Array2<Currency> SummaryTable;
    Array2<std::string> SummaryNames;
    Array2<Variant> AssetLines;
    Array2<Variant> LiabilityLines;
    std::int16_t AssetRowCount = 0;
    std::int16_t LiabilityRowCount = 0;
    Array1<std::string> ScratchText;
    Array1<std::string> ReportLines;
    Currency GrandTotal;
    std::int16_t RecordCount = 0;
    std::int16_t SelectedFund = 0;
    std::int16_t ItemCount = 0;
    std::int16_t TableFirstRecord = 0;
    std::int16_t Mode = 0;
    std::int16_t GraphKind = 0;
    std::int16_t PricesEntered = 0;
    std::string ReportHeading;
    std::int16_t EntryFund = 0;
    std::int16_t EntryRecord = 0;
    std::int16_t EntryFound = 0;
    std::string TransactionLabel;
    std::int16_t GridRows = 0;
    std::string PromptValue;
    std::string FileName;
    std::string FilePath;
    std::string GraphTitle;
    std::int16_t PromptLine = 0;
    Array1<Currency> Inputs;
    std::int16_t InputEdited = 0;
    std::int16_t HelpShown = 0;
    std::int16_t FundFileChanged = 0;
    std::int16_t NetFileChanged = 0;
    std::int16_t PrinterFontChoice = 0;
    std::int16_t LinesPerPage = 0;
    std::string CurrencySymbol;
    std::string OwnerName;

    // What a calculator's exit releases and resets.
    void releaseCalculator();
};

} // namespace tw
