#pragma once
// The printout of the retirement-income window, in either withdrawal
// choice: the inputs of the choice, the year table broken into pages by the
// line counter, and the totals.

#include "calc/calcstate.h"
#include "calc/retirement.h"
#include "core/printmodel.h"

#include <string>
#include <vector>

namespace tw
{

struct RetirementPrintout {
    std::vector<Page> pages;
    int linesPerPage = 0; // what the font choice set; the window stores it
};

struct RetirementReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string currencySymbol;
    RetirementInput inputs;              // inputs(1..4) and the choice
    std::vector<RetirementRow> yearRows; // table rows 1..N
    RetirementRow totals;                // table row N + 1
};

// The years printed: in the fixed choice the N that `yearsText` holds, in
// the percentage choice inputs(4); either is taken only within the valid
// result (results), which is what the table holds.
int retirementReportYears(const CalcState &state, bool fixedAmount, const std::string &yearsText);

RetirementReport retirementReportFrom(const CalcState &state, bool fixedAmount,
                                      const std::string &yearsText, const ReportSetup &setup);

// The heading block of the choice, the year lines with the counter starting
// at 20 (percentage) or 18 (fixed amount), 6 on continued pages, which repeat
// the column heading, then the rule and the totals.
RetirementPrintout retirementPrintout(const RetirementReport &report);

} // namespace tw
