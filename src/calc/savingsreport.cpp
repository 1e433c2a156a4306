#include "calc/savingsreport.h"

#include "common/numfmt.h"

namespace tw
{

namespace
{

const std::string kColumnHeading =
    "Year        Annual Investment      Interest/Growth         Current Value";
const std::string kPlanUnderline(72, '_');
const std::string kComparisonUnderline(77, '_');

SavingsRow rowOf(const Workspace &ws, int row)
{
    return {ws.WorkTable(1, row).roundToWhole(), ws.WorkTable(2, row), ws.WorkTable(3, row),
            ws.WorkTable(4, row)};
}

void printColumnHeading(PrintDoc &doc)
{
    doc.print({col(2), kColumnHeading});
    doc.print({col(2), kPlanUnderline});
    doc.emptyLine();
}

void printInputLine(PrintDoc &doc, std::string_view label, const std::string &value,
                    std::string_view after = {})
{
    doc.print({col(2), label, col(52), rightField(value, 14), after});
    doc.emptyLine();
}

} // namespace

SavingsPlanReport savingsPlanReportFrom(const Workspace &ws)
{
    SavingsPlanReport report;
    report.heading = ws.ReportHeading;
    report.printerFontChoice = ws.PrinterFontChoice;
    report.currencySymbol = ws.CurrencySymbol;
    report.inputs = savingsInputFrom(ws);
    const int n = ws.ItemCount;
    for (int j = 1; j <= n; ++j)
        report.yearRows.push_back(rowOf(ws, j));
    report.totals = rowOf(ws, n + 1);
    return report;
}

SavingsPrintout savingsPlanPrintout(const SavingsPlanReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const std::string &sym = report.currencySymbol;
    const SavingsInput &in = report.inputs;

    SelectPrinterFont(doc, report.printerFontChoice, linesPerPage);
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
    printColumnHeading(doc);

    constexpr std::string_view pattern = "####,,###.00";
    PageCounter counter(doc, report.printerFontChoice, linesPerPage, 25, 6, [](PrintDoc &d) {
        d.emptyLine();
        d.emptyLine();
        d.emptyLine();
        printColumnHeading(d);
    });
    for (const SavingsRow &r : report.yearRows) {
        doc.print({col(2), rightField(formatNumber(r.year, "###"), 3), col(17),
                   rightField(formatNumber(r.invested, pattern), 14), col(39),
                   rightField(formatNumber(r.interest, pattern), 13), col(61),
                   rightField(formatNumber(r.value, pattern), 13)});
        counter.countLine();
    }

    doc.print({col(2), kPlanUnderline});
    doc.emptyLine();
    const SavingsRow &t = report.totals;
    doc.print({col(2), "Total:", col(17), rightField(sym + formatNumber(t.invested, pattern), 14),
               col(39), rightField(sym + formatNumber(t.interest, pattern), 13), col(61),
               rightField(sym + formatNumber(t.value, pattern), 13)});
    FinishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

SavingsComparisonReport savingsComparisonReportFrom(const Workspace &ws)
{
    return {ws.ReportHeading, ws.PrinterFontChoice, ws.ReportLines(1), ws.ReportLines(2)};
}

SavingsPrintout savingsComparisonPrintout(const SavingsComparisonReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    SelectPrinterFont(doc, report.printerFontChoice, linesPerPage);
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

    if (!report.secondPage.empty()) {
        doc.newPage();
        SelectPrinterFont(doc, report.printerFontChoice, linesPerPage);
        doc.emptyLine();
        doc.emptyLine();
        doc.print({col(2), kComparisonUnderline});
        doc.emptyLine();
        doc.print({col(1), report.secondPage});
    }
    FinishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
