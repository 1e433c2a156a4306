#pragma once
// Number patterns ("####,,###.00", "###.000%", "###" ...), the right-aligned
// fields of the entry boxes and reports, the two key filters of the entry
// boxes and the leading-number reader that turns a box's text into a value.

#include "core/currency.h"

#include <optional>
#include <string>
#include <string_view>

namespace tw
{

// Renders a value with one of the system's number patterns:
//  - a pattern ending in "%" multiplies by 100 and writes "%" after the digits;
//  - rounds to the placeholders after ".", halves away from zero;
//  - every integer digit is written; an integer part of 0 is written only when
//    the last placeholder before the point is "0";
//  - a comma among the integer placeholders groups the digits by three;
//  - a negative value gets a leading "-" (not when it rounds to zero).
// An empty pattern returns the plain number ("12.5", "-3").
std::string formatNumber(Currency value, std::string_view pattern);
std::string formatNumber(double value, std::string_view pattern);
std::string formatNumber(long long value, std::string_view pattern);

// A text right-aligned in a field of `width` characters (UTF-8 characters,
// not bytes): a shorter text is padded with leading blanks; a longer one comes
// back whole, because a cut figure is a wrong figure.
std::string rightAlign(std::string_view text, int width);

// Appends `text` right-aligned in a field of `width` characters. It never
// touches the text before it: one exactly as wide as its field after a line
// ending in ink starts one blank further right; a wider text first takes the
// blanks that end `line` (keeping one blank after any text before it) and
// then runs on to the right. It is always written whole.
void appendRightField(std::string &line, std::string_view text, int width);

// Number of characters (UTF-8 code points) in a text.
int textWidth(std::string_view text);

// Key filters of the entry boxes: the key code when admitted, 0 when the key
// must be dropped (the caller sounds the beep).
int filterDigitKey(int key);
int filterNumberKey(int key);

// The leading number of an entry box's text: blanks are ignored; an optional
// sign, digits, at most one point and more digits are read from the start;
// reading stops at the first other character; no number reads as 0.
// "12.5%" gives 12.5, "$1,000.00" gives 0, "1,000" gives 1, "" gives 0.
double readLeadingNumber(std::string_view text);
// The same number, converted exactly to currency (rounded to four decimals,
// halves to even); empty when it is too large for the currency type.
std::optional<Currency> readLeadingCurrency(std::string_view text);

} // namespace tw
