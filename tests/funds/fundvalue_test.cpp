/*
 * Tests the fund valuation code: the gain-percentage rule, a fund's share of the total, the
 * per-fund record listing and its grid lines, the current value of a listed fund, the prices
 * window's per-fund sums, the current value table and the chart data. Most tests build a FundFile
 * through addFund and addRecord and then read results from listFundRecords or from the holdings
 * that sumHoldings fills in. Value-table tests need the holdings summed, or set by hand, before
 * computeCurrentValues runs. storeCurrentValues then writes that table back into the book. Every
 * amount is a Currency read from decimal text.
 */
#include "funds/fundvalue.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

// Reads decimal text as a Currency and dereferences the result without a check, so every literal
// passed here must be one that readLeadingCurrency accepts.
Currency money(const char *text)
{
    return *readLeadingCurrency(text);
}

// The manager's funds and records, added as the record form stores them.
class FundsFixture : public ::testing::Test
{
  protected:
    // Each test, and each case that calls SetUp again by hand, starts from an empty FundFile, so
    // fund numbers restart at 1.
    void SetUp() override { file = FundFile(); }

    // The new fund's number is taken as the fund count after adding it, so funds are numbered from
    // 1 in the order they are added.
    int fund(const std::string &name)
    {
        EXPECT_EQ(addFund(file, name), FundChange::Done);
        return file.book.fundCount();
    }

    // Defaults give no commission, no cash and one fixed date for every record, so the listing's
    // date cells are the same across these tests.
    void record(int f, char code, const char *price, const char *number, const char *comm = "0",
                const char *cash = "0", Date date = {1996, 3, 15})
    {
        const EntryAmounts a{money(price), money(number), money(comm), money(cash)};
        // An ASSERT in a void helper returns from the helper only, not from the test; the code in
        // the message shows which record entryAccepted refused.
        ASSERT_TRUE(entryAccepted(code, a)) << code;
        ASSERT_EQ(addRecord(file, storedRecord(f, code, date, a)), FundChange::Done);
    }

    FundFile file;
};

// ---- The gain percentage rule ----

TEST(GainPercent, OneRuleForEveryCase)
{
    // percent is the expected four-decimal text, or no value where no percentage may be shown.
    struct Case {
        const char *what, *gain, *book, *invested;
        std::optional<std::string> percent; // four decimals
    };
    // Traced: 150/1050 gives 14.2857; with the book cost gone, 100 over the 1050 invested gives
    // 9.5238; a book cost of 0.0049 counts as none, so 10/20 gives 50; 1/0.005 is 200 times, so
    // 20000; 1/16000 is 0.00625 %, which rounds half to even to 0.0062.
    const Case cases[] = {
        {"over the book cost", "150", "1050", "1050", "14.2857"},
        {"all sold at a profit: over the amount invested", "100", "-100", "1050", "9.5238"},
        {"dividend shares only", "120", "0", "0", "100.0000"},
        {"no gain on a book cost", "0", "1050", "1050", "0.0000"},
        {"all sold at a loss: the loss over what it cost", "-200", "200", "1050", "-100.0000"},
        {"book cost below half a cent counts as none", "10", "0.0049", "20", "50.0000"},
        {"book cost of half a cent is a divisor", "1", "0.005", "0", "20000.0000"},
        // Bought 100 at 10, cash dividend 1000, sold 50 at 10, price 10:
        // book cost -500, nothing invested: no percentage, never -200 %.
        {"cash dividends drove the book cost below zero", "1000", "-500", "0", std::nullopt},
        {"dividend shares at price 0", "0", "0", "0", std::nullopt},
        {"negative amount invested", "50", "-100", "-100", std::nullopt},
        {"a loss with nothing paid", "-5", "0", "0", std::nullopt},
        {"rounded half to even at the fourth decimal", "1", "16000", "0", "0.0062"},
    };
    // The case name rides on each failure message, so a failing case can be found among the dozen.
    for (const Case &c : cases) {
        const auto p = gainPercent(money(c.gain), money(c.book), money(c.invested));
        if (c.percent) {
            ASSERT_TRUE(p.has_value()) << c.what;
            EXPECT_EQ(p->toDecimalString(), *c.percent) << c.what;
        } else {
            EXPECT_FALSE(p.has_value()) << c.what;
        }
    }
}

