#pragma once
// The printout of the mortgage and loan window: the heading block with the
// inputs and the three result captions as they stand on the window, the
// table one line a period, broken into pages by its own line counter
// (starting at 24, 7 on continued pages, which repeat the column heading),
// and the totals. The window checks that there is a result and asks for the
// heading line before, and hands the pages to the printer after.

#include "calc/mortgage.h"
#include "core/printmodel.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw
{

struct MortgageReport {
    std::string heading;       // the heading
    int printerFontChoice = 0; // the printer font choice
    std::string currencySymbol;
    int mode = 1;                          // 1 years, 2 months
    Currency principal, ratePercent, term; // as the boxes hold them
    std::string compounding;               // the compounding box's text
    MortgageCaptions captions;             // as the window shows them
    std::vector<MortgageRow> rows;         // periods 1..n
    MortgageRow totals;
};

// The report of the window's inputs and its computed result, with the
// captions as the window shows them.
MortgageReport mortgageReport(const MortgageInput &input, const MortgageResult &result,
                              MortgageCaptions captions, const ReportSetup &setup);

struct MortgagePrintout {
    std::vector<Page> pages;
    int linesPerPage = 0; // what the font choice set; the window stores it
};

MortgagePrintout mortgagePrintout(const MortgageReport &report);

// What the mortgage printout and its variants (Pay More) print alike.
// One input line: the label at column 2, the value right-aligned in `width`
// from column 47, then an empty line.
void printReportInputLine(PrintDoc &doc, std::string_view label, const std::string &value,
                          int width = 14);
// The plan's four input lines: amount, rate, term and compounding.
void printPlanInputs(PrintDoc &doc, int mode, const std::string &currencySymbol, Currency principal,
                     Currency ratePercent, Currency term, const std::string &compounding);
// The table from its column heading to the totals line: a line a period,
// pages broken by a counter that starts at `counterStart` (the line of the
// first period) and at 7 on continued pages, which repeat the heading.
void printAmortizationTable(PrintDoc &doc, int printerFontChoice, int linesPerPage,
                            int counterStart, int mode, const std::vector<MortgageRow> &rows,
                            const MortgageRow &totals, const std::string &currencySymbol);

} // namespace tw
