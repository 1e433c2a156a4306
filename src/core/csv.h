#pragma once
// Tables out as CSV text (RFC 4180): fields separated by ",", records ending
// in CR LF, a field in double quotes when it holds a comma, a double quote
// (written twice) or a line break. Texts are UTF-8 bytes and pass through
// unchanged.
//
// A table as the grids show it becomes a file a spreadsheet reads: figures
// are written as plain numbers, without the currency symbol, the thousands
// separators or the "%", so the spreadsheet takes them as numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

// One field, quoted when it must be.
std::string csvField(std::string_view text);

// One record: the fields quoted as needed, joined by ",", ending in CR LF.
std::string csvRecord(const std::vector<std::string> &fields);

// A shown figure as a plain number, or nothing when the text is not a figure.
// A figure is, between blanks: an optional "-" (or the whole in parentheses,
// which is negative too), an optional currency symbol of one or two
// characters that are neither digits, blanks nor ".,-+()%", the digits, with
// "," between groups of three, and an optional "." with decimals; or the same
// without a symbol and with a "%" after it. A figure with a symbol must have
// a decimal point (amounts always show their cents), so a name such as "Q3"
// stays a text. The number keeps the decimals shown: ".50" gives "0.50",
// "$-1,234.50" gives "-1234.50", "(12.00)" gives "-12.00", "14.870%" gives
// "14.870".
std::optional<std::string> plainNumber(std::string_view shown);

// A heading on one line: line breaks, tabs and runs of blanks become one
// blank, and the blanks at either end go.
std::string headingText(std::string_view heading);

// A table's CSV text. `cells` holds the rows as shown, row 0 the headings;
// rows may differ in length (the missing cells are empty). The heading row
// is written with headingText; every other row whose cells are all blank is
// left out, and each cell is written as its plainNumber when it is a figure,
// else as its text without the blanks at either end.
std::string tableCsv(const std::vector<std::vector<std::string>> &cells);

} // namespace tw
