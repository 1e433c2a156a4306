/*
 * Builds the retirement-income printout. retirementReportYears settles how many year rows are
 * printed, and retirementReport packs the input, the result and the setup into a TableReport with
 * that count. retirementPrintout then lays the report out on a PrintDoc: it selects the font,
 * prints the heading block for the choice, prints the year lines through a PageCounter, and ends
 * with the rule and the totals. The PageCounter's callback repeats the column heading after three
 * blank lines. The pages and linesPerPage go back together so the window can keep the line count.
 */
#include "calc/retirementreport.h"

#include "core/numfmt.h"

#include <algorithm>
#include <charconv>

namespace tw
{

namespace
{

const std::string kColumnHeading =
    "Year         Interest/Growth         Annual Income         Current Value";
// The 72-underscore rule sits under the column heading and again above the totals.
const std::string kRule(72, '_');
// Year cells use this pattern alone, while the capital, the monthly amount and the totals put the
// currency symbol before it.
constexpr std::string_view kPattern = "####,,###.00";

void printColumnHeading(PrintDoc &doc)
{
    doc.print({col(2), kColumnHeading});
    doc.print({col(2), kRule});
    doc.emptyLine();
}

std::string percentText(Currency percent)
{
    // Two decimals and then the percent sign, used for both the growth rate and the percentage
    // withdrawal.
    return formatNumber(percent, "###.00") + "%";
}

} // namespace

int retirementReportYears(const RetirementInput &input, const RetirementResult &result,
                          const std::string &yearsText)
{
    // Both always equal itemCount after a calculation; the bound keeps a
    // stale value from printing rows the result does not hold.
    const int valid =
        std::min(std::max(result.itemCount, 0), static_cast<int>(result.yearRows.size()));
    long long years = valid;
    if (input.fixedAmount) {
        const std::string &text = yearsText;
        // An empty or all-blank text makes find_first_not_of return npos, and the min turns that
        // into an empty range, so from_chars fails and years stays at valid. The " 17" from
        // promptValue parses as 17.
        const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
        int parsed = 0;
        if (std::from_chars(text.data() + start, text.data() + text.size(), parsed).ec ==
            std::errc{})
            years = parsed;
    } else {
        // The percentage choice prints the years box rounded to whole years, not the stored text.
        years = input.years.roundToWhole();
    }
    // A count outside 0..valid falls back to valid, so a years box of 60 against a 20-year result
    // prints 20 rows.
    return years >= 0 && years <= valid ? static_cast<int>(years) : valid;
}

RetirementReport retirementReport(const RetirementInput &input, const RetirementResult &result,
                                  const std::string &yearsText, const ReportSetup &setup)
{
    return tableReport<RetirementReport>(input, result,
                                         retirementReportYears(input, result, yearsText), setup);
}

RetirementPrintout retirementPrintout(const RetirementReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const std::string &sym = report.currencySymbol;
    const RetirementInput &in = report.inputs;

    // Must come first: the font choice sets linesPerPage, and the counter below needs it.
    selectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.print({col(2), report.heading});
    doc.emptyLine();
    doc.print({col(27), "Retirement Income Calculation"});
    doc.emptyLine();
    doc.emptyLine();
    doc.print({col(2), "Current Value of your Investments on Retirement", col(51),
               rightField(sym + formatNumber(in.capital, kPattern), 14)});
    doc.emptyLine();
    doc.print({col(2), "Annual Interest/Growth Rate (%)", col(52),
               rightField(percentText(in.ratePercent), 14)});
    doc.emptyLine();
    // The fixed choice has no years line, so its block is two lines shorter.
    if (in.fixedAmount) {
        doc.print({col(2), "Monthly Amount of Cash Withdrawn", col(51),
                   rightField(sym + formatNumber(in.withdrawal, kPattern), 14)});
    } else {
        doc.print({col(2), "Annual Income Withdrawn as a (%) of Current Value", col(52),
                   rightField(percentText(in.withdrawal), 14)});
        doc.emptyLine();
        doc.print(
            {col(2), "Time in Years", col(51), rightField(formatNumber(in.years, "###"), 14)});
    }
    doc.emptyLine();
    doc.emptyLine();
    printColumnHeading(doc);

    // The first page starts at 20 lines for the percentage choice and 18 for the fixed one, which
    // matches the two lines the fixed block leaves out. A continued page starts at 6: three blank
    // lines, then the heading, the rule and the blank line of printColumnHeading.
    PageCounter counter(doc, report.printerFontChoice, linesPerPage, in.fixedAmount ? 18 : 20, 6,
                        [](PrintDoc &d) {
                            d.emptyLine();
                            d.emptyLine();
                            d.emptyLine();
                            printColumnHeading(d);
                        });
    for (const RetirementRow &r : report.yearRows) {
        doc.print({col(2), rightField(formatNumber(r.year, "###"), 3), col(17),
                   rightField(formatNumber(r.interest, kPattern), 13), col(39),
                   rightField(formatNumber(r.income, kPattern), 14), col(61),
                   rightField(formatNumber(r.value, kPattern), 13)});
        // Counted after each year line, so the heading callback runs between two year lines, not
        // in the middle of one.
        counter.countLine();
    }

    doc.print({col(2), kRule});
    doc.emptyLine();
    const RetirementRow &t = report.totals;
    // Only the totals carry the currency symbol; the year lines above are plain numbers.
    doc.print({col(2), "Total:", col(17), rightField(sym + formatNumber(t.interest, kPattern), 13),
               col(39), rightField(sym + formatNumber(t.income, kPattern), 14), col(61),
               rightField(sym + formatNumber(t.value, kPattern), 13)});
    finishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