// 900000000000000 over half a cent, as a percentage, is past the Currency range, so gainPercent
// throws CurrencyOverflow instead of giving an empty result.
TEST(GainPercent, BeyondTheCurrencyRangeThrows)
{
    EXPECT_THROW(gainPercent(money("900000000000000"), money("0.005"), Currency()),
                 CurrencyOverflow);
}

// ---- A fund's share of the total value ----

TEST(ShareOfTotal, ExactHundredthsCut)
{
    struct Case {
        const char *fund, *total, *text;
    };
    // The share is cut, not rounded, to hundredths, and trailing zeros are dropped: 2/3 gives
    // 66.66 and 1/8 gives 12.5. A zero or negative total, or a negative fund value, shows 0, and
    // 0.01 of 1000 (0.001 %) cuts to 0.
    const Case cases[] = {
        {"29", "100", "29"},        {"57", "100", "57"}, {"600", "1000", "60"}, {"2", "3", "66.66"},
        {"1", "3", "33.33"},        {"0", "3", "0"},     {"1", "8", "12.5"},    {"5", "0", "0"},
        {"5", "-1", "0"},           {"-5", "10", "0"},   {"0.01", "1000", "0"}, {"1", "1", "100"},
        {"2345", "10000", "23.45"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shareOfTotalText(money(c.fund), money(c.total)), c.text)
            << c.fund << " of " << c.total;
    // The numeric form counts hundredths of a percent: 29 of 100 is 29 %, so 2900.
    EXPECT_EQ(shareOfTotalHundredths(money("29"), money("100")), 2900);
}

// ---- The listing ----

using FundListingTest = FundsFixture;

// 100 shares at 10 plus 50 commission give a book value of 1000 + 50 = 1050 and an average cost of
// 1050 / 100 = 10.5.
TEST_F(FundListingTest, BoughtWithCommissionAveragesTenFifty)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    const FundListing l = listFundRecords(file.book, f);
    ASSERT_TRUE(l.computed);
    ASSERT_EQ(l.records.size(), 1u);
    EXPECT_EQ(l.shares, money("100"));
    EXPECT_EQ(l.commissions, money("50"));
    EXPECT_EQ(l.bookValue, money("1050"));
    EXPECT_EQ(l.average, money("10.5"));

    // With one record, the record sits on row 1, the totals on row 3 and the average on row 5.
    // Only the totals and the average carry the currency sign, and amounts under one show no
    // leading zero (".00").
    const auto lines = listingGridLines(l, "$", DateFormat{});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].row, 1);
    EXPECT_EQ(lines[0].cells, (ListingCells{"Bought  ", "3/15/1996", "10.0000", "100.0000", "50.00",
                                            ".00", ".00", "1,050.00"}));
    EXPECT_EQ(lines[1].row, 3);
    EXPECT_EQ(lines[1].cells,
              (ListingCells{"Total:", "", "", "100.0000", "$50.00", "$.00", "$.00", "$1,050.00"}));
    EXPECT_EQ(lines[2].row, 5);
    EXPECT_EQ(lines[2].cells,
              (ListingCells{"Average per", "share cost = ", "$10.5000", "", "", "", "", ""}));

    // The totals the listing keeps for its current value.
    EXPECT_EQ(l.average, money("10.5"));
    EXPECT_EQ(l.bookValue, money("1050"));
    EXPECT_EQ(l.invested, money("1050"));
    EXPECT_EQ(l.commissions, money("50"));
}

// Traced from the cases: the total row is two below the last record and the average row four
// below. The grid has records + 11 rows but never fewer than 25, so 14 records give 25 rows and 15
// give 26.
TEST(ListingRows, RowsFollowTheRecordCount)
{
    struct Case {
        int records, rows, total, average;
    };
    for (const Case c :
         {Case{0, 25, 2, 4}, Case{3, 25, 5, 7}, Case{14, 25, 16, 18}, Case{15, 26, 17, 19},
          Case{20, 31, 22, 24}, Case{1000, 1011, 1002, 1004}}) {
        EXPECT_EQ(listingRowCount(c.records), c.rows) << c.records;
        EXPECT_EQ(listingTotalRow(c.records), c.total) << c.records;
        EXPECT_EQ(listingAverageRow(c.records), c.average) << c.records;
    }
}

