#pragma once
// The typed-key cycle of the editable grids (the net worth lines, the fund
// prices). The grid control never edits a cell; the window builds each
// cell's content from the keys it receives, through one TypedKeyCycle per
// grid:
//
//  - moveTo() is called on every change of the current cell (a click, an
//    arrow key, the Down key that Enter sends): the typed text restarts, so
//    the first key typed in a cell replaces what the cell held;
//  - key() takes one typed character and says what to do with it
//    (KeyOutcome): nothing, a beep, the row-limit message, a move one row
//    down (Enter), or a new content for the cell;
//  - deleteKey() is the Delete key (not a typed character): the cell is
//    cleared.
//
// Columns are Locked (keys do nothing: a fund's name), Text (a description:
// printable characters only, never a double quote, which the files cannot
// keep) or Amount (digits and one "."; after every key the amount is the
// leading number of the typed text, at most `maxIntegerDigits` digits before
// the point and `maxDecimals` after it, and the cell shows it in
// `amountPattern`). Backspace in a Text cell takes over the cell's present
// text without its last character, so a description can be shortened and
// continued; in an Amount cell it clears the amount, as Delete does.
//
// The entry boxes (widgets/entrybox.h) follow the same cycle and can be
// moved onto this core: a box is one Amount cell (its own digit and decimal
// limits), moveTo() when it is shown formatted, fresh() is "InputEdited 0"
// (the first key empties the box) and the amount of the last Edited outcome
// is what leaving the box stores. What they add is editing in place (a
// cursor and a selection), where this core appends.
//
// For the prices grid: columns {Locked, Amount}, amountPattern "#,,###.00",
// quoteSilent false; an Edited amount that is empty is the price 0.
//
// No Qt here: the grid side lives in widgets/gridentry.h. Codes are Unicode
// code points, with 8 for Backspace and 13 for Enter (CR).

#include "core/currency.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw
{

enum class CellKind { Locked, Text, Amount };

struct TypedKeyRules {
    std::vector<CellKind> columns; // by grid column, from 0
    int firstRow = 1;              // rows above it (the heading) take no key
    int lastRow = 30;              // a key below it shows rowLimitMessage
    std::string rowLimitMessage = "30 Row limit.";
    std::string rowLimitTitle = "Help";
    int maxIntegerDigits = 12; // a further digit before the point: beep
    int maxDecimals = 2;       // a further digit after the point: ignored silently
    int maxTextChars = 200;    // a longer description: beep
    std::string amountPattern = "###,,###.00";
    // A double quote is dropped without a sound in every column (the net
    // worth grids); false: in an Amount column it beeps like any other
    // refused key (the prices grid).
    bool quoteSilent = true;
};

struct KeyOutcome {
    enum class Action {
        None,     // dropped without a sound
        Beep,     // dropped with a beep
        RowLimit, // dropped; show rowLimitMessage titled rowLimitTitle
        MoveDown, // Enter: the grid moves its current cell one row down
        Edited,   // the cell (row, col) shows cellText and its value changed
    };
    Action action = Action::None;
    int row = 0, col = 0;
    CellKind kind = CellKind::Locked;
    std::string cellText; // Edited: what the cell shows now
    std::string text;     // Edited Text cell: the description now
    // Edited Amount cell: the amount now; empty when the cell was cleared.
    std::optional<Currency> amount;

    bool edited() const { return action == Action::Edited; }
};

class TypedKeyCycle
{
  public:
    // The cycle starts on `firstRow` in the first column that is not Locked.
    explicit TypedKeyCycle(TypedKeyRules rules);

    // The current cell changed: remember it and restart the typed text.
    void moveTo(int row, int col);
    int row() const { return row_; }
    int col() const { return col_; }
    // The characters typed into the current cell since it became current.
    const std::string &typed() const { return typed_; }
    // No key has landed since the cell became current.
    bool fresh() const { return typed_.empty(); }

    // One typed character in the current cell. `cellText` is what the cell
    // shows now (Backspace in a Text cell shortens it).
    KeyOutcome key(char32_t code, std::string_view cellText);
    // The Delete key in the current cell.
    KeyOutcome deleteKey();

    const TypedKeyRules &rules() const { return rules_; }
    CellKind kindOf(int col) const;

  private:
    KeyOutcome outcome(KeyOutcome::Action action) const;
    KeyOutcome amountKey(char32_t code);
    KeyOutcome edited(std::string cellText);

    TypedKeyRules rules_;
    int row_ = 0, col_ = 0;
    std::string typed_;
};

// A character a description may hold: printable, not a double quote, not a
// line or paragraph break, not half of a surrogate pair.
bool isDescriptionChar(char32_t code);
// The text without its last UTF-8 character ("" stays "").
std::string withoutLastChar(std::string_view text);

} // namespace tw
