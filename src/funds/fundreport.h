#pragma once
// The table window's two printouts: the transaction report of the fund (or
// every record) listed, followed by the fund's current value lines when they
// were computed; and the current value report of all funds in four-line
// blocks. Both are built as print-model pages; the window asks for the
// heading before and hands the pages to the printer after.

#include "core/printmodel.h"
#include "funds/funddate.h"
#include "funds/fundmodel.h"
#include "funds/fundreturn.h"

#include <string>
#include <vector>

namespace tw
{

struct FundPrintout {
    bool computed = true;
    std::string message; // "Cannot calculate." when a total left the range
    std::vector<Page> pages;
    int linesPerPage = 0; // as the font choice set it
    Currency average;     // the listing's average cost per share
};

// The transaction report of fund `selectedFund` (kAllRecordsRow: every
// record): its records and name, then `currentValueLines` when not empty
// (the fund's current value as the listing computed it).
FundPrintout transactionPrintout(const FundBook &book, int selectedFund, const ReportSetup &setup,
                                 const DateFormat &dateFormat,
                                 const std::string &currentValueLines = {});

// The current value report from the holdings and totals as the value table
// left them, with the fund names; then, given `returns`, the block of each
// fund's annual return and the total's, headed by their day in
// `dateFormat`, the rates where the table's percentages stand.
FundPrintout valuePrintout(const FundBook &book, const ReportSetup &setup,
                           const AnnualReturns *returns = nullptr,
                           const DateFormat &dateFormat = {});

} // namespace tw
