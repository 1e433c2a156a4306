/*
 * Builds the table window's two printouts as print-model pages. transactionPrintout lays out the
 * listing from listFundRecords: heading, column titles, one line per record, a totals line, the
 * average cost per share and any current value lines. valuePrintout prints a block per fund from
 * the book's holdings, the totals and, when given, the block of annual returns. Both open through
 * openPrintout, where selectPrinterFont fills linesPerPage, and both count lines with a
 * PageCounter that runs continuedPage at each new page.
 */
#include "funds/fundreport.h"

#include "core/numfmt.h"
#include "funds/fundvalue.h"

#include <algorithm>

namespace tw
{

namespace
{

// One space then 78 underscores, 79 characters, so from column 1 it ends at column 79, the last
// column any field reaches.
const std::string kUnderline = " " + std::string(78, '_');

// Opens a printout: the font, the heading line and an empty line.
void openPrintout(PrintDoc &doc, const ReportSetup &setup, int &linesPerPage)
{
    // linesPerPage is filled through the reference here, so this must run before any PageCounter
    // is built from it.
    selectPrinterFont(doc, setup.printerFontChoice, linesPerPage);
    doc.print({col(2), setup.heading});
    doc.emptyLine();
}

// Continued pages start with two empty lines after the font's own.
void continuedPage(PrintDoc &doc)
{
    // Handed to every PageCounter below, so each continued page gets these two lines.
    doc.emptyLine();
    doc.emptyLine();
}

} // namespace

FundPrintout transactionPrintout(const FundBook &book, int selectedFund, const ReportSetup &setup,
                                 const DateFormat &dateFormat, const std::string &currentValueLines)
{
    FundPrintout out;
    const FundListing listing = listFundRecords(book, selectedFund);
    // A listing that could not be computed returns at once with its message, no pages, and
    // linesPerPage and average left at their defaults.
    if (!listing.computed) {
        out.computed = false;
        out.message = listing.message;
        return out;
    }
    const std::string &sym = setup.currencySymbol;
    PrintDoc doc;
    int linesPerPage = 0;
    openPrintout(doc, setup, linesPerPage);
    doc.print({col(32), selectionName(book, selectedFund)});
    doc.emptyLine();
    doc.emptyLine();
    doc.print(
        {col(2), "Trans-           Trade    Share   Number     Comm     Div.    Cash        Book"});
    doc.print(
        {col(2), "action            Date    Price   Shares     Fees   Shares    Div.       Value"});
    doc.print({col(1), kUnderline});
    doc.emptyLine();

    // Only the record lines pass through countLine, so only they can start a continued page.
    PageCounter counter(doc, setup.printerFontChoice, linesPerPage, 10, 3, continuedPage);
    for (const ListedRecord &item : listing.records) {
        const FundRecord &rec = item.record;
        // Each field is right-aligned at a fixed column and width: price starts at column 24, nine
        // wide, and ends at 32, just before shares at 33. Book value, 69 plus 11, ends at column
        // 79 under the underline's end.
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
    // The currency symbol is counted inside each money field's width, so a longer symbol leaves
    // fewer places for digits.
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
    // The current value lines go out as one item at column 1; an empty string adds no line.
    if (!currentValueLines.empty())
        doc.print({col(1), currentValueLines});
    finishPrintout(doc);
    // Pages, linesPerPage and average are set only on this successful path.
    out.pages = doc.pages();
    out.linesPerPage = linesPerPage;
    out.average = listing.average;
    return out;
}

namespace
{

// When gainPercent gives no percentage, the fund's line and the totals line both end without the
// percent column.
std::optional<Currency> gainPercentOf(const FundHolding &h)
{
    return gainPercent(h.gainLoss, h.bookCost, h.invested);
}

// A fund's block of the value report: its name with its share of the total
// value, an empty line, its figures and an empty line.
void printFundBlock(PrintDoc &doc, const FundBook &book, int i, Currency totalValue)
{
    const FundHolding &h = book.holding(i);
    const Currency total = h.currentTotal;
    // The fund's share is of totalValue, all funds' current total, read once before any block is
    // printed.
    doc.print({col(2), book.fundName(i) + " (" + shareOfTotalText(total, totalValue) + "%)"});
    doc.emptyLine();
    const std::optional<Currency> pct = gainPercentOf(h);
    std::vector<PrintItem> figures = {
        col(10), rightField(formatNumber(h.sharesHeld, "##,,###.0000"), 12),
        col(23), rightField(formatNumber(h.bookCost, "####,,###.00"), 12),
        col(38), rightField(formatNumber(h.currentPrice, "###.00"), 8),
        col(47), rightField(formatNumber(total, "###,,###.00"), 12),
        col(60), rightField(formatNumber(h.gainLoss, "##,,###.00"), 11)};
    // The percentage starts at column 72, seven wide, so its "%" falls in column 79.
    if (pct) {
        figures.push_back(col(72));
        figures.push_back(rightField(formatNumber(*pct, "##.00"), 7));
        figures.push_back("%");
    }
    doc.print(figures);
    doc.emptyLine();
}

void printValueTotals(PrintDoc &doc, const FundBook &book, const std::string &sym)
{
    // Unlike the fund lines, the shares here follow "Total: " directly rather than standing at
    // column 10.
    const FundHolding &t = book.totals;
    const std::optional<Currency> pct = gainPercentOf(t);
    std::vector<PrintItem> totals = {
        col(2),
        "Total: ",
        rightField(formatNumber(t.sharesHeld, "###,,###.0000"), 11),
        col(23),
        rightField(sym + formatNumber(t.bookCost, "###,,###.00"), 12),
        col(47),
        rightField(sym + formatNumber(t.currentTotal, "###,,###.00"), 12),
        col(60),
        rightField(sym + formatNumber(t.gainLoss, "###,,###.00"), 11)};
    if (pct) {
        totals.push_back(col(72));
        totals.push_back(rightField(formatNumber(*pct, "##0.00"), 7));
        totals.push_back("%");
    }
    doc.print(totals);
}

// The returns after the totals: a heading with their day, then a line a
// fund and the total, each rate ending where the table's "%" does.
void printReturnBlock(PrintDoc &doc, PageCounter &counter, const FundBook &book,
                      const AnnualReturns &returns, const DateFormat &dateFormat)
{
    // Every line of the return block goes through countLine, empty ones included, so the block can
    // break across pages.
    auto line = [&](std::vector<PrintItem> items) {
        doc.print(items);
        counter.countLine();
    };
    auto rateLine = [&](const std::string &name, const std::optional<double> &rate) {
        line({col(2), name, col(72), rightField(annualReturnText(rate), 8)});
    };
    line({});
    line({col(2), returnBlockHeading(formatDate(returns.asOf, dateFormat))});
    line({});
    // Capped by the book's funds, kMaxFunds and the returns given, so index i - 1 always lies
    // inside returns.funds.
    const int funds =
        std::min({book.fundCount(), kMaxFunds, static_cast<int>(returns.funds.size())});
    for (int i = 1; i <= funds; ++i)
        rateLine(book.fundName(i), returns.funds[static_cast<std::size_t>(i - 1)]);
    // Each rate is eight wide from column 72 and so ends at column 79, where the table's "%"
    // stands.
    rateLine("Total:", returns.total);
}

} // namespace

FundPrintout valuePrintout(const FundBook &book, const ReportSetup &setup,
                           const AnnualReturns *returns, const DateFormat &dateFormat)
{
    FundPrintout out;
    const std::string &sym = setup.currencySymbol;
    const Currency totalValue = book.totals.currentTotal;

    PrintDoc doc;
    int linesPerPage = 0;
    // Any CurrencyOverflow while formatting drops every page printed so far and returns computed
    // false with kCannotCalculateMessage.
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
        for (int i = 1; i <= std::min(book.fundCount(), kMaxFunds); ++i) {
            printFundBlock(doc, book, i, totalValue);
            // A block is never split: break when any of its next four lines
            // would reach the end of the page.
            counter.add(4);
            const int c = counter.value();
            // With 60 lines a page, a count of 57, 58, 59 or 60 (mod 60) breaks the page. The
            // linesPerPage check keeps the modulo from dividing by zero.
            if (linesPerPage > 0 && (c % linesPerPage == 0 || (c + 1) % linesPerPage == 0 ||
                                     (c + 2) % linesPerPage == 0 || (c + 3) % linesPerPage == 0))
                counter.breakNow();
        }

        doc.print({col(1), kUnderline});
        doc.emptyLine();
        printValueTotals(doc, book, sym);
        if (returns) {
            // The underline, its empty line and the totals; a fund block
            // never ends within three lines of a page's end.
            counter.add(3);
            printReturnBlock(doc, counter, book, *returns, dateFormat);
        }
    } catch (const CurrencyOverflow &) {
        out.computed = false;
        out.message = kCannotCalculateMessage;
        return out;
    }
    // Reached only when nothing overflowed.
    finishPrintout(doc);
    out.pages = doc.pages();
    out.linesPerPage = linesPerPage;
    return out;
}

} // namespace tw
