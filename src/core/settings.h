#pragma once
// The personal settings file "Personal.twl": one line of items, the
// currency symbol (text), the printer font choice (whole number 0..3), the
// owner's name (text) and where printouts go (0 the default printer, 1 a PDF
// file, 2 a preview first), e.g. "$",2,"",0 followed by CR LF. A file of the
// first three items only, as earlier versions wrote it, sends printouts to
// the printer; so does a fourth item this version does not know (and an
// earlier version reads a 2 as the printer).

#include <string>
#include <string_view>

namespace tw
{

inline constexpr char kSettingsFileName[] = "Personal.twl";
// What the Personalize dialog lets the user type; longer texts from a
// damaged file are cut to these lengths (in characters, not bytes).
inline constexpr std::size_t kMaxCurrencySymbolChars = 2;
inline constexpr std::size_t kMaxOwnerNameChars = 97;

// Where printouts and graphs go; the values are those of the file.
enum class PrintTo { Printer = 0, Pdf = 1, Preview = 2 };

struct Settings {
    std::string currencySymbol;
    int printerFontChoice = 0;
    std::string ownerName;
    PrintTo printTo = PrintTo::Printer;
};

struct SettingsRead {
    Settings s;
    // False when there was no file or it ended (or was damaged) before the
    // third item.
    bool complete = false;
    // Set when the file exists but could not be read (a folder of that name,
    // no permission, a disk error): what to tell the user. The start values
    // are used then, and the file is left as it is.
    std::string unreadable;
};

// Reads the items in order. Items read before a failure keep their values,
// the others stay empty / 0 / empty / printer; a second item that is not a
// whole number 0..3 reads as 0; a fourth item other than the number 1 or 2
// reads as the printer; items after the fourth are ignored. An
// empty symbol becomes "$" at the end. Never fails: a damaged file gives
// what could be read.
SettingsRead parseSettings(std::string_view bytes);
// parseSettings of the file's contents; a missing or unreadable file gives
// the start values with symbol "$" and complete false (an unreadable one
// also says why in `unreadable`).
SettingsRead readSettingsFile(const std::string &path);

// What a copy of the program writes when its user leaves the Personalize
// dialog: the fields the user changed there (`now` differs from `started`,
// the values the dialog opened with) over what the file holds at that
// moment, so that two copies changing different settings keep both.
Settings mergeSettings(const Settings &onDisk, const Settings &started, const Settings &now);

// The file's line, CR LF included. Double quotes and line breaks are dropped
// from the texts and the texts cut to their lengths, so the line always
// reads back; a font choice outside 0..3 is written as 0.
std::string settingsLine(const Settings &settings);
// Replaces the file through writeFileAtomically.
bool writeSettingsFile(const std::string &path, const Settings &settings, std::string *error);

} // namespace tw
