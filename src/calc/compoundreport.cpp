/*
 * Lays out the comparison list as a printout. compoundReport appends each entry's ready-made block
 * to the page text that its reportElement names. compoundPrintout then prints the headings with
 * the first page's text, and adds a second page only when there is text for it.
 */
#include "calc/compoundreport.h"

namespace tw
{

CompoundReport compoundReport(const std::vector<CompoundEntry> &entries, const ReportSetup &setup)
{
    CompoundReport r{setup.heading, setup.printerFontChoice, {}, {}};
    for (const CompoundEntry &e : entries)
        (e.reportElement == 1 ? r.firstPage : r.secondPage) += e.reportText;
    return r;
}

CompoundPrintout compoundPrintout(const CompoundReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.print({col(2), report.heading});
    doc.emptyLine();
    doc.print({col(27), "Annual Compounding Comparisons"});
    doc.emptyLine();
    doc.emptyLine();
    doc.print(
        {col(2), "Term in          Cost of         Current or      Compounded at   Total Rate(%)"});
    doc.print(
        {col(2), " Years        Investment       Future Value     Annual Rate(%)     over Period"});
    doc.print({col(2), std::string(78, '_')});
    // The entries carry their own line breaks; each block starts with one.
    doc.print({col(1), report.firstPage});

    if (!report.secondPage.empty()) {
        doc.newPage();
        // The font choice is applied again after the page break, and three empty lines then lead
        // the second page's blocks.
        selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
        doc.emptyLine();
        doc.emptyLine();
        doc.emptyLine();
        doc.print({col(1), report.secondPage});
    }
    finishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
