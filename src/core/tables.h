#pragma once
// The tables a tool keeps its figures in. Arrays are dynamic: redim()
// discards the old contents and fills with 0 or empty texts; erase()
// releases the array. Reading outside the bounds, or an erased array, is a
// programming error and throws TableBoundsError.

#include "core/currency.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tw
{

class TableBoundsError : public std::logic_error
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
            throw TableBoundsError("array used while erased");
        if (i < lo_ || i > upper())
            throw TableBoundsError("array index " + std::to_string(i) + " out of bounds");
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
            throw TableBoundsError("table used while erased");
        if (col < 0 || col >= cols_ || row < 0 || row >= rows_)
            throw TableBoundsError("table cell (" + std::to_string(col) + ", " +
                                   std::to_string(row) + ") out of bounds");
        return static_cast<std::size_t>(row) * cols_ + col;
    }
    std::vector<T> data_;
    int cols_ = 0, rows_ = 0;
    bool dimensioned_ = false;
};

} // namespace tw
