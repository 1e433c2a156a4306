/*
 * Computes the fund figures the windows show and formats them. It builds one fund's listing with
 * totals and average cost, values a fund at a typed price, sums holdings from the records for the
 * prices window, and builds the all-funds current value table. Sums use fixed-point Currency
 * values. Each computation catches CurrencyOverflow and returns a fresh result marked as not
 * computed, carrying kCannotCalculateMessage, so partial sums are never shown. sumHoldings adds
 * into book.holdings with +=, so clearHoldings must run first. After it, computeCurrentValues
 * reads the holdings, storeCurrentValues writes the results back, and fundValueChart reads those
 * stored results.
 */
#include "funds/fundvalue.h"

#include "core/numfmt.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <variant>

namespace tw
{

namespace
{

// gain / divisor x 100 as currency: the scaled gain times 100 times the
// scale, over the scaled divisor (which is above 0).
Currency percentOf(Currency gain, Currency divisor)
{
    // The raw gain is multiplied by 100 and by the scale, then divided by the raw divisor with
    // half-even rounding. For a gain of 25.00 over 200.00 the scale cancels, giving 12.50. The
    // product is taken in 128 bits so large raw values do not wrap.
    const __int128 scaled = static_cast<__int128>(gain.raw()) * 100 * Currency::kScale;
    return Currency::fromRaw(roundDivHalfEven(scaled, divisor.raw()));
}

std::string withSymbol(std::string_view symbol, const std::string &figure)
{
    return std::string(symbol) + figure;
}

std::string percentText(const std::optional<Currency> &percent, std::string_view pattern)
{
    return percent ? formatNumber(*percent, pattern) + "%" : std::string();
}

} // namespace

std::optional<Currency> gainPercent(Currency gain, Currency bookCost, Currency invested)
{
    // The rule is book cost first when it is at least half a cent, otherwise a positive amount
    // invested. For example, a book cost of 0 with 500 invested and a gain of 50 gives 10%. A gain
    // with nothing paid counts as 100%, and every other case has no percent.
    if (bookCost >= kHalfCent)
        return percentOf(gain, bookCost);
    if (invested > Currency())
        return percentOf(gain, invested);
    if (bookCost == Currency() && invested == Currency() && gain > Currency())
        return Currency::fromInt(100);
    return std::nullopt;
}

long long shareOfTotalHundredths(Currency fundValue, Currency totalValue)
{
    if (fundValue <= Currency() || totalValue <= Currency())
        return 0;
    // Both positive: the integer quotient is the cut.
    const __int128 q = static_cast<__int128>(fundValue.raw()) * 10000 / totalValue.raw();
    return static_cast<long long>(q);
}

std::string shareOfTotalText(Currency fundValue, Currency totalValue)
{
    const long long h = shareOfTotalHundredths(fundValue, totalValue);
    // A trailing zero is dropped: 1250 gives "12.5", 1200 gives "12" and 1205 gives "12.05".
    std::string text = std::to_string(h / 100);
    const long long cents = h % 100;
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

// ---- Listing ----

FundListing listFundRecords(const FundBook &book, int selectedFund)
{
    FundListing listing;
    try {
        const bool all = selectedFund == kAllRecordsRow;
        for (int r = 1; r <= book.recordCount(); ++r) {
            const FundRecord &rec = book.record(r);
            if (!all && rec.fund != selectedFund)
                continue;
            // Each item keeps its record number r in the book, so the window can refer back to the
            // record.
            ListedRecord item{r, rec, recordLabel(rec), dividendShareValue(rec)};
            listing.dividendShares += item.dividendShare;
            listing.commissions += rec.commission;
            listing.cashDividends += rec.cashDividend;
            listing.shares += rec.shares;
            listing.bookValue += rec.bookValue;
            // Sales are left out of the amount invested, which gainPercent uses when the book cost
            // has fallen below half a cent.
            if (rec.code != 'S')
                listing.invested += rec.bookValue;
            listing.records.push_back(std::move(item));
        }
        // There is an average only when both shares and book value are at least about half a cent.
        // Otherwise it keeps its default.
        if (listing.shares > kHalfCent && listing.bookValue >= kHalfCent)
            listing.average = averageCost(listing.bookValue, listing.shares);
    } catch (const CurrencyOverflow &) {
        // The whole listing is replaced, so no partial totals or records survive an overflow.
        listing = FundListing();
        listing.computed = false;
        listing.message = kCannotCalculateMessage;
    }
    return listing;
}

int listingRowCount(int records)
{
    // There are at least 25 rows. n + 11 keeps room for the current value block, which the window
    // writes down to row n + 10.
    return std::max(records + 11, 25);
}

int listingTotalRow(int records)
{
    // One blank row separates the last record, in row n, from the total, and another separates the
    // total from the average at n + 4.
    return records + 2;
}

int listingAverageRow(int records)
{
    return records + 4;
}

const ListingCells &listingHeadings()
{
    static const ListingCells headings = {
        "Type of Transaction", "Date of Transaction", "Price of Each Share", "Number of Shares",
        "Commission or Fees",  "Div. Shares Value",   "Cash Dividend",       "   Book    Value"};
    return headings;
}

std::vector<GridLine> listingGridLines(const FundListing &listing, std::string_view currencySymbol,
                                       const DateFormat &dateFormat)
{
    std::vector<GridLine> lines;
    // Records start in row 1 because row 0 holds the headings.
    int row = 0;
    for (const ListedRecord &item : listing.records) {
        const FundRecord &rec = item.record;
        lines.push_back(
            {++row,
             {item.label, formatDate(rec.date, dateFormat),
              formatNumber(rec.price, "####,,###.0000"), formatNumber(rec.shares, "####,,###.0000"),
              formatNumber(rec.commission, "####,,###.00"),
              formatNumber(item.dividendShare, "####,,###.00"),
              formatNumber(rec.cashDividend, "####,,###.00"),
              formatNumber(rec.bookValue, "####,,###.00")}});
    }
    const int n = static_cast<int>(listing.records.size());
    const std::string_view sym = currencySymbol;
    lines.push_back({listingTotalRow(n),
                     {"Total:", "", "", formatNumber(listing.shares, "####,,###.0000"),
                      withSymbol(sym, formatNumber(listing.commissions, "###,,###.00")),
                      withSymbol(sym, formatNumber(listing.dividendShares, "###,,###.00")),
                      withSymbol(sym, formatNumber(listing.cashDividends, "###,,###.00")),
                      withSymbol(sym, formatNumber(listing.bookValue, "####,,###.00"))}});
    lines.push_back(
        {listingAverageRow(n),
         {"Average per", "share cost = ",
          withSymbol(sym, formatNumber(listing.average, "####,,###.0000")), "", "", "", "", ""}});
    return lines;
}

// ---- Current value of one fund ----

FundCurrentValue fundCurrentValue(std::string_view promptValue, const FundListing &listing,
                                  std::string_view currencySymbol)
{
    FundCurrentValue cv;
    const std::optional<Currency> price = readLeadingCurrency(promptValue);
    // An unreadable or negative price, or a listing that did not compute, leaves only the message.
    // An empty string falls into this case when readLeadingCurrency finds no number in it.
    if (!listing.computed || !price || *price < Currency()) {
        cv.message = kCannotCalculateMessage;
        return cv;
    }
    try {
        cv.price = *price;
        cv.value = cv.price * listing.shares;
        cv.gain = cv.value - listing.bookValue;
        cv.percent = gainPercent(cv.gain, listing.bookValue, listing.invested);
    } catch (const CurrencyOverflow &) {
        cv = FundCurrentValue();
        cv.message = kCannotCalculateMessage;
        return cv;
    }
    // Nothing held and nothing paid: no price applies.
    if (listing.bookValue < kHalfCent && cv.value == Currency())
        cv.price = Currency();
    cv.computed = true;

    const std::string sym(currencySymbol);
    // These are the four rows the window copies into the grid: two heading rows, a rule and the
    // values. The window joins the two heading rows into one row for a saved table.
    cv.cells[0] = {"Current   ", "Total      ", "Gain or   ", "Gain or   "};
    cv.cells[1] = {"Price   ", "Value    ", "Loss " + sym + "   ", "Loss %   "};
    cv.cells[2] = {"___________", "___________", "__________", "__________"};
    cv.cells[3] = {sym + formatNumber(cv.price, "####,,###.00"),
                   sym + formatNumber(cv.value, "####,,###.00"),
                   sym + formatNumber(cv.gain, "####,,###.00"), percentText(cv.percent, "###.00")};

    // The report text uses CRLF line ends and fixed column widths, and the transaction printout
    // ends with it.
    const std::string crlf = "\r\n";
    std::string &r = cv.reportLines;
    r = crlf + crlf + crlf;
    r += " Current Price                   Value                Gain $            Gain %";
    r += crlf;
    r += " " + std::string(77, '_');
    r += crlf + crlf;
    r += std::string(5, ' ') + rightAlign(sym + formatNumber(cv.price, "#,,###.0000"), 9);
    r += std::string(12, ' ') + rightAlign(sym + formatNumber(cv.value, "####,,###.00"), 12);
    r += std::string(12, ' ') + rightAlign(sym + formatNumber(cv.gain, "###,,###.00"), 10);
    r += std::string(11, ' ');
    // With no percent, the last column stays blank after its padding.
    if (cv.percent)
        r += rightAlign(formatNumber(*cv.percent, "##0.00"), 6) + "%";
    r += crlf;
    return cv;
}

// ---- Holdings for the prices window ----

namespace
{
void clearSums(FundHolding &h)
{
    // The typed current price survives clearing; only the sums and the results derived from them
    // are reset.
    const Currency price = h.currentPrice;
    h = FundHolding{};
    h.currentPrice = price;
}
} // namespace

void clearHoldings(FundBook &book)
{
    for (FundHolding &h : book.holdings)
        clearSums(h);
    clearSums(book.totals);
}

HoldingsResult sumHoldings(FundBook &book, int *missingFund)
{
    // Only the three amounts summed are read, as scaled integers: this runs
    // over every record each time the prices are calculated.
    const int funds = std::clamp<int>(book.fundCount(), 0, kMaxFunds);
    std::array<std::int64_t, kMaxFunds + 1> shares{}, bookCost{}, invested{};
    auto add = [](std::int64_t &sum, Currency value) {
        // Each sum is kept as a raw 64-bit integer, and a wrap raises the same overflow as
        // Currency arithmetic, which is caught below.
        if (__builtin_add_overflow(sum, value.raw(), &sum))
            throw CurrencyOverflow();
    };
    try {
        for (const FundRecord &r : book.records) {
            const int f = r.fund;
            if (f < 1 || f > funds)
                continue;
            add(shares[f], r.shares);
            add(bookCost[f], r.bookValue);
            if (r.code != 'S')
                add(invested[f], r.bookValue);
        }
        for (int i = 1; i <= funds; ++i) {
            FundHolding &h = book.holding(i);
            // Adding into the holdings makes a second run accumulate, which is why the caller
            // clears them first.
            h.sharesHeld += Currency::fromRaw(shares[i]);
            h.bookCost += Currency::fromRaw(bookCost[i]);
            h.invested += Currency::fromRaw(invested[i]);
        }
    } catch (const CurrencyOverflow &) {
        // On overflow every holding is cleared, so no fund is left half-summed.
        clearHoldings(book);
        return HoldingsResult::OutOfRange;
    }
    for (int i = 1; i <= funds; ++i) {
        if (book.fundName(i).empty())
            continue;
        const FundHolding &h = book.holding(i);
        // A named fund with any net shares, even negative ones, needs a price above zero. The
        // first such fund is reported, and all sums are then cleared.
        if (h.currentPrice <= Currency() && h.sharesHeld != Currency()) {
            clearHoldings(book);
            if (missingFund)
                *missingFund = i;
            return HoldingsResult::MissingPrice;
        }
    }
    return HoldingsResult::Summed;
}

std::string missingPriceMessage(std::string_view fundName)
{
    return std::string(kMissingPriceMessage) + ": " + std::string(fundName) +
           " holds shares and has no current price. Type its price, then calculate again.";
}

// ---- Current value table ----

CurrentValueTable computeCurrentValues(const FundBook &book)
{
    CurrentValueTable table;
    try {
        FundValueLine &t = table.total;
        t.name = "Total:";
        // There is one line for each fund from 1 to fundCount. The total's percent comes from the
        // summed gain and costs, not from the funds' percents. For example, gains of 10 on 100 and
        // -5 on 50 give 5 on 150, or 3.33%.
        for (int i = 1; i <= book.fundCount(); ++i) {
            const FundHolding &h = book.holding(i);
            FundValueLine f;
            f.name = book.fundName(i);
            f.shares = h.sharesHeld;
            f.bookCost = h.bookCost;
            f.price = h.currentPrice;
            f.invested = h.invested;
            f.total = f.shares * f.price;
            f.gain = f.total - f.bookCost;
            f.percent = gainPercent(f.gain, f.bookCost, f.invested);
            t.total += f.total;
            t.shares += f.shares;
            t.bookCost += f.bookCost;
            t.gain += f.gain;
            t.invested += f.invested;
            table.funds.push_back(std::move(f));
        }
        t.percent = gainPercent(t.gain, t.bookCost, t.invested);
    } catch (const CurrencyOverflow &) {
        table = CurrentValueTable();
        table.computed = false;
        table.message = kCannotCalculateMessage;
    }
    return table;
}

void storeCurrentValues(FundBook &book, const CurrentValueTable &table)
{
    // Only the total line writes shares, book cost and amount invested, since sumHoldings has
    // already set them for each fund. A missing percent is stored as zero.
    auto store = [](FundHolding &h, const FundValueLine &f, bool totals) {
        if (totals) {
            h.sharesHeld = f.shares;
            h.bookCost = f.bookCost;
            h.invested = f.invested;
        }
        h.currentTotal = f.total;
        h.gainLoss = f.gain;
        h.gainPercent = f.percent.value_or(Currency());
    };
    // table.funds[i] is stored into holdings[i], the zero-based slot of fund i + 1, and the loop
    // stops at kMaxFunds.
    const std::size_t n = std::min<std::size_t>(table.funds.size(), kMaxFunds);
    for (std::size_t i = 0; i < n; ++i)
        store(book.holdings[i], table.funds[i], false);
    store(book.totals, table.total, true);
}

ChartData fundValueChart(const FundBook &book)
{
    // The chart reads the stored gain percent and total, so it shows the last values
    // storeCurrentValues wrote.
    const int funds = std::clamp<int>(book.fundCount(), 0, kMaxFunds);
    std::vector<FundPoint> points;
    points.reserve(static_cast<std::size_t>(funds));
    for (int i = 1; i <= funds; ++i)
        points.push_back(
            {book.fundName(i), book.holding(i).gainPercent, book.holding(i).currentTotal});
    return fundsChart(points);
}

ValueCells valueTableHeadings(std::string_view currencySymbol)
{
    return {"    Name of      Fund/Company",
            "Number of Shares",
            "   Book     Cost ",
            "  Current     Price ",
            "Current   Total ",
            "Gain or  Loss " + std::string(currencySymbol),
            "Gain or   Loss %"};
}

std::vector<ValueGridLine> valueTableGridLines(const CurrentValueTable &table,
                                               std::string_view currencySymbol)
{
    std::vector<ValueGridLine> lines;
    constexpr std::string_view money = "####,,###.00";
    int row = 0;
    for (const FundValueLine &f : table.funds)
        lines.push_back(
            {++row,
             {f.name, formatNumber(f.shares, "####,,###.0000"), formatNumber(f.bookCost, money),
              withSymbol(currencySymbol, formatNumber(f.price, money)),
              formatNumber(f.total, money), formatNumber(f.gain, money),
              percentText(f.percent, money)}});
    const FundValueLine &t = table.total;
    // The total goes two blank rows below the last fund: with 4 funds it is row 7. Its price cell
    // is empty because prices are not summed.
    lines.push_back(
        {row + 3,
         {"Total:", formatNumber(t.shares, "####,,###.0000"),
          withSymbol(currencySymbol, formatNumber(t.bookCost, money)), "",
          withSymbol(currencySymbol, formatNumber(t.total, money)),
          withSymbol(currencySymbol, formatNumber(t.gain, money)), percentText(t.percent, money)}});
    return lines;
}

} // namespace tw