// Alpha buys 100 at 10 with 50 commission and sells 100 at 12 less 50 commission, leaving no
// shares. Beta takes 10 dividend shares at 10, pays a unit fee of 5 shares at 10 and a fee of 100
// in cash.
TEST_F(FundListingTest, EveryCodeAndTheTotalsOfAllRecords)
{
    const int a = fund("Alpha");
    const int b = fund("Beta");
    record(a, 'B', "10", "100", "50");
    record(b, 'D', "10", "10");
    record(a, 'S', "12", "100", "50");
    record(b, 'U', "10", "5");
    record(a, 'C', "0", "0", "0", "100");
    record(b, 'F', "0", "0", "100");

    const FundListing one = listFundRecords(file.book, a);
    ASSERT_EQ(one.records.size(), 3u);
    EXPECT_EQ(one.shares, Currency());
    EXPECT_EQ(one.bookValue, money("-200")); // 1050 - 1150 - 100
    // The invested amount is the 1050 cost less the 100 cash dividend; the sale's proceeds do not
    // reduce it.
    EXPECT_EQ(one.invested, money("950"));   // sales left out
    EXPECT_EQ(one.cashDividends, money("100"));
    EXPECT_EQ(one.average, Currency());

    // kAllRecordsRow lists the records of every fund in the order they were added, numbered 1 to 6
    // across funds. Shares: 0 left in Alpha plus 10 - 5 in Beta give 5. Commissions: 50 + 50 + 100
    // give 200.
    const FundListing all = listFundRecords(file.book, kAllRecordsRow);
    ASSERT_EQ(all.records.size(), 6u);
    std::vector<int> rows;
    for (const ListedRecord &r : all.records)
        rows.push_back(r.row);
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(all.shares, money("5"));
    EXPECT_EQ(all.dividendShares, money("50")); // 100 of D, -50 of U
    EXPECT_EQ(all.commissions, money("200"));

    // In the combined grid a sale shows its shares and amount as negatives, and the unit fee's 5
    // shares at 10 show as -50.00 in the sixth column.
    const auto lines = listingGridLines(all, "$", DateFormat{});
    EXPECT_EQ(lines[2].cells[0], "Sold    ");
    EXPECT_EQ(lines[2].cells[3], "-100.0000");
    EXPECT_EQ(lines[2].cells[7], "-1,150.00");
    EXPECT_EQ(lines[3].cells[0], "Unit Fee");
    EXPECT_EQ(lines[3].cells[5], "-50.00");
    EXPECT_EQ(lines[4].cells[0], "Cash Div.");
    EXPECT_EQ(lines[5].cells[0], "Fee Cash");
}

// A cash dividend of 1500 against a cost of 1000 leaves a book value of -500. That is below half a
// cent, so the average cost is 0 even with 100 shares held.
TEST_F(FundListingTest, AverageIsZeroWhenTheBookCostIsBelowHalfACent)
{
    const int f = fund("Income");
    record(f, 'B', "10", "100");
    record(f, 'C', "0", "0", "0", "1500");
    const FundListing l = listFundRecords(file.book, f);
    EXPECT_EQ(l.bookValue, money("-500"));
    EXPECT_EQ(l.shares, money("100"));
    EXPECT_EQ(l.average, Currency());
}

// ---- "Current Value" of a listed fund ----

TEST_F(FundListingTest, CurrentValueAtTwelve)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    // The price arrives as typed text. 100 shares at 12 give 1200, and 1200 - 1050 gives a gain of
    // 150; 14.2857 is shown rounded to 14.29%.
    const FundCurrentValue cv = fundCurrentValue("12", listFundRecords(file.book, f), "$");
    ASSERT_TRUE(cv.computed);
    EXPECT_EQ(cv.value, money("1200"));
    EXPECT_EQ(cv.gain, money("150"));
    using Row = std::array<std::string, 4>;
    // cells holds four rows: two heading rows, an underline row and the values. The report text
    // uses CR LF line ends, a rule of 77 underscores and a price with four decimals.
    EXPECT_EQ(cv.cells[0], (Row{"Current   ", "Total      ", "Gain or   ", "Gain or   "}));
    EXPECT_EQ(cv.cells[1], (Row{"Price   ", "Value    ", "Loss $   ", "Loss %   "}));
    EXPECT_EQ(cv.cells[2], (Row{"___________", "___________", "__________", "__________"}));
    EXPECT_EQ(cv.cells[3], (Row{"$12.00", "$1,200.00", "$150.00", "14.29%"}));
    EXPECT_EQ(cv.reportLines,
              "\r\n\r\n\r\n"
              " Current Price                   Value                Gain $            Gain %\r\n"
              " " +
                  std::string(77, '_') +
                  "\r\n\r\n"
                  "      $12.0000" +
                  std::string(12, ' ') + "   $1,200.00" + std::string(12, ' ') + "   $150.00" +
                  std::string(11, ' ') + " 14.29%\r\n");
}

