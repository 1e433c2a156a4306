#include "core/printmodel.h"

#include "core/numfmt.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace tw
{

namespace
{

// The magnitude of a number as the printer writes a plain number: up to 15
// significant digits, integers without decimals, no leading zero before the
// point (.5), an exponent for very large or small magnitudes (1E+15).
std::string plainMagnitude(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", std::fabs(v));
    std::string s = buf;
    if (s.size() > 1 && s[0] == '0' && s[1] == '.')
        s.erase(0, 1);
    return s;
}

} // namespace

PrintItem PrintItem::makeColumn(int n)
{
    PrintItem item("");
    item.kind = Kind::Column;
    item.column = n < 1 ? 1 : n;
    return item;
}

PrintItem PrintItem::makeField(std::string text, int width)
{
    PrintItem item(std::move(text));
    item.kind = Kind::Field;
    item.column = width;
    return item;
}

PrintItem PrintItem::makeNumber(double v)
{
    PrintItem item("");
    item.kind = Kind::Number;
    item.number = v;
    return item;
}

void PrintDoc::print(std::initializer_list<PrintItem> items, LineEnd end)
{
    print(std::vector<PrintItem>(items), end);
}

void PrintDoc::print(const std::vector<PrintItem> &items, LineEnd end)
{
    // Printing after the end of the job is a programming error; in a release
    // build the text still goes on a page of its own rather than being lost.
    assert(!finished_);
    finished_ = false;
    for (const PrintItem &item : items)
        put(item);
    if (end == LineEnd::NewLine)
        endLine();
}

void PrintDoc::put(const PrintItem &item)
{
    touched_ = true;
    freshSheet_ = false;
    switch (item.kind) {
    case PrintItem::Kind::Column:
        if (width_ + 1 > item.column) {
            // A row pushed right (a figure wider than its field, or kept
            // apart from the ink before it) goes on where it stands rather
            // than breaking in the middle; otherwise the column is on the
            // next line.
            if (!displaced_)
                endLine();
        }
        if (width_ + 1 <= item.column) {
            line_.append(static_cast<std::size_t>(item.column - 1 - width_), ' ');
            width_ = item.column - 1;
        }
        // What comes next starts a field of its own: where the line ends in
        // ink, it keeps one blank from it.
        fieldStart_ = true;
        break;
    case PrintItem::Kind::Field: {
        fieldStart_ = false;
        if (item.text.find_first_of("\r\n") != std::string::npos) {
            putText(item.text);
            break;
        }
        const int fieldEnd = width_ + std::max(item.column, 0);
        appendRightField(line_, item.text, item.column);
        width_ = textWidth(line_);
        // A figure wider than its field, or one that ends beyond it (kept a
        // blank from the ink before it), pushes the rest of the row right.
        displaced_ = displaced_ || textWidth(item.text) > item.column || width_ > fieldEnd;
        return;
    }
    case PrintItem::Kind::Text:
        putField(item.text);
        break;
    case PrintItem::Kind::Number: {
        const std::string digits = plainMagnitude(item.number);
        const bool negative = item.number < 0 && digits != "0";
        putField((negative ? "-" : " ") + digits + " ");
        break;
    }
    }
}

void PrintDoc::putField(const std::string &text)
{
    if (text.empty())
        return;
    if (fieldStart_ && !line_.empty() && line_.back() != ' ' && text.find_first_of(" \r\n") != 0) {
        // Placed at a column where the text before it ends: one blank
        // between, and the rest of the row moves right with it.
        line_.push_back(' ');
        ++width_;
        displaced_ = true;
    }
    fieldStart_ = false;
    putText(text);
}

void PrintDoc::putText(const std::string &text)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n')
            continue;
        const std::string_view piece(text.data() + start, i - start);
        line_.append(piece);
        width_ += textWidth(piece);
        if (i == text.size())
            break;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        endLine();
        start = i + 1;
    }
}

void PrintDoc::endLine()
{
    freshSheet_ = false;
    fieldStart_ = false;
    displaced_ = false;
    const auto last = line_.find_last_not_of(' ');
    line_.erase(last == std::string::npos ? 0 : last + 1);
    lines_.push_back(std::move(line_));
    line_.clear();
    width_ = 0;
    touched_ = true;
    if (capacity_ > 0 && static_cast<int>(lines_.size()) >= capacity_) {
        // The sheet is full and the printout did not break it: go on on a
        // new sheet, which starts with an empty line like every page.
        pages_.push_back(Page{font_, std::move(lines_)});
        lines_.clear();
        lines_.emplace_back();
        freshSheet_ = true;
        touched_ = false;
    }
}

void PrintDoc::newPage()
{
    if (!line_.empty())
        endLine();
    if (freshSheet_ && !touched_) {
        // The sheet just begun holds nothing yet: it becomes this new page.
        lines_.clear();
        freshSheet_ = false;
        return;
    }
    freshSheet_ = false;
    pages_.push_back(Page{font_, std::move(lines_)});
    lines_.clear();
    touched_ = false;
}

void PrintDoc::finish()
{
    if (!line_.empty())
        endLine();
    if (touched_)
        newPage();
    finished_ = true;
}

void selectPrinterFont(PrintDoc &doc, int printerFontChoice, int &linesPerPage)
{
    doc.emptyLine();
    switch (printerFontChoice) {
    case 1:
        doc.setFontChoice(1);
        linesPerPage = 63;
        break;
    case 2:
        doc.setFontChoice(2);
        linesPerPage = 56;
        break;
    case 3:
        doc.setFontChoice(3);
        linesPerPage = 51;
        break;
    default: // the printer's font stays as it is
        linesPerPage = 53;
        break;
    }
    doc.setPageCapacity(linesPerPage + kFooterLines);
}

void breakPage(PrintDoc &doc, int printerFontChoice, int &linesPerPage)
{
    doc.emptyLine();
    doc.emptyLine();
    doc.print({col(40), "Page", num(doc.pageNumber())});
    doc.newPage();
    selectPrinterFont(doc, printerFontChoice, linesPerPage);
}

void finishPrintout(PrintDoc &doc)
{
    doc.finish();
}

PageCounter::PageCounter(PrintDoc &doc, int printerFontChoice, int linesPerPage, int start,
                         int continued, Heading continuationHeading)
    : doc_(doc), fontChoice_(printerFontChoice), linesPerPage_(linesPerPage), counter_(start),
      continued_(continued), heading_(std::move(continuationHeading))
{
}

void PageCounter::countLine()
{
    ++counter_;
    // the lines per page is never 0 after selectPrinterFont; guard the division anyway.
    if (linesPerPage_ > 0 && counter_ % linesPerPage_ == 0)
        breakNow();
}

void PageCounter::breakNow()
{
    breakPage(doc_, fontChoice_, linesPerPage_);
    if (heading_)
        heading_(doc_);
    counter_ = continued_;
}

} // namespace tw
