#pragma once
// The two printouts of the savings window: the plan with its inputs and year
// table (broken into pages by the line counter), and the list of comparison
// entries collected so far. Both are built as print-model pages; the window
// checks that there is a result and asks for the heading before, and hands
// the pages to the printer after.

#include "calc/savings.h"
#include "calc/yeartable.h"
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

using SavingsPlanReport = TableReport<SavingsInput, SavingsRow>;

// Gathers the plan printout's data: n is the result's itemCount, so a
// computed result of at least one year.
SavingsPlanReport savingsPlanReport(const SavingsInput &input, const SavingsResult &result,
                                    const ReportSetup &setup);

// Heading block, the six input lines, the column heading, the year lines with
// the line counter starting at 25 (6 on continued pages, which repeat the
// column heading), the underline and the totals line.
SavingsPrintout savingsPlanPrintout(const SavingsPlanReport &report);

struct SavingsComparisonReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string firstPage;     // the lines of entries 1 to 15
    std::string secondPage;    // the lines of entries 16 to 22
};

// The printout of `entries` (those not printed yet), each on the page its
// reportElement names.
SavingsComparisonReport savingsComparisonReport(const std::vector<ComparisonEntry> &entries,
                                                const ReportSetup &setup);

// Headings and the lines of the first page's entries; those of the second,
// when there are any, on a new page. No line counter and no page footer.
// After printing, the window leaves the entries printed out of its next
// printout, so they are not printed twice.
SavingsPrintout savingsComparisonPrintout(const SavingsComparisonReport &report);

} // namespace tw
