/*
 * Checks the net worth functions on their own, with no window. recalculateStatement and
 * recalculateList tidy and total the two lists. linesLeftOut and leftOutList name the lines a
 * calculation would drop. listCells, amountCell and netWorthCaption turn a result into display
 * text, and insertLineNumber with insertBlankLine serve the insert prompt. The last test covers
 * doubles rounded to cents and a result stored into a NetWorthSheet.
 */
#include "networth/networth.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

// Uses 100 raw units per cent, so money(150) is 1.50 with raw value 15000; even 29 of the largest
// amount, 99999999999999 cents, stay within int64.
Currency money(std::int64_t cents)
{
    return Currency::fromRaw(cents * 100);
}

// Lines from 1 on; an amount of -1 cent stands for "no amount".
NetList listOf(std::initializer_list<std::pair<const char *, std::int64_t>> lines)
{
    NetList list;
    int k = 1;
    for (const auto &[d, cents] : lines) {
        list[k].description = d;
        // The -1 sentinel leaves the amount unset, as a Sub Total or an untyped cell has it; every
        // other value, 0 included, is stored.
        if (cents != -1)
            list[k].amount = money(cents);
        ++k;
    }
    return list;
}

Statement example()
{
    Statement s;
    s.assets =
        listOf({{"House", 15000000}, {"Car", 1500000}, {"Sub Total", -1}, {"Savings", 500000}});
    s.liabilities = listOf({{"Mortgage", 9000000}});
    return s;
}

TEST(NetWorth, ExampleStatementTotalsToTheCent)
{
    const StatementResult r = recalculateStatement(example());
    EXPECT_EQ(r.assetCount, 4);
    EXPECT_EQ(r.liabilityCount, 1);
    // The sub total is written into the returned statement but not added again: the total is
    // 150,000 + 15,000 + 5,000 = 170,000.00, and 170,000 - 90,000 is the net worth.
    EXPECT_EQ(r.statement.assets[3].amount, money(16500000));
    EXPECT_EQ(r.assetTotal, money(17000000));
    EXPECT_EQ(r.liabilityTotal, money(9000000));
    EXPECT_EQ(r.netWorth, money(8000000));

    ListResult assets{r.statement.assets, r.assetCount, r.assetTotal};
    // Row 0 holds the heading and rows 1 to the count hold the lines; the total row sits at the
    // count plus 3, so row 7 for four assets and row 4 for one liability. Only the total carries
    // the symbol.
    ListCells a = listCells(assets, " Assets", "Total Assets", "$");
    EXPECT_EQ(a.cells[0][0], " Assets");
    EXPECT_EQ(a.cells[1][1], "150,000.00");
    EXPECT_EQ(a.cells[3][0], "Sub Total");
    EXPECT_EQ(a.cells[3][1], "165,000.00");
    EXPECT_EQ(a.cells[7][0], "Total Assets");
    EXPECT_EQ(a.cells[7][1], "$170,000.00");
    ListResult liabilities{r.statement.liabilities, r.liabilityCount, r.liabilityTotal};
    ListCells l = listCells(liabilities, " Liabilities", "Total Liabilities", "$");
    EXPECT_EQ(l.cells[4][0], "Total Liabilities");
    EXPECT_EQ(l.cells[4][1], "$90,000.00");
    EXPECT_EQ(netWorthCaption(r.netWorth, "$"), "$80,000.00");
}

