#include "calc/paymorereport.h"

#include "core/numfmt.h"

namespace tw
{

MortgagePrintout payMorePrintout(const PayMoreReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const PayMoreResult &r = report.result;
    const std::string &sym = report.setup.currencySymbol;
    const bool loan = r.mode() == 2;
    const auto amount = [&sym](Currency c) { return sym + formatNumber(c, "#####,,###.00"); };

    selectPrinterFont(doc, report.setup.printerFontChoice, linesPerPage);
    doc.print({col(2), report.setup.heading});
    doc.emptyLine();
    doc.print({col(28), loan ? "Paying More on a Loan" : "Paying More on a Mortgage"});
    doc.emptyLine();
    int inputLines = 0;
    const auto input = [&](std::string_view label, const std::string &value) {
        printReportInputLine(doc, label, value);
        ++inputLines;
    };
    const MortgageInput &plan = report.plan;
    printPlanInputs(doc, r.mode(), sym, plan.principal, plan.ratePercent, plan.term,
                    plan.compounding);
    input("Monthly Principal and Interest Payment", report.paymentCaption);
    input("Extra Amount with each Payment", amount(r.extra));
    input("Lump Sum", amount(r.lumpSum));
    if (r.lumpSum > Currency{})
        input("Lump Sum paid in Month", std::to_string(r.lumpMonth));
    if (r.target)
        input(loan ? "Free of Debt within Months" : "Free of Debt within Years",
              std::to_string(*r.target));
    const std::vector<std::string> summary = payMoreSummary(r, sym);
    for (const std::string &line : summary)
        doc.print({col(2), line});
    doc.emptyLine();
    // The page's first empty line, the heading block of four lines, the
    // plan's four inputs and these, each with its empty line, the summary,
    // its empty line and the table's three heading lines come before the
    // first period.
    const int above = 1 + 4 + 2 * (4 + inputLines) + static_cast<int>(summary.size()) + 1 + 3;
    printAmortizationTable(doc, report.setup.printerFontChoice, linesPerPage, above + 1, r.mode(),
                           r.rows, r.totals, sym);
    finishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
