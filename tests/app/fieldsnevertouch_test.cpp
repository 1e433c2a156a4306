// Every printout with each figure swept through every width up to the widest
// a currency holds: two fields never run together and no figure is cut.
// The layouts at normal widths are the printouts' own tests; here only the
// separation matters, so each line is checked for its fields in order, each
// whole with a blank (or the line's edge) on both sides.

#include "calc/capitalreport.h"
#include "calc/compound.h"
#include "calc/compoundreport.h"
#include "calc/mortgagereport.h"
#include "calc/plan401kreport.h"
#include "calc/retirementreport.h"
#include "calc/savingsreport.h"
#include "core/numfmt.h"
#include "core/text.h"
#include "funds/fundreport.h"
#include "funds/fundvalue.h"
#include "networth/networthreport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tw
{
namespace
{

using Fields = std::vector<std::string>;

// Whether `line` holds `fields` in this order, each whole and apart.
bool holdsApart(const std::string &line, const Fields &fields)
{
    // The search start moves past each match, so the fields must appear left to right. For
    // example, in "Total: $1.00 $2.00" the field "Total:" matches at 0 with the line's edge before
    // it and a blank after it, and the search for "$1.00" then starts at 6.
    std::size_t from = 0;
    for (const std::string &f : fields) {
        // An empty field does not move the search start, so the next field may sit anywhere after
        // the previous real match.
        if (f.empty())
            continue; // nothing printed, nothing to touch
        // A match counts only if a blank or the line's edge touches it on both sides. Otherwise
        // the search resumes one character further on, so a later, separate copy can still match.
        // For example, "$.00" in "$.00$1,200.00" is found at 0 but followed by '$', and no other
        // copy exists, so the line fails.
        std::size_t at = line.find(f, from);
        while (at != std::string::npos &&
               !((at == 0 || line[at - 1] == ' ') &&
                 (at + f.size() == line.size() || line[at + f.size()] == ' ')))
            at = line.find(f, at + 1);
        if (at == std::string::npos)
            return false;
        // The next field must start beyond this one's end. Because a match needs a blank or the
        // edge after it, two accepted fields can never share or touch a character.
        from = at + f.size();
    }
    return true;
}

::testing::AssertionResult printsApart(const std::vector<Page> &pages, const Fields &fields)
{
    // Passes as soon as any single line on any page holds all the fields. Fields spread over two
    // lines never pass together.
    for (const Page &p : pages)
        for (const std::string &line : p.lines)
            if (holdsApart(line, fields))
                return ::testing::AssertionSuccess();
    // On failure, lists the wanted fields in brackets and every printed line between bars, so
    // leading and trailing blanks stay visible.
    auto failure = ::testing::AssertionFailure() << "no line holds, whole and apart:";
    for (const std::string &f : fields)
        failure << " [" << f << "]";
    failure << "\nprinted:";
    for (const Page &p : pages)
        for (const std::string &line : p.lines)
            failure << "\n|" << line << "|";
    return failure;
}

// A figure of `digits` nines before the point and .99 after it.
Currency nines(int digits)
{
    // Builds the whole part by shifting in a 9 per digit: 3 digits give 999, and 0 digits give 0,
    // so the figure is only the fraction. That part is scaled by kScale before the raw fraction is
    // added.
    std::int64_t whole = 0;
    for (int i = 0; i < digits; ++i)
        whole = whole * 10 + 9;
    return Currency::fromRaw(whole * Currency::kScale + 9900);
}

// Zero, then both signs of every width from .99 to 14 integer digits, then
// the widest figures a currency holds. With and without the sign, each
// pattern's text takes every width from its narrowest to its widest, so each
// field meets a figure exactly as wide as itself and every wider one.
std::vector<Currency> sweep(int maxDigits = 14)
{
    // Starts with zero, then adds each width as a positive and negative pair. The default of 14
    // gives 1 + 2 × 15 = 31 figures plus the two extremes, 33 in all. A call with 7 gives 17
    // figures and no extremes.
    std::vector<Currency> out = {Currency()};
    for (int d = 0; d <= maxDigits; ++d) {
        out.push_back(nines(d));
        out.push_back(-nines(d));
    }
    if (maxDigits >= 14) {
        // The largest raw value and its negation. The negation mirrors the positive extreme, so
        // both signs reach the same width.
        out.push_back(Currency::fromRaw(std::numeric_limits<std::int64_t>::max()));
        out.push_back(Currency::fromRaw(-std::numeric_limits<std::int64_t>::max()));
    }
    return out;
}

// With the empty pattern used in SCOPED_TRACE, the figure only labels which pass failed.
std::string fmt(Currency c, std::string_view pattern)
{
    return formatNumber(c, pattern);
}

// The percent sign is glued to the formatted number, so each rate is checked as one field with its
// sign.
std::string pct(Currency c, std::string_view pattern)
{
    return formatNumber(c, pattern) + "%";
}

// Rounds a figure to a whole number so it can fill the year or period column of a row.
long long yearOf(Currency c)
{
    return c.roundToWhole();
}

// Each report is handed this symbol, so expected money fields join it straight onto the number
// with no blank between.
const std::string kSym = "$";

// ---- The calculators ----

TEST(FieldsNeverTouch, SavingsPlan)
{
    // Every input and every row cell gets the same figure, so each field sits beside neighbours
    // that are just as wide at once.
    for (const Currency f : sweep()) {
        SCOPED_TRACE(fmt(f, ""));
        SavingsPlanReport r;
        r.heading = "Plan";
        r.currencySymbol = kSym;
        r.inputs = {f, f, f, f, f, f};
        const YearRow row{yearOf(f), f, f, f};
        // Two identical rows, so the year row is checked where it repeats.
        r.yearRows = {row, row};
        r.totals = row;
        const SavingsPrintout out = savingsPlanPrintout(r);
        // The pattern the input lines use for money, prefixed with the symbol as the printout
        // shows it.
        const std::string money = kSym + fmt(f, "##,,###.00");
        EXPECT_TRUE(printsApart(out.pages, {"Amount of Lump Sum Invested at Start", money}));
        EXPECT_TRUE(printsApart(out.pages, {"Annual Amount Invested each Year", money}));
        EXPECT_TRUE(
            printsApart(out.pages, {"Increase the annual Investment Rate by", pct(f, "###.00")}));
        EXPECT_TRUE(printsApart(out.pages, {"Annual Interest/Growth Rate(%)", pct(f, "###.00")}));
        EXPECT_TRUE(printsApart(out.pages, {"Time in Years", fmt(f, "###")}));
        EXPECT_TRUE(
            printsApart(out.pages, {"Adjust for Annual Inflation Rate(%)", pct(f, "###.00")}));
        const std::string figure = fmt(f, "####,,###.00");
        // One year row: the rounded year, then the three row figures, none carrying a symbol.
        EXPECT_TRUE(
            printsApart(out.pages, {formatNumber(row.year, "###"), figure, figure, figure}));
        // The totals line repeats the row figures, but each carries the symbol.
        EXPECT_TRUE(
            printsApart(out.pages, {"Total:", kSym + figure, kSym + figure, kSym + figure}));
    }
}

TEST(FieldsNeverTouch, SavingsComparison)
{
    for (const Currency f : sweep()) {
        SCOPED_TRACE(fmt(f, ""));
        // All six inputs and the totals use the swept figure, and the report is built from the
        // same comparison text the program produces.
        const SavingsInput in{f, f, f, f, f, f};
        const YearRow totals{yearOf(f), f, f, f};
        const SavingsComparisonReport r{"Choices", 0, comparisonReportText(in, totals), ""};
        const SavingsPrintout out = savingsComparisonPrintout(r);
        const std::string rate = pct(f, "##.00");
        // The whole comparison row must fit on one line in order: year, two amounts, three rates,
        // then the two closing figures.
        EXPECT_TRUE(printsApart(out.pages, {formatNumber(totals.year, "##"), fmt(f, "###,,###.00"),
                                            fmt(f, "###,,###.00"), rate, rate, rate,
                                            fmt(f, "####,,##0.00"), fmt(f, "####,,##0.00")}));
    }
}

// 39 years of 53,702.00 and 19,094.00 a year at 21.64 %, raised 2 % a year:
// the total invested and the value once printed as one number.
TEST(FieldsNeverTouch, SavingsComparisonOfThirtyNineYears)
{
    // Fixed inputs whose results are pinned by the two ASSERT_EQ checks below, so the layout check
    // runs on exactly these figures.
    SavingsInput in;
    in.lumpSum = Currency::fromInt(53702);
    in.yearlyAmount = Currency::fromInt(19094);
    // Parsed from text so the rate is exactly 21.64. The result is dereferenced, so the parse is
    // expected to succeed here.
    in.ratePercent = *readLeadingCurrency("21.64");
    in.years = Currency::fromInt(39);
    in.increasePercent = Currency::fromInt(2);
    const SavingsResult result = computeSavingsPlan(in);
    // Stops the test if the plan cannot be computed, since there would be no totals to print.
    ASSERT_TRUE(result.computed());
    ASSERT_EQ(fmt(result.totals.invested, "####,,##0.00"), "1,165,683.84");
    ASSERT_EQ(fmt(result.totals.value, "####,,##0.00"), "357,352,959.33");
    // One comparison entry numbered 1, run through the same report builder as the program.
    const SavingsPrintout out = savingsComparisonPrintout(
        savingsComparisonReport({makeComparisonEntry(1, in, result)}, {}));
    // The totals "1,165,683.84" and "357,352,959.33" must be two fields with a blank between them.
    EXPECT_TRUE(printsApart(out.pages, {"39", "53,702.00", "19,094.00", "21.64%", "2.00%", ".00%",
                                        "1,165,683.84", "357,352,959.33"}));
}

TEST(FieldsNeverTouch, CapitalRequired)
{
    // Same scheme as the savings plan, with three inputs and a single row.
    for (const Currency f : sweep()) {
        SCOPED_TRACE(fmt(f, ""));
        CapitalReport r;
        r.heading = "Capital";
        r.currencySymbol = kSym;
        r.inputs = {f, f, f};
        const YearRow row{yearOf(f), f, f, f};
        r.yearRows = {row};
        r.totals = row;
        const CapitalPrintout out = capitalPrintout(r);
        // The capital labels end in a period, which is part of the field that must stand whole.
        EXPECT_TRUE(printsApart(
            out.pages, {"Amount of Capital I want on Retirement.", kSym + fmt(f, "##,,###.00")}));
        EXPECT_TRUE(printsApart(out.pages, {"Annual Interest/Growth Rate(%).", pct(f, "###.00")}));
        EXPECT_TRUE(printsApart(out.pages, {"At the end of how many Years.", fmt(f, "###")}));
        const std::string figure = fmt(f, "####,,###.00");
        EXPECT_TRUE(
            printsApart(out.pages, {formatNumber(row.year, "###"), figure, figure, figure}));
        EXPECT_TRUE(
            printsApart(out.pages, {"Total:", kSym + figure, kSym + figure, kSym + figure}));
    }
}

TEST(FieldsNeverTouch, RetirementIncomeInBothChoices)
{
    // The fifth input picks the choice. The percentage choice prints the withdrawal rate and
    // years, and the fixed choice prints the monthly cash. Each figure is swept under both.
    for (const bool fixedAmount : {false, true}) {
        for (const Currency f : sweep()) {
            SCOPED_TRACE(fmt(f, "") + (fixedAmount ? " fixed amount" : " percentage"));
            RetirementReport r;
            r.heading = "Income";
            r.currencySymbol = kSym;
            // Three figures, then the choice flag, all set from the swept figure except the flag.
            r.inputs = {f, f, f, f, fixedAmount};
            const RetirementRow row{yearOf(f), f, f, f};
            r.yearRows = {row};
            r.totals = row;
            const RetirementPrintout out = retirementPrintout(r);
            const std::string figure = fmt(f, "####,,###.00");
            EXPECT_TRUE(printsApart(
                out.pages, {"Current Value of your Investments on Retirement", kSym + figure}));
            EXPECT_TRUE(
                printsApart(out.pages, {"Annual Interest/Growth Rate (%)", pct(f, "###.00")}));
            // Only the lines the chosen mode prints are checked. The other mode's labels are not
            // looked for.
            if (fixedAmount) {
                EXPECT_TRUE(
                    printsApart(out.pages, {"Monthly Amount of Cash Withdrawn", kSym + figure}));
            } else {
                EXPECT_TRUE(
                    printsApart(out.pages, {"Annual Income Withdrawn as a (%) of Current Value",
                                            pct(f, "###.00")}));
                EXPECT_TRUE(printsApart(out.pages, {"Time in Years", fmt(f, "###")}));
            }
            EXPECT_TRUE(
                printsApart(out.pages, {formatNumber(row.year, "###"), figure, figure, figure}));
            EXPECT_TRUE(
                printsApart(out.pages, {"Total:", kSym + figure, kSym + figure, kSym + figure}));
        }
    }
}

TEST(FieldsNeverTouch, Plan401k)
{
    for (const Currency f : sweep()) {
        SCOPED_TRACE(fmt(f, ""));
        Plan401kReport r;
        r.heading = "401K";
        r.currencySymbol = kSym;
        r.inputs = {f, f, f, f, f, f, f, f};
        r.startingBalance = f;
        // This row type starts with a figure and takes the year second. Its row line still prints
        // the year first, followed by four figures.
        const Plan401kRow row{f, yearOf(f), f, f, f};
        r.yearRows = {row};
        r.totals = row;
        const Plan401kPrintout out = plan401kPrintout(r);
        const std::string money = kSym + fmt(f, "##,,###.00");
        const std::string rate = pct(f, "###.00");
        EXPECT_TRUE(printsApart(out.pages, {"Current balance in your 401K account", money}));
        EXPECT_TRUE(printsApart(out.pages, {"Your current annual salary", money}));
        EXPECT_TRUE(printsApart(out.pages, {"Your annual 401K rate of contribution", rate}));
        EXPECT_TRUE(printsApart(out.pages, {"The company contribution rate", rate}));
        EXPECT_TRUE(printsApart(out.pages, {"Estimated rate of annual salary raises", rate}));
        EXPECT_TRUE(printsApart(out.pages, {"Annual rate of return on your 401K", rate}));
        EXPECT_TRUE(printsApart(out.pages, {"Estimated rate of annual inflation", rate}));
        EXPECT_TRUE(printsApart(out.pages, {"The number of years to retirement", fmt(f, "###")}));
        const std::string figure = fmt(f, "####,,###.00");
        // The year row has four figures, but the totals line below has only three.
        EXPECT_TRUE(printsApart(out.pages,
                                {formatNumber(row.year, "###"), figure, figure, figure, figure}));
        EXPECT_TRUE(
            printsApart(out.pages, {"Total:", kSym + figure, kSym + figure, kSym + figure}));
    }
}

TEST(FieldsNeverTouch, CompoundComparisons)
{
    // The widest rates come from a small cost growing into a large value in
    // one year; the widest amounts from large ones over the longest term.
    std::vector<CompoundInput> inputs;
    for (const Currency f : sweep()) {
        // Zero and negative figures are left out, since every entry here needs a positive cost and
        // value.
        if (f <= Currency())
            continue;
        // A cost of raw 100 growing to the figure in one year gives the largest rates.
        inputs.push_back({Currency::fromRaw(100), f, Currency::fromInt(1), ""});
        // Both cost and value are the figure over 60 years, with a name, which gives the widest
        // amounts.
        inputs.push_back({f, f, Currency::fromInt(60), "A name of its own"});
        // The figure shrinking to raw 100 in one year gives the deepest losses.
        inputs.push_back({f, Currency::fromRaw(100), Currency::fromInt(1), ""});
    }
    for (const CompoundInput &in : inputs) {
        SCOPED_TRACE(fmt(in.cost, "") + " to " + fmt(in.value, ""));
        const CompoundResult result = computeCompoundEntry(in, 0, kSym);
        // When computeCompoundEntry reports no result, there is no entry to print or check.
        if (!result.computed())
            continue; // no rate exists: nothing is printed
        const CompoundPrintout out = compoundPrintout(compoundReport({result.entry}, {}));
        // The years, cost and value come from the input. The rate and total gain come from the
        // computed entry and are formatted with four decimals.
        EXPECT_TRUE(
            printsApart(out.pages, {fmt(in.years, "###"), kSym + fmt(in.cost, "####,,###.00"),
                                    kSym + fmt(in.value, "####,,###.00"),
                                    formatNumber(result.entry.rate, "#,,###.0000%"),
                                    formatNumber(result.entry.totalGain, "#,,###.0000%")}));
    }
}

TEST(FieldsNeverTouch, MortgageAndLoan)
{
    // Mode 1 is checked as a mortgage and mode 2 as a loan, and the labels are chosen to match.
    for (const int mode : {1, 2}) {
        for (const Currency f : sweep()) {
            SCOPED_TRACE(fmt(f, "") + (mode == 2 ? " loan" : " mortgage"));
            MortgageReport r;
            r.heading = "House";
            r.currencySymbol = kSym;
            r.mode = mode;
            r.principal = f;
            r.ratePercent = f;
            r.term = f;
            r.compounding = "Monthly";
            // As the window shows them: right-aligned in 12.
            const std::string caption = kSym + fmt(f, "###,,###.00");
            // Captions are stored padded to 12 the way the window shows them. The check below
            // looks for the unpadded text, so the padding's leading blanks can count as its
            // separator.
            r.captions = {rightAlign(caption, 12), rightAlign(caption, 12),
                          rightAlign(caption, 12)};
            const MortgageRow row{yearOf(f), f, f, f};
            r.rows = {row};
            r.totals = row;
            const MortgagePrintout out = mortgagePrintout(r);
            // The amount line uses a wider pattern than the table figures.
            EXPECT_TRUE(printsApart(out.pages,
                                    {mode == 2 ? "Principal Amount of Loan" : "Amount of Mortgage",
                                     kSym + fmt(f, "#####,,###.00")}));
            EXPECT_TRUE(printsApart(out.pages, {"Annual Interest Rate (%)", pct(f, "###.000")}));
            EXPECT_TRUE(printsApart(
                out.pages, {mode == 2 ? "Term in Months" : "Term in Years", fmt(f, "###")}));
            // The compounding text is printed as given, so it is checked literally.
            EXPECT_TRUE(printsApart(out.pages, {"Compounding Periods", "Monthly"}));
            EXPECT_TRUE(
                printsApart(out.pages, {"Monthly Principal and Interest Payment", caption}));
            EXPECT_TRUE(
                printsApart(out.pages, {"Total of Monthly Payments over One Year", caption}));
            EXPECT_TRUE(printsApart(out.pages, {"Total of All Payments", caption}));
            const std::string figure = fmt(f, "####,,###.00");
            EXPECT_TRUE(
                printsApart(out.pages, {formatNumber(row.period, "###"), figure, figure, figure}));
            EXPECT_TRUE(
                printsApart(out.pages, {"Total:", kSym + figure, kSym + figure, kSym + figure}));
        }
    }
}

// ---- The investment manager ----

class FundPrintoutFields : public ::testing::Test
{
  protected:
    // Clears the current-value lines. The looping tests call this by hand after resetting the
    // file, so each pass starts bare.
    void SetUp() override { currentValueLines.clear(); }

    int fund(const std::string &name)
    {
        // Each add must report Done. The book's fund count after the add is then returned, and the
        // tests use it as the fund's number.
        EXPECT_EQ(addFund(file, name), FundChange::Done);
        return file.book.fundCount();
    }

    void record(int f, char code, Currency price, Currency number, Currency comm, Currency cash,
                Date date = {2024, 12, 31})
    {
        const EntryAmounts a{price, number, comm, cash};
        // The amounts must pass entryAccepted before the record is stored, so each test only
        // prints records the program would take.
        ASSERT_TRUE(entryAccepted(code, a)) << code;
        ASSERT_EQ(addRecord(file, storedRecord(f, code, date, a)), FundChange::Done);
    }

    // Each record line, the totals and the average line of the listing.
    void expectListingApart(const FundPrintout &out, int f)
    {
        // The listing is worked out from the book separately, and each of its figures must appear
        // in the printout.
        const FundListing listing = listFundRecords(file.book, f);
        ASSERT_TRUE(listing.computed);
        for (const ListedRecord &item : listing.records) {
            const FundRecord &rec = item.record;
            std::string label = item.label;
            // Trailing blanks are trimmed because a padded label could never stand whole. An
            // all-blank label trims to empty and is skipped.
            label.erase(label.find_last_not_of(' ') + 1);
            // One line per record holds the label, date and all six amounts in column order. The
            // dividend share comes from the listing, not from the record.
            EXPECT_TRUE(printsApart(
                out.pages,
                {label, formatDate(rec.date, DateFormat{}), fmt(rec.price, "##,,##0.00"),
                 fmt(rec.shares, "##,,##0.000"), fmt(rec.commission, "##,,##0.00"),
                 fmt(item.dividendShare, "##,,##0.00"), fmt(rec.cashDividend, "#,,##0.00"),
                 fmt(rec.bookValue, "###,,##0.00")}));
        }
        // Share totals print bare, while the money totals carry the symbol.
        EXPECT_TRUE(printsApart(out.pages, {"Total:", fmt(listing.shares, "###,,###.000"),
                                            kSym + fmt(listing.commissions, "##,,###.00"),
                                            kSym + fmt(listing.dividendShares, "##,,###.00"),
                                            kSym + fmt(listing.cashDividends, "##,,###.00"),
                                            kSym + fmt(listing.bookValue, "###,,###.00")}));
        // The "=" sign must stand apart from both the label and the average.
        EXPECT_TRUE(printsApart(out.pages, {"Average Cost per Share", "=",
                                            kSym + fmt(listing.average, "##,,###.0000")}));
    }

    FundFile file;
    // Passed unchanged to every printout in these tests.
    const ReportSetup setup{"My funds", 0, kSym};
    std::string currentValueLines;
};

// A dividend of shares worth 1,200.00 and no fees: the two totals once
// printed as "$.00$1,200.00".
TEST_F(FundPrintoutFields, FullTotalsOfTheTransactionReport)
{
    // The new fund's number, used by the record and the printout.
    const int f = fund("Growth Fund");
    // A share dividend of 100 shares at 12.00 with no fees. Its worth of 1,200.00 appears in the
    // totals beside the zero fee columns.
    record(f, 'D', Currency::fromInt(12), Currency::fromInt(100), Currency(), Currency());
    const FundPrintout out =
        transactionPrintout(file.book, f, setup, DateFormat{}, currentValueLines);
    ASSERT_TRUE(out.computed);
    // "$.00" and "$1,200.00" must now be separate fields.
    EXPECT_TRUE(printsApart(out.pages, {"Total:", "100.000", "$.00", "$1,200.00", "$.00", "$.00"}));
    expectListingApart(out, f);
}

TEST_F(FundPrintoutFields, TransactionReportAtEveryWidth)
{
    // Amounts are typed up to kMaxAmount; the book value of one record and
    // the totals grow beyond it.
    std::vector<Currency> amounts;
    // Only positive figures up to seven digits are used, then kMaxAmount. Totals and book values
    // grow past the typed amounts.
    for (const Currency a : sweep(7))
        if (a > Currency())
            amounts.push_back(a);
    amounts.push_back(kMaxAmount);
    for (const Currency a : amounts) {
        SCOPED_TRACE(fmt(a, ""));
        // Each amount starts over from an empty file and no current-value lines.
        file = FundFile();
        SetUp();
        const int f = fund("Fund");
        // Six record codes cover every listing column. The last record is dated later than the
        // rest.
        record(f, 'B', a, a, a, Currency());
        record(f, 'D', a, a, Currency(), Currency());
        record(f, 'C', Currency(), Currency(), Currency(), a);
        record(f, 'F', Currency(), Currency(), a, Currency());
        record(f, 'U', a, a, Currency(), Currency());
        record(f, 'S', a, a, a, Currency(), {2025, 1, 1});
        // A price given as text is valued against the listing. Only a computed result is passed to
        // the printout.
        const FundCurrentValue value =
            fundCurrentValue(fmt(a, ""), listFundRecords(file.book, f), kSym);
        if (value.computed)
            currentValueLines = value.reportLines;
        const FundPrintout out =
            transactionPrintout(file.book, f, setup, DateFormat{}, currentValueLines);
        ASSERT_TRUE(out.computed);
        expectListingApart(out, f);
        if (value.computed) {
            // The current-value lines must show price, value and gain apart, plus a percentage
            // when one was computed.
            Fields current = {kSym + fmt(value.price, "#,,###.0000"),
                              kSym + fmt(value.value, "####,,###.00"),
                              kSym + fmt(value.gain, "###,,###.00")};
            if (value.percent)
                current.push_back(pct(*value.percent, "##0.00"));
            EXPECT_TRUE(printsApart(out.pages, current));
        }
    }
}

TEST_F(FundPrintoutFields, ValueReportAtEveryWidth)
{
    struct Holding {
        // The values written straight into the fund's holding below.
        Currency shares, book, price, invested;
    };
    std::vector<Holding> holdings;
    const Currency one = Currency::fromInt(1), cent = Currency::fromRaw(100);
    for (const Currency f : sweep()) {
        // With wide shares, cost and value at a price of 1, there is no gain.
        holdings.push_back({f, f, one, f}); // wide shares, cost and value; no gain
        if (f > Currency()) {
            // With no cost, the whole value is gain.
            holdings.push_back({one, Currency(), f, Currency()}); // all of the value is gain
            // A price of raw 100 against a wide cost gives a wide loss.
            holdings.push_back({one, f, cent, f});                // a wide loss
        }
    }
    // A small cost against a wide price gives the widest percentages. Only up to seven digits are
    // used here.
    for (const Currency p : sweep(7))
        if (p > Currency())
            holdings.push_back({one, cent, p, cent}); // a wide percentage
    for (const Holding &h : holdings) {
        SCOPED_TRACE(fmt(h.shares, "") + " shares at " + fmt(h.price, "") + ", cost " +
                     fmt(h.book, ""));
        file = FundFile();
        SetUp();
        const int i = fund("Fund");
        // The holding is set directly, without records, so each field gets exactly its figure.
        file.book.holding(i).sharesHeld = h.shares;
        file.book.holding(i).bookCost = h.book;
        file.book.holding(i).currentPrice = h.price;
        file.book.holding(i).invested = h.invested;
        const CurrentValueTable table = computeCurrentValues(file.book);
        // A table that cannot be computed prints nothing, so there is nothing to check.
        if (!table.computed)
            continue; // "Cannot calculate.": nothing is printed
        // Storing the table comes before the printout, which reads the stored values from the
        // book.
        storeCurrentValues(file.book, table);
        const FundPrintout out = valuePrintout(file.book, setup);
        ASSERT_TRUE(out.computed);
        const FundValueLine &line = table.funds[0];
        // The single fund's line prints bare figures, and its percentage only when there is one.
        Fields figures = {fmt(line.shares, "##,,###.0000"), fmt(line.bookCost, "####,,###.00"),
                          fmt(line.price, "###.00"), fmt(line.total, "###,,###.00"),
                          fmt(line.gain, "##,,###.00")};
        if (line.percent)
            figures.push_back(pct(*line.percent, "##.00"));
        EXPECT_TRUE(printsApart(out.pages, figures));
        const FundValueLine &t = table.total;
        // The totals line adds the symbol to the money columns but not to the share count.
        Fields totals = {"Total:", fmt(t.shares, "###,,###.0000"),
                         kSym + fmt(t.bookCost, "###,,###.00"), kSym + fmt(t.total, "###,,###.00"),
                         kSym + fmt(t.gain, "###,,###.00")};
        if (t.percent)
            totals.push_back(pct(*t.percent, "##0.00"));
        EXPECT_TRUE(printsApart(out.pages, totals));
    }
}

// ---- Net worth ----

TEST(FieldsNeverTouch, NetWorthStatement)
{
    // Amounts are below 10^12; descriptions print their first 25 characters.
    const std::string asset = "A house by the lake, paid off";
    // Both descriptions are longer than 25 characters, so the check uses their cut form.
    const std::string liability = "A loan for the boat and the car";
    // Eleven digits keep every amount below 10^12.
    for (const Currency f : sweep(11)) {
        SCOPED_TRACE(fmt(f, ""));
        Statement s;
        // Slot 1 of each list, so the asset and its liability print side by side.
        s.assets[1] = {asset, f};
        s.liabilities[1] = {liability, f};
        NetWorthReport r;
        r.heading = "Smith family";
        r.currencySymbol = kSym;
        // The totals checked below come from recalculateStatement, not from the swept figure.
        r.result = recalculateStatement(s);
        const NetWorthPrintout out = netWorthPrintout(r);
        // One line must hold the cut asset, its amount, the cut liability and its amount.
        EXPECT_TRUE(printsApart(out.pages, {firstChars(asset, 25), fmt(f, "####,,###.00"),
                                            firstChars(liability, 25), fmt(f, "####,,###.00")}));
        EXPECT_TRUE(printsApart(
            out.pages, {"Total Assets", kSym + fmt(r.result.assetTotal, "####,,###.00"),
                        "Total Liabilities", kSym + fmt(r.result.liabilityTotal, "####,,###.00")}));
        // "Net Worth =" and the figure must stand apart.
        EXPECT_TRUE(
            printsApart(out.pages, {"Net Worth =", kSym + fmt(r.result.netWorth, "####,,###.00")}));
    }
}

} // namespace
} // namespace tw