// Each record is code, price, number, commission and cash; price is the typed price, and shown
// holds the four value cells expected.
TEST_F(FundListingTest, CurrentValueOfSpecialHoldings)
{
    struct Case {
        const char *what;
        std::vector<std::tuple<char, const char *, const char *, const char *, const char *>> recs;
        const char *price;
        std::array<std::string, 4> shown;
    };
    // Traced: when all is sold at a profit, the book cost is 1050 - 1150 = -100 and nothing is
    // held, so the gain is 0 - (-100) = 100, and 100 over the 1050 invested shows 9.52%. In the
    // cash-dividend case the book cost is 1000 - 1000 - 500 = -500 and 50 shares at 10 give 500,
    // so the gain is 1000 and the percent cell is empty.
    const std::vector<Case> cases = {
        {"all sold at a profit: price shown 0, over the amount invested",
         {{'B', "10", "100", "50", "0"}, {'S', "12", "100", "50", "0"}},
         "15",
         {"$.00", "$.00", "$100.00", "9.52%"}},
        {"dividend shares only",
         {{'D', "10", "10", "0", "0"}},
         "12",
         {"$12.00", "$120.00", "$120.00", "100.00%"}},
        {"dividend shares at price 0: no percentage, no failure",
         {{'D', "10", "10", "0", "0"}},
         "0",
         {"$.00", "$.00", "$.00", ""}},
        {"only fees",
         {{'F', "0", "0", "100", "0"}},
         "5",
         {"$5.00", "$.00", "$-100.00", "-100.00%"}},
        {"cash dividends drove the book cost below zero",
         {{'B', "10", "100", "0", "0"}, {'C', "0", "0", "0", "1000"}, {'S', "10", "50", "0", "0"}},
         "10",
         {"$10.00", "$500.00", "$1,000.00", ""}},
        {"all sold at a loss",
         {{'B', "10", "100", "50", "0"}, {'S', "9", "100", "50", "0"}},
         "9",
         {"$9.00", "$.00", "$-200.00", "-100.00%"}},
    };
    for (const Case &c : cases) {
        // SetUp is called by hand so that each case starts with an empty file and its one fund is
        // number 1.
        SetUp();
        const int f = fund("Fund");
        for (const auto &[code, p, n, comm, cash] : c.recs)
            record(f, code, p, n, comm, cash);
        const FundCurrentValue cv = fundCurrentValue(c.price, listFundRecords(file.book, f), "$");
        ASSERT_TRUE(cv.computed) << c.what;
        EXPECT_EQ(cv.cells[3], c.shown) << c.what;
    }
}

TEST_F(FundListingTest, PricesThatCannotBeUsedAreRefused)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "9999999", "9999999");
    const FundListing l = listFundRecords(file.book, f);
    // A price of 300 digits, a negative price and an eleven-digit price are each refused with the
    // same message and no report text.
    for (const std::string &price :
         {std::string(300, '9'), std::string("-5"), std::string("99999999999")}) {
        const FundCurrentValue cv = fundCurrentValue(price, l, "$");
        EXPECT_FALSE(cv.computed) << price;
        EXPECT_EQ(cv.message, "Cannot calculate.");
        EXPECT_TRUE(cv.reportLines.empty());
    }
}

// ---- The prices window's sums ----

using HoldingsTest = FundsFixture;

// Alpha: the cost of 1050 less a cash dividend of 10 gives a book cost and an invested amount of
// 1040. Beta buys 100 at 5 and sells at 6, so its book cost is 500 - 600 = -100 while the amount
// invested keeps only the 500 purchase.
TEST_F(HoldingsTest, SumsPerFundAndRefusesAMissingPrice)
{
    const int a = fund("Alpha");
    const int b = fund("Beta");
    record(a, 'B', "10", "100", "50");
    record(b, 'B', "5", "100");
    record(b, 'S', "6", "100");
    record(a, 'C', "0", "0", "0", "10");

    file.book.holding(a).currentPrice = money("12");
    // Beta holds no shares: it needs no price.
    ASSERT_EQ(sumHoldings(file.book), HoldingsResult::Summed);
    EXPECT_EQ(file.book.holding(a).sharesHeld, money("100"));
    EXPECT_EQ(file.book.holding(a).bookCost, money("1040"));
    EXPECT_EQ(file.book.holding(a).invested, money("1040"));
    EXPECT_EQ(file.book.holding(b).sharesHeld, Currency());
    EXPECT_EQ(file.book.holding(b).bookCost, money("-100"));
    EXPECT_EQ(file.book.holding(b).invested, money("500"));

    // After clearHoldings, a zero price on a fund that holds shares makes sumHoldings report
    // MissingPrice and leave the sums at zero.
    clearHoldings(file.book);
    file.book.holding(a).currentPrice = Currency();
    EXPECT_EQ(sumHoldings(file.book), HoldingsResult::MissingPrice);
    EXPECT_EQ(file.book.holding(a).sharesHeld, Currency()); // the sums are discarded
    EXPECT_EQ(file.book.holding(a).bookCost, Currency());
}

