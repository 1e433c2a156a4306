#pragma once
// The table window's two printouts: the transaction report of the fund (or
// every record) listed, followed by the fund's current value lines when they
// were computed; and the current value report of all funds in four-line
// blocks. Both are built as print-model pages; the window asks for the
// heading before and hands the pages to the printer after.

#include "core/workspace.h"
#include "core/printmodel.h"
#include "funds/fundmodel.h"

#include <string>
#include <vector>

namespace tw
{

struct FundPrintout {
    bool computed = true;
    std::string message; // "Cannot calculate." when a total left the range
    std::vector<Page> pages;
    int linesPerPage = 0; // as the font choice set it
    Currency average;     // what GrandTotal becomes
};

// The transaction report of SelectedFund (31: every record) from the
// workspace: ReportHeading, PrinterFontChoice, CurrencySymbol, the records,
// the fund's name and ReportLines(1) when ReportLines is dimensioned.
FundPrintout transactionPrintout(const Workspace &ws, const DateFormat &dateFormat);

// The current value report from SummaryTable rows 1..ItemCount and 31 as the
// value table left them, with the fund names.
FundPrintout valuePrintout(const Workspace &ws);

} // namespace tw
