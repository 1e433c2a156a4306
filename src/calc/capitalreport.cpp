/*
 * Turns a capital-required result into printed pages. capitalReport gathers the inputs, the year
 * rows, the totals and the print setup. capitalPrintout writes the title and the three inputs,
 * then leaves the year lines and the totals to printYearTable. It returns the pages together with
 * the lines per page that the printer font set.
 */
#include "calc/capitalreport.h"

#include "core/numfmt.h"

namespace tw
{

CapitalReport capitalReport(const CapitalInput &input, const CapitalResult &result,
                            const ReportSetup &setup)
{
    return tableReport<CapitalReport>(input, result, result.itemCount, setup);
}

CapitalPrintout capitalPrintout(const CapitalReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const std::string &sym = report.currencySymbol;
    const CapitalInput &in = report.inputs;

    // Sets linesPerPage from the font choice; the value is returned with the pages rather than
    // used here.
    selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.print({col(2), report.heading});
    doc.emptyLine();
    doc.print({col(22), "Amount of Annual Investment Required"});
    doc.emptyLine();
    doc.emptyLine();
    doc.print({col(2), "Amount of Capital I want on Retirement.", col(52),
               rightField(sym + formatNumber(in.capital, "##,,###.00"), 14)});
    doc.emptyLine();
    doc.print({col(2), "Annual Interest/Growth Rate(%).", col(53),
               rightField(formatNumber(in.ratePercent, "###.00") + "%", 14)});
    doc.emptyLine();
    doc.print({col(2), "At the end of how many Years.", col(52),
               rightField(formatNumber(in.years, "###"), 14)});
    doc.emptyLine();
    doc.emptyLine();
    printYearTable(doc, report.printerFontChoice, linesPerPage, 18, report.yearRows, report.totals,
                   sym);
    finishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