// ---- The current value table ----

using ValueTableTest = FundsFixture;

// The single fund is valued at 12, as in the listing test. storeCurrentValues writes the fund's
// values and the totals into the book, and the grid puts the fund on row 1 and the total on row 4.
TEST_F(ValueTableTest, OneFundAtTwelve)
{
    const int f = fund("Growth Fund");
    record(f, 'B', "10", "100", "50");
    file.book.holding(f).currentPrice = money("12");
    ASSERT_EQ(sumHoldings(file.book), HoldingsResult::Summed);
    const CurrentValueTable t = computeCurrentValues(file.book);
    ASSERT_TRUE(t.computed);
    storeCurrentValues(file.book, t);
    EXPECT_EQ(file.book.holding(1).currentTotal, money("1200"));
    EXPECT_EQ(file.book.holding(1).gainLoss, money("150"));
    EXPECT_EQ(file.book.holding(1).gainPercent, money("14.2857"));
    EXPECT_EQ(file.book.totals.currentTotal, money("1200"));
    EXPECT_EQ(file.book.totals.gainPercent, money("14.2857"));

    const auto lines = valueTableGridLines(t, "$");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].row, 1);
    EXPECT_EQ(lines[0].cells, (ValueCells{"Growth Fund", "100.0000", "1,050.00", "$12.00",
                                          "1,200.00", "150.00", "14.29%"}));
    EXPECT_EQ(lines[1].row, 4);
    EXPECT_EQ(lines[1].cells, (ValueCells{"Total:", "100.0000", "$1,050.00", "", "$1,200.00",
                                          "$150.00", "14.29%"}));
}

// The holdings are set directly, with no records. Dividend shares: 10 at 12 give 120 on no cost,
// so 100%. All sold: no shares and a book cost of -100 give a gain of 100 over 1050 invested, so
// 9.52%.
TEST_F(ValueTableTest, PercentagesOfEachKindOfFund)
{
    // Directly as the prices window leaves them: shares, book cost, price,
    // amount invested.
    struct Fund {
        const char *name, *shares, *book, *price, *invested;
    };
    const Fund funds[] = {
        {"Gains", "100", "1050", "12", "1050"},
        {"Dividend shares", "10", "0", "12", "0"},
        {"All sold", "0", "-100", "0", "1050"},
    };
    for (const Fund &f : funds) {
        ASSERT_EQ(addFund(file, f.name), FundChange::Done);
        const int i = file.book.fundCount();
        file.book.holding(i).sharesHeld = money(f.shares);
        file.book.holding(i).bookCost = money(f.book);
        file.book.holding(i).currentPrice = money(f.price);
        file.book.holding(i).invested = money(f.invested);
    }
    const auto lines = valueTableGridLines(computeCurrentValues(file.book), "$");
    EXPECT_EQ(lines[0].cells[6], "14.29%");
    EXPECT_EQ(lines[1].cells[4], "120.00");
    EXPECT_EQ(lines[1].cells[5], "120.00");
    EXPECT_EQ(lines[1].cells[6], "100.00%");
    EXPECT_EQ(lines[2].cells[4], ".00");
    EXPECT_EQ(lines[2].cells[5], "100.00");
    EXPECT_EQ(lines[2].cells[6], "9.52%");
}

