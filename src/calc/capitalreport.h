#pragma once
// The printout of the capital-required window: the inputs, the year table
// broken into pages by the line counter, and the totals. The window checks
// that there is a result and asks for the heading before, and hands the
// pages to the printer after.

#include "calc/capital.h"
#include "calc/yeartable.h"
#include "core/printmodel.h"

#include <string>
#include <vector>

namespace tw
{

struct CapitalPrintout {
    std::vector<Page> pages;
    int linesPerPage = 0; // what the font choice set; the window stores it
};

using CapitalReport = TableReport<CapitalInput, CapitalRow>;

// Gathers the printout's data: n is the result's itemCount.
CapitalReport capitalReport(const CapitalInput &input, const CapitalResult &result,
                            const ReportSetup &setup);

// The heading block, the year lines with the counter starting at 18 (6 on
// continued pages, which repeat the column heading), the rule and totals.
CapitalPrintout capitalPrintout(const CapitalReport &report);

} // namespace tw
