#pragma once
// The comparison printout of the compound growth finder: the headings and
// the entries 1 to 12 on the first page, the entries 13 to 22 on a second
// page without headings. No line counter and no page footers.

#include "calc/calcstate.h"
#include "core/printmodel.h"

#include <string>
#include <vector>

namespace tw
{

struct CompoundReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string firstPage;     // reportLines(1): entries 1 to 12
    std::string secondPage;    // reportLines(2): entries 13 to 22
};

CompoundReport compoundReportFrom(const CalcState &state, const ReportSetup &setup);

struct CompoundPrintout {
    std::vector<Page> pages;
    int linesPerPage = 0; // what the font choice set; the window keeps it
};

CompoundPrintout compoundPrintout(const CompoundReport &report);

} // namespace tw
