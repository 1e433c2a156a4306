#pragma once
// The two printouts of the savings window: the plan with its inputs and year
// table (broken into pages by the line counter), and the list of comparison
// entries collected so far. Both are built as print-model pages; the window
// checks that there is a result and asks for the heading before, and hands
// the pages to the printer after.

#include "calc/calcstate.h"
#include "calc/savings.h"
#include "core/printmodel.h"

#include <string>
#include <vector>

namespace tw
{

// The pages of a printout and the lines per page that the font choice set.
struct SavingsPrintout {
    std::vector<Page> pages;
    int linesPerPage = 0;
};

struct SavingsPlanReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string currencySymbol;
    SavingsInput inputs;              // inputs(1..6)
    std::vector<SavingsRow> yearRows; // table rows 1..n
    SavingsRow totals;                // table row n+1
};

// Gathers the plan printout's data from the window's state: n is results (the
// term of the valid result), so it must not be 0.
SavingsPlanReport savingsPlanReportFrom(const CalcState &state, const ReportSetup &setup);

// Heading block, the six input lines, the column heading, the year lines with
// the line counter starting at 25 (6 on continued pages, which repeat the
// column heading), the underline and the totals line.
SavingsPrintout savingsPlanPrintout(const SavingsPlanReport &report);

struct SavingsComparisonReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string firstPage;     // reportLines(1): entries 1 to 15
    std::string secondPage;    // reportLines(2): entries 16 to 22
};

SavingsComparisonReport savingsComparisonReportFrom(const CalcState &state,
                                                    const ReportSetup &setup);

// Headings and the entry lines of reportLines(1); the entries of
// reportLines(2), when there are any, on a new page. No line counter and no
// page footer. After printing, the window dimensions texts (0..2) and
// reportLines (0..3) again, so the entries printed are not printed twice.
SavingsPrintout savingsComparisonPrintout(const SavingsComparisonReport &report);

} // namespace tw
