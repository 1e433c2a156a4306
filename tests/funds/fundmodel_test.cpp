/*
 * Tests the fund record model: which amounts each record code accepts and how storedRecord turns
 * typed amounts into shares and book value. It also covers Currency rounding and range limits,
 * per-fund totals, the limits on funds and records with the changed flag they raise, installing a
 * whole book, the faults bookFault finds and the menu's information line. money reads a literal
 * through readLeadingCurrency and cents shows a value with two decimals, so expectations read as
 * plain amounts.
 */
#include "funds/fundmodel.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <string>

namespace tw
{
namespace
{

// Dereferenced without a check, so every literal passed here must be readable.
Currency money(const char *text)
{
    return *readLeadingCurrency(text);
}

std::string cents(Currency c)
{
    return formatNumber(c, "0.00");
}

// Built in the order of the parameters: price, number, comm, cash.
EntryAmounts amounts(const char *price, const char *number, const char *comm, const char *cash)
{
    return {money(price), money(number), money(comm), money(cash)};
}

const Date kDay{1996, 3, 15};

TEST(FundRecords, EntryHelpExamples)
{
    struct Case {
        char code;
        EntryAmounts typed;
        const char *shares, *book, *dividendShares, *label;
    };
    // A buy of 100 at 10 with 50 commission stores 100 shares and book 1050 (10 x 100 + 50); the
    // sale stores -100 shares and -950 (-1000 + 50). A cash dividend of 100 gives book -100. Ten
    // dividend shares at 10 add 10 shares at book 0, worth 100. A unit fee of 5 at 10 removes 5
    // shares, worth -50.
    const Case cases[] = {
        {'B', amounts("10", "100", "50", "0"), "100.00", "1050.00", "0.00", "Bought  "},
        {'S', amounts("10", "100", "50", "0"), "-100.00", "-950.00", "0.00", "Sold    "},
        {'C', amounts("0", "0", "0", "100"), "0.00", "-100.00", "0.00", "Cash Div."},
        {'D', amounts("10", "10", "0", "0"), "10.00", "0.00", "100.00", "Div. Shares"},
        {'F', amounts("0", "0", "100", "0"), "0.00", "100.00", "0.00", "Fee Cash"},
        {'U', amounts("10", "5", "0", "0"), "-5.00", "0.00", "-50.00", "Unit Fee"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(entryAccepted(c.code, c.typed));
        const FundRecord r = storedRecord(1, c.code, kDay, c.typed);
        EXPECT_EQ(cents(r.shares), c.shares);
        EXPECT_EQ(cents(r.bookValue), c.book);
        EXPECT_EQ(cents(dividendShareValue(r)), c.dividendShares);
        EXPECT_EQ(recordLabel(r), c.label);
        EXPECT_EQ(std::string(codeLabel(c.code)), c.label);
        EXPECT_TRUE(recordFollowsRule(r));
    }
}

TEST(FundRecords, AcceptanceRuleRefusesBoxesTheCodeDoesNotUse)
{
    struct Case {
        char code;
        EntryAmounts typed;
    };
    // Each is refused for one reason: a trade with no price or with cash, a sale with no number, a
    // cash dividend with a price or zero cash, and dividend shares with commission. Also refused
    // are a fee with a price or no commission, a unit fee with cash, an unknown letter and a
    // lower-case b.
    const Case refused[] = {
        {'B', amounts("0", "100", "0", "0")},  {'B', amounts("10", "100", "0", "5")},
        {'S', amounts("10", "0", "0", "0")},   {'C', amounts("10", "0", "0", "100")},
        {'C', amounts("0", "0", "0", "0")},    {'D', amounts("10", "10", "1", "0")},
        {'F', amounts("1", "0", "100", "0")},  {'F', amounts("0", "0", "0", "0")},
        {'U', amounts("10", "5", "0", "1")},   {'X', amounts("10", "100", "0", "0")},
        {'b', amounts("10", "100", "0", "0")},
    };
    for (const Case &c : refused)
        EXPECT_FALSE(entryAccepted(c.code, c.typed)) << c.code;
    // Commission may be 0 on a trade.
    EXPECT_TRUE(entryAccepted('B', amounts("10", "100", "0", "0")));
}

TEST(FundRecords, BookValueProductRoundsHalfToEven)
{
    // 0.0001 x 0.5 = 0.00005 -> 0.0000; 0.0003 x 0.5 = 0.00015 -> 0.0002.
    EXPECT_EQ(storedRecord(1, 'B', kDay, amounts(".0001", ".5", "0", "0")).bookValue, Currency{});
    EXPECT_EQ(storedRecord(1, 'B', kDay, amounts(".0003", ".5", "0", "0")).bookValue,
              money("0.0002"));
}

// With price, number and commission all at kMaxAmount, the buy's book value is kMaxAmount x
// kMaxAmount + kMaxAmount, which maxBookValue equals. One step of 0.0001 above kMaxAmount is out
// of range.
TEST(FundRecords, LargestAmountsFitTheCurrencyRange)
{
    const EntryAmounts top{kMaxAmount, kMaxAmount, kMaxAmount, Currency{}};
    const FundRecord r = storedRecord(1, 'B', kDay, top);
    EXPECT_EQ(r.bookValue, maxBookValue());
    EXPECT_TRUE(bookValueInRange(r.bookValue));
    EXPECT_FALSE(amountInRange(kMaxAmount + money("0.0001")));
}

TEST(FundRecords, LabelOfABrokenRecordIsItsCodeLetter)
{
    FundRecord r = storedRecord(1, 'D', kDay, amounts("10", "10", "0", "0"));
    // A book value the D code would not produce breaks the rule, and the label falls back to the
    // bare code letter; addRecord still stores such a record.
    r.bookValue = money("5");
    EXPECT_EQ(recordLabel(r), "D");
    EXPECT_FALSE(recordFollowsRule(r));

    FundFile file;
    ASSERT_EQ(addFund(file, "Growth"), FundChange::Done);
    ASSERT_EQ(addRecord(file, storedRecord(1, 'B', kDay, amounts("10", "1", "0", "0"))),
              FundChange::Done);
    ASSERT_EQ(addRecord(file, r), FundChange::Done);
    EXPECT_EQ(recordLabel(file.book.record(1)), "Bought  ");
    EXPECT_EQ(recordLabel(file.book.record(2)), "D");
}

class FundTables : public ::testing::Test
{
  protected:
    void add(int fund, char code, const EntryAmounts &a, Date d = kDay)
    {
        ASSERT_EQ(addRecord(file, storedRecord(fund, code, d, a)), FundChange::Done);
    }
    FundFile file;
    FundBook &book = file.book;
};

TEST_F(FundTables, BuyThenSellAllLeavesTheRealisedLoss)
{
    ASSERT_EQ(addFund(file, "Growth Fund"), FundChange::Done);
    ASSERT_EQ(addFund(file, "Other"), FundChange::Done);
    add(1, 'B', amounts("10", "100", "50", "0"));
    add(2, 'B', amounts("7", "3", "0", "0"));
    add(1, 'S', amounts("12", "100", "50", "0"));
    // Fund 1: 1050 paid, then -1150 from the sale, gives book cost -100 with no shares left;
    // invested stays at the purchase's 1050.
    const FundTotals t = fundTotals(book, 1);
    EXPECT_EQ(cents(t.sharesHeld), "0.00");
    EXPECT_EQ(cents(t.bookCost), "-100.00");
    EXPECT_EQ(cents(t.invested), "1050.00");
    // With no shares held, averageCost gives zero rather than dividing.
    EXPECT_EQ(averageCost(t.bookCost, t.sharesHeld), Currency{});
    // Book value of the sale: 12 x -100 + 50.
    EXPECT_EQ(cents(book.record(3).bookValue), "-1150.00");

    // All Records adds fund 2's 3 shares bought at 7, book 21: -100 + 21 = -79.
    const FundTotals all = fundTotals(book, kAllRecordsRow);
    EXPECT_EQ(cents(all.sharesHeld), "3.00");
    EXPECT_EQ(cents(all.bookCost), "-79.00");
}

TEST_F(FundTables, UnitFeeLowersSharesAndKeepsBookCost)
{
    ASSERT_EQ(addFund(file, "Fund"), FundChange::Done);
    add(1, 'B', amounts("10", "100", "0", "0"));
    add(1, 'U', amounts("10", "5", "0", "0"));
    const FundTotals t = fundTotals(book, 1);
    // 100 bought less the 5 taken by the unit fee; the fee adds nothing to book cost.
    EXPECT_EQ(cents(t.sharesHeld), "95.00");
    EXPECT_EQ(cents(t.bookCost), "1000.00");
    // 1000 / 95 = 10.526315... -> 10.5263
    EXPECT_EQ(averageCost(t.bookCost, t.sharesHeld), money("10.5263"));
}

TEST(FundRecords, AverageCostNeedsMoreThanHalfACentOfShares)
{
    // 0.005 shares is exactly half a cent and gives zero; 0.0051 gives 100 / 0.0051 =
    // 19607.843137..., kept to four places. Negative shares also give zero.
    EXPECT_EQ(averageCost(money("100"), money("0.005")), Currency{});
    EXPECT_EQ(averageCost(money("100"), money("0.0051")), money("19607.8431"));
    EXPECT_EQ(averageCost(money("-100"), money("-3")), Currency{});
    // A quotient beyond the range is reported, not wrapped.
    EXPECT_THROW(averageCost(maxBookValue(), money("0.0051")), CurrencyOverflow);
}

TEST_F(FundTables, FundsAreLimitedAndTheAllRecordsRowStays)
{
    EXPECT_EQ(addFund(file, ""), FundChange::Refused);
    EXPECT_EQ(addFund(file, "1"), FundChange::Refused);
    EXPECT_EQ(addFund(file, "\t1\x7f"), FundChange::Refused);
    EXPECT_FALSE(file.changed);
    // Kept as the file will give it back.
    ASSERT_EQ(addFund(file, "Tab\tand \"quote\""), FundChange::Done);
    // The tab and the double quotes are dropped from the stored name.
    EXPECT_EQ(book.fundName(1), "Taband quote");
    file = FundFile{};
    // Duplicate names are allowed; only the count is limited, and the refused fund adds nothing.
    for (int i = 1; i <= kMaxFunds; ++i)
        ASSERT_EQ(addFund(file, "Same name"), FundChange::Done);
    EXPECT_TRUE(file.changed);
    EXPECT_EQ(addFund(file, "One too many"), FundChange::TooManyFunds);
    EXPECT_EQ(book.fundCount(), kMaxFunds);
    // Fund numbers are shown with a leading space, and the All Records row keeps key 31 even with
    // every fund slot used.
    EXPECT_EQ(fundNumberText(30), " 30");
    EXPECT_EQ(selectionName(book, kAllRecordsRow), "All Records");
    EXPECT_EQ(std::string(kAllRecordsKey), "31");
}

TEST_F(FundTables, RecordsAreLimitedAndTheEndRowsStayEmpty)
{
    ASSERT_EQ(addFund(file, "Fund"), FundChange::Done);
    for (int i = 1; i <= kMaxRecords; ++i)
        add(1, 'B', amounts("1", "1", "0", "0"));
    EXPECT_EQ(addRecord(file, storedRecord(1, 'C', kDay, amounts("0", "0", "0", "1"))),
              FundChange::TooManyRecords);
    EXPECT_EQ(book.recordCount(), kMaxRecords);
    EXPECT_EQ(book.records.back().code, 'B'); // the refused record is nowhere
    // Records are numbered from 1 to recordCount, so 0 and kMaxRecords + 1 both name no record.
    EXPECT_EQ(correctRecord(file, 0, book.record(1)), FundChange::NoSuchRecord);
    EXPECT_EQ(correctRecord(file, kMaxRecords + 1, book.record(1)), FundChange::NoSuchRecord);
    // A record for a fund that does not exist is a programming error.
    EXPECT_THROW(correctRecord(file, 1, storedRecord(2, 'C', kDay, amounts("0", "0", "0", "1"))),
                 std::invalid_argument);
}

TEST_F(FundTables, ChangesRaiseTheChangedFlag)
{
    ASSERT_EQ(addFund(file, "Fund"), FundChange::Done);
    file.changed = false;
    add(1, 'B', amounts("1", "1", "0", "0"));
    EXPECT_TRUE(file.changed);
    file.changed = false;
    ASSERT_EQ(correctRecord(file, 1, storedRecord(1, 'F', kDay, amounts("0", "0", "3", "0"))),
              FundChange::Done);
    EXPECT_TRUE(file.changed);
    EXPECT_EQ(book.record(1).code, 'F');
}

TEST_F(FundTables, InstallingABookForgetsThePrices)
{
    FundBook read;
    read.funds = {"Growth Fund", "Income", "Growth Fund"};
    read.records = {storedRecord(3, 'B', {2001, 2, 3}, amounts("10", "100", "50", "0")),
                    storedRecord(1, 'U', {1999, 12, 31}, amounts("9.1234", "0.5", "0", "0"))};
    book.holding(1).currentPrice = money("12");
    // installBook replaces funds and records together. Fund numbers in the records refer to the
    // new list, so record 1 points at the second Growth Fund.
    installBook(book, read);
    EXPECT_EQ(book.fundCount(), 3);
    EXPECT_EQ(book.recordCount(), 2);
    EXPECT_EQ(fundNumberText(3), " 3");
    EXPECT_EQ(selectionName(book, kAllRecordsRow), "All Records");
    EXPECT_EQ(book.record(1).code, 'B');
    EXPECT_EQ(book.record(2).date, (Date{1999, 12, 31}));
    EXPECT_EQ(book, read); // the price of the funds before is forgotten
    EXPECT_EQ(recordCountOf(book, 3), 1);
    EXPECT_EQ(recordCountOf(book, 2), 0);

    // book is a reference to file.book, so a new FundFile empties it too.
    file = FundFile{};
    EXPECT_EQ(book.fundCount(), 0);
    EXPECT_EQ(book.recordCount(), 0);
    EXPECT_TRUE(book.records.empty());
    EXPECT_TRUE(book.funds.empty());
}

TEST(FundBookFaults, EachFaultIsNamed)
{
    const FundRecord good = storedRecord(1, 'B', kDay, amounts("10", "100", "50", "0"));
    // Each case starts from a valid book of one fund and one record, changes one thing and returns
    // bookFault's result.
    auto with = [&](auto change) {
        FundBook b{{"Fund"}, {good}};
        change(b);
        return bookFault(b);
    };
    EXPECT_FALSE(with([](FundBook &) {}));
    // 31 funds and 1001 records are too many, while 1000 records pass. A record's fund must lie
    // from 1 to the fund count. An unknown code, a day that does not exist, amounts beyond range
    // and a name with double quotes are each faults.
    EXPECT_TRUE(with([](FundBook &b) { b.funds.assign(31, "F"); }));
    EXPECT_TRUE(with([&](FundBook &b) { b.records.assign(1001, good); }));
    EXPECT_FALSE(with([&](FundBook &b) { b.records.assign(1000, good); }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].fund = 2; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].fund = 0; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].code = 'X'; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].date = {1997, 2, 29}; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].price = kMaxAmount + kMaxAmount; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].bookValue = -maxBookValue() - kMaxAmount; }));
    EXPECT_TRUE(with([](FundBook &b) { b.funds[0] = "a \"quoted\" name"; }));
    FundBook book;
    // installBook refuses a faulty book with std::invalid_argument; here the record names fund 1
    // while there are no funds.
    EXPECT_THROW(installBook(book, FundBook{{}, {good}}), std::invalid_argument);
}

TEST(FundMenuLine, InformationLineSpacing)
{
    // One space at each end and four between parts; an empty name drops its part.
    EXPECT_EQ(fileInfoText("MYFILE.QVS", 3, 25), " MYFILE.QVS    Funds = 3    Records = 25 ");
    EXPECT_EQ(fileInfoText("", 0, 0), " Funds = 0    Records = 0 ");
}

TEST_F(FundTables, FirstFundWithoutRecord)
{
    // Gives the 1-based number of the first fund no record uses, or 0 when every fund has one or
    // there are none.
    EXPECT_EQ(firstFundWithoutRecord(book), 0);
    ASSERT_EQ(addFund(file, "A"), FundChange::Done);
    ASSERT_EQ(addFund(file, "B"), FundChange::Done);
    EXPECT_EQ(firstFundWithoutRecord(book), 1);
    add(1, 'F', amounts("0", "0", "1", "0"));
    EXPECT_EQ(firstFundWithoutRecord(book), 2);
    add(2, 'F', amounts("0", "0", "1", "0"));
    EXPECT_EQ(firstFundWithoutRecord(book), 0);
}

} // namespace
} // namespace tw
