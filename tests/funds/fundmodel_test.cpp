#include "funds/fundmodel.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <string>

namespace tw
{
namespace
{

Currency money(const char *text)
{
    return *readLeadingCurrency(text);
}

std::string cents(Currency c)
{
    return formatNumber(c, "0.00");
}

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

TEST(FundRecords, LargestAmountsFitTheCurrencyRange)
{
    const EntryAmounts top{MaxAmount, MaxAmount, MaxAmount, Currency{}};
    const FundRecord r = storedRecord(1, 'B', kDay, top);
    EXPECT_EQ(r.bookValue, maxBookValue());
    EXPECT_TRUE(bookValueInRange(r.bookValue));
    EXPECT_FALSE(amountInRange(MaxAmount + money("0.0001")));
}

TEST(FundRecords, LabelOfABrokenRecordIsItsCodeLetter)
{
    FundRecord r = storedRecord(1, 'D', kDay, amounts("10", "10", "0", "0"));
    r.bookValue = money("5");
    EXPECT_EQ(recordLabel(r), "D");
    EXPECT_FALSE(recordFollowsRule(r));

    Workspace ws;
    createFundTables(ws);
    ASSERT_EQ(addFund(ws, "Growth"), FundChange::Done);
    ASSERT_EQ(addRecord(ws, storedRecord(1, 'B', kDay, amounts("10", "1", "0", "0"))),
              FundChange::Done);
    ASSERT_EQ(addRecord(ws, r), FundChange::Done);
    ws.GridRows = 1;
    TransactionTypeText(ws);
    EXPECT_EQ(ws.TransactionLabel, "Bought  ");
    ws.GridRows = 2;
    TransactionTypeText(ws);
    EXPECT_EQ(ws.TransactionLabel, "D");
}

class FundTables : public ::testing::Test
{
  protected:
    void SetUp() override { createFundTables(ws); }
    void add(int fund, char code, const EntryAmounts &a, Date d = kDay)
    {
        ASSERT_EQ(addRecord(ws, storedRecord(fund, code, d, a)), FundChange::Done);
    }
    Workspace ws;
};

TEST_F(FundTables, BuyThenSellAllLeavesTheRealisedLoss)
{
    ASSERT_EQ(addFund(ws, "Growth Fund"), FundChange::Done);
    ASSERT_EQ(addFund(ws, "Other"), FundChange::Done);
    add(1, 'B', amounts("10", "100", "50", "0"));
    add(2, 'B', amounts("7", "3", "0", "0"));
    add(1, 'S', amounts("12", "100", "50", "0"));
    const FundTotals t = fundTotals(ws, 1);
    EXPECT_EQ(cents(t.sharesHeld), "0.00");
    EXPECT_EQ(cents(t.bookCost), "-100.00");
    EXPECT_EQ(cents(t.invested), "1050.00");
    EXPECT_EQ(averageCost(t.bookCost, t.sharesHeld), Currency{});
    // Book value of the sale: 12 x -100 + 50.
    EXPECT_EQ(cents(recordAt(ws, 3).bookValue), "-1150.00");

    const FundTotals all = fundTotals(ws, AllRecordsRow);
    EXPECT_EQ(cents(all.sharesHeld), "3.00");
    EXPECT_EQ(cents(all.bookCost), "-79.00");
}

TEST_F(FundTables, UnitFeeLowersSharesAndKeepsBookCost)
{
    ASSERT_EQ(addFund(ws, "Fund"), FundChange::Done);
    add(1, 'B', amounts("10", "100", "0", "0"));
    add(1, 'U', amounts("10", "5", "0", "0"));
    const FundTotals t = fundTotals(ws, 1);
    EXPECT_EQ(cents(t.sharesHeld), "95.00");
    EXPECT_EQ(cents(t.bookCost), "1000.00");
    // 1000 / 95 = 10.526315... -> 10.5263
    EXPECT_EQ(averageCost(t.bookCost, t.sharesHeld), money("10.5263"));
}

TEST(FundRecords, AverageCostNeedsMoreThanHalfACentOfShares)
{
    EXPECT_EQ(averageCost(money("100"), money("0.005")), Currency{});
    EXPECT_EQ(averageCost(money("100"), money("0.0051")), money("19607.8431"));
    EXPECT_EQ(averageCost(money("-100"), money("-3")), Currency{});
    // A quotient beyond the range is reported, not wrapped.
    EXPECT_THROW(averageCost(maxBookValue(), money("0.0051")), CurrencyOverflow);
}

TEST_F(FundTables, FundsAreLimitedAndTheAllRecordsRowStays)
{
    EXPECT_EQ(addFund(ws, ""), FundChange::Refused);
    EXPECT_EQ(addFund(ws, "1"), FundChange::Refused);
    EXPECT_EQ(addFund(ws, "\t1\x7f"), FundChange::Refused);
    EXPECT_EQ(ws.FundFileChanged, 0);
    // Kept as the file will give it back.
    ASSERT_EQ(addFund(ws, "Tab\tand \"quote\""), FundChange::Done);
    EXPECT_EQ(ws.SummaryNames(0, 1), "Taband quote");
    ws = Workspace{};
    createFundTables(ws);
    for (int i = 1; i <= MaxFunds; ++i)
        ASSERT_EQ(addFund(ws, "Same name"), FundChange::Done);
    EXPECT_EQ(ws.FundFileChanged, 1);
    EXPECT_EQ(addFund(ws, "One too many"), FundChange::TooManyFunds);
    EXPECT_EQ(ws.ItemCount, MaxFunds);
    EXPECT_EQ(ws.SummaryNames(1, 30), " 30");
    EXPECT_EQ(ws.SummaryNames(0, AllRecordsRow), "All Records");
    EXPECT_EQ(ws.SummaryNames(1, AllRecordsRow), "31");
}

TEST_F(FundTables, RecordsAreLimitedAndTheEndRowsStayEmpty)
{
    ASSERT_EQ(addFund(ws, "Fund"), FundChange::Done);
    for (int i = 1; i <= MaxRecords; ++i)
        add(1, 'B', amounts("1", "1", "0", "0"));
    EXPECT_EQ(addRecord(ws, storedRecord(1, 'C', kDay, amounts("0", "0", "0", "1"))),
              FundChange::TooManyRecords);
    EXPECT_EQ(ws.RecordCount, MaxRecords);
    for (int row : {MaxRecords + 1, RecordTableLastRow}) {
        EXPECT_EQ(ws.WorkTable(RecordCol::CashDividend, row), Currency{});
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ws.RecordText(0, row)));
    }
    EXPECT_EQ(correctRecord(ws, 0, recordAt(ws, 1)), FundChange::NoSuchRecord);
    EXPECT_EQ(correctRecord(ws, MaxRecords + 1, recordAt(ws, 1)), FundChange::NoSuchRecord);
    // A record for a fund that does not exist is a programming error.
    EXPECT_THROW(correctRecord(ws, 1, storedRecord(2, 'C', kDay, amounts("0", "0", "0", "1"))),
                 std::invalid_argument);
}

