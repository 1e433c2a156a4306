#pragma once
// The printout of the retirement-income window, in either withdrawal
// choice: the inputs of the choice, the year table broken into pages by the
// line counter, and the totals.

#include "calc/retirement.h"
#include "calc/yeartable.h"
#include "core/printmodel.h"

#include <string>
#include <vector>

namespace tw
{

struct RetirementPrintout {
    std::vector<Page> pages;
    int linesPerPage = 0; // what the font choice set; the window stores it
};

// The inputs carry the choice.
using RetirementReport = TableReport<RetirementInput, RetirementRow>;

// The years printed: in the fixed choice the N that `yearsText` holds, in
// the percentage choice the years box; either is taken only within the
// result's itemCount, the years it holds.
int retirementReportYears(const RetirementInput &input, const RetirementResult &result,
                          const std::string &yearsText);

// The printout's data of a computed result; `input` decides the choice.
RetirementReport retirementReport(const RetirementInput &input, const RetirementResult &result,
                                  const std::string &yearsText, const ReportSetup &setup);

// The heading block of the choice, the year lines with the counter starting
// at 20 (percentage) or 18 (fixed amount), 6 on continued pages, which repeat
// the column heading, then the rule and the totals.
RetirementPrintout retirementPrintout(const RetirementReport &report);

} // namespace tw
