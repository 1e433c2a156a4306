/*
 * Reads and writes the investment database text format. parseQvs checks the size and start with
 * textStart, turns the text into UTF-8, then a Parser walks the counts line, the fund lines, the
 * record lines and any trailing empty lines, and finally applies bookFault. Every problem throws a
 * Failure with the reader's line, which parseQvs turns into an error result with an empty book.
 * qvsBytes writes the same layout through writeItemLine, and writeQvsFile turns its exceptions
 * into an error string before any byte reaches the disk.
 */
#include "funds/qvsfile.h"

#include "core/fileread.h"
#include "core/itemline.h"
#include "core/safewrite.h"
#include "core/text.h"

#include <stdexcept>
#include <vector>

namespace tw
{

namespace
{

// One set of size rules for the file reader and for parseQvs of bytes already in memory, so both
// refuse the same sizes.
constexpr TextRules kQvsText{
    kMaxQvsFileBytes,
    "the file is larger than 1 MiB, far more than an investment database holds",
    {}};

// Used only to quote file text in error messages: bytes below 0x20 and 0x7F are dropped so a
// message cannot carry line breaks, while bytes from 0x80 up stay, keeping UTF-8 text whole.
std::string withoutControls(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F)
            out += c;
    }
    return out;
}

// Thrown by the parser and caught only in parseQvs; `line` is where reading stood when the check
// failed.
struct Failure {
    int line;
    std::string what;
};

// A whole number 0..max from a number item.
bool wholeNumber(const Item &item, int max, int *out)
{
    // First read at zero decimals to get the whole value v.
    std::int64_t v = 0;
    if (item.kind != Item::Number || !decimalToScaled(item.text, 0, &v))
        return false;
    // "2.0" is whole, "2.4" is not: compare with the exact value.
    std::int64_t scaled = 0;
    // The four-decimal reading must equal v times kScale, so a fraction in any of the first four
    // decimals is refused: "2.0" matches, "2.4" does not.
    if (!decimalToScaled(item.text, 4, &scaled) || scaled != v * Currency::kScale)
        return false;
    // Checked after the wholeness test, so "-1" and anything above max both fail with the same
    // false.
    if (v < 0 || v > max)
        return false;
    *out = static_cast<int>(v);
    return true;
}

// Reads at four decimals with no range check; the caller checks ranges separately.
bool amount(const Item &item, Currency *out)
{
    std::int64_t raw = 0;
    if (item.kind != Item::Number || !decimalToScaled(item.text, 4, &raw))
        return false;
    *out = Currency::fromRaw(raw);
    return true;
}

// Every check calls fail, which throws, so run either returns a complete book or does not return
// at all.
class Parser
{
  public:
    explicit Parser(std::string_view bytes) : reader_(bytes) {}

    FundBook run()
    {
        std::vector<Item> items;
        // Items 3 and 4 must be text, but what they say is not checked.
        line(items, 4, "the counts line");
        int records = 0, funds = 0;
        if (!wholeNumber(items[0], kMaxRecords, &records))
            fail("the record count must be a whole number 0.." + std::to_string(kMaxRecords));
        if (!wholeNumber(items[1], kMaxFunds, &funds))
            fail("the fund count must be a whole number 0.." + std::to_string(kMaxFunds));
        expectKind(items, 2, Item::Text);
        expectKind(items, 3, Item::Text);

        FundBook book;
        for (int i = 1; i <= funds; ++i) {
            line(items, 2, "fund " + std::to_string(i));
            expectKind(items, 0, Item::Text);
            expectKind(items, 1, Item::Text);
            // The number text is compared after trimming spaces, so " 1" and "1" both pass for
            // fund 1 while "01" does not.
            if (trimmed(items[1].text, " ") != std::to_string(i))
                fail("fund " + std::to_string(i) + " carries the number text \"" +
                     withoutControls(items[1].text) + "\"");
            book.funds.push_back(cleanFundName(items[0].text));
        }
        for (int r = 1; r <= records; ++r) {
            line(items, 8, "record " + std::to_string(r));
            FundRecord rec;
            int fund = 0;
            // With a fund count of 0 every record fails here, since the only whole number allowed
            // is 0.
            if (!wholeNumber(items[0], funds, &fund) || fund < 1)
                fail("the fund number must be a whole number 1.." + std::to_string(funds));
            rec.fund = fund;
            Currency *amounts[] = {&rec.price, &rec.shares, &rec.commission, &rec.cashDividend,
                                   &rec.bookValue};
            // Items 2..6 fill the five amounts in this order; k + 2 is the 1-based item number
            // used in the messages.
            for (int k = 0; k < 5; ++k)
                if (!amount(items[k + 1], amounts[k]))
                    fail("item " + std::to_string(k + 2) + " must be a plain decimal number");
            for (int k = 0; k < 4; ++k)
                if (!amountInRange(*amounts[k]))
                    fail("item " + std::to_string(k + 2) + " is too large");
            // The book value has its own range; the other four share amountInRange.
            if (!bookValueInRange(rec.bookValue))
                fail("the book value is too large");
            expectKind(items, 6, Item::Text);
            if (items[6].text.size() != 1 || !transactionCodeOf(items[6].text[0]))
                fail("the transaction code must be one of B, S, C, D, F, U");
            rec.code = transactionCodeOf(items[6].text[0]);
            expectKind(items, 7, Item::Date);
            rec.date = Date{items[7].year, items[7].month, items[7].day};
            book.records.push_back(rec);
        }
        // Only empty lines may follow.
        while (!reader_.atEnd()) {
            // Lines that fail to read also count as extra lines.
            if (reader_.nextLine(items) != ReadStatus::Ok || items.size() != 1 ||
                items[0].kind != Item::Empty)
                fail("more lines than the counts of line 1 announce");
        }
        // Whole-book checks run after every line was read, so such a fault reports the last line
        // reached.
        if (auto fault = bookFault(book))
            fail(*fault);
        return book;
    }

