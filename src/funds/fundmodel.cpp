/*
 * Holds the rules and arithmetic of the investment records: which typed amounts each transaction
 * code accepts, how an accepted entry becomes a stored record with signed shares and a derived
 * book value, and how stored records are checked, labelled and summed per fund. Books read from a
 * file pass bookFault before installBook copies them in, and that copy also clears the current
 * prices. The change routines (addFund, removeLastFund, addRecord, correctRecord) are the only
 * routines here that alter a FundFile's funds or records, and each sets its changed flag when it
 * succeeds.
 */
#include "funds/fundmodel.h"

#include "core/itemline.h"
#include "funds/funddate.h"

#include <cctype>
#include <stdexcept>

namespace tw
{

Currency maxBookValue()
{
    return kMaxAmount * kMaxAmount + kMaxAmount;
}

bool amountInRange(Currency value)
{
    return value >= -kMaxAmount && value <= kMaxAmount;
}

bool bookValueInRange(Currency value)
{
    // Computed once, on the first call, and reused after that.
    static const Currency limit = maxBookValue();
    return value >= -limit && value <= limit;
}

bool isTransactionCode(char code)
{
    // The check against 0 keeps a zero code from matching anything in kTransactionCodes.
    return code != 0 && kTransactionCodes.find(code) != std::string_view::npos;
}

char transactionCodeOf(char typed)
{
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    return isTransactionCode(up) ? up : 0;
}

std::string_view codeLabel(char code)
{
    switch (code) {
    case 'B':
        return "Bought  ";
    case 'S':
        return "Sold    ";
    case 'C':
        return "Cash Div.";
    case 'D':
        return "Div. Shares";
    case 'F':
        return "Fee Cash";
    case 'U':
        return "Unit Fee";
    default:
        return {};
    }
}

namespace
{
const Currency kZero{};
} // namespace

bool entryAccepted(char code, const EntryAmounts &a)
{
    // EntryAmounts are never negative, so "positive" and "not zero" mean the same here. For B and
    // S the commission is not checked and may be 0.
    const bool price = a.price > kZero, number = a.number > kZero;
    const bool noPrice = a.price == kZero, noNumber = a.number == kZero;
    const bool noComm = a.commission == kZero, noCash = a.cashDividend == kZero;
    switch (code) {
    case 'B':
    case 'S':
        return price && number && noCash;
    case 'C':
        return noPrice && noNumber && noComm && a.cashDividend > kZero;
    case 'D':
    case 'U':
        return price && number && noComm && noCash;
    case 'F':
        return noPrice && noNumber && a.commission > kZero && noCash;
    default:
        return false;
    }
}

bool recordFollowsRule(const FundRecord &r)
{
    if (!amountInRange(r.price) || !amountInRange(r.shares) || !amountInRange(r.commission) ||
        !amountInRange(r.cashDividend))
        return false;
    const bool noComm = r.commission == kZero, noCash = r.cashDividend == kZero;
    switch (r.code) {
    case 'B':
    case 'S': {
        // A sale keeps negative shares, so its book value comes out negative less the commission.
        // For example, selling 5 at 10 with commission 2 gives -50 + 2 = -48, and buying gives 50
        // + 2 = 52.
        const bool sign = r.code == 'B' ? r.shares > kZero : r.shares < kZero;
        return r.price > kZero && sign && noCash && r.bookValue == r.price * r.shares + r.commission;
    }
    case 'C':
        return r.price == kZero && r.shares == kZero && noComm && r.cashDividend > kZero &&
               r.bookValue == -r.cashDividend;
    case 'D':
        return r.price > kZero && r.shares > kZero && noComm && noCash && r.bookValue == kZero;
    case 'U':
        return r.price > kZero && r.shares < kZero && noComm && noCash && r.bookValue == kZero;
    case 'F':
        return r.price == kZero && r.shares == kZero && r.commission > kZero && noCash &&
               r.bookValue == r.commission;
    default:
        return false;
    }
}

FundRecord storedRecord(int fund, char code, Date date, const EntryAmounts &a)
{
    FundRecord r;
    r.fund = fund;
    r.code = code;
    r.date = date;
    r.price = a.price;
    r.shares = a.number;
    r.commission = a.commission;
    r.cashDividend = a.cashDividend;
    // The sign of S is flipped before the B/S book value at the end, so that product already uses
    // the negative share count.
    if (code == 'S')
        r.shares = -r.shares;
    if (code == 'C')
        r.bookValue = -r.cashDividend;
    if (code == 'D')
        r.bookValue = kZero;
    if (code == 'F' && r.price == kZero && r.shares == kZero)
        r.bookValue = r.commission;
    // U flips the sign only when the shares are positive.
    if (code == 'U' && r.shares > kZero) {
        r.shares = -r.shares;
        r.bookValue = kZero;
    }
    if (code == 'B' || code == 'S')
        r.bookValue = r.price * r.shares + r.commission;
    return r;
}

std::string recordLabel(const FundRecord &r)
{
    // The code letter alone is the fallback when no rule below matches. When several rules match,
    // the last one wins.
    std::string label(1, r.code);
    if (r.code == 'B')
        label = codeLabel('B');
    if (r.code == 'S')
        label = codeLabel('S');
    if (r.code == 'F' && r.price == kZero)
        label = codeLabel('F');
    if (r.code == 'U' && r.price > kZero)
        label = codeLabel('U');
    if (r.code == 'C' && r.price == kZero)
        label = codeLabel('C');
    if (r.code == 'D' && r.bookValue == kZero)
        label = codeLabel('D');
    return label;
}

Currency dividendShareValue(const FundRecord &r)
{
    if (r.code == 'D' || r.code == 'U')
        return r.price * r.shares;
    return kZero;
}

FundTotals fundTotals(const FundBook &book, int fund)
{
    FundTotals t;
    for (const FundRecord &r : book.records) {
        // kAllRecordsRow lets every record through, whatever its fund.
        if (fund != kAllRecordsRow && r.fund != fund)
            continue;
        t.sharesHeld += r.shares;
        t.bookCost += r.bookValue;
        // Sales are left out of the amount invested, but their negative book values still lower
        // bookCost.
        if (r.code != 'S')
            t.invested += r.bookValue;
    }
    return t;
}

Currency averageCost(Currency bookCost, Currency sharesHeld)
{
    // 0.005 shares is raw 50.
    if (sharesHeld.raw() <= 50)
        return kZero;
    // The numerator is scaled before dividing and widened to 128 bits so the product cannot
    // overflow. For example, a book cost of 1000 over 3 shares gives 1000 x 10⁴ x 10⁴ / 30000 =
    // 3333333.33, which rounds to raw 3333333, that is 333.3333.
    return Currency::fromRaw(roundDivHalfEven(
        static_cast<__int128>(bookCost.raw()) * Currency::kScale, sharesHeld.raw()));
}

void clearPrices(FundBook &book)
{
    book.holdings.fill(FundHolding{});
    book.totals = FundHolding{};
    book.pricesAsOf.reset();
}

std::string fundNumberText(int fund)
{
    // A negative number uses its own minus sign in place of the blank, so -1 gives "-1" and 3
    // gives " 3".
    return (fund < 0 ? "" : " ") + std::to_string(fund);
}

std::string selectionName(const FundBook &book, int selectedFund)
{
    if (selectedFund == kAllRecordsRow)
        return kAllRecordsName;
    // The range check comes first because fundName uses at() and would throw for a fund that does
    // not exist.
    if (selectedFund < 1 || selectedFund > book.fundCount())
        return {};
    return book.fundName(selectedFund);
}

int recordCountOf(const FundBook &book, int fund)
{
    int n = 0;
    for (const FundRecord &r : book.records)
        if (r.fund == fund)
            ++n;
    return n;
}

std::string fileInfoText(const std::string &fileName, int funds, int records)
{
    // Numbers carry a blank for their sign.
    const std::string counts =
        "Funds =" + fundNumberText(funds) + "    Records =" + fundNumberText(records) + " ";
    if (fileName.empty())
        return " " + counts;
    return " " + fileName + "    " + counts;
}

int firstFundWithoutRecord(const FundBook &book)
{
    for (int i = 1; i <= book.fundCount(); ++i) {
        // With no records at all, the first fund counts as empty even if its name is blank.
        if (book.records.empty())
            return i;
        if (book.fundName(i).empty())
            continue;
        if (recordCountOf(book, i) == 0)
            return i;
    }
    return 0;
}

std::optional<std::string> bookFault(const FundBook &book)
{
    // The checks run in order and only the first fault found is reported. Record numbers in the
    // messages count from 1.
    if (book.funds.size() > static_cast<std::size_t>(kMaxFunds))
        return "more than " + std::to_string(kMaxFunds) + " funds";
    if (book.records.size() > static_cast<std::size_t>(kMaxRecords))
        return "more than " + std::to_string(kMaxRecords) + " records";
    for (const std::string &name : book.funds)
        if (name.find_first_of("\"\r\n") != std::string::npos)
            return "a fund name holds a quote or a line break";
    const int funds = static_cast<int>(book.funds.size());
    for (std::size_t i = 0; i < book.records.size(); ++i) {
        const FundRecord &r = book.records[i];
        const std::string which = "record " + std::to_string(i + 1) + ": ";
        if (r.fund < 1 || r.fund > funds)
            return which + "fund number " + std::to_string(r.fund) + " is not a fund";
        if (!isTransactionCode(r.code))
            return which + "unknown transaction code";
        if (!isValidDate(r.date))
            return which + "invalid date";
        if (!amountInRange(r.price) || !amountInRange(r.shares) || !amountInRange(r.commission) ||
            !amountInRange(r.cashDividend) || !bookValueInRange(r.bookValue))
            return which + "an amount is too large";
    }
    return std::nullopt;
}

void installBook(FundBook &target, const FundBook &book)
{
    // The whole book is checked before anything is assigned, so a faulty book throws and leaves
    // target as it was.
    if (auto fault = bookFault(book))
        throw std::invalid_argument("installBook: " + *fault);
    target.funds = book.funds;
    target.records = book.records;
    clearPrices(target);
}

std::string cleanFundName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Only control bytes, DEL and the double quote are removed. Bytes 0x80 and above pass, so
        // multibyte UTF-8 characters survive.
        if (u >= 0x20 && u != 0x7F && c != '"')
            out += c;
    }
    return out;
}

