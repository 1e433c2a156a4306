#include "calc/capitalreport.h"

#include "common/numfmt.h"

namespace tw
{

namespace
{

const std::string kColumnHeading =
    "Year        Annual Investment      Interest/Growth         Current Value";
const std::string kRule(72, '_');
constexpr std::string_view kPattern = "####,,###.00";

CapitalRow rowOf(const Workspace &ws, int row)
{
    return {ws.WorkTable(1, row).roundToWhole(), ws.WorkTable(2, row), ws.WorkTable(3, row),
            ws.WorkTable(4, row)};
}

void printColumnHeading(PrintDoc &doc)
{
    doc.print({col(2), kColumnHeading});
    doc.print({col(2), kRule});
    doc.emptyLine();
}

} // namespace

CapitalReport capitalReportFrom(const Workspace &ws)
{
    CapitalReport report;
    report.heading = ws.ReportHeading;
    report.printerFontChoice = ws.PrinterFontChoice;
    report.currencySymbol = ws.CurrencySymbol;
    report.inputs = capitalInputFrom(ws);
    const int n = ws.ItemCount;
    for (int i = 1; i <= n; ++i)
        report.yearRows.push_back(rowOf(ws, i));
    report.totals = rowOf(ws, n + 1);
    return report;
}

CapitalPrintout capitalPrintout(const CapitalReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const std::string &sym = report.currencySymbol;
    const CapitalInput &in = report.inputs;

    SelectPrinterFont(doc, report.printerFontChoice, linesPerPage);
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
    printColumnHeading(doc);

    PageCounter counter(doc, report.printerFontChoice, linesPerPage, 18, 6, [](PrintDoc &d) {
        d.emptyLine();
        d.emptyLine();
        d.emptyLine();
        printColumnHeading(d);
    });
    for (const CapitalRow &r : report.yearRows) {
        doc.print({col(2), rightField(formatNumber(r.year, "###"), 3), col(17),
                   rightField(formatNumber(r.invested, kPattern), 14), col(39),
                   rightField(formatNumber(r.interest, kPattern), 13), col(61),
                   rightField(formatNumber(r.value, kPattern), 13)});
        counter.countLine();
    }

    doc.print({col(2), kRule});
    doc.emptyLine();
    const CapitalRow &t = report.totals;
    doc.print({col(2), "Total:", col(17), rightField(sym + formatNumber(t.invested, kPattern), 14),
               col(39), rightField(sym + formatNumber(t.interest, kPattern), 13), col(61),
               rightField(sym + formatNumber(t.value, kPattern), 13)});
    FinishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
