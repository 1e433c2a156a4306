#include "funds/fundreport.h"

#include "core/numfmt.h"
#include "funds/fundvalue.h"

namespace tw
{

namespace
{

const std::string kUnderline = " " + std::string(78, '_');

// Opens a printout: the font, the heading line and an empty line.
void openPrintout(PrintDoc &doc, const ReportSetup &setup, int &linesPerPage)
{
    selectPrinterFont(doc, setup.printerFontChoice, linesPerPage);
    doc.print({col(2), setup.heading});
    doc.emptyLine();
}

// Continued pages start with two empty lines after the font's own.
void continuedPage(PrintDoc &doc)
{
    doc.emptyLine();
    doc.emptyLine();
}

} // namespace

FundPrintout transactionPrintout(const FundLedger &ledger, const ReportSetup &setup,
                                 const DateFormat &dateFormat, const std::string &currentValueLines)
{
    FundPrintout out;
    const FundListing listing = listFundRecords(ledger, ledger.selectedFund);
    if (!listing.computed) {
        out.computed = false;
        out.message = listing.message;
        return out;
    }
    const std::string &sym = setup.currencySymbol;
    PrintDoc doc;
    int linesPerPage = 0;
    openPrintout(doc, setup, linesPerPage);
    doc.print({col(32), ledger.fundNames(0, ledger.selectedFund)});
    doc.emptyLine();
    doc.emptyLine();
    doc.print(
        {col(2), "Trans-           Trade    Share   Number     Comm     Div.    Cash        Book"});
    doc.print(
        {col(2), "action            Date    Price   Shares     Fees   Shares    Div.       Value"});
    doc.print({col(1), kUnderline});
    doc.emptyLine();

    PageCounter counter(doc, setup.printerFontChoice, linesPerPage, 10, 3, continuedPage);
    for (const ListedRecord &item : listing.records) {
        const FundRecord &rec = item.record;
        doc.print({col(2), item.label, col(14), formatDate(rec.date, dateFormat), col(24),
                   rightField(formatNumber(rec.price, "##,,##0.00"), 9), col(33),
                   rightField(formatNumber(rec.shares, "##,,##0.000"), 9), col(42),
                   rightField(formatNumber(rec.commission, "##,,##0.00"), 9), col(51),
                   rightField(formatNumber(item.dividendShare, "##,,##0.00"), 9), col(60),
                   rightField(formatNumber(rec.cashDividend, "#,,##0.00"), 9), col(69),
                   rightField(formatNumber(rec.bookValue, "###,,##0.00"), 11)});
        counter.countLine();
    }

    doc.print({col(1), kUnderline});
    doc.emptyLine();
    doc.print({col(2), "Total:", col(30),
               rightField(formatNumber(listing.shares, "###,,###.000"), 11), col(42),
               rightField(sym + formatNumber(listing.commissions, "##,,###.00"), 9), col(51),
               rightField(sym + formatNumber(listing.dividendShares, "##,,###.00"), 9), col(60),
               rightField(sym + formatNumber(listing.cashDividends, "##,,###.00"), 9), col(69),
               rightField(sym + formatNumber(listing.bookValue, "###,,###.00"), 11)});
    doc.emptyLine();
    doc.emptyLine();
    doc.print({col(2), "Average Cost per Share   =",
               rightField(sym + formatNumber(listing.average, "##,,###.0000"), 12)});
    if (!currentValueLines.empty())
        doc.print({col(1), currentValueLines});
    finishPrintout(doc);
    out.pages = doc.pages();
    out.linesPerPage = linesPerPage;
    out.average = listing.average;
    return out;
}

namespace
{

std::optional<Currency> gainPercentOf(const FundLedger &ledger, int row)
{
    return gainPercent(ledger.summary(SummaryCol::GainLoss, row),
                       ledger.summary(SummaryCol::BookCost, row),
                       ledger.summary(SummaryCol::Invested, row));
}

// A fund's block of the value report: its name with its share of the total
// value, an empty line, its figures and an empty line.
void printFundBlock(PrintDoc &doc, const FundLedger &ledger, int i, Currency totalValue)
{
    const Currency total = ledger.summary(SummaryCol::CurrentTotal, i);
    doc.print({col(2), ledger.fundNames(0, i) + " (" + shareOfTotalText(total, totalValue) + "%)"});
    doc.emptyLine();
    const std::optional<Currency> pct = gainPercentOf(ledger, i);
    std::vector<PrintItem> figures = {
        col(10),
        rightField(formatNumber(ledger.summary(SummaryCol::SharesHeld, i), "##,,###.0000"), 12),
        col(23),
        rightField(formatNumber(ledger.summary(SummaryCol::BookCost, i), "####,,###.00"), 12),
        col(38),
        rightField(formatNumber(ledger.summary(SummaryCol::CurrentPrice, i), "###.00"), 8),
        col(47),
        rightField(formatNumber(total, "###,,###.00"), 12),
        col(60),
        rightField(formatNumber(ledger.summary(SummaryCol::GainLoss, i), "##,,###.00"), 11)};
    if (pct) {
        figures.push_back(col(72));
        figures.push_back(rightField(formatNumber(*pct, "##.00"), 7));
        figures.push_back("%");
    }
    doc.print(figures);
    doc.emptyLine();
}

void printValueTotals(PrintDoc &doc, const FundLedger &ledger, const std::string &sym)
{
    const int t = AllRecordsRow;
    const std::optional<Currency> pct = gainPercentOf(ledger, t);
    std::vector<PrintItem> totals = {
        col(2),
        "Total: ",
        rightField(formatNumber(ledger.summary(SummaryCol::SharesHeld, t), "###,,###.0000"), 11),
        col(23),
        rightField(sym + formatNumber(ledger.summary(SummaryCol::BookCost, t), "###,,###.00"), 12),
        col(47),
        rightField(sym + formatNumber(ledger.summary(SummaryCol::CurrentTotal, t), "###,,###.00"),
                   12),
        col(60),
        rightField(sym + formatNumber(ledger.summary(SummaryCol::GainLoss, t), "###,,###.00"), 11)};
    if (pct) {
        totals.push_back(col(72));
        totals.push_back(rightField(formatNumber(*pct, "##0.00"), 7));
        totals.push_back("%");
    }
    doc.print(totals);
}

} // namespace

FundPrintout valuePrintout(const FundLedger &ledger, const ReportSetup &setup)
{
    FundPrintout out;
    const std::string &sym = setup.currencySymbol;
    const Currency totalValue = ledger.summary(SummaryCol::CurrentTotal, AllRecordsRow);

    PrintDoc doc;
    int linesPerPage = 0;
    try {
        openPrintout(doc, setup, linesPerPage);
        doc.print({col(30), "Current Value of all Funds."});
        doc.emptyLine();
        doc.print({col(2), "  Name of     Number         Book    Current      Current       "
                           "Gain/    Gain/"});
        doc.print({col(2), "     Fund     Shares         Cost      Price        Total      Loss " +
                               sym + "   Loss %"});
        doc.print({col(1), kUnderline});
        doc.emptyLine();

        PageCounter counter(doc, setup.printerFontChoice, linesPerPage, 10, 3, continuedPage);
        for (int i = 1; i <= ledger.fundCount; ++i) {
            printFundBlock(doc, ledger, i, totalValue);
            // A block is never split: break when any of its next four lines
            // would reach the end of the page.
            counter.add(4);
            const int c = counter.value();
            if (linesPerPage > 0 && (c % linesPerPage == 0 || (c + 1) % linesPerPage == 0 ||
                                     (c + 2) % linesPerPage == 0 || (c + 3) % linesPerPage == 0))
                counter.breakNow();
        }

        doc.print({col(1), kUnderline});
        doc.emptyLine();
        printValueTotals(doc, ledger, sym);
    } catch (const CurrencyOverflow &) {
        out.computed = false;
        out.message = kCannotCalculateMessage;
        return out;
    }
    finishPrintout(doc);
    out.pages = doc.pages();
    out.linesPerPage = linesPerPage;
    return out;
}

} // namespace tw
