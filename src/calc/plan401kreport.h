#pragma once
// The 401(k) printout: the inputs, the year table broken into pages by the
// line counter, and the totals. Built as print-model pages; the window checks
// that there is a result and asks for the heading before, and hands the
// pages to the printer after.

#include "calc/plan401k.h"
#include "calc/yeartable.h"
#include "core/printmodel.h"

#include <string>
#include <vector>

namespace tw
{

struct Plan401kReport : TableReport<Plan401kInput, Plan401kRow> {
    Currency startingBalance;
};

// Gathers the printout's data; n is the result's itemCount, so a computed
// result of at least one year.
Plan401kReport plan401kReport(const Plan401kInput &input, const Plan401kResult &result,
                              const ReportSetup &setup);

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
