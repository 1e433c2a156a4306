#pragma once
// A price list read into the prices window: a text file with one fund a
// line, "fund name, price", as a spreadsheet or a broker's page exports it.
//
//  - UTF-8 text (a byte-order mark is skipped); a file without the mark
//    that is not UTF-8 is read as Windows-1252, the code page spreadsheets
//    save CSV in, and the message says so. A file that holds a NUL or
//    another control byte than tab, CR and LF is refused, and so is one
//    with the mark that is not UTF-8. Lines end in LF, CR LF or CR.
//  - The fields are separated by a tab, a semicolon or a comma: the first
//    line that holds any of them outside quotes decides for the whole file,
//    a tab before a semicolon before a comma (so "12,5" in a semicolon list
//    is a price with a decimal comma, not two fields).
//  - A field may be quoted as in CSV ("Smith, Jones Fund"; "" is a quote);
//    blanks around a field are dropped.
//  - A third field (a date) is read past; more fields are refused. Lines
//    with nothing but blanks and separators are skipped.
//  - The first line that is not blank is a heading, and skipped, when its
//    price field holds no digit ("Fund;Price") or it has no second field.
//  - A name matches the funds in memory with blanks around it dropped and
//    upper and lower case alike (Latin, Greek and Cyrillic letters). A name
//    several funds carry gives each of them the price. A name no fund
//    carries is listed back, not refused.
//  - A price is written as spreadsheets write it: the user's currency
//    symbol, "$", the euro or the pound sign may stand before or after it;
//    in a list separated by semicolons or tabs a comma is a decimal comma
//    ("12,50"), with "." or a blank between groups of thousands
//    ("1.234,50", "1 234,50"), and a point is a decimal point with "," or a
//    blank between them ("1,234.50"); where both appear the last is the
//    decimal mark. In a comma list a comma of a quoted price groups
//    thousands ("1,234.50"); a decimal comma there, or any comma in a price
//    that is not quoted, is refused with what to do, as the fields' own
//    commas make which is which a guess.
//  - The price is then what the prices grid lets the user type: at most 7
//    digits before the point and 4 after, no sign. It is typed key by key
//    through the grid's own typing rules, so the cell shows what typing it
//    would show.
//  - A fund named twice with the same price is priced once; with two
//    different prices the file is refused (which one was meant is a guess).
//
// The reader answers all or nothing: either every line was read, or the
// refusal names the first line at fault and nothing is taken from the file.

#include "core/currency.h"
#include "core/typedkey.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

// The prices grid's typing rules: what typing a price allows, and so what a
// price list may hold.
TypedKeyRules priceEntryRules();

// A longer file or one of more lines is refused before it is read: thirty
// funds never need that much.
inline constexpr std::size_t kMaxPriceListBytes = 1024 * 1024;
inline constexpr int kMaxPriceListLines = 10000;

inline constexpr char kImportPricesTitle[] = "Import Prices";

struct ImportedPrice {
    int fundRow = 0; // 1..the number of funds
    int line = 0;    // the file's line that gave it
    Currency price;
    std::string cellText; // what the price cell shows once the price is typed
};

struct UnknownName {
    int line = 0;
    std::string name;
};

struct PriceList {
    bool ok = false;
    // Refused: the line at fault (1-based, counted in the file as it is,
    // blank lines included; 0 for the file as a whole) and why, without the
    // line number.
    int line = 0;
    std::string error;

    std::vector<ImportedPrice> prices; // one a fund, by fund row
    std::vector<int> fundsWithout;     // fund rows the file gave no price
    std::vector<UnknownName> unknown;  // lines whose name no fund carries
    int headingLine = 0;               // the line skipped as a heading; 0 for none
    std::string heading;
    bool windows1252 = false; // read as Windows-1252, not UTF-8
};

// `fundNames[i]` is the name of fund row i + 1; `currencySymbol` the user's.
PriceList parsePriceList(std::string_view bytes, const std::vector<std::string> &fundNames,
                         std::string_view currencySymbol = {});
// parsePriceList of a file's contents; a missing, unreadable or too large
// file is refused with line 0 before anything is read.
PriceList readPriceListFile(const std::string &path, const std::vector<std::string> &fundNames,
                            std::string_view currencySymbol = {});

// What the user is told after an import from `fileName`: how many prices
// were set, which funds got none and which lines named no fund; or, for a
// refused file, the line and the reason, and that nothing changed.
// `fundNames` as for parsePriceList.
std::string priceListMessage(const PriceList &list, std::string_view fileName,
                             const std::vector<std::string> &fundNames);

// The name as it is compared: blanks around it dropped, letters folded to
// lower case.
std::string comparableName(std::string_view name);

} // namespace tw
