/*
 * Tests the money-weighted annual return: annualReturn solves a list of dated cash flows for the
 * yearly rate at which their present value is zero, and annualReturnText formats it as the tables
 * do. bisectedRate is a slow solver in long double that annualReturn must match to 1e-10, relative
 * for rates above 100 %. The FundFlows fixture builds a book under the record form's rules, then
 * checks how fundFlows turns each record code into a signed flow, how annualReturns joins these to
 * the value table, and how pricedRecordAfter finds a priced fund with a record later than a given
 * day.
 */
#include "funds/fundreturn.h"

#include "core/numfmt.h"
#include "funds/fundvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw
{
namespace
{

// Dereferences the parsed result without checking it, so every caller passes text that reads as an
// amount.
Currency money(const char *text)
{
    return *readLeadingCurrency(text);
}

// The rate by the plainest means: the present value in long double at
// (1 + r)^(-days / 365), and halving a bracket of log-rates from a rate of
// -99.9999999 % to a thousand million percent until it is as narrow as
// long double allows. Only for flows with one rate.
std::optional<long double> bisectedRate(const std::vector<DatedFlow> &flows)
{
    // Days count from the earliest flow, which need not be the first in the list; one case below
    // gives them out of order.
    long long first = dayNumber(flows.front().date);
    for (const DatedFlow &f : flows)
        first = std::min(first, dayNumber(f.date));
    // Present value at log-rate x: each amount times exp(-x t), t in 365-day years, which equals
    // (1 + r)^(-t) when x = ln(1 + r).
    auto value = [&](long double x) {
        long double sum = 0;
        for (const DatedFlow &f : flows)
            sum += f.amount *
                   std::exp(-x * static_cast<long double>(dayNumber(f.date) - first) / 365.0L);
        return sum;
    };
    long double lo = std::log(1e-9L), hi = std::log(1e9L);
    long double flo = value(lo);
    // No change of sign between the two ends means no root is bracketed, and no rate is returned.
    if ((flo < 0) == (value(hi) < 0))
        return std::nullopt;
    // 200 halvings of a bracket about 41.4 wide leave it narrower than long double can tell apart.
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2;
        const long double fm = value(mid);
        // The low end moves when the midpoint's value has its sign, so the two ends always keep
        // opposite signs.
        if ((fm < 0) == (flo < 0)) {
            lo = mid;
            flo = fm;
        } else {
            hi = mid;
        }
    }
    // expm1 turns the midpoint back into r = e^x - 1 without losing digits for rates near zero.
    return std::expm1((lo + hi) / 2);
}

TEST(AnnualReturn, TheSpreadsheetsWorkedExample)
{
    // 10,000 paid in, then 13,000 back in four parts over 15 months; the rate is 37.34 % to two
    // places.
    const std::vector<DatedFlow> flows = {{{2008, 1, 1}, -10000},
                                          {{2008, 3, 1}, 2750},
                                          {{2008, 10, 30}, 4250},
                                          {{2009, 2, 15}, 3250},
                                          {{2009, 4, 1}, 2750}};
    const std::optional<double> r = annualReturn(flows);
    ASSERT_TRUE(r);
    EXPECT_NEAR(*r, 0.37336253352, 1e-9);
    EXPECT_EQ(annualReturnText(r), "37.34%");
}

// 40 years of monthly purchases and dividends, now and then a sale, then
// what it is all worth: 1000 flows.
std::vector<DatedFlow> fortyYears()
{
    std::vector<DatedFlow> flows;
    // A fixed seed and one linear congruential step per draw make the same flows on every run; the
    // top 24 bits of each step are used.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Each month adds a purchase of 100 to 499 on a drawn day and a dividend of 5 to 54 on the
    // 28th; every fiftieth month adds a sale of 1,000 to 1,499 on the 28th.
    for (int i = 0; flows.size() < 999; ++i) {
        const Date day{1984 + i / 12, 1 + i % 12, 1 + static_cast<int>(next() % 28)};
        flows.push_back({day, -100.0 - next() % 400});
        flows.push_back({{day.year, day.month, 28}, 5.0 + next() % 50});
        if (i % 50 == 49)
            flows.push_back({{day.year, day.month, 28}, 1000.0 + next() % 500});
    }
    // Cut to 999 so that the final value makes 1000 flows.
    flows.resize(999);
    flows.push_back({{2026, 1, 1}, 750000});
    return flows;
}

TEST(AnnualReturn, AgreesWithAPlainBisection)
{
    struct Case {
        const char *what;
        std::vector<DatedFlow> flows;
    };
    const Case cases[] = {
        {"one flow of each sign over a leap year", {{{2020, 1, 1}, -1000}, {{2021, 1, 1}, 1100}}},
        {"taken out first, paid in later", {{{2020, 1, 1}, 1000}, {{2022, 7, 1}, -1300}}},
        {"several purchases and dividends",
         {{{2010, 1, 15}, -1000},
          {{2011, 3, 1}, -500},
          {{2011, 6, 30}, 30},
          {{2012, 6, 30}, 35},
          {{2013, 2, 10}, -700},
          {{2015, 5, 5}, 3000}}},
        {"sales between purchases",
         {{{2000, 1, 3}, -2000},
          {{2002, 7, 1}, 800},
          {{2003, 1, 1}, -500},
          {{2005, 5, 5}, 600},
          {{2008, 8, 8}, 1800}}},
        {"all sold at a loss", {{{2019, 1, 1}, -1050}, {{2020, 6, 30}, 700}}},
        {"records out of date order and two on one day",
         {{{2015, 5, 5}, 2600}, {{2010, 1, 15}, -600}, {{2010, 1, 15}, -400}, {{2012, 6, 30}, 35}}},
        {"near -99 %", {{{2020, 1, 1}, -1000}, {{2021, 1, 1}, 10.5}}},
        {"above 1,000 %", {{{2020, 1, 1}, -100}, {{2021, 1, 1}, 1500}}},
        {"a week at a huge rate", {{{2020, 1, 1}, -100}, {{2020, 1, 8}, 130}}},
        {"1000 flows over 40 years", fortyYears()},
    };
    for (const Case &c : cases) {
        // The bisection must find a root in every case, so each case is one whose rate it can
        // bracket.
        const std::optional<long double> expected = bisectedRate(c.flows);
        ASSERT_TRUE(expected) << c.what;
        const std::optional<double> r = annualReturn(c.flows);
        ASSERT_TRUE(r) << c.what;
        const double e = static_cast<double>(*expected);
        // The tolerance is absolute for rates up to 100 % in size and relative above, so 12.5 may
        // be off by 1.25e-9.
        EXPECT_NEAR(*r, e, 1e-10 * std::max(1.0, std::abs(e))) << c.what;
    }
}

TEST(AnnualReturn, SeveralRatesGiveTheOneNearestToZeroNoneGiveNone)
{
    // Three yearly amounts a, b, c have the rates 1 + r = v where
    // a v^2 + b v + c = 0 (365-day years: 2001 and 2002 are not leap years).
    auto yearly = [](double a, double b, double c) {
        return std::vector<DatedFlow>{{{2001, 1, 1}, a}, {{2002, 1, 1}, b}, {{2003, 1, 1}, c}};
    };
    struct Case {
        const char *what;
        std::vector<DatedFlow> flows;
        std::optional<double> rate;
    };
    // -100 v^2 + 230 v - 132 has roots 1.1 and 1.2, rates of 10 % and 20 %; the smaller in size is
    // expected, so -10 % wins over 20 % and 10 % over -20 %. -100 v^2 + 50 v - 100 has no real
    // root. A millionfold gain in one day would be a rate of about 10^2190, beyond a double.
    const Case cases[] = {
        {"10 % and 20 %", yearly(-100, 230, -132), 0.1},
        {"-10 % and 20 %", yearly(-100, 210, -108), -0.1},
        {"-20 % and 10 %", yearly(-100, 190, -88), 0.1},
        {"no rate although both signs", yearly(-100, 50, -100), std::nullopt},
        {"nothing taken out", {{{2020, 1, 1}, -100}, {{2021, 1, 1}, -50}}, std::nullopt},
        {"nothing paid in", {{{2020, 1, 1}, 100}, {{2021, 1, 1}, 50}}, std::nullopt},
        {"every amount on one day", {{{2020, 1, 1}, -100}, {{2020, 1, 1}, 120}}, std::nullopt},
        {"no flows", {}, std::nullopt},
        {"a rate beyond any figure", {{{2020, 1, 1}, -1}, {{2020, 1, 2}, 1e6}}, std::nullopt},
        {"nothing gained", {{{2020, 1, 1}, -100}, {{2023, 5, 1}, 100}}, 0.0},
    };
    for (const Case &c : cases) {
        const std::optional<double> r = annualReturn(c.flows);
        // A case with no rate must give none, and one with a rate must give one before it is
        // compared.
        ASSERT_EQ(r.has_value(), c.rate.has_value()) << c.what;
        if (r) {
            EXPECT_NEAR(*r, *c.rate, 1e-10) << c.what;
        }
    }
}

TEST(AnnualReturn, TextInTheTablesStyle)
{
    // Two places with thousands commas and no zero before the point; 0.123449 rounds to 12.34 and
    // no rate prints "n/a".
    EXPECT_EQ(annualReturnText(0.123449), "12.34%");
    EXPECT_EQ(annualReturnText(-0.05), "-5.00%");
    EXPECT_EQ(annualReturnText(0.0037), ".37%");
    EXPECT_EQ(annualReturnText(12.5), "1,250.00%");
    EXPECT_EQ(annualReturnText(std::nullopt), "n/a");
}

// The manager's funds and records, added as the record form stores them.
class FundFlows : public ::testing::Test
{
  protected:
    int fund(const std::string &name)
    {
        EXPECT_EQ(addFund(file, name), FundChange::Done);
        // Returns the new fund's number as the fund count after adding.
        return file.book.fundCount();
    }
    void record(int f, char code, Date date, const char *price, const char *number,
                const char *comm = "0", const char *cash = "0")
    {
        const EntryAmounts a{money(price), money(number), money(comm), money(cash)};
        // Stores only amounts that entryAccepted passes for the code, so no test holds a record
        // the form would refuse.
        ASSERT_TRUE(entryAccepted(code, a)) << code;
        ASSERT_EQ(addRecord(file, storedRecord(f, code, date, a)), FundChange::Done);
    }
    // The table as the prices window leaves it, each fund at `price`.
    CurrentValueTable valued(const char *price)
    {
        // Every fund gets the same price; clearHoldings then sumHoldings rebuild shares and cost
        // from the records before the table is computed from them.
        for (int i = 1; i <= file.book.fundCount(); ++i)
            file.book.holding(i).currentPrice = money(price);
        clearHoldings(file.book);
        EXPECT_EQ(sumHoldings(file.book), HoldingsResult::Summed);
        return computeCurrentValues(file.book);
    }

    FundFile file;
};

TEST_F(FundFlows, EachCodeMovesCashAsTheInvestorSeesIt)
{
    const int f = fund("Growth Fund");
    const int other = fund("Other");
    record(f, 'B', {2020, 1, 1}, "10", "100", "50");
    record(other, 'B', {2020, 1, 2}, "5", "10");
    record(f, 'D', {2020, 2, 1}, "10", "10");
    record(f, 'C', {2020, 3, 1}, "0", "0", "0", "25");
    record(f, 'F', {2020, 4, 1}, "0", "0", "15");
    record(f, 'U', {2020, 5, 1}, "10", "2");
    record(f, 'S', {2020, 6, 1}, "12", "50", "20");

    // Flows of this fund only, ending with a value of 1,296 on 2021-01-01; Other's purchase is
    // left out, and the 'D' and 'U' records give no flow.
    const std::vector<DatedFlow> flows = fundFlows(file.book, f, money("1296"), {2021, 1, 1});
    const std::vector<std::pair<Date, double>> expected = {
        {{2020, 1, 1}, -1050}, // bought
        {{2020, 3, 1}, 25},    // cash dividend
        {{2020, 4, 1}, -15},   // cash fee
        {{2020, 6, 1}, 580},   // sold: 600 less 20 commission
        {{2021, 1, 1}, 1296},  // still held
    };
    ASSERT_EQ(flows.size(), expected.size());
    for (std::size_t i = 0; i < flows.size(); ++i) {
        EXPECT_EQ(flows[i].date, expected[i].first) << i;
        EXPECT_EQ(flows[i].amount, expected[i].second) << i;
    }
    // Every fund together; nothing held adds nothing.
    EXPECT_EQ(fundFlows(file.book, kAllRecordsRow, Currency(), {2021, 1, 1}).size(), 5u);
}

TEST_F(FundFlows, ReturnsOfTheTableAndOfAllFunds)
{
    const int bought = fund("Bought");
    record(bought, 'B', {2020, 1, 1}, "10", "100", "50");
    const int soldOut = fund("Sold out");
    record(soldOut, 'B', {2019, 1, 1}, "10", "100", "50");
    record(soldOut, 'S', {2020, 6, 30}, "12", "100", "50");
    const int dividendsOnly = fund("Dividend shares only");
    record(dividendsOnly, 'D', {2020, 3, 1}, "10", "10");
    const int today = fund("Bought on the day");
    record(today, 'B', {2021, 1, 1}, "12", "10");

    // Every fund priced at 12, the value table taken from the rebuilt holdings.
    const CurrentValueTable table = valued("12");
    const AnnualReturns r = annualReturns(file.book, table, {2021, 1, 1});
    ASSERT_EQ(r.funds.size(), 4u);
    ASSERT_TRUE(r.funds[0]);
    // 1,050.00 worth 1,200.00 366 days later.
    EXPECT_NEAR(*r.funds[0], std::pow(1200.0 / 1050.0, 365.0 / 366.0) - 1, 1e-10);
    // Sold: its flows end with the sale, whatever the day of the prices.
    ASSERT_TRUE(r.funds[1]);
    EXPECT_NEAR(*r.funds[1],
                *annualReturn(std::vector<DatedFlow>{{{2019, 1, 1}, -1050}, {{2020, 6, 30}, 1150}}),
                1e-12);
    EXPECT_GT(*r.funds[1], 0);
    // Only share dividends and a final value: every flow is positive, so there is no rate.
    EXPECT_FALSE(r.funds[2]) << "no money paid in";
    EXPECT_FALSE(r.funds[3]) << "every amount on one day";
    // All funds: every record and the total value.
    const std::vector<DatedFlow> all =
        fundFlows(file.book, kAllRecordsRow, table.total.total, {2021, 1, 1});
    ASSERT_TRUE(r.total);
    EXPECT_NEAR(*r.total, static_cast<double>(*bisectedRate(all)), 1e-10);

    // A record after the day of a fund's value says nothing of its value then.
    EXPECT_FALSE(fundAnnualReturn(file.book, bought, money("1200"), {2019, 12, 31}));
    // Given a value of zero, the sold-out fund still gets a rate though its sale comes after that
    // day.
    EXPECT_TRUE(fundAnnualReturn(file.book, soldOut, Currency(), {2019, 12, 31}));
}

TEST_F(FundFlows, PricesMayNotComeBeforeAPricedFundsLatestRecord)
{
    const int a = fund("Alpha");
    const int b = fund("Beta");
    record(a, 'B', {2020, 1, 1}, "10", "100");
    record(a, 'B', {2021, 3, 15}, "10", "100");
    record(b, 'B', {2022, 1, 1}, "10", "100");
    record(b, 'S', {2022, 2, 1}, "10", "100");
    file.book.holding(a).currentPrice = money("12");

    // Beta has no price: its records may come later.
    EXPECT_FALSE(pricedRecordAfter(file.book, {2021, 3, 15}));
    // One day earlier, Alpha's record of 2021-03-15 is reported with its fund and date.
    const std::optional<RecordAfter> late = pricedRecordAfter(file.book, {2021, 3, 14});
    ASSERT_TRUE(late);
    EXPECT_EQ(late->fund, a);
    EXPECT_EQ(late->latest, (Date{2021, 3, 15}));
    file.book.holding(b).currentPrice = money("1");
    // Once Beta has a price its records, ending 2022-02-01, are after 2021-12-31 and it is the
    // fund reported.
    EXPECT_EQ(pricedRecordAfter(file.book, {2021, 12, 31})->fund, b);
}

} // namespace
} // namespace tw
