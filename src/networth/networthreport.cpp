/*
 * Builds the printout line by line in a PrintDoc: the font choice fixes the lines per page, fixed
 * heading rows follow, then one row per line number holding the asset and the liability of that
 * number, then a rule, both totals and the net worth, and finishPrintout closes the document
 * before its pages are returned.
 */
#include "networth/networthreport.h"

#include "core/numfmt.h"
#include "core/text.h"

#include <algorithm>

namespace tw
{

namespace
{

constexpr int kDescriptionChars = 25;

std::string amountText(const std::optional<Currency> &amount)
{
    return amount ? formatNumber(*amount, "####,,###.00") : std::string();
}

} // namespace

NetWorthPrintout netWorthPrintout(const NetWorthReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const StatementResult &r = report.result;
    const std::string &sym = report.currencySymbol;

    // linesPerPage is filled in by the font choice and returned as it is with the pages.
    selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.emptyLine();
    doc.print({col(2), report.heading});
    doc.emptyLine();
    doc.print({col(32), "NET WORTH STATEMENT"});
    doc.emptyLine();
    doc.emptyLine();
    doc.print({col(2), "ASSETS", col(42), "LIABILITIES"});
    doc.print({col(2), std::string(6, '_'), col(42), std::string(11, '_')});
    doc.emptyLine();

    // Rows run to the longer list; past its count the shorter side's lines are empty in the tidied
    // result, so those cells print blank.
    const int m = std::max(r.assetCount, r.liabilityCount);
    for (int k = 1; k <= m; ++k) {
        const NetLine &a = r.statement.assets[k];
        const NetLine &l = r.statement.liabilities[k];
        doc.print({col(2), firstChars(a.description, kDescriptionChars), col(28),
                   rightField(amountText(a.amount), 12), col(42),
                   firstChars(l.description, kDescriptionChars), col(68),
                   rightField(amountText(l.amount), 12)});
    }
    doc.emptyLine();
    doc.print({col(1), " " + std::string(78, '_')});
    doc.emptyLine();
    doc.print({col(2), "Total Assets", col(27),
               rightField(sym + formatNumber(r.assetTotal, "####,,###.00"), 13), col(42),
               "Total Liabilities", col(67),
               rightField(sym + formatNumber(r.liabilityTotal, "####,,###.00"), 13)});
    doc.emptyLine();
    doc.emptyLine();
    doc.print(
        {col(30), "Net Worth = ", rightField(sym + formatNumber(r.netWorth, "####,,###.00"), 14)});
    finishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
