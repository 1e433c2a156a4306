#pragma once
// The comparison printout of the compound growth finder: the headings and
// the entries 1 to 12 on the first page, the entries 13 to 22 on a second
// page without headings. No line counter and no page footers.

#include "calc/compound.h"
#include "core/printmodel.h"

#include <string>
#include <vector>

namespace tw
{

struct CompoundReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string firstPage;     // entries 1 to 12
    std::string secondPage;    // entries 13 to 22
};

// The report of the comparison list, each entry's block on its page.
CompoundReport compoundReport(const std::vector<CompoundEntry> &entries, const ReportSetup &setup);

struct CompoundPrintout {
    std::vector<Page> pages;
    int linesPerPage = 0; // what the font choice set; the window keeps it
};

CompoundPrintout compoundPrintout(const CompoundReport &report);

} // namespace tw
