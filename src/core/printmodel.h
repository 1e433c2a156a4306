#pragma once
// The printer as the printouts see it: print statements of items at character
// columns, turned into pages of plain text lines. The printer backend
// (widgets/printer.h) renders the finished pages; tests compare them as text.
//
// Lines are UTF-8 text; columns count characters, not bytes. A finished line
// carries no trailing blanks (the blank after a number item, or the padding of
// a right-aligned field that ends a line, is trimmed): the rendering is the
// same, and tests can state lines without counting blanks at their end.

#include "core/settings.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

// What a printout takes from outside the tool's figures: the line the user
// typed for the top of the page, the printer font, the currency symbol and
// where the finished pages go.
struct ReportSetup {
    std::string heading;
    int printerFontChoice = 0;
    std::string currencySymbol;
    PrintTo printTo = PrintTo::Printer;
};

// One printed page: the printer font choice in force on it (0 standard font,
// 1..3 Courier New bold 10/11/12 point) and its lines, the first one first.
struct Page {
    int fontChoice = 0;
    std::vector<std::string> lines;
    friend bool operator==(const Page &, const Page &) = default;
};

// One item of a print statement: a move to a character column, a text, or a
// number printed as an item.
struct PrintItem {
    enum class Kind { Column, Text, Number, Field };
    Kind kind = Kind::Text;
    int column = 0; // the column of a move; the width of a field
    std::string text;
    double number = 0;

    PrintItem(std::string t) : text(std::move(t)) {}
    PrintItem(const char *t) : text(t) {}
    PrintItem(std::string_view t) : text(t) {}
    static PrintItem makeColumn(int n);
    static PrintItem makeNumber(double v);
    static PrintItem makeField(std::string text, int width);
};

// Moves the print position to character column n (1 = left margin); when the
// position is already beyond n, to column n of the next line, except when a
// figure ran past its field (rightField) and pushed the row right: then the
// row goes on where it stands, so a wide figure never breaks it in two. What
// follows a column move starts a field: where the line ends in ink right
// there, it keeps one blank from it, so two fields never run together.
inline PrintItem col(int n)
{
    return PrintItem::makeColumn(n);
}
// A number printed as an item: a blank where its sign would stand (or "-"),
// the plain number (integers without decimals: 2 prints " 2 "), a blank.
inline PrintItem num(double v)
{
    return PrintItem::makeNumber(v);
}

// A figure right-aligned in a field of `width` characters from the print
// position. It keeps one blank from any text before it: one exactly as wide
// as its field right after ink moves one place right; a wider one takes the
// blanks before it (keeping one) and then runs on to the right. It is always
// printed whole, and what follows on the row moves right with it.
inline PrintItem rightField(std::string text, int width)
{
    return PrintItem::makeField(std::move(text), width);
}

// Whether a print statement ends the line or leaves the print position after
// its last item, so that the next statement continues the same line.
enum class LineEnd { NewLine, Stay };

class PrintDoc
{
  public:
    // A print statement. A text item may hold line breaks (CR LF, LF or CR):
    // each one ends the current line, as on a printer.
    void print(std::initializer_list<PrintItem> items, LineEnd end = LineEnd::NewLine);
    void print(const std::vector<PrintItem> &items, LineEnd end = LineEnd::NewLine);
    // The empty print statement: ends the current line (an empty one when
    // nothing was left on it).
    void emptyLine() { print({}); }

    // Ends the current page (a line left open is printed first); what follows
    // goes on a new page in the same font.
    void newPage();
    // The current page number, from 1.
    int pageNumber() const { return static_cast<int>(pages_.size()) + 1; }

    // The most lines a sheet holds (0: no limit). A page that fills up
    // without the printout's own break goes on on a new sheet, so that no
    // line is ever lost or overprinted.
    void setPageCapacity(int lines) { capacity_ = lines; }
    int pageCapacity() const { return capacity_; }

    // The font of the current page (and the following ones until changed).
    void setFontChoice(int choice) { font_ = choice; }
    int fontChoice() const { return font_; }

    // Ends the current page and the job. A page on which nothing was printed
    // is not a page: ending the job right after newPage() adds no empty sheet.
    void finish();
    bool finished() const { return finished_; }
    // The pages; complete once finish() has run.
    const std::vector<Page> &pages() const { return pages_; }

  private:
    void put(const PrintItem &item);
    void putText(const std::string &text);
    void putField(const std::string &text);
    void endLine();

    std::vector<Page> pages_;
    std::vector<std::string> lines_; // finished lines of the current page
    std::string line_;               // the current line, not yet ended
    int width_ = 0;                  // characters on the current line
    bool touched_ = false;           // anything printed on the current page
    int font_ = 0;
    int capacity_ = 0;
    bool freshSheet_ = false; // a sheet begun because the last one was full
    bool displaced_ = false;  // a figure or text pushed the current line right
    bool fieldStart_ = false; // a column move came last: the next item starts a field
    bool finished_ = false;
};

// Prepares the printer for a new page of a printout: prints the page's first,
// empty line and sets the font and the lines per page from the font choice (0: the
// standard font and 53 lines; 1, 2, 3: Courier New bold 10, 11, 12 point and
// 63, 56, 51 lines). A choice outside 0..3 counts as 0. A sheet holds
// the lines per page lines plus the footer block of a page break (kFooterLines).
inline constexpr int kFooterLines = 3;
void selectPrinterFont(PrintDoc &doc, int printerFontChoice, int &linesPerPage);

// The page break shared by every printout: two empty lines, the footer
// "Page n" at column 40, a new page, and selectPrinterFont on it.
void breakPage(PrintDoc &doc, int printerFontChoice, int &linesPerPage);

// Ends the last page and the print job (no footer on the last page).
void finishPrintout(PrintDoc &doc);

// The line counter of a printout that may run past one page. It starts at the
// printout's own value (about the lines already on the first page); after each
// table line countLine() adds 1 and, when the counter is a multiple of
// the lines per page, breaks the page, prints the printout's continuation heading
// and sets the counter to the value for continued pages. linesPerPage is the
// value the printout's opening selectPrinterFont set; the breaks keep it.
class PageCounter
{
  public:
    using Heading = std::function<void(PrintDoc &)>;

    PageCounter(PrintDoc &doc, int printerFontChoice, int linesPerPage, int start, int continued,
                Heading continuationHeading);

    void countLine();
    // For printouts with their own rule (blocks of several lines): add to
    // the counter without a break, and break the page when they decide.
    void add(int lines) { counter_ += lines; }
    void breakNow();
    int value() const { return counter_; }
    int linesPerPage() const { return linesPerPage_; }

  private:
    PrintDoc &doc_;
    int fontChoice_;
    int linesPerPage_;
    int counter_;
    int continued_;
    Heading heading_;
};

} // namespace tw