    int lineNumber() const { return reader_.line(); }

  private:
    [[noreturn]] void fail(std::string what) { throw Failure{reader_.line(), std::move(what)}; }

    void line(std::vector<Item> &items, std::size_t count, const std::string &what)
    {
        switch (reader_.nextLine(items)) {
        case ReadStatus::EndOfFile:
            // Points at the line that is missing, one past the last line read.
            throw Failure{reader_.line() + 1, "the file ends before " + what};
        case ReadStatus::Malformed:
            // Keeps the reader's message after its first ", ". fail does not return, so this case
            // never falls into Ok.
            fail(reader_.error().substr(reader_.error().find(", ") + 2));
        case ReadStatus::Ok:
            break;
        }
        if (items.size() != count)
            fail(what + " must have " + std::to_string(count) + " items, not " +
                 std::to_string(items.size()));
    }

    void expectKind(const std::vector<Item> &items, std::size_t i, Item::Kind kind)
    {
        // Item numbers in the message are 1-based.
        if (items[i].kind != kind)
            fail("item " + std::to_string(i + 1) + " must be " + itemKindName(kind) + ", not " +
                 itemKindName(items[i].kind));
    }

    ItemReader reader_;
};

} // namespace

QvsRead parseQvs(std::string_view bytes)
{
    QvsRead result;
    const TextStart start = textStart(bytes, kQvsText);
    // A refusal by textStart leaves line at 0, the file as a whole.
    if (!start.ok) {
        result.error = start.error;
        return result;
    }
    // An older file is in the ANSI code page: what it cannot say shows as U+FFFD.
    const std::string text = utf8OrWindows1252(start.text, Undefined1252::Replacement);
    Parser parser(text);
    try {
        result.book = parser.run();
        result.ok = true;
    } catch (const Failure &f) {
        // A failed parse returns an empty book, never a partly read one.
        result.book = {};
        result.line = f.line;
        result.error = f.what;
    }
    return result;
}

QvsRead readQvsFile(const std::string &path)
{
    const FileRead file = readTextFile(path, kQvsText);
    if (!file.ok) {
        QvsRead result;
        result.error = file.error;
        return result;
    }
    QvsRead result = parseQvs(file.bytes);
    // The stamp is set whether or not the parse succeeded.
    result.stamp = file.stamp;
    return result;
}

std::string qvsBytes(const FundBook &book)
{
    // Checked first, so the counts and names written below are already valid for the reader.
    if (auto fault = bookFault(book))
        throw std::invalid_argument("qvsBytes: " + *fault);
    std::string out;
    out.reserve(64 + book.funds.size() * 40 + book.records.size() * 64);
    auto put = [&out](const std::vector<Item> &items) {
        WriteResult w = writeItemLine(items);
        if (!w.ok)
            throw std::invalid_argument("qvsBytes: " + w.error);
        out += w.text;
    };
    put({numberItem(static_cast<std::int64_t>(book.records.size())),
         numberItem(static_cast<std::int64_t>(book.funds.size())), textItem(kAllRecordsName),
         textItem(kAllRecordsKey)});
    for (std::size_t i = 0; i < book.funds.size(); ++i)
        put({textItem(book.funds[i]), textItem(fundNumberText(static_cast<int>(i) + 1))});
    for (const FundRecord &r : book.records)
        put({numberItem(r.fund), numberItem(r.price.raw(), 4), numberItem(r.shares.raw(), 4),
             numberItem(r.commission.raw(), 4), numberItem(r.cashDividend.raw(), 4),
             numberItem(r.bookValue.raw(), 4), textItem(std::string(1, r.code)),
             dateItem(r.date.year, r.date.month, r.date.day)});
    return out;
}

bool writeQvsFile(const std::string &path, const FundBook &book, std::string *error)
{
    std::string bytes;
    // Only std::invalid_argument is turned into an error; a failing book returns false before the
    // file is touched.
    try {
        bytes = qvsBytes(book);
    } catch (const std::invalid_argument &e) {
        if (error)
            *error = e.what();
        return false;
    }
    return writeFileKeepingBackup(path, bytes, error);
}

} // namespace tw
