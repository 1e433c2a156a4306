#pragma once
// The comma-separated item lines of the settings file and both data files.
//
// A line is a list of items separated by ",": a text in double quotes, a
// plain decimal number ("-" for negatives, "." as the point, no grouping, no
// blanks; "0.5" and ".5" both read), a date as #yyyy-mm-dd#, or an empty item
// (nothing between two commas, or nothing after the last comma). Lines end in
// CR LF; a bare LF and a last line without any line end are read as well.
//
// Numbers keep their decimal text exactly as it stands in the file. The double
// in `Item::number` is a convenience only: amounts go through
// decimalToScaled(item.text, 4, ...), which is exact, so a currency value
// written and read back is the same to the last of its four decimals.
//
// Texts are bytes (UTF-8 by convention) and can hold anything but a double
// quote and a line break: there is no escape, so the writer refuses those
// rather than write a file that reads back differently.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

struct Item {
    enum Kind { Empty, Text, Number, Date };
    Kind kind = Empty;
    // Text: the text without its quotes. Number: the decimal text as written.
    std::string text;
    // Number: the nearest double to `text` (infinite when out of range).
    double number = 0;
    // Date: a valid calendar date, year 1..9999.
    int year = 0, month = 0, day = 0;

    bool operator==(const Item &) const = default;
};

// How a message names an item's kind: "empty", "a text", "a number", "a date".
const char *itemKindName(Item::Kind kind);

Item emptyItem();
Item textItem(std::string text);
// The number scaled / 10^places, e.g. numberItem(105000, 4) is 10.5.
Item numberItem(std::int64_t scaled, int places = 0);
// A number given by its decimal text; the writer refuses it if the text is
// not a plain decimal.
Item decimalItem(std::string_view decimal);
Item dateItem(int year, int month, int day);

// True for the number form the files use: -?digits[.digits] or -?.digits.
bool isPlainDecimal(std::string_view text);
bool isValidDate(int year, int month, int day);

// Exact conversion of a plain decimal to an integer scaled by 10^places
// (places 0..18); digits beyond `places` are rounded, halves to even. False
// when the text is not a plain decimal or the result does not fit 64 bits.
bool decimalToScaled(std::string_view decimal, int places, std::int64_t *out);

// The file form of scaled / 10^places (places 0..18): no trailing zeros, no
// point for whole numbers, "0" for zero. formatNumber(105000, 4) == "10.5".
std::string formatNumber(std::int64_t scaled, int places = 0);
// The shortest plain decimal that reads back as the same double; empty for
// NaN and infinities, "0" for negative zero.
std::optional<std::string> formatDouble(double value);

// The outcome of writing: `text` when ok, else `error` says why.
struct WriteResult {
    bool ok = false;
    std::string text;
    std::string error;
};

// "\"text\"", refused when the text holds a double quote or a line break.
WriteResult quoteText(std::string_view text);
// One line in file form, items joined by "," and ended by "\r\n". Refused
// (nothing written) when any item cannot be written faithfully, or when
// there are no items at all.
WriteResult writeItemLine(const std::vector<Item> &items);

// One line parsed on its own (a line end at its end is allowed). An empty
// line is one empty item.
struct ParsedLine {
    bool ok = false;
    std::vector<Item> items;
    std::string error;
};
ParsedLine parseItemLine(std::string_view line);

enum class ReadStatus { Ok, EndOfFile, Malformed };

// Hands out the items of a whole file in order, across line ends, as the
// file readers consume them. The bytes must outlive the reader.
//
// A malformed item yields Malformed with error() naming the line, the item
// and the fault; the reader has then skipped that item (an unterminated text
// to the end of its line), so a caller may give up or go on.
class ItemReader
{
  public:
    explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

    ReadStatus next(Item &item);
    // The rest of the current line, or the whole next line when the last
    // item read ended a line. Malformed skips the rest of that line.
    ReadStatus nextLine(std::vector<Item> &items);

    // True when the next item read starts a new line.
    bool atLineStart() const { return !pending_; }
    // True when no item is left.
    bool atEnd() const { return !pending_ && pos_ >= bytes_.size(); }
    // Line number (1-based) of the item last read.
    int line() const { return line_; }
    const std::string &error() const { return error_; }

  private:
    ReadStatus fail(std::string what);
    void skipItem();
    void finishItem();

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool pending_ = false; // after a comma: an item follows on this line
    int line_ = 0;
    int nextLine_ = 1;
    int item_ = 0; // index on the line of the item last read, 1-based
    std::string error_;
};

} // namespace tw
