#pragma once
// The printout of the Pay More window, in the mortgage printout's style: the
// heading, the plan's inputs and payment, the extra, the lump sum and the
// target, the summary lines, and the new table a line a period with its
// page breaks and totals.

#include "calc/mortgagereport.h"
#include "calc/paymore.h"
#include "core/printmodel.h"

#include <string>

namespace tw
{

struct PayMoreReport {
    ReportSetup setup;
    MortgageInput plan;         // the plan's inputs, as its window holds them
    std::string paymentCaption; // the plan's payment as the window shows it
    PayMoreResult result;       // a computed result
};

// The pages and the lines per page of the font choice.
MortgagePrintout payMorePrintout(const PayMoreReport &report);

} // namespace tw
