/*
 * Turns each key typed into an editable grid cell into a KeyOutcome, keeping in typed_ the text
 * typed since the cell became current. key() and deleteKey() first drop keys on the heading rows,
 * on rows past lastRow and in Locked columns. Text keys then grow typed_ one character at a time,
 * while Amount keys go to amountKey, which reads and formats the number. edited() packs the new
 * cell text together with the description or the amount. moveTo() has to be called on every change
 * of cell so that typed_ starts again.
 */
#include "core/typedkey.h"

#include "core/numfmt.h"
#include "core/text.h"

#include <algorithm>

namespace tw
{

namespace
{
constexpr char32_t kBackspace = 8;
constexpr char32_t kEnter = 13;

} // namespace

// For example U+0085 fails as a C1 control, while U+00E9 passes.
bool isDescriptionChar(char32_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) // C0, DEL, C1 controls
        return false;
    if (c == U'"' || c == 0x2028 || c == 0x2029) // no escape in the files; no line breaks
        return false;
    if (c >= 0xD800 && c <= 0xDFFF) // half of a pair: not a character
        return false;
    if (c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF)
        return false;
    return true;
}

// Example: "né" is 6E C3 A9. The loop steps back over A9 to end 2, then the lead byte C3 takes it
// to 1, giving "n". A text made only of continuation bytes gives "".
std::string withoutLastChar(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
        --end; // continuation bytes of the last character
    if (end > 0)
        --end;
    return std::string(text.substr(0, end));
}

TypedKeyCycle::TypedKeyCycle(TypedKeyRules rules) : rules_(std::move(rules))
{
    row_ = rules_.firstRow;
    // With columns {Locked, Amount} the cycle starts in column 1. With every column Locked, or no
    // columns at all, it starts in column 0.
    const auto open = std::find_if(rules_.columns.begin(), rules_.columns.end(),
                                   [](CellKind k) { return k != CellKind::Locked; });
    col_ = open == rules_.columns.end() ? 0 : static_cast<int>(open - rules_.columns.begin());
}

CellKind TypedKeyCycle::kindOf(int col) const
{
    // Columns outside the rules count as Locked, so a key there is dropped.
    if (col < 0 || col >= static_cast<int>(rules_.columns.size()))
        return CellKind::Locked;
    return rules_.columns[static_cast<std::size_t>(col)];
}

void TypedKeyCycle::moveTo(int row, int col)
{
    row_ = row;
    col_ = col;
    typed_.clear();
}

KeyOutcome TypedKeyCycle::outcome(KeyOutcome::Action action) const
{
    KeyOutcome o;
    o.action = action;
    o.row = row_;
    o.col = col_;
    o.kind = kindOf(col_);
    return o;
}

KeyOutcome TypedKeyCycle::edited(std::string cellText)
{
    KeyOutcome o = outcome(KeyOutcome::Action::Edited);
    o.cellText = std::move(cellText);
    // An Amount cell's amount is read from typed_. It stays empty when typed_ is empty, as after
    // Backspace or Delete.
    if (o.kind == CellKind::Text) {
        o.text = o.cellText;
    } else if (!typed_.empty()) {
        o.amount = readLeadingCurrency(typed_);
    }
    return o;
}

KeyOutcome TypedKeyCycle::key(char32_t code, std::string_view cellText)
{
    using A = KeyOutcome::Action;
    // The heading row (and a cycle never placed) takes nothing.
    if (row_ < rules_.firstRow)
        return outcome(A::None);
    if (row_ > rules_.lastRow)
        return outcome(A::RowLimit);
    const CellKind kind = kindOf(col_);
    if (kind == CellKind::Locked)
        return outcome(A::None);
    // The quote is tested before Enter and before the amount keys. With quoteSilent false, a quote
    // in an Amount column therefore reaches amountKey and beeps there.
    if (code == U'"' && (rules_.quoteSilent || kind == CellKind::Text))
        return outcome(A::None);
    if (code == kEnter)
        return outcome(A::MoveDown);
    if (code == kBackspace) {
        if (kind == CellKind::Text) {
            // The text comes from cellText, not typed_. typed_ becomes the whole shown text less
            // one character, and further keys append to it.
            typed_ = withoutLastChar(cellText);
            return edited(typed_);
        }
        typed_.clear();
        return edited(std::string());
    }
    if (kind == CellKind::Amount)
        return amountKey(code);
    // The limit is checked before appending, so once textWidth(typed_) reaches maxTextChars, every
    // further character beeps.
    if (!isDescriptionChar(code) || textWidth(typed_) >= rules_.maxTextChars)
        return outcome(A::Beep);
    typed_ += utf8Of(code);
    return edited(typed_);
}

KeyOutcome TypedKeyCycle::amountKey(char32_t code)
{
    using A = KeyOutcome::Action;
    const bool digit = code >= U'0' && code <= U'9';
    if (!digit && code != U'.')
        return outcome(A::Beep);
    // Before a point, typed_ holds only digits. With maxIntegerDigits 12 and twelve digits typed,
    // a thirteenth beeps, but a point is still taken.
    const std::size_t point = typed_.find('.');
    // Example: maxDecimals 2 and typed "12.34" give 5 - 2 - 1 = 2 decimals, so a third decimal is
    // dropped.
    if (point != std::string::npos) {
        // A second point cannot change the number; a further decimal is
        // ignored as the third decimal always was.
        if (!digit || static_cast<int>(typed_.size() - point - 1) >= rules_.maxDecimals)
            return outcome(A::None);
    } else if (digit && static_cast<int>(typed_.size()) >= rules_.maxIntegerDigits) {
        return outcome(A::Beep); // keeps the amount, and any sum of them, in range
    }
    typed_ += static_cast<char>(code);
    const std::optional<Currency> amount = readLeadingCurrency(typed_);
    if (!amount) { // cannot happen within the digit limits; refuse rather than wrap
        typed_.pop_back();
        return outcome(A::Beep);
    }
    // The cell shows the formatted amount, while typed_ keeps the raw keys so the next key extends
    // them.
    return edited(formatNumber(*amount, rules_.amountPattern));
}

KeyOutcome TypedKeyCycle::deleteKey()
{
    using A = KeyOutcome::Action;
    if (row_ < rules_.firstRow)
        return outcome(A::None);
    if (row_ > rules_.lastRow)
        return outcome(A::RowLimit);
    if (kindOf(col_) == CellKind::Locked)
        return outcome(A::None);
    // Delete clears the typed text in Text columns as well as in Amount columns.
    typed_.clear();
    return edited(std::string());
}

} // namespace tw