TEST(NetWorth, SubTotalAndDroppedLineRules)
{
    // A Sub Total sums the lines since the previous one or the top, so a second in a row is 0.
    // Matching ignores case but not spaces, so near spellings stay plain lines that count.
    struct Case {
        const char *name;
        NetList in;
        NetList out;
        std::int64_t totalCents;
    } cases[] = {
        {"a line without a description goes, those below move up",
         listOf({{"A", 100}, {"", 500}, {"B", 200}}), listOf({{"A", 100}, {"B", 200}}), 300},
        {"sub total in any case, its own amount ignored",
         listOf({{"A", 100}, {"sub TOTAL", 999}, {"B", 200}}),
         listOf({{"A", 100}, {"sub TOTAL", 100}, {"B", 200}}), 300},
        {"two in a row: the second is 0",
         listOf({{"A", 100}, {"Sub Total", -1}, {"Sub Total", -1}}),
         listOf({{"A", 100}, {"Sub Total", 100}, {"Sub Total", 0}}), 100},
        {"near words are plain lines",
         listOf({{"Subtotal", 100}, {" Sub Total", 200}, {"Sub Total ", 300}, {"Sub  Total", 400}}),
         listOf({{"Subtotal", 100}, {" Sub Total", 200}, {"Sub Total ", 300}, {"Sub  Total", 400}}),
         1000},
        {"a single blank is a line", listOf({{" ", -1}, {"C", 5}}), listOf({{" ", -1}, {"C", 5}}),
         5},
        {"negative amounts count and show in the sub total",
         listOf({{"Loss", -50000}, {"Gain", 20000}, {"Sub Total", -1}}),
         listOf({{"Loss", -50000}, {"Gain", 20000}, {"Sub Total", -30000}}), -30000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListResult r = recalculateList(c.in);
        EXPECT_EQ(r.lines, c.out);
        EXPECT_EQ(r.total, money(c.totalCents));
    }
}

TEST(NetWorth, LinesLeftOutAreNamedBeforeTheyGo)
{
    Statement s = example();
    s.assets[6].amount = money(25000);       // below the lines, no description
    s.assets[7].amount = money(0);           // zero: nothing to lose
    s.liabilities[2] = {" ", money(100)};    // a blank is a description
    s.liabilities[30].amount = money(-4050); // from a file
    s.liabilities[5].amount = money(99999999999999);
    const std::vector<LeftOutLine> lines = linesLeftOut(s);
    EXPECT_EQ(lines, (std::vector<LeftOutLine>{{false, 6, money(25000)},
                                               {true, 5, money(99999999999999)},
                                               {true, 30, money(-4050)}}));
    EXPECT_EQ(leftOutList(lines), "Assets, line 6: 250.00\n"
                                  "Liabilities, line 5: 999,999,999,999.99\n"
                                  "Liabilities, line 30: -40.50");
    // Nothing else with an amount goes: the calculated statement has none.
    EXPECT_TRUE(linesLeftOut(recalculateStatement(s).statement).empty());
    EXPECT_TRUE(linesLeftOut(example()).empty());
}

TEST(NetWorth, CellsShowZeroBlankAndNegativesWithTheirSign)
{
    Statement s;
    s.assets = listOf(
        {{"Nothing", 0}, {"Empty", -1}, {"Debt", -500}, {"Sub Total", -1}, {"Sub Total", -1}});
    s.liabilities = listOf({{"Big", 1000000000}});
    StatementResult r = recalculateStatement(s);
    ListCells a =
        listCells({r.statement.assets, r.assetCount, r.assetTotal}, " Assets", "Total Assets", "$");
    // A zero amount and a missing one both show as an empty cell; only the total row shows zero.
    EXPECT_EQ(a.cells[1][1], "");
    EXPECT_EQ(a.cells[2][1], "");
    EXPECT_EQ(a.cells[3][1], "-5.00");
    EXPECT_EQ(a.cells[4][1], "-5.00"); // a negative sub-total too
    EXPECT_EQ(a.cells[5][1], "");      // the second sub-total, 0
    // Five lines put the total at row 8; the net worth is -5.00 - 10,000,000.00.
    EXPECT_EQ(a.cells[8][1], "$-5.00");
    EXPECT_EQ(netWorthCaption(r.netWorth, "$"), "$-10,000,005.00");
    // Nothing is cut: the widest amount shows whole.
    EXPECT_EQ(amountCell(money(99999999999999)), "999,999,999,999.99");
}

TEST(NetWorth, EmptyStatementShowsZeroTotals)
{
    StatementResult r = recalculateStatement(Statement{});
    ListCells a = listCells({r.statement.assets, 0, r.assetTotal}, " Assets", "Total Assets", "$");
    EXPECT_EQ(a.cells[3][0], "Total Assets");
    EXPECT_EQ(a.cells[3][1], "$0.00");
    // The caption drops the leading zero, giving $.00, while the total cell shows $0.00.
    EXPECT_EQ(netWorthCaption(r.netWorth, "$"), "$.00");
    EXPECT_FALSE(hasAnyLine(Statement{}));
}

TEST(NetWorth, ThirtyLargestAmountsAddUpExactly)
{
    NetList list;
    for (int k = 1; k <= kNetLines; ++k) {
        list[k].description = "Line " + std::to_string(k);
        list[k].amount = money(99999999999999); // 999,999,999,999.99
    }
    list[15].description = "Sub Total";
    ListResult r = recalculateList(list);
    EXPECT_EQ(r.lines[15].amount, money(99999999999999 * 14));
    EXPECT_EQ(r.total, money(99999999999999 * 29));
    StatementResult s = recalculateStatement(Statement{list, NetList{}});
    // 29 × 99,999,999,999,999 = 2,899,999,999,999,971 cents, shown in full with no rounding.
    EXPECT_EQ(netWorthCaption(s.netWorth, "$"), "$28,999,999,999,999.71");
}

TEST(NetWorth, InsertBlankLine)
{
    struct Case {
        const char *name;
        NetList in;
        const char *typed;
        bool liabilities;
        InsertOutcome outcome;
        NetList out;
    } cases[] = {
        {"at line 2 of three", listOf({{"A", 1}, {"B", 2}, {"C", 3}}), "2", false,
         InsertOutcome::Inserted, listOf({{"A", 1}, {"BlankLine", -1}, {"B", 2}, {"C", 3}})},
        {"liabilities get the amount 0", listOf({{"A", 1}}), "1", true, InsertOutcome::Inserted,
         listOf({{"BlankLine", 0}, {"A", 1}})},
        {"halves to even: 2.5 is 2", listOf({{"A", 1}, {"B", 2}}), "2.5", false,
         InsertOutcome::Inserted, listOf({{"A", 1}, {"BlankLine", -1}, {"B", 2}})},
        {"halves to even: 1.5 is 2", listOf({{"A", 1}, {"B", 2}}), "1.5", false,
         InsertOutcome::Inserted, listOf({{"A", 1}, {"BlankLine", -1}, {"B", 2}})},
        {"typed lines past the counted ones move too", listOf({{"A", 1}, {"", 7}, {"Typed", 9}}),
         "1", false, InsertOutcome::Inserted,
         listOf({{"BlankLine", -1}, {"A", 1}, {"", 7}, {"Typed", 9}})},
        {"beyond the last line", listOf({{"A", 1}}), "5", false, InsertOutcome::Inserted,
         listOf({{"A", 1}, {"", -1}, {"", -1}, {"", -1}, {"BlankLine", -1}})},
        {"line 0", listOf({{"A", 1}}), "0", false, InsertOutcome::Ignored, listOf({{"A", 1}})},
        {"0.4 rounds to 0", listOf({{"A", 1}}), "0.4", false, InsertOutcome::Ignored,
         listOf({{"A", 1}})},
        {"nothing typed", listOf({{"A", 1}}), "", false, InsertOutcome::Ignored,
         listOf({{"A", 1}})},
        {"line 29", listOf({{"A", 1}}), "29", false, InsertOutcome::Ignored, listOf({{"A", 1}})},
        {"28.5 rounds to 28", listOf({{"A", 1}}), "28.5", false, InsertOutcome::Inserted,
         [] {
             NetList l = listOf({{"A", 1}});
             l[28].description = "BlankLine";
             return l;
         }()},
        {"a huge number", listOf({{"A", 1}}), "99999999999999999999999", false,
         InsertOutcome::Ignored, listOf({{"A", 1}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NetList list = c.in;
        // The typed text rounds half to even; only 1 to 28 insert. BlankLine goes at that line and
        // every line below moves down, but past the last line it lands at the number asked.
        // Liabilities get the amount 0.
        EXPECT_EQ(insertBlankLine(list, insertLineNumber(c.typed), c.liabilities), c.outcome);
        EXPECT_EQ(list, c.out);
    }

    NetList full;
    full[kNetLines].amount = money(5); // only an amount, still in use
    NetList before = full;
    // Line kNetLines is in use through its amount alone, so nothing may be pushed off the end:
    // ListFull, and nothing moves.
    EXPECT_EQ(insertBlankLine(full, 3, false), InsertOutcome::ListFull);
    EXPECT_EQ(full, before);
}

TEST(NetWorth, SheetKeepsAmountsToTheCent)
{
    // centsOf rounds to whole cents, so the raw value is a multiple of 100 even for 0.1 + 0.2,
    // which is not exactly 0.3 as a double.
    for (double d : {999999999999.99, 0.07, -123.45, 165000.0, 0.1 + 0.2})
        EXPECT_EQ(centsOf(d).raw() % 100, 0) << d;
    EXPECT_EQ(centsOf(999999999999.99), money(99999999999999));
    EXPECT_EQ(centsOf(0.1 + 0.2), money(30));

    NetWorthSheet sheet;
    EXPECT_EQ(sheet.statement(), Statement()); // a fresh sheet is empty
    StatementResult r = recalculateStatement(example());
    storeStatement(sheet, r);
    EXPECT_EQ(sheet.assetRows, 4);
    EXPECT_EQ(sheet.assets[3].amount, money(16500000));
    EXPECT_FALSE(sheet.assets[5].amount);
    EXPECT_EQ(sheet.statement(), r.statement);
}

} // namespace
} // namespace tw
