/*
 * Builds the two printouts of the savings window as print-model pages. For the plan,
 * savingsPlanReport gathers inputs and rows through tableReport, and savingsPlanPrintout prints a
 * heading, a title, the six inputs and then the year table through printYearTable. For
 * comparisons, savingsComparisonReport joins each entry's ready-made report text into a first-page
 * or second-page string, and savingsComparisonPrintout prints fixed column headings followed by
 * those strings. Each printout selects the printer font before anything is printed, because that
 * call sets the lines per page that is returned with the pages.
 */
#include "calc/savingsreport.h"

#include "core/numfmt.h"

namespace tw
{

namespace
{

// Same length as the underline that ends each entry in comparisonReportText, so the heading rule
// and the entry rules line up.
const std::string kComparisonUnderline(77, '_');

// Label at column 2, value right-aligned in a 14-character field starting at column 52, then the
// optional suffix ("%" for the rates); the empty line after it puts a blank line between inputs.
void printInputLine(PrintDoc &doc, std::string_view label, const std::string &value,
                    std::string_view after = {})
{
    doc.print({col(2), label, col(52), rightField(value, 14), after});
    doc.emptyLine();
}

} // namespace

SavingsPlanReport savingsPlanReport(const SavingsInput &input, const SavingsResult &result,
                                    const ReportSetup &setup)
{
    // n is itemCount, which is 0 for a refusal or a term of 0, so such a result yields a report
    // without year lines.
    return tableReport<SavingsPlanReport>(input, result, result.itemCount, setup);
}

SavingsPrintout savingsPlanPrintout(const SavingsPlanReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const std::string &sym = report.currencySymbol;
    const SavingsInput &in = report.inputs;

    // Must come first: it sets the font and writes the page length into linesPerPage, which is
    // returned with the pages.
    selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.print({col(2), report.heading});
    doc.emptyLine();
    doc.emptyLine();
    doc.print({col(25), "Investment Growth Calculation"});
    doc.emptyLine();
    doc.emptyLine();

    printInputLine(doc, "Amount of Lump Sum Invested at Start",
                   sym + formatNumber(in.lumpSum, "##,,###.00"));
    printInputLine(doc, "Annual Amount Invested each Year",
                   sym + formatNumber(in.yearlyAmount, "##,,###.00"));
    printInputLine(doc, "Increase the annual Investment Rate by",
                   formatNumber(in.increasePercent, "###.00"), "%");
    printInputLine(doc, "Annual Interest/Growth Rate(%)", formatNumber(in.ratePercent, "###.00"),
                   "%");
    printInputLine(doc, "Time in Years", formatNumber(in.years, "###"));
    printInputLine(doc, "Adjust for Annual Inflation Rate(%)",
                   formatNumber(in.inflationPercent, "###.00"), "%");
    doc.emptyLine();
    // The line counter starts at 25, covering the heading block and input lines above.
    printYearTable(doc, report.printerFontChoice, linesPerPage, 25, report.yearRows, report.totals,
                   sym);
    finishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

SavingsComparisonReport savingsComparisonReport(const std::vector<ComparisonEntry> &entries,
                                                const ReportSetup &setup)
{
    // Aggregate order: heading, font choice, first page, second page, with both pages empty to
    // start.
    SavingsComparisonReport report{setup.heading, setup.printerFontChoice, {}, {}};
    for (const ComparisonEntry &e : entries)
        (e.reportElement == 2 ? report.secondPage : report.firstPage) += e.reportText;
    return report;
}

SavingsPrintout savingsComparisonPrintout(const SavingsComparisonReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.print({col(2), report.heading});
    doc.emptyLine();
    doc.emptyLine();
    doc.print({col(30), "Investment Growth Comparisons"});
    doc.emptyLine();
    doc.emptyLine();
    doc.print(
        {col(2), "Year Lump Sum   Annual     Interest Salary   Inflation   Total       Current"});
    doc.print(
        {col(2), "End  Investment Investment /Growth  Increase Rate(%)     Invested    Value"});
    doc.print({col(2), kComparisonUnderline});
    doc.emptyLine();
    doc.print({col(1), report.firstPage});

    // The second page exists only when one of the entries being printed is entry 16 or later.
    if (!report.secondPage.empty()) {
        doc.newPage();
        // The font is selected again for the new page, as it was at the top of the first.
        selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
        doc.emptyLine();
        doc.emptyLine();
        // The continued page repeats only the rule, not the title or the column headings.
        doc.print({col(2), kComparisonUnderline});
        doc.emptyLine();
        doc.print({col(1), report.secondPage});
    }
    finishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
