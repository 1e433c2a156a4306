/*
 * Lays out the 401(k) printout as print-model pages. plan401kReport gathers the inputs, the
 * result's leading rows and the starting balance through the shared table report. plan401kPrintout
 * then prints the heading, eight input lines, the column heading, an optional balance line, one
 * counted line per year, and the rule and totals. The page counter's callback repeats the column
 * heading on each continued page, so that heading lives in one helper used in both places.
 */
#include "calc/plan401kreport.h"

#include "core/numfmt.h"

namespace tw
{

namespace
{

const std::string kColumnHeading =
    " Year   Annual Salary   Contributions   Interest/Growth    Current Value";
// A leading space and 71 underscores, printed from column 2 under the heading and again above the
// totals.
const std::string kRule = " " + std::string(71, '_');
constexpr std::string_view kPattern = "####,,###.00";

void printColumnHeading(PrintDoc &doc)
{
    doc.print({col(2), kColumnHeading});
    doc.print({col(2), kRule});
    doc.emptyLine();
}

// One line of the input block: the label, the value right-aligned in 14 from
// `column`, an empty line after it.
void printInputLine(PrintDoc &doc, std::string_view label, int column, const std::string &value)
{
    doc.print({col(2), label, col(column), rightField(value, 14)});
    doc.emptyLine();
}

} // namespace

Plan401kReport plan401kReport(const Plan401kInput &input, const Plan401kResult &result,
                              const ReportSetup &setup)
{
    // The row count passed is itemCount rather than the number of rows kept, so the printed years
    // match the graphed ones.
    auto report = tableReport<Plan401kReport>(input, result, result.itemCount, setup);
    report.startingBalance = result.balance;
    return report;
}

Plan401kPrintout plan401kPrintout(const Plan401kReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const std::string &sym = report.currencySymbol;
    const Plan401kInput &in = report.inputs;
    // Rates print with two decimals and a percent sign.
    auto percent = [](Currency c) { return formatNumber(c, "###.00") + "%"; };

    // Runs first because it fills linesPerPage, which the page counter below uses and the printout
    // returns.
    selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.print({col(2), report.heading});
    doc.emptyLine();
    doc.print({col(25), "Investment Growth - 401K Plan"});
    doc.emptyLine();
    doc.emptyLine();
    // Amounts start in column 52 and rates in column 53; each is right-aligned in 14 columns.
    printInputLine(doc, "Current balance in your 401K account", 52,
                   sym + formatNumber(in.balance, "##,,###.00"));
    printInputLine(doc, "Your current annual salary", 52,
                   sym + formatNumber(in.salary, "##,,###.00"));
    printInputLine(doc, "Your annual 401K rate of contribution", 53,
                   percent(in.contributionPercent));
    printInputLine(doc, "The company contribution rate", 53, percent(in.companyPercent));
    printInputLine(doc, "Estimated rate of annual salary raises", 53, percent(in.raisePercent));
    printInputLine(doc, "Annual rate of return on your 401K", 53, percent(in.returnPercent));
    printInputLine(doc, "Estimated rate of annual inflation", 53, percent(in.inflationPercent));
    printInputLine(doc, "The number of years to retirement", 52, formatNumber(in.years, "###"));
    doc.emptyLine();
    printColumnHeading(doc);

    // The counter starts at 28 lines used on page one, or 29 when the balance line is printed in
    // the value column.
    int start = 28;
    if (report.startingBalance > Currency::fromInt(1)) {
        doc.print({col(61), rightField(formatNumber(report.startingBalance, kPattern), 13)});
        start = 29;
    }

    // A continued page starts its count at 6; the callback fills it with three empty lines and the
    // column heading.
    PageCounter counter(doc, report.printerFontChoice, linesPerPage, start, 6, [](PrintDoc &d) {
        d.emptyLine();
        d.emptyLine();
        d.emptyLine();
        printColumnHeading(d);
    });
    for (const Plan401kRow &r : report.yearRows) {
        doc.print({col(2), rightField(formatNumber(r.year, "###"), 3), col(11),
                   rightField(formatNumber(r.salary, kPattern), 12), col(24),
                   rightField(formatNumber(r.contribution, kPattern), 14), col(44),
                   rightField(formatNumber(r.interest, kPattern), 13), col(61),
                   rightField(formatNumber(r.value, kPattern), 13)});
        counter.countLine();
    }

    // The rule and totals bypass the counter, so they are not counted against the page.
    doc.print({col(2), kRule});
    doc.emptyLine();
    const Plan401kRow &t = report.totals;
    doc.print({col(2), "Total:", col(24),
               rightField(sym + formatNumber(t.contribution, kPattern), 14), col(44),
               rightField(sym + formatNumber(t.interest, kPattern), 13), col(61),
               rightField(sym + formatNumber(t.value, kPattern), 13)});
    finishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
