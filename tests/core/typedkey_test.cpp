/*
 * Drives TypedKeyCycle, which turns keystrokes into edits of a grid whose columns TypedKeyRules
 * marks as Text, Amount or Locked. Each test places the cycle with moveTo, then feeds
 * key(character, current cell text) or deleteKey and reads the KeyOutcome: its action, the new
 * cell text, the typed text or amount, and the cell it applies to. The first key after a move
 * replaces the cell, later keys extend what was typed, and fresh() reports which of the two states
 * the cycle is in.
 */
#include "core/typedkey.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using A = KeyOutcome::Action;

TypedKeyRules netWorthRules()
{
    TypedKeyRules r;
    r.columns = {CellKind::Text, CellKind::Amount};
    return r;
}

// The locked first column moves the starting column to 1, and quoteSilent set to false makes a
// quote beep instead of doing nothing.
TypedKeyRules priceRules()
{
    TypedKeyRules r;
    r.columns = {CellKind::Locked, CellKind::Amount};
    r.amountPattern = "#,,###.00";
    r.quoteSilent = false;
    return r;
}

// Types `keys` one by one and returns what the cell showed after each
// (the key's outcome name when the cell was not edited).
std::vector<std::string> typeAll(TypedKeyCycle &cycle, std::u32string_view keys,
                                 std::string cell = {})
{
    // Only an Edited outcome updates cell, so each key is passed the text that the previous edit
    // left.
    std::vector<std::string> shown;
    for (char32_t k : keys) {
        KeyOutcome o = cycle.key(k, cell);
        switch (o.action) {
        case A::Edited:
            cell = o.cellText;
            shown.push_back(cell);
            break;
        case A::None:
            shown.push_back("<none>");
            break;
        case A::Beep:
            shown.push_back("<beep>");
            break;
        case A::RowLimit:
            shown.push_back("<limit>");
            break;
        case A::MoveDown:
            shown.push_back("<down>");
            break;
        }
    }
    return shown;
}

// In the net worth case the point leaves 15,000.00 unchanged, each decimal fills the next of two
// places, and a third decimal gives None; 15,000.55 times 10,000 is 150005500. The integer part
// stops at twelve digits, so the thirteenth 9 beeps.
TEST(TypedKeyCycle, AmountIsReformattedAfterEveryKeyWithTwoDecimals)
{
    struct Case {
        const char *name;
        TypedKeyRules rules;
        std::u32string keys;
        std::vector<std::string> shown;
        std::int64_t rawAfter; // amount x 10,000 after the last key
    } cases[] = {
        {"net worth example",
         netWorthRules(),
         U"15000.555",
         {"1.00", "15.00", "150.00", "1,500.00", "15,000.00", "15,000.00", "15,000.50", "15,000.55",
          "<none>"},
         150005500},
        {"price example", priceRules(), U"20.5", {"2.00", "20.00", "20.00", "20.50"}, 205000},
        {"a point alone reads 0", netWorthRules(), U".", {".00"}, 0},
        {"a second point changes nothing",
         netWorthRules(),
         U"1.2.3",
         {"1.00", "1.00", "1.20", "<none>", "1.23"},
         12300},
        {"letters and signs beep",
         netWorthRules(),
         U"1a-,e",
         {"1.00", "<beep>", "<beep>", "<beep>", "<beep>"},
         10000},
        {"a thirteenth integer digit beeps",
         netWorthRules(),
         U"9999999999999.99",
         {"9.00", "99.00", "999.00", "9,999.00", "99,999.00", "999,999.00", "9,999,999.00",
          "99,999,999.00", "999,999,999.00", "9,999,999,999.00", "99,999,999,999.00",
          "999,999,999,999.00", "<beep>", "999,999,999,999.00", "999,999,999,999.90",
          "999,999,999,999.99"},
         9999999999999900},
        {"quote is silent in net worth", netWorthRules(), U"\"", {"<none>"}, 0},
        {"quote beeps in the prices", priceRules(), U"\"", {"<beep>"}, 0},
        {"enter moves down", netWorthRules(), U"5\r", {"5.00", "<down>"}, 50000},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        TypedKeyCycle cycle(c.rules);
        // Row 1, column 1 is the amount column of the first list row under both rule sets.
        cycle.moveTo(1, 1);
        EXPECT_EQ(typeAll(cycle, c.keys), c.shown);
        // Backspace on an amount clears it, so the outcome carries no amount whatever was typed
        // before.
        KeyOutcome last = cycle.key(U'\b', "x"); // Backspace reports the cleared amount
        EXPECT_FALSE(last.amount);
        TypedKeyCycle again(c.rules);
        again.moveTo(1, 1);
        std::optional<Currency> amount;
        // Replays the keys with an empty cell text and keeps the amount of the last edited
        // outcome, so keys that do not edit leave it, and a run with no edit reads as a zero
        // Currency.
        for (char32_t k : c.keys)
            if (KeyOutcome o = again.key(k, ""); o.edited())
                amount = o.amount;
        EXPECT_EQ(amount.value_or(Currency()).raw(), c.rawAfter);
    }
}