FundChange addFund(FundFile &file, const std::string &typed)
{
    // What is kept is what the file gives back.
    const std::string name = cleanFundName(typed);
    // The name is checked after cleaning, so typed text made only of control characters or quotes
    // is refused as empty.
    if (name.empty() || name == "1")
        return FundChange::Refused;
    if (file.book.fundCount() >= kMaxFunds)
        return FundChange::TooManyFunds;
    file.book.funds.push_back(name);
    file.changed = true;
    return FundChange::Done;
}

FundChange removeLastFund(FundFile &file, bool changed)
{
    const int n = file.book.fundCount();
    if (n < 1)
        return FundChange::NoSuchRecord;
    // Only the last fund is removed. Any other fund would shift the fund numbers that records
    // refer to.
    if (recordCountOf(file.book, n) > 0)
        return FundChange::FundNotEmpty;
    file.book.funds.pop_back();
    file.changed = changed;
    return FundChange::Done;
}

namespace
{
// A record pointing to a fund that does not exist is a caller error and throws, not a FundChange
// result.
void checkFund(const FundBook &book, const FundRecord &r)
{
    if (r.fund < 1 || r.fund > book.fundCount())
        throw std::invalid_argument("record for fund " + std::to_string(r.fund) +
                                    " which does not exist");
}
} // namespace

FundChange addRecord(FundFile &file, const FundRecord &record)
{
    // The record count is checked before the fund, so a full book returns TooManyRecords even when
    // the record's fund is invalid.
    if (file.book.recordCount() >= kMaxRecords)
        return FundChange::TooManyRecords;
    checkFund(file.book, record);
    file.book.records.push_back(record);
    file.changed = true;
    return FundChange::Done;
}

FundChange correctRecord(FundFile &file, int row, const FundRecord &record)
{
    // Rows count from 1. When the row is out of range, nothing changes and checkFund is not
    // reached.
    if (row < 1 || row > file.book.recordCount())
        return FundChange::NoSuchRecord;
    checkFund(file.book, record);
    file.book.records[static_cast<std::size_t>(row - 1)] = record;
    file.changed = true;
    return FundChange::Done;
}

} // namespace tw
