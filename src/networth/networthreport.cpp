#include "networth/networthreport.h"

#include "common/numfmt.h"
#include "common/settings.h"

#include <algorithm>

namespace tw
{

namespace
{

constexpr int kDescriptionChars = 25;

// One printed line built from items at character columns (from 1).
class Line
{
  public:
    // A text from column `col`, or further right when the line already
    // reaches it (always after one blank).
    Line &at(int col, std::string_view text)
    {
        if (!text.empty())
            place(std::max(col, minStart()), text);
        return *this;
    }
    // A figure right-aligned in the field of `width` columns from `col`.
    Line &right(int col, int width, std::string_view text)
    {
        if (!text.empty())
            place(std::max(col + width - textWidth(text), minStart()), text);
        return *this;
    }
    const std::string &text() const { return text_; }

  private:
    int minStart() const { return used_ == 0 ? 1 : used_ + 2; }
    void place(int start, std::string_view text)
    {
        text_.append(static_cast<std::size_t>(start - 1 - used_), ' ');
        text_ += text;
        used_ = start - 1 + textWidth(text);
    }
    std::string text_;
    int used_ = 0; // columns taken so far
};

std::string amountText(const std::optional<Currency> &amount)
{
    return amount ? formatNumber(*amount, "####,,###.00") : std::string();
}

// Blanks before a text up to `width` characters; a longer text stays whole.
std::string padded(const std::string &text, int width)
{
    const int n = textWidth(text);
    return n >= width ? text : std::string(static_cast<std::size_t>(width - n), ' ') + text;
}

} // namespace

NetWorthPrintout netWorthPrintout(const NetWorthReport &report)
{
    PrintDoc doc;
    int linesPerPage = 0;
    const StatementResult &r = report.result;
    const std::string &sym = report.currencySymbol;

    SelectPrinterFont(doc, report.printerFontChoice, linesPerPage);
    doc.emptyLine();
    doc.print({Line().at(2, report.heading).text()});
    doc.emptyLine();
    doc.print({Line().at(32, "NET WORTH STATEMENT").text()});
    doc.emptyLine();
    doc.emptyLine();
    doc.print({Line().at(2, "ASSETS").at(42, "LIABILITIES").text()});
    doc.print({Line().at(2, std::string(6, '_')).at(42, std::string(11, '_')).text()});
    doc.emptyLine();

    const int m = std::max(r.assetCount, r.liabilityCount);
    for (int k = 1; k <= m; ++k) {
        const NetLine &a = r.statement.assets[k];
        const NetLine &l = r.statement.liabilities[k];
        Line line;
        line.at(2, firstChars(a.description, kDescriptionChars))
            .right(28, 12, amountText(a.amount))
            .at(42, firstChars(l.description, kDescriptionChars))
            .right(68, 12, amountText(l.amount));
        doc.print({line.text()});
    }
    doc.emptyLine();
    doc.print({" " + std::string(78, '_')});
    doc.emptyLine();
    doc.print({Line()
                   .at(2, "Total Assets")
                   .right(27, 13, sym + formatNumber(r.assetTotal, "####,,###.00"))
                   .at(42, "Total Liabilities")
                   .right(67, 13, sym + formatNumber(r.liabilityTotal, "####,,###.00"))
                   .text()});
    doc.emptyLine();
    doc.emptyLine();
    doc.print(
        {Line()
             .at(30, "Net Worth = " + padded(sym + formatNumber(r.netWorth, "####,,###.00"), 14))
             .text()});
    FinishPrintout(doc);
    return {doc.pages(), linesPerPage};
}

} // namespace tw
