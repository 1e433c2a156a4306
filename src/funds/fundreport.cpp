#include "funds/fundreport.h"

#include "common/numfmt.h"
#include "funds/fundvalue.h"

#include <algorithm>

namespace tw
{

namespace
{

const std::string kUnderline = " " + std::string(78, '_');

// One printed line built from texts at columns and figures right-aligned in
// fields. A figure wider than its field moves left into the blanks before it
// and otherwise right, so it is written whole and two items always keep a
// blank between them.
class Line
{
  public:
    Line &at(int column, std::string_view text)
    {
        place(column, text);
        return *this;
    }
    Line &right(int column, int width, std::string_view figure)
    {
        place(column + width - textWidth(figure), figure);
        return *this;
    }
    Line &then(std::string_view text)
    {
        text_ += text;
        width_ += textWidth(text);
        const auto last = text.find_last_not_of(' ');
        if (last != std::string_view::npos)
            inked_ = width_ - textWidth(text.substr(last + 1));
        return *this;
    }
    PrintItem item() const { return PrintItem(text_); }

  private:
    void place(int column, std::string_view text)
    {
        // Past the end of the last text printed, and one blank after it.
        const int earliest = std::max(width_ + 1, inked_ == 0 ? 1 : inked_ + 2);
        const int start = std::max(column, earliest);
        text_.append(static_cast<std::size_t>(start - 1 - width_), ' ');
        width_ = start - 1;
        then(text);
    }
    std::string text_;
    int width_ = 0; // characters on the line
    int inked_ = 0; // characters up to the last one that is not a blank
};

// Opens a printout: the font, the heading line and an empty line.
void openPrintout(PrintDoc &doc, const Workspace &ws, int &linesPerPage)
{
    SelectPrinterFont(doc, ws.PrinterFontChoice, linesPerPage);
    doc.print({col(2), ws.ReportHeading});
    doc.emptyLine();
}

// Continued pages start with two empty lines after the font's own.
void continuedPage(PrintDoc &doc)
{
    doc.emptyLine();
    doc.emptyLine();
}

} // namespace

FundPrintout transactionPrintout(const Workspace &ws, const DateFormat &dateFormat)
{
    FundPrintout out;
    const FundListing listing = listFundRecords(ws, ws.SelectedFund);
    if (!listing.computed) {
        out.computed = false;
        out.message = listing.message;
        return out;
    }
    const std::string &sym = ws.CurrencySymbol;
    PrintDoc doc;
    int linesPerPage = 0;
    openPrintout(doc, ws, linesPerPage);
    doc.print({col(32), ws.SummaryNames(0, ws.SelectedFund)});
    doc.emptyLine();
    doc.emptyLine();
    doc.print(
        {col(2), "Trans-           Trade    Share   Number     Comm     Div.    Cash        Book"});
    doc.print(
        {col(2), "action            Date    Price   Shares     Fees   Shares    Div.       Value"});
    doc.print({col(1), kUnderline});
    doc.emptyLine();

    PageCounter counter(doc, ws.PrinterFontChoice, linesPerPage, 10, 3, continuedPage);
    for (const ListedRecord &item : listing.records) {
        const FundRecord &rec = item.record;
        doc.print({col(1), Line()
                               .at(2, item.label)
                               .at(14, formatDate(rec.date, dateFormat))
                               .right(24, 9, formatNumber(rec.price, "##,,##0.00"))
                               .right(33, 9, formatNumber(rec.shares, "##,,##0.000"))
                               .right(42, 9, formatNumber(rec.commission, "##,,##0.00"))
                               .right(51, 9, formatNumber(item.dividendShare, "##,,##0.00"))
                               .right(60, 9, formatNumber(rec.cashDividend, "#,,##0.00"))
                               .right(69, 11, formatNumber(rec.bookValue, "###,,##0.00"))
                               .item()});
        counter.countLine();
    }

    doc.print({col(1), kUnderline});
    doc.emptyLine();
    doc.print({col(1), Line()
                           .at(2, "Total:")
                           .right(30, 11, formatNumber(listing.shares, "###,,###.000"))
                           .right(42, 9, sym + formatNumber(listing.commissions, "##,,###.00"))
                           .right(51, 9, sym + formatNumber(listing.dividendShares, "##,,###.00"))
                           .right(60, 9, sym + formatNumber(listing.cashDividends, "##,,###.00"))
                           .right(69, 11, sym + formatNumber(listing.bookValue, "###,,###.00"))
                           .item()});
    doc.emptyLine();
    doc.emptyLine();
    doc.print({col(1), Line()
                           .at(2, "Average Cost per Share   =")
                           .right(28, 12, sym + formatNumber(listing.average, "##,,###.0000"))
                           .item()});
    if (ws.ReportLines.dimensioned() && ws.ReportLines.upper() >= 1 && !ws.ReportLines(1).empty())
        doc.print({col(1), ws.ReportLines(1)});
    FinishPrintout(doc);
    out.pages = doc.pages();
    out.linesPerPage = linesPerPage;
    out.average = listing.average;
    return out;
}

FundPrintout valuePrintout(const Workspace &ws)
{
    FundPrintout out;
    const std::string &sym = ws.CurrencySymbol;
    const Currency totalValue = ws.SummaryTable(SummaryCol::CurrentTotal, AllRecordsRow);
    auto percentOf = [&ws](int row) {
        return gainPercent(ws.SummaryTable(SummaryCol::GainLoss, row),
                           ws.SummaryTable(SummaryCol::BookCost, row),
                           ws.SummaryTable(SummaryCol::Invested, row));
    };

    PrintDoc doc;
    int linesPerPage = 0;
    try {
        openPrintout(doc, ws, linesPerPage);
        doc.print({col(30), "Current Value of all Funds."});
        doc.emptyLine();
        doc.print({col(2), "  Name of     Number         Book    Current      Current       "
                           "Gain/    Gain/"});
        doc.print({col(2), "     Fund     Shares         Cost      Price        Total      Loss " +
                               sym + "   Loss %"});
        doc.print({col(1), kUnderline});
        doc.emptyLine();

        PageCounter counter(doc, ws.PrinterFontChoice, linesPerPage, 10, 3, continuedPage);
        for (int i = 1; i <= ws.ItemCount; ++i) {
            const Currency total = ws.SummaryTable(SummaryCol::CurrentTotal, i);
            doc.print({col(2),
                       ws.SummaryNames(0, i) + " (" + shareOfTotalText(total, totalValue) + "%)"});
            doc.emptyLine();
            const std::optional<Currency> pct = percentOf(i);
            Line figures;
            figures
                .right(10, 12,
                       formatNumber(ws.SummaryTable(SummaryCol::SharesHeld, i), "##,,###.0000"))
                .right(23, 12,
                       formatNumber(ws.SummaryTable(SummaryCol::BookCost, i), "####,,###.00"))
                .right(38, 8, formatNumber(ws.SummaryTable(SummaryCol::CurrentPrice, i), "###.00"))
                .right(47, 12, formatNumber(total, "###,,###.00"))
                .right(60, 11,
                       formatNumber(ws.SummaryTable(SummaryCol::GainLoss, i), "##,,###.00"));
            if (pct)
                figures.right(72, 7, formatNumber(*pct, "##.00")).then("%");
            doc.print({col(1), figures.item()});
            doc.emptyLine();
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
        const int t = AllRecordsRow;
        const std::optional<Currency> pct = percentOf(t);
        Line totals;
        totals.at(2, "Total: ")
            .right(9, 11, formatNumber(ws.SummaryTable(SummaryCol::SharesHeld, t), "###,,###.0000"))
            .right(23, 12,
                   sym + formatNumber(ws.SummaryTable(SummaryCol::BookCost, t), "###,,###.00"))
            .right(47, 12, sym + formatNumber(totalValue, "###,,###.00"))
            .right(60, 11,
                   sym + formatNumber(ws.SummaryTable(SummaryCol::GainLoss, t), "###,,###.00"));
        if (pct)
            totals.right(72, 7, formatNumber(*pct, "##0.00")).then("%");
        doc.print({col(1), totals.item()});
    } catch (const CurrencyOverflow &) {
        out.computed = false;
        out.message = kCannotCalculateMessage;
        return out;
    }
    FinishPrintout(doc);
    out.pages = doc.pages();
    out.linesPerPage = linesPerPage;
    return out;
}

} // namespace tw
