#pragma once
// The net worth printout: one page of the heading line, the asset and
// liability lines side by side, both totals and the net worth, 79 columns
// wide. The window recalculates the statement first, so what is printed is
// what is typed, with its totals; it asks for the heading before and hands
// the pages to the printer after.

#include "core/printmodel.h"
#include "networth/networth.h"

#include <string>
#include <vector>

namespace tw
{

struct NetWorthReport {
    std::string heading;       // the line asked for before printing
    int printerFontChoice = 0; // as in Session
    std::string currencySymbol;
    StatementResult result; // the statement as calculated
};

struct NetWorthPrintout {
    std::vector<Page> pages;
    int linesPerPage = 0; // what the font choice set
};

// At most 47 lines with 30 lines a side: one page in every font, so the
// printout breaks no page. Amounts print through "####,,###.00" (zero as
// ".00"), an empty amount as nothing; descriptions print their first 25
// characters. A figure wider than its field moves left into the blanks
// before it, else right, and always keeps a blank before it: nothing is cut.
NetWorthPrintout netWorthPrintout(const NetWorthReport &report);

} // namespace tw
