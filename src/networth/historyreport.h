#pragma once
// The net worth history printout: the heading line, the table of the kept
// dates (totals, net worth, change) with the change over the whole span,
// and, when the window shows it, the by-line table: each line's amount on
// each date, four dates to a block so that the page stays 79 columns wide.
// Long tables break their pages and repeat their column headings.

#include "core/date.h"
#include "core/printmodel.h"
#include "networth/history.h"

#include <string>
#include <vector>

namespace tw
{

struct HistoryReport {
    std::string heading;       // the line asked for before printing
    int printerFontChoice = 0; // as in Session
    DateFormat dateFormat;
    bool byLine = false; // the by-line table too
};

std::vector<Page> historyPrintout(const History &history, const HistoryReport &report);

} // namespace tw