TEST_F(FundTables, ChangesRaiseTheChangedFlag)
{
    ASSERT_EQ(addFund(ws, "Fund"), FundChange::Done);
    ws.FundFileChanged = 0;
    add(1, 'B', amounts("1", "1", "0", "0"));
    EXPECT_EQ(ws.FundFileChanged, 1);
    ws.FundFileChanged = 0;
    ASSERT_EQ(correctRecord(ws, 1, storedRecord(1, 'F', kDay, amounts("0", "0", "3", "0"))),
              FundChange::Done);
    EXPECT_EQ(ws.FundFileChanged, 1);
    EXPECT_EQ(recordAt(ws, 1).code, 'F');
}

TEST_F(FundTables, BookRoundTripsThroughTheWorkspace)
{
    FundBook book;
    book.funds = {"Growth Fund", "Income", "Growth Fund"};
    book.records = {storedRecord(3, 'B', {2001, 2, 3}, amounts("10", "100", "50", "0")),
                    storedRecord(1, 'U', {1999, 12, 31}, amounts("9.1234", "0.5", "0", "0"))};
    ws.SelectedFund = 2;
    installBook(ws, book);
    EXPECT_EQ(ws.ItemCount, 3);
    EXPECT_EQ(ws.RecordCount, 2);
    EXPECT_EQ(ws.SummaryNames(1, 3), " 3");
    EXPECT_EQ(ws.SummaryNames(0, AllRecordsRow), "All Records");
    EXPECT_EQ(std::get<std::string>(ws.RecordText(0, 1)), "B");
    EXPECT_EQ(std::get<Date>(ws.RecordText(1, 2)), (Date{1999, 12, 31}));
    EXPECT_EQ(bookFromWorkspace(ws), book);
    EXPECT_EQ(recordCountOf(ws, 3), 1);
    EXPECT_EQ(recordCountOf(ws, 2), 0);

    releaseFundTables(ws);
    EXPECT_EQ(ws.ItemCount, 0);
    EXPECT_EQ(ws.RecordCount, 0);
    EXPECT_FALSE(ws.WorkTable.dimensioned());
    EXPECT_FALSE(ws.SummaryNames.dimensioned());
}

