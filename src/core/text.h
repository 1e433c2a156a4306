#pragma once
// Text as the program holds it: UTF-8. The bytes of outside files are
// checked here, a file in the Windows ANSI code page is read as Unicode,
// and the small text chores every reader needs (blanks at either end, the
// first characters of a long text, "1 line" / "2 lines") are done one way.

#include <cstddef>
#include <string>
#include <string_view>

namespace tw
{

// The UTF-8 character that starts at byte `i` of `s`: its length in bytes,
// and its code point in `*code` when asked. 0 when the bytes there are not
// well-formed UTF-8 (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, anything past U+10FFFF).
std::size_t utf8CharAt(std::string_view s, std::size_t i, char32_t *code = nullptr);

// Strict UTF-8: every character well-formed as utf8CharAt takes it.
bool isStrictUtf8(std::string_view s);

// The UTF-8 form of a code point (empty for one that is not a character).
std::string utf8Of(char32_t code);

// Windows-1252, the ANSI code page the older files are written in, leaves
// five bytes undefined: 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They are read as
// the C1 control of the same number, as Windows itself converts them, so
// that no byte is lost and a reader that refuses control characters names
// the byte it found. A reader that keeps whatever it reads asks for U+FFFD
// in their place instead.
enum class Undefined1252 {
    Control,     // U+0081 for 0x81, ...
    Replacement, // U+FFFD
};

// The character a Windows-1252 byte stands for.
char32_t windows1252Char(unsigned char byte, Undefined1252 undefined = Undefined1252::Control);

// The bytes as they are when they are strict UTF-8, else read as
// Windows-1252 (which gives every byte a character).
std::string utf8OrWindows1252(std::string_view bytes,
                              Undefined1252 undefined = Undefined1252::Control);

// The first `maxChars` UTF-8 characters of a text, never half a character.
std::string firstChars(std::string_view text, std::size_t maxChars);

// The blanks of a line of text: blank, tab, the line ends, vertical tab and
// form feed.
inline constexpr std::string_view kBlanks = " \t\r\n\v\f";

// The text without the `blanks` at either end.
std::string_view trimmed(std::string_view text, std::string_view blanks = kBlanks);

// "1 line", "2 lines": the count and the word that goes with it.
std::string plural(std::size_t n, std::string_view word, std::string_view words);

} // namespace tw