TEST(TypedKeyCycle, FirstKeyInACellReplacesItsContent)
{
    TypedKeyCycle cycle(netWorthRules());
    cycle.moveTo(3, 1);
    typeAll(cycle, U"150");
    cycle.moveTo(4, 1); // Enter's Down, a click or an arrow
    // Coming back to the cell makes it fresh again, so the first key replaces the old 150.00
    // instead of appending to it.
    cycle.moveTo(3, 1);
    EXPECT_TRUE(cycle.fresh());
    KeyOutcome o = cycle.key(U'7', "150.00");
    EXPECT_EQ(o.cellText, "7.00");
    EXPECT_EQ(o.amount->raw(), 70000);
    EXPECT_EQ(o.row, 3);
    EXPECT_EQ(o.col, 1);

    // In the text column a fresh key likewise replaces the description House with the single
    // letter typed.
    cycle.moveTo(3, 0);
    o = cycle.key(U'C', "House");
    EXPECT_EQ(o.text, "C");
    EXPECT_EQ(o.kind, CellKind::Text);
}

TEST(TypedKeyCycle, BackspaceShortensADescriptionAndClearsAnAmount)
{
    TypedKeyCycle cycle(netWorthRules());
    cycle.moveTo(2, 0);
    // Backspace takes over the cell's text, so typing continues it.
    EXPECT_EQ(cycle.key(U'\b', "Garage").text, "Garag");
    EXPECT_EQ(cycle.key(U'e', "Garag").text, "Garage");
    EXPECT_EQ(cycle.key(U's', "Garage").text, "Garages");
    EXPECT_EQ(cycle.key(U'\b', "Garages").cellText, "Garage");
    EXPECT_EQ(cycle.key(U'\b', "").text, "");
    // A character of several bytes goes whole.
    cycle.moveTo(2, 0);
    EXPECT_EQ(cycle.key(U'\b', "Caf\xC3\xA9").text, "Caf");

    cycle.moveTo(2, 1);
    typeAll(cycle, U"12");
    // Backspace on an amount clears the whole cell, not one digit, and leaves the cycle fresh.
    KeyOutcome o = cycle.key(U'\b', "12.00");
    EXPECT_TRUE(o.edited());
    EXPECT_EQ(o.cellText, "");
    EXPECT_FALSE(o.amount);
    EXPECT_TRUE(cycle.fresh());
    EXPECT_EQ(cycle.key(U'3', "").cellText, "3.00"); // a new amount, not 123
}

