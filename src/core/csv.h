#pragma once
// Tables out as CSV text (RFC 4180): fields separated by ",", records ending
// in CR LF, a field in double quotes when it holds a comma, a double quote
// (written twice) or a line break. Texts are UTF-8 bytes and pass through
// unchanged.
//
// A table as the grids show it becomes a file a spreadsheet reads: figures
// are written as plain numbers, without the currency symbol, the thousands
// separators or the "%", so the spreadsheet takes them as numbers. What a
// column holds decides, not how a cell looks: a fund named "(12)" stays a
// text. A text a spreadsheet would run as a formula is written so that it
// stays a text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

// The two forms of CSV a spreadsheet reads without being asked: which one
// depends on its number settings (a decimal comma takes the second).
enum class CsvForm {
    CommaPoint,     // "," between the fields, "." before the decimals
    SemicolonComma, // ";" between the fields, "," before the decimals
};

// The field separator of a form.
char csvSeparator(CsvForm form);

// The byte-order mark a CSV file starts with, so that every spreadsheet
// reads it as UTF-8 and not as its own code page.
inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// One field, quoted when it must be (it holds `separator`, a double quote or
// a line break) or always, with `quoted`.
std::string csvField(std::string_view text, bool quoted = false, char separator = ',');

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

// plainNumber of a figure shown with the user's currency symbol, whatever
// the symbol holds: "F.1.50" with the symbol "F.", a euro sign and a blank
// before "15,954.72" as a hand-edited settings file may give them.
// A figure that reads without the symbol is read so first: a symbol made of
// digits or signs cannot be told from the figure's own.
std::optional<std::string> plainNumber(std::string_view shown, std::string_view currencySymbol);

// A heading on one line: line breaks, tabs and runs of blanks become one
// blank, the blanks at either end go, and so does a blank after a "/" that
// only a line break of the screen put there ("Interest/ Growth").
std::string headingText(std::string_view heading);

// A text a spreadsheet would take for a formula: one that begins with "=",
// "+", "-", "@", a tab or a carriage return.
bool looksLikeFormula(std::string_view text);

// A text the CSV writes after an apostrophe: one that looksLikeFormula,
// also after apostrophes of its own ("'=1" too, so that "''=1" reads back
// as "'=1" once the spreadsheet's guard is taken off).
bool needsFormulaGuard(std::string_view text);

// What a column of a table holds.
enum class CsvColumn {
    Figures, // amounts, counts, rates: written as plain numbers where they are
    Texts,   // names, descriptions, types, dates: written as they are shown
};

// A table's CSV text. `cells` holds the rows as shown, row 0 the headings;
// rows may differ in length (the missing cells are empty). `columns` says
// what each column holds (a column it does not reach holds figures), and
// `currencySymbol` is the symbol the figures show.
//  - The heading row is written with headingText.
//  - A row whose cells are all blank is left out. Every text is kept as it
//    is, one that looks like a rule ("=====") too: the rules a grid draws
//    are left out by the grid, which knows them (widgets/gridexport.h).
//  - A cell of a figure column is written as its plainNumber when it is a
//    figure (with a decimal comma in the semicolon form); every other cell
//    as its text without the blanks at either end.
//  - A text that needsFormulaGuard is written after an apostrophe and in
//    quotes, so that a spreadsheet shows it as the text it is and runs
//    nothing ("=1+2" becomes "'=1+2"); a figure is never changed that way.
std::string tableCsv(const std::vector<std::vector<std::string>> &cells,
                     const std::vector<CsvColumn> &columns = {},
                     std::string_view currencySymbol = {}, CsvForm form = CsvForm::CommaPoint);

// Reading: lists as spreadsheets save them, a line at a time, with a tab, a
// semicolon or a comma between the fields.

// The separator that decides a list, from one of its lines: a tab, else a
// semicolon, else a comma, outside double quotes; 0 for a line without one.
char csvSeparatorOf(std::string_view line);

struct CsvLine {
    enum Fault {
        None,
        UnclosedQuote,  // a quote opens a field and none closes it
        TextAfterQuote, // something other than the separator follows a closing quote
    };
    std::vector<std::string> fields;
    Fault fault = None;
    std::string faultField; // TextAfterQuote: the quoted field it follows
};

// The fields of a line: the quotes of a quoted field taken off (a quote
// inside it written twice), blanks and tabs around a field dropped, empty
// fields at the end left out. `separator` 0: the whole line is one field.
CsvLine csvFields(std::string_view line, char separator);

// The digits of "1,234,567" grouped by `mark` in threes after a first group
// of one to three digits (or without a mark at all), or nothing when the
// text is not such a number. An empty text gives "".
std::optional<std::string> groupedDigits(std::string_view whole, char mark);

} // namespace tw
