#include "funds/fundmodel.h"

#include "core/itemline.h"

#include <cctype>
#include <stdexcept>

namespace tw
{

Currency maxBookValue()
{
    return MaxAmount * MaxAmount + MaxAmount;
}

bool amountInRange(Currency value)
{
    return value >= -MaxAmount && value <= MaxAmount;
}

bool bookValueInRange(Currency value)
{
    static const Currency limit = maxBookValue();
    return value >= -limit && value <= limit;
}

bool isTransactionCode(char code)
{
    return code != 0 && TransactionCodes.find(code) != std::string_view::npos;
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
const Currency Zero{};
} // namespace

bool entryAccepted(char code, const EntryAmounts &a)
{
    const bool price = a.price > Zero, number = a.number > Zero;
    const bool noPrice = a.price == Zero, noNumber = a.number == Zero;
    const bool noComm = a.commission == Zero, noCash = a.cashDividend == Zero;
    switch (code) {
    case 'B':
    case 'S':
        return price && number && noCash;
    case 'C':
        return noPrice && noNumber && noComm && a.cashDividend > Zero;
    case 'D':
    case 'U':
        return price && number && noComm && noCash;
    case 'F':
        return noPrice && noNumber && a.commission > Zero && noCash;
    default:
        return false;
    }
}

bool recordFollowsRule(const FundRecord &r)
{
    if (!amountInRange(r.price) || !amountInRange(r.shares) || !amountInRange(r.commission) ||
        !amountInRange(r.cashDividend))
        return false;
    const bool noComm = r.commission == Zero, noCash = r.cashDividend == Zero;
    switch (r.code) {
    case 'B':
    case 'S': {
        const bool sign = r.code == 'B' ? r.shares > Zero : r.shares < Zero;
        return r.price > Zero && sign && noCash && r.bookValue == r.price * r.shares + r.commission;
    }
    case 'C':
        return r.price == Zero && r.shares == Zero && noComm && r.cashDividend > Zero &&
               r.bookValue == -r.cashDividend;
    case 'D':
        return r.price > Zero && r.shares > Zero && noComm && noCash && r.bookValue == Zero;
    case 'U':
        return r.price > Zero && r.shares < Zero && noComm && noCash && r.bookValue == Zero;
    case 'F':
        return r.price == Zero && r.shares == Zero && r.commission > Zero && noCash &&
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
    if (code == 'S')
        r.shares = -r.shares;
    if (code == 'C')
        r.bookValue = -r.cashDividend;
    if (code == 'D')
        r.bookValue = Zero;
    if (code == 'F' && r.price == Zero && r.shares == Zero)
        r.bookValue = r.commission;
    if (code == 'U' && r.shares > Zero) {
        r.shares = -r.shares;
        r.bookValue = Zero;
    }
    if (code == 'B' || code == 'S')
        r.bookValue = r.price * r.shares + r.commission;
    return r;
}

std::string recordLabel(const FundRecord &r)
{
    std::string label(1, r.code);
    if (r.code == 'B')
        label = codeLabel('B');
    if (r.code == 'S')
        label = codeLabel('S');
    if (r.code == 'F' && r.price == Zero)
        label = codeLabel('F');
    if (r.code == 'U' && r.price > Zero)
        label = codeLabel('U');
    if (r.code == 'C' && r.price == Zero)
        label = codeLabel('C');
    if (r.code == 'D' && r.bookValue == Zero)
        label = codeLabel('D');
    return label;
}

void TransactionTypeText(Workspace &ws)
{
    ws.TransactionLabel = recordLabel(recordAt(ws, ws.GridRows));
}

Currency dividendShareValue(const FundRecord &r)
{
    if (r.code == 'D' || r.code == 'U')
        return r.price * r.shares;
    return Zero;
}

FundTotals fundTotals(const Workspace &ws, int fund)
{
    FundTotals t;
    for (int row = 1; row <= ws.RecordCount; ++row) {
        if (fund != AllRecordsRow && ws.WorkTable(RecordCol::Fund, row) != Currency::fromInt(fund))
            continue;
        const Currency book = ws.WorkTable(RecordCol::BookValue, row);
        t.sharesHeld += ws.WorkTable(RecordCol::Shares, row);
        t.bookCost += book;
        const auto *code = std::get_if<std::string>(&ws.RecordText(RecordTextCol::Code, row));
        if (!code || *code != "S")
            t.invested += book;
    }
    return t;
}

Currency averageCost(Currency bookCost, Currency sharesHeld)
{
    // 0.005 shares is raw 50.
    if (sharesHeld.raw() <= 50)
        return Zero;
    return Currency::fromRaw(roundDivHalfEven(
        static_cast<__int128>(bookCost.raw()) * Currency::Scale, sharesHeld.raw()));
}

void createFundTables(Workspace &ws)
{
    ws.WorkTable.redim(RecordTableLastColumn, RecordTableLastRow);
    ws.RecordText.redim(1, RecordTableLastRow);
    ws.SummaryTable.redim(SummaryTableLastColumn, FundTableLastRow);
    ws.SummaryNames.redim(1, FundTableLastRow);
    ws.ScratchText.redim(3);
    ws.ReportLines.redim(3);
    ws.SummaryNames(0, AllRecordsRow) = AllRecordsName;
    ws.SummaryNames(1, AllRecordsRow) = AllRecordsKey;
}

void clearSummaryTable(Workspace &ws)
{
    ws.SummaryTable.redim(SummaryTableLastColumn, FundTableLastRow);
}

void releaseFundTables(Workspace &ws)
{
    ws.FundFileChanged = 0;
    ws.FileName.clear();
    ws.RecordCount = 0;
    ws.ItemCount = 0;
    ws.ReportLines.erase();
    ws.ScratchText.erase();
    ws.SummaryNames.erase();
    ws.SummaryTable.erase();
    ws.RecordText.erase();
    ws.WorkTable.erase();
}

std::string fundNumberText(int fund)
{
    return (fund < 0 ? "" : " ") + std::to_string(fund);
}

FundRecord recordAt(const Workspace &ws, int row)
{
    FundRecord r;
    const Currency fund = ws.WorkTable(RecordCol::Fund, row);
    r.fund = static_cast<int>(fund.roundToWhole());
    r.price = ws.WorkTable(RecordCol::Price, row);
    r.shares = ws.WorkTable(RecordCol::Shares, row);
    r.commission = ws.WorkTable(RecordCol::Commission, row);
    r.cashDividend = ws.WorkTable(RecordCol::CashDividend, row);
    r.bookValue = ws.WorkTable(RecordCol::BookValue, row);
    if (const auto *code = std::get_if<std::string>(&ws.RecordText(RecordTextCol::Code, row));
        code && !code->empty())
        r.code = (*code)[0];
    if (const auto *date = std::get_if<Date>(&ws.RecordText(RecordTextCol::Date, row)))
        r.date = *date;
    return r;
}

void putRecord(Workspace &ws, int row, const FundRecord &r)
{
    ws.WorkTable(RecordCol::Fund, row) = Currency::fromInt(r.fund);
    ws.WorkTable(RecordCol::Price, row) = r.price;
    ws.WorkTable(RecordCol::Shares, row) = r.shares;
    ws.WorkTable(RecordCol::Commission, row) = r.commission;
    ws.WorkTable(RecordCol::CashDividend, row) = r.cashDividend;
    ws.WorkTable(RecordCol::BookValue, row) = r.bookValue;
    ws.RecordText(RecordTextCol::Code, row) = std::string(1, r.code);
    ws.RecordText(RecordTextCol::Date, row) = r.date;
}

int recordCountOf(const Workspace &ws, int fund)
{
    int n = 0;
    const Currency key = Currency::fromInt(fund);
    for (int row = 1; row <= ws.RecordCount; ++row)
        if (ws.WorkTable(RecordCol::Fund, row) == key)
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

int firstFundWithoutRecord(const Workspace &ws)
{
    for (int i = 1; i <= ws.ItemCount; ++i) {
        if (ws.RecordCount == 0)
            return i;
        if (ws.SummaryNames(0, i).empty())
            continue;
        if (recordCountOf(ws, i) == 0)
            return i;
    }
    return 0;
}

FundBook bookFromWorkspace(const Workspace &ws)
{
    FundBook book;
    for (int i = 1; i <= ws.ItemCount; ++i)
        book.funds.push_back(ws.SummaryNames(0, i));
    for (int row = 1; row <= ws.RecordCount; ++row)
        book.records.push_back(recordAt(ws, row));
    return book;
}

std::optional<std::string> bookFault(const FundBook &book)
{
    if (book.funds.size() > static_cast<std::size_t>(MaxFunds))
        return "more than " + std::to_string(MaxFunds) + " funds";
    if (book.records.size() > static_cast<std::size_t>(MaxRecords))
        return "more than " + std::to_string(MaxRecords) + " records";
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

void installBook(Workspace &ws, const FundBook &book)
{
    if (auto fault = bookFault(book))
        throw std::invalid_argument("installBook: " + *fault);
    createFundTables(ws);
    for (std::size_t i = 0; i < book.funds.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        ws.SummaryNames(0, row) = book.funds[i];
        ws.SummaryNames(1, row) = fundNumberText(row);
    }
    for (std::size_t i = 0; i < book.records.size(); ++i)
        putRecord(ws, static_cast<int>(i) + 1, book.records[i]);
    ws.ItemCount = static_cast<std::int16_t>(book.funds.size());
    ws.RecordCount = static_cast<std::int16_t>(book.records.size());
}

std::string cleanFundName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F && c != '"')
            out += c;
    }
    return out;
}

FundChange addFund(Workspace &ws, const std::string &typed)
{
    // What is kept is what the file gives back.
    const std::string name = cleanFundName(typed);
    if (name.empty() || name == "1")
        return FundChange::Refused;
    if (ws.ItemCount >= MaxFunds)
        return FundChange::TooManyFunds;
    const int row = ws.ItemCount + 1;
    ws.SummaryNames(0, row) = name;
    ws.SummaryNames(1, row) = fundNumberText(row);
    ws.ItemCount = static_cast<std::int16_t>(row);
    ws.FundFileChanged = 1;
    return FundChange::Done;
}

namespace
{
void checkFund(const Workspace &ws, const FundRecord &r)
{
    if (r.fund < 1 || r.fund > ws.ItemCount)
        throw std::invalid_argument("record for fund " + std::to_string(r.fund) +
                                    " which does not exist");
}
} // namespace

FundChange addRecord(Workspace &ws, const FundRecord &record)
{
    if (ws.RecordCount >= MaxRecords)
        return FundChange::TooManyRecords;
    checkFund(ws, record);
    const int row = ws.RecordCount + 1;
    putRecord(ws, row, record);
    ws.RecordCount = static_cast<std::int16_t>(row);
    ws.FundFileChanged = 1;
    return FundChange::Done;
}

FundChange correctRecord(Workspace &ws, int row, const FundRecord &record)
{
    if (row < 1 || row > ws.RecordCount)
        return FundChange::NoSuchRecord;
    checkFund(ws, record);
    putRecord(ws, row, record);
    ws.FundFileChanged = 1;
    return FundChange::Done;
}

// --- Dates ---

bool isValidDate(Date d)
{
    return tw::isValidDate(d.year, d.month, d.day);
}

DateFormat dateFormatFromPattern(std::string_view pattern)
{
    DateFormat f;
    std::string order;
    bool separatorFound = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'') { // quoted literal: skip it
            std::size_t end = pattern.find('\'', i + 1);
            if (end == std::string_view::npos)
                break;
            i = end;
            continue;
        }
        if (c == 'd' || c == 'M' || c == 'y') {
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            if (order.find(c) == std::string::npos)
                order += c;
            if (c == 'd' && run >= 2)
                f.padDay = true;
            if (c == 'M' && run >= 2)
                f.padMonth = true;
            i += run - 1;
        } else if (!separatorFound && !order.empty() &&
                   !std::isalpha(static_cast<unsigned char>(c))) {
            f.separator = c;
            separatorFound = true;
        }
    }
    // A pattern that names the month ("d MMM yyyy", the C locale's) has no
    // numeric form to follow: dates are then written year-month-day.
    if (pattern.find("MMM") != std::string_view::npos)
        return DateFormat{DateFormat::YearMonthDay, '-', true, true};
    if (order.rfind("dM", 0) == 0)
        f.order = DateFormat::DayMonthYear;
    else if (order.rfind("y", 0) == 0)
        f.order = DateFormat::YearMonthDay;
    else
        f.order = DateFormat::MonthDayYear;
    return f;
}