TEST(FundBookFaults, EachFaultIsNamed)
{
    const FundRecord good = storedRecord(1, 'B', kDay, amounts("10", "100", "50", "0"));
    auto with = [&](auto change) {
        FundBook b{{"Fund"}, {good}};
        change(b);
        return bookFault(b);
    };
    EXPECT_FALSE(with([](FundBook &) {}));
    EXPECT_TRUE(with([](FundBook &b) { b.funds.assign(31, "F"); }));
    EXPECT_TRUE(with([&](FundBook &b) { b.records.assign(1001, good); }));
    EXPECT_FALSE(with([&](FundBook &b) { b.records.assign(1000, good); }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].fund = 2; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].fund = 0; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].code = 'X'; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].date = {1997, 2, 29}; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].price = MaxAmount + MaxAmount; }));
    EXPECT_TRUE(with([](FundBook &b) { b.records[0].bookValue = -maxBookValue() - MaxAmount; }));
    EXPECT_TRUE(with([](FundBook &b) { b.funds[0] = "a \"quoted\" name"; }));
    Workspace ws;
    EXPECT_THROW(installBook(ws, FundBook{{}, {good}}), std::invalid_argument);
}

TEST(FundMenuLine, InformationLineSpacing)
{
    EXPECT_EQ(fileInfoText("MYFILE.QVS", 3, 25), " MYFILE.QVS    Funds = 3    Records = 25 ");
    EXPECT_EQ(fileInfoText("", 0, 0), " Funds = 0    Records = 0 ");
}

TEST_F(FundTables, FirstFundWithoutRecord)
{
    EXPECT_EQ(firstFundWithoutRecord(ws), 0);
    ASSERT_EQ(addFund(ws, "A"), FundChange::Done);
    ASSERT_EQ(addFund(ws, "B"), FundChange::Done);
    EXPECT_EQ(firstFundWithoutRecord(ws), 1);
    add(1, 'F', amounts("0", "0", "1", "0"));
    EXPECT_EQ(firstFundWithoutRecord(ws), 2);
    add(2, 'F', amounts("0", "0", "1", "0"));
    EXPECT_EQ(firstFundWithoutRecord(ws), 0);
}

TEST(FundDates, TypedDatesUseOurTwoDigitYearWindow)
{
    const Date today{2026, 6, 1};
    const DateFormat us = dateFormatFromPattern("M/d/yy");
    const DateFormat de = dateFormatFromPattern("dd.MM.yy");
    const DateFormat iso = dateFormatFromPattern("yyyy-MM-dd");
    struct Case {
        const char *text;
        const DateFormat *format;
        Date expected; // year 0: refused
    };
    const Case cases[] = {
        {"3/15/96", &us, {1996, 3, 15}},
        {"1/5/25", &us, {2025, 1, 5}},
        {"1/5/24", &us, {2024, 1, 5}},
        {"12/31/45", &us, {2045, 12, 31}},
        {"1/1/46", &us, {1946, 1, 1}},
        {"3/15/1996", &us, {1996, 3, 15}},
        {"3-15-1996", &us, {1996, 3, 15}},
        {" 3 15 96 ", &us, {1996, 3, 15}},
        {"1996/03/15", &us, {1996, 3, 15}},
        {"15.3.96", &de, {1996, 3, 15}},
        {"96-03-15", &iso, {1996, 3, 15}},
        {"2/29/96", &us, {1996, 2, 29}},
        {"2/29/97", &us, {}},
        {"2/30/2024", &us, {}},
        {"13/1/96", &us, {}},
        {"0/1/96", &us, {}},
        {"3/15", &us, {}},
        {"3/15/996", &us, {}},
        {"3/15/96/1", &us, {}},
        {"", &us, {}},
        {"3/15/96x", &us, {}},
        {"12/10/2078", &us, {2078, 12, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = parseTypedDate(c.text, *c.format, today);
        if (c.expected.year == 0)
            EXPECT_FALSE(d);
        else
            EXPECT_EQ(d, c.expected);
    }
}

TEST(FundDates, ShownWithFourDigitYearsInTheSystemOrder)
{
    const Date d{1996, 3, 5};
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("M/d/yy")), "3/5/1996");
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("dd/MM/yyyy")), "05/03/1996");
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("dd.MM.yy")), "05.03.1996");
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("yyyy-MM-dd")), "1996-03-05");
    EXPECT_EQ(formatDate(d, dateFormatFromPattern("d MMM yyyy")), "1996-03-05");
    // What is shown reads back as the same date.
    for (const char *pattern : {"M/d/yy", "dd.MM.yy", "yyyy-MM-dd", "d MMM yyyy"}) {
        const DateFormat f = dateFormatFromPattern(pattern);
        EXPECT_EQ(parseTypedDate(formatDate(d, f), f, {2026, 1, 1}), d) << pattern;
    }
}

} // namespace
} // namespace tw
