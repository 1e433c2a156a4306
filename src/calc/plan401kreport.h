#pragma once
// The 401(k) printout: the inputs, the year table broken into pages by the
// line counter, and the totals. Built as print-model pages; the window checks
// that there is a result and asks for the heading before, and hands the
// pages to the printer after.

#include "calc/calcstate.h"
#include "calc/plan401k.h"
#include "core/printmodel.h"

#include <string>
#include <vector>

namespace tw
{

struct Plan401kReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string currencySymbol;
    Plan401kInput inputs;              // inputs(1..8)
    Currency startingBalance;          // table(4, 0)
    std::vector<Plan401kRow> yearRows; // table rows 1..n
    Plan401kRow totals;                // table row n+1
};

// Gathers the printout's data from the window's state; n is results (the years
// of the valid result), so it must not be 0.
Plan401kReport plan401kReportFrom(const CalcState &state, const ReportSetup &setup);

struct Plan401kPrintout {
    std::vector<Page> pages;
    int linesPerPage = 0; // what the font choice set; the window keeps it
};

// The heading block, the starting balance line when the balance is above 1,
// one line per year (the counter starts at 28, or 29 after the balance line,
// and 6 on continued pages, which repeat the column heading), the rule and
// the totals.
Plan401kPrintout plan401kPrintout(const Plan401kReport &report);

} // namespace tw