std::string formatDate(Date d, const DateFormat &f)
{
    auto num = [](int v, int width) {
        std::string s = std::to_string(v);
        if (static_cast<int>(s.size()) < width)
            s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
        return s;
    };
    const std::string day = num(d.day, f.padDay ? 2 : 1);
    const std::string month = num(d.month, f.padMonth ? 2 : 1);
    const std::string year = num(d.year, 4);
    const std::string sep(1, f.separator);
    switch (f.order) {
    case DateFormat::DayMonthYear:
        return day + sep + month + sep + year;
    case DateFormat::YearMonthDay:
        return year + sep + month + sep + day;
    default:
        return month + sep + day + sep + year;
    }
}

std::optional<Date> parseTypedDate(std::string_view text, const DateFormat &f, Date today)
{
    std::vector<std::string> groups;
    std::string cur;
    auto isSeparator = [](char c) { return c == '/' || c == '.' || c == '-' || c == ' '; };
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            cur += c;
        } else if (isSeparator(c)) {
            if (!cur.empty())
                groups.push_back(std::move(cur));
            cur.clear();
        } else {
            return std::nullopt;
        }
    }
    if (!cur.empty())
        groups.push_back(std::move(cur));
    if (groups.size() != 3)
        return std::nullopt;
    for (const std::string &g : groups)
        if (g.size() > 4)
            return std::nullopt;

    int y = 0, m = 1, d = 2; // indexes of the groups
    if (groups[0].size() == 4 || f.order == DateFormat::YearMonthDay) {
        y = 0, m = 1, d = 2;
    } else if (f.order == DateFormat::DayMonthYear) {
        d = 0, m = 1, y = 2;
    } else {
        m = 0, d = 1, y = 2;
    }
    if (groups[m].size() > 2 || groups[d].size() > 2 || groups[y].size() == 3)
        return std::nullopt;
    Date date;
    date.month = std::stoi(groups[m]);
    date.day = std::stoi(groups[d]);
    date.year = std::stoi(groups[y]);
    if (groups[y].size() <= 2) {
        // The century that puts the year within 80 years before today and
        // 19 after.
        const int base = today.year - 80;
        date.year = base + ((date.year - base) % 100 + 100) % 100;
    }
    if (!isValidDate(date))
        return std::nullopt;
    return date;
}

} // namespace tw