// Fund A gains 1200 - 1050 = 150 and fund B 50 * 9 - 500 = -50. The total gain of 100 over the
// total book cost of 1550 gives 6.4516 %. With 30 funds the total row is 33, three below the last
// fund.
TEST_F(ValueTableTest, TotalOfTwoFundsAndOfThirty)
{
    fund("A");
    fund("B");
    file.book.holding(1).sharesHeld = money("100");
    file.book.holding(1).bookCost = money("1050");
    file.book.holding(1).currentPrice = money("12");
    file.book.holding(1).invested = money("1050");
    file.book.holding(2).sharesHeld = money("50");
    file.book.holding(2).bookCost = money("500");
    file.book.holding(2).currentPrice = money("9");
    file.book.holding(2).invested = money("500");
    CurrentValueTable t = computeCurrentValues(file.book);
    EXPECT_EQ(t.funds[1].gain, money("-50"));
    EXPECT_EQ(t.total.gain, money("100"));
    EXPECT_EQ(t.total.percent->toDecimalString(), "6.4516");
    EXPECT_EQ(valueTableGridLines(t, "$").back().cells[6], "6.45%");

    SetUp();
    // Thirty funds with no holdings set are enough to fix where the total row falls.
    for (int i = 1; i <= 30; ++i)
        fund("F" + std::to_string(i));
    t = computeCurrentValues(file.book);
    ASSERT_EQ(t.funds.size(), 30u);
    EXPECT_EQ(valueTableGridLines(t, "$").back().row, 33);
}

TEST_F(ValueTableTest, TotalWithNothingPaidShowsNoPercentage)
{
    // A fund of cash dividends only: a book cost of -100 and nothing
    // invested; the total must neither divide by zero nor change sign.
    fund("Cash only");
    file.book.holding(1).bookCost = money("-100");
    file.book.holding(1).invested = money("-100");
    const CurrentValueTable t = computeCurrentValues(file.book);
    ASSERT_TRUE(t.computed);
    EXPECT_FALSE(t.total.percent.has_value());
    EXPECT_EQ(valueTableGridLines(t, "$").back().cells[6], "");
    storeCurrentValues(file.book, t);
    EXPECT_EQ(file.book.totals.gainPercent, Currency());
}

// 90000000000 shares at a price of 90000000000 give 8.1e21, past the Currency range. The table
// comes back uncomputed with a message, and no exception reaches the test.
TEST_F(ValueTableTest, ValuesBeyondTheRangeAreRefused)
{
    fund("Huge");
    file.book.holding(1).sharesHeld = money("90000000000");
    file.book.holding(1).currentPrice = money("90000000000");
    const CurrentValueTable t = computeCurrentValues(file.book);
    EXPECT_FALSE(t.computed);
    EXPECT_EQ(t.message, "Cannot calculate.");
}

// ---- The funds' graph ----

using FundChartTest = FundsFixture;

// The bars take the stored gain percentages as they are. The pie takes current totals cut to whole
// units toward minus infinity: 1200.99 gives 1200 and -0.25 gives -1.
TEST_F(FundChartTest, GainsAsBarsAndWholeValuesAsThePieFundByFund)
{
    for (const char *name : {"Growth", "Income", "Bonds"})
        fund(name);
    const struct {
        const char *gain, *value;
    } held[] = {{"14.2857", "1200.99"}, {"-3.5", "-0.25"}, {"0", "0"}};
    for (int f = 1; f <= 3; ++f) {
        file.book.holding(f).gainPercent = money(held[f - 1].gain);
        file.book.holding(f).currentTotal = money(held[f - 1].value);
    }
    const ChartData d = fundValueChart(file.book);
    EXPECT_EQ(d.kind, ChartKind::Funds);
    EXPECT_EQ(d.legend, (std::vector<std::string>{"Growth", "Income", "Bonds"}));
    EXPECT_EQ(d.values, (std::vector<double>{14.2857, -3.5, 0}));
    EXPECT_EQ(d.pieValues, (std::vector<double>{1200, -1, 0}));
}

// A single fund is padded with a second point that has a blank legend and zero values. An empty
// FundBook gives no points at all.
TEST_F(FundChartTest, OneFundDrawsTwoPointsTheSecondEmpty)
{
    fund("Only");
    file.book.holding(1).gainPercent = money("20");
    file.book.holding(1).currentTotal = money("600");
    const ChartData d = fundValueChart(file.book);
    EXPECT_EQ(d.legend, (std::vector<std::string>{"Only", ""}));
    EXPECT_EQ(d.values, (std::vector<double>{20, 0}));
    EXPECT_EQ(d.pieValues, (std::vector<double>{600, 0}));
    EXPECT_EQ(fundValueChart(FundBook()).points(), 0);
}

} // namespace
} // namespace tw