TEST(TypedKeyCycle, DescriptionsTakePrintableCharactersOnly)
{
    TypedKeyCycle cycle(netWorthRules());
    cycle.moveTo(1, 0);
    EXPECT_EQ(typeAll(cycle, U"A 1.,$\u00e9\U0001F600"),
              (std::vector<std::string>{"A", "A ", "A 1", "A 1.", "A 1.,", "A 1.,$",
                                        "A 1.,$\xC3\xA9", "A 1.,$\xC3\xA9\xF0\x9F\x98\x80"}));
    // Control characters, DEL, tab, the NEL and line separator code points and a lone surrogate
    // all beep, while a quote gives None under these rules.
    for (char32_t bad : {U'\x1b', U'\x7f', U'\t', U'\x01', U'\x85', U'\u2028', char32_t(0xD83D)}) {
        SCOPED_TRACE(static_cast<unsigned>(bad));
        EXPECT_EQ(cycle.key(bad, "").action, A::Beep);
    }
    EXPECT_EQ(cycle.key(U'"', "").action, A::None);

    TypedKeyRules shortText = netWorthRules();
    shortText.maxTextChars = 3;
    TypedKeyCycle brief(shortText);
    brief.moveTo(1, 0);
    // With maxTextChars set to 3 the fourth character beeps and the text stays abc.
    EXPECT_EQ(typeAll(brief, U"abcd"), (std::vector<std::string>{"a", "ab", "abc", "<beep>"}));
}

TEST(TypedKeyCycle, RowsOutsideTheListAndLockedColumnsTakeNothing)
{
    TypedKeyCycle cycle(netWorthRules());
    EXPECT_EQ(cycle.row(), 1); // never the heading row
    EXPECT_EQ(cycle.col(), 0);
    EXPECT_EQ(TypedKeyCycle(priceRules()).col(), 1);

    struct Case {
        int row, col;
        TypedKeyRules rules;
        A onKey, onEnter, onDelete;
    } cases[] = {
        {30, 0, netWorthRules(), A::Edited, A::MoveDown, A::Edited},
        {31, 0, netWorthRules(), A::RowLimit, A::RowLimit, A::RowLimit},
        {34, 1, netWorthRules(), A::RowLimit, A::RowLimit, A::RowLimit},
        {0, 1, netWorthRules(), A::None, A::None, A::None},
        {5, 0, priceRules(), A::None, A::None, A::None},
        {5, 1, priceRules(), A::Edited, A::MoveDown, A::Edited},
        {5, 2, priceRules(), A::None, A::None, A::None}, // no such column
    };
    // Under these rules row 30 still edits and rows from 31 on give RowLimit for every key; the
    // heading row 0, a locked column and a column past the rules give None.
    for (Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        TypedKeyCycle cy(c.rules);
        cy.moveTo(c.row, c.col);
        EXPECT_EQ(cy.key(U'4', "").action, c.onKey);
        EXPECT_EQ(cy.key(U'\r', "").action, c.onEnter);
        EXPECT_EQ(cy.deleteKey().action, c.onDelete);
    }
}

TEST(TypedKeyCycle, DeleteClearsTheCellAndRestartsTheTypedText)
{
    TypedKeyCycle cycle(netWorthRules());
    cycle.moveTo(4, 0);
    typeAll(cycle, U"Boat");
    // Delete clears both the cell and the typed text and makes the cycle fresh, as Backspace does
    // on an amount.
    KeyOutcome o = cycle.deleteKey();
    EXPECT_TRUE(o.edited());
    EXPECT_EQ(o.cellText, "");
    EXPECT_EQ(o.text, "");
    EXPECT_TRUE(cycle.fresh());
    cycle.moveTo(4, 1);
    typeAll(cycle, U"9");
    // On an amount it leaves no amount and reports the cell it cleared.
    o = cycle.deleteKey();
    EXPECT_FALSE(o.amount);
    EXPECT_EQ(o.row, 4);
    EXPECT_EQ(o.col, 1);
}

} // namespace
} // namespace tw
