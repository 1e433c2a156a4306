/*
 * Builds and lays out the printed mortgage or loan report. mortgageReport copies into a
 * MortgageReport the window's inputs, the computed rows and totals, and the captions as the window
 * shows them. mortgagePrintout then writes that report into a PrintDoc in a fixed order: the font
 * choice, the heading and title, the four plan inputs, the three captions, the amortization table,
 * and finally finishPrintout. The table's page breaks come from a PageCounter, whose callback
 * reprints the column heading and rule at the top of each continued page. The report holds copies
 * and shares no state with the window.
 */
#include "calc/mortgagereport.h"

#include "core/numfmt.h"

namespace tw
{

namespace
{

// 75 underscores, drawn under the column heading, above the totals and again under the heading on
// each continued page.
const std::string kRule(75, '_');
// One pattern for the period rows and the totals, so the two sets of figures come out in the same
// form under each other.
constexpr std::string_view kRowPattern = "####,,###.00";

// A figure right-aligned in its field, never cut.
PrintItem field(std::string text, int width)
{
    return rightField(std::move(text), width);
}

std::string_view columnHeading(int mode)
{
    // Only mode 2 gets the Month heading; any other mode prints the Year heading, just as
    // mortgageReport treats any mode but 2 as 1.
    return mode == 2
               ? "Month         Interest Paid           Principal Paid                Balance"
               : "Year          Interest Paid           Principal Paid                Balance";
}

} // namespace

MortgageReport mortgageReport(const MortgageInput &input, const MortgageResult &result,
                              MortgageCaptions captions, const ReportSetup &setup)
{
    MortgageReport r;
    r.heading = setup.heading;
    r.printerFontChoice = setup.printerFontChoice;
    r.currencySymbol = setup.currencySymbol;
    // Normalised here, so the printout only ever sees 1 or 2, whatever the window's input held.
    r.mode = input.mode == 2 ? 2 : 1;
    r.principal = input.principal;
    r.ratePercent = input.ratePercent;
    r.term = input.term;
    r.compounding = input.compounding;
    r.captions = std::move(captions);
    // The rows and totals are copied, so the report does not depend on the result object after
    // this call returns.
    r.rows = result.rows;
    r.totals = result.totals;
    return r;
}

MortgagePrintout mortgagePrintout(const MortgageReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const std::string &sym = report.currencySymbol;
    const bool loan = report.mode == 2;

    // Sets linesPerPage through its reference argument, so it must run before the table, whose
    // page counter needs it; the value is also returned with the pages.
    selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.print({col(2), report.heading});
    doc.emptyLine();
    if (loan)
        doc.print({col(28), "Monthly Payments on a Loan"});
    else
        doc.print({col(32), " Mortgage Table"});
    doc.emptyLine();
    printPlanInputs(doc, report.mode, sym, report.principal, report.ratePercent, report.term,
                    report.compounding);
    printReportInputLine(doc, "Monthly Principal and Interest Payment", report.captions.payment);
    printReportInputLine(doc, "Total of Monthly Payments over One Year", report.captions.yearTotal);
    printReportInputLine(doc, "Total of All Payments", report.captions.allPayments);
    doc.emptyLine();
    printAmortizationTable(doc, report.printerFontChoice, linesPerPage, 24, report.mode,
                           report.rows, report.totals, sym);
    finishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

void printReportInputLine(PrintDoc &doc, std::string_view label, const std::string &value,
                          int width)
{
    // The label starts at column 2 and the value is right-aligned in a field starting at column
    // 47; the empty line after it double-spaces the heading block.
    doc.print({col(2), label, col(47), field(value, width)});
    doc.emptyLine();
}

void printPlanInputs(PrintDoc &doc, int mode, const std::string &sym, Currency principal,
                     Currency ratePercent, Currency term, const std::string &compounding)
{
    // The symbol is joined to the figure before right-alignment, so it sits directly left of the
    // digits and is not pinned to column 47.
    printReportInputLine(doc, mode == 2 ? "Principal Amount of Loan" : "Amount of Mortgage",
                         sym + formatNumber(principal, "#####,,###.00"));
    // The rate as typed, three decimals: formatting R / 100 with a percent
    // pattern would need R / 100 rounded first.
    printReportInputLine(doc, "Annual Interest Rate (%)",
                         formatNumber(ratePercent, "###.000") + "%", 15);
    printReportInputLine(doc, mode == 2 ? "Term in Months" : "Term in Years",
                         formatNumber(term, "###"));
    printReportInputLine(doc, "Compounding Periods", compounding);
}

void printAmortizationTable(PrintDoc &doc, int printerFontChoice, int linesPerPage,
                            int counterStart, int mode, const std::vector<MortgageRow> &rows,
                            const MortgageRow &t, const std::string &sym)
{
    const std::string_view heading = columnHeading(mode);
    doc.print({col(2), heading});
    doc.print({col(2), kRule});
    doc.emptyLine();

    // The first page counts from counterStart and continued pages from 7; heading is a view of a
    // string literal, so capturing it by value stays valid for the counter's life.
    PageCounter counter(doc, printerFontChoice, linesPerPage, counterStart, 7,
                        [heading](PrintDoc &d) {
                            d.emptyLine();
                            d.emptyLine();
                            d.emptyLine();
                            d.print({col(2), heading});
                            d.print({col(2), kRule});
                            d.emptyLine();
                        });
    for (const MortgageRow &r : rows) {
        // The period number takes 3 columns at column 2; interest, principal and balance each take
        // a 14-wide field at columns 15, 40 and 63, the same fields the totals line uses.
        doc.print({col(2), field(formatNumber(r.period, "###"), 3), col(15),
                   field(formatNumber(r.interest, kRowPattern), 14), col(40),
                   field(formatNumber(r.principal, kRowPattern), 14), col(63),
                   field(formatNumber(r.balance, kRowPattern), 14)});
        // Only period lines are counted; the rule and totals below the loop are printed without
        // passing through the counter.
        counter.countLine();
    }

    doc.print({col(2), kRule});
    doc.emptyLine();
    // The totals carry the currency symbol inside their 14-wide fields, while the period rows do
    // not.
    doc.print({col(2), "Total:", col(15), field(sym + formatNumber(t.interest, kRowPattern), 14),
               col(40), field(sym + formatNumber(t.principal, kRowPattern), 14), col(63),
               field(sym + formatNumber(t.balance, kRowPattern), 14)});
}

} // namespace tw
