#pragma once
// The printout of the mortgage and loan window: the heading block with the
// inputs and the three result captions as they stand on the window, the
// table one line a period, broken into pages by its own line counter
// (starting at 24, 7 on continued pages, which repeat the column heading),
// and the totals. The window checks that there is a result and asks for the
// heading line before, and hands the pages to the printer after.

#include "calc/calcstate.h"
#include "calc/mortgage.h"
#include "core/printmodel.h"

#include <string>
#include <vector>

namespace tw
{

struct MortgageReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string currencySymbol;
    int mode = 1;                          // 1 years, 2 months
    Currency principal, ratePercent, term; // inputs(1..3)
    std::string compounding;               // the compounding box's text
    MortgageCaptions captions;             // as the window shows them
    std::vector<MortgageRow> rows;         // table rows 1..n
    MortgageRow totals;                    // table row n+1
};

// Gathers the report from the window's state and texts; n is the state's
// result count (the term of the valid result), so it must not be 0. `mode`
// is 1 for a mortgage, 2 for a loan.
MortgageReport mortgageReportFrom(const CalcState &state, int mode, std::string compounding,
                                  MortgageCaptions captions, const ReportSetup &setup);

struct MortgagePrintout {
    std::vector<Page> pages;
    int linesPerPage = 0; // what the font choice set; the window stores it
};

MortgagePrintout mortgagePrintout(const MortgageReport &report);

} // namespace tw
