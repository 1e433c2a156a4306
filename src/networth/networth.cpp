/*
 * Implements the statement calculations declared in networth.h: recalculateStatement runs
 * recalculateList on each side and nets the two totals, and storeStatement puts the tidied lists
 * back into a sheet. The left-out helpers find amounts without a description and turn them into
 * the question and the notice texts. listCells, amountCell and netWorthCaption turn results into
 * grid and label text. insertBlankLine edits the list it is given in place, so a caller that may
 * still back out works on a copy.
 */
#include "networth/networth.h"

#include "core/numfmt.h"

namespace tw
{

bool isSubTotal(std::string_view d)
{
    // The length is checked first, then each character is folded to capitals (ASCII a..z only) and
    // compared: "sub TOTAL" matches, while "Sub  Total" with two spaces or "Subtotal" fail at the
    // length test.
    constexpr std::string_view words = "SUB TOTAL";
    if (d.size() != words.size())
        return false;
    for (std::size_t i = 0; i < d.size(); ++i) {
        char c = d[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != words[i])
            return false;
    }
    return true;
}

bool hasAnyLine(const Statement &s)
{
    for (const NetList *list : {&s.assets, &s.liabilities})
        for (const NetLine &line : *list)
            if (!line.empty())
                return true;
    return false;
}

int describedLines(const NetList &list)
{
    int n = 0;
    for (int k = 1; k <= kNetLines; ++k)
        if (!list[k].description.empty())
            ++n;
    return n;
}

ListResult recalculateList(const NetList &list)
{
    ListResult r;
    Currency running; // the sub-total so far, exact
    for (int k = 1; k <= kNetLines; ++k) {
        const NetLine &line = list[k];
        if (line.description.empty())
            continue;
        // Kept lines are packed from row 1 up, so a line's row after the calculation is one more
        // than the number of described lines above it.
        NetLine &copy = r.lines[++r.count];
        copy = line;
        // A Sub Total line's own amount is replaced and never added to the total. Example: A 100,
        // B 50, Sub Total, C 20, Sub Total gives sub-totals 150 and 20 and a total of 170.
        if (isSubTotal(copy.description)) {
            copy.amount = running;
            running = Currency();
            continue;
        }
        // An empty amount counts as zero.
        const Currency value = copy.amount.value_or(Currency());
        r.total += value;
        running += value;
    }
    return r;
}

std::vector<LeftOutLine> linesLeftOut(const Statement &s)
{
    std::vector<LeftOutLine> out;
    for (bool liabilities : {false, true}) {
        const NetList &list = liabilities ? s.liabilities : s.assets;
        // Assets come before liabilities and each side runs in line order, so the first entry is
        // the topmost asset line when there is one.
        for (int k = 1; k <= kNetLines; ++k)
            if (list[k].description.empty() && list[k].amount && *list[k].amount != Currency())
                out.push_back({liabilities, k, *list[k].amount});
    }
    return out;
}

std::string leftOutList(const std::vector<LeftOutLine> &lines)
{
    std::string text;
    for (const LeftOutLine &l : lines) {
        if (!text.empty())
            text += '\n';
        text += std::string(l.liabilities ? "Liabilities" : "Assets") + ", line " +
                std::to_string(l.line) + ": " + formatNumber(l.amount, "####,,##0.00");
    }
    return text;
}

std::string leftOutQuestion(const std::vector<LeftOutLine> &lines)
{
    return "These lines have an amount but no description, so they do not count:\n\n" +
           leftOutList(lines) +
           "\n\nDo you want to go back and give them a description? (No: they are left "
           "out.)";
}

std::string leftOutOfFileNotice(const std::vector<LeftOutLine> &lines, std::string_view fileName)
{
    return "These lines of " + std::string(fileName) +
           " have an amount but no description, so they do not count and are left out:\n\n" +
           leftOutList(lines) + "\n\nThe file itself still holds them.";
}

StatementResult recalculateStatement(const Statement &s)
{
    StatementResult r;
    ListResult assets = recalculateList(s.assets);
    ListResult liabilities = recalculateList(s.liabilities);
    r.statement.assets = assets.lines;
    r.statement.liabilities = liabilities.lines;
    r.assetCount = assets.count;
    r.liabilityCount = liabilities.count;
    r.assetTotal = assets.total;
    r.liabilityTotal = liabilities.total;
    r.netWorth = r.assetTotal - r.liabilityTotal;
    return r;
}

std::string amountCell(const std::optional<Currency> &amount)
{
    // Zero and empty leave the cell empty; a negative amount (from a file)
    // keeps its sign rather than vanishing.
    if (!amount || *amount == Currency())
        return {};
    return formatNumber(*amount, "####,,###.00");
}

ListCells listCells(const ListResult &list, std::string_view heading, std::string_view totalLabel,
                    std::string_view sym)
{
    ListCells c;
    c.cells[0][0] = std::string(heading);
    for (int k = 1; k <= list.count && k < ListCells::kRows; ++k) {
        c.cells[k][0] = list.lines[k].description;
        c.cells[k][1] = amountCell(list.lines[k].amount);
    }
    // Rows count + 1 and count + 2 stay empty as a gap; with 30 lines the total lands on row 33,
    // still inside the 35 rows, and with no lines on row 3.
    const int totalRow = list.count + 3;
    if (totalRow < ListCells::kRows) {
        c.cells[totalRow][0] = std::string(totalLabel);
        c.cells[totalRow][1] = std::string(sym) + formatNumber(list.total, "####,,##0.00");
    }
    return c;
}

std::string netWorthCaption(Currency netWorth, std::string_view sym)
{
    return std::string(sym) + formatNumber(netWorth, "####,,###.00");
}

std::optional<long long> insertLineNumber(std::string_view promptValue)
{
    const std::optional<Currency> value = readLeadingCurrency(promptValue);
    if (!value)
        return std::nullopt;
    return value->roundToWhole();
}

InsertOutcome insertBlankLine(NetList &list, std::optional<long long> line, bool liabilities)
{
    if (!line || *line < 1 || *line >= 29)
        return InsertOutcome::Ignored;
    if (!list[kNetLines].empty())
        return InsertOutcome::ListFull;
    const int at = static_cast<int>(*line);
    int last = kNetLines;
    while (last > 0 && list[last].empty())
        --last;
    // Every line in use from the insert point down moves, typed ones too.
    for (int k = last; k >= at; --k)
        list[k + 1] = list[k];
    list[at].description = kBlankLineWords;
    list[at].amount = liabilities ? std::optional<Currency>(Currency()) : std::nullopt;
    return InsertOutcome::Inserted;
}

Currency centsOf(double value)
{
    // Amounts are below 10^12, where a double is within a ten-thousandth
    // of a cent of the amount it was made from.
    const std::optional<Currency> c = Currency::tryFromDouble(value);
    if (!c)
        return Currency();
    const std::int64_t raw = c->raw();
    // The raw value is rounded to a multiple of 100 raw units, halves to even; a double that
    // Currency cannot hold gives zero.
    return Currency::fromRaw(roundDivHalfEven(raw, 100) * 100);
}

void storeStatement(NetWorthSheet &sheet, const StatementResult &r)
{
    sheet.assets = r.statement.assets;
    sheet.liabilities = r.statement.liabilities;
    sheet.assetRows = r.assetCount;
    sheet.liabilityRows = r.liabilityCount;
}

} // namespace tw
