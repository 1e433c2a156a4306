#include "core/settings.h"

#include "core/fileread.h"
#include "core/itemline.h"
#include "core/safewrite.h"
#include "core/text.h"

#include <cerrno>
#include <cstdint>

namespace tw
{

namespace
{

// More than any real settings line; a damaged giant file is read only this
// far (a third item cut by the limit then counts as missing).
constexpr std::size_t kReadLimit = 64 * 1024;

// A text field read from an item of another kind takes the item's written
// form, as the fields are texts whatever the file holds.
std::string asText(const Item &item)
{
    switch (item.kind) {
    case Item::Text:
    case Item::Number:
        return item.text;
    case Item::Date: {
        std::string written = writeItemLine({item}).text; // "#yyyy-mm-dd#\r\n"
        return written.size() >= 13 ? written.substr(1, 10) : std::string();
    }
    case Item::Empty:
        break;
    }
    return {};
}

// The font table has entries 0..3 only; anything else is the standard font.
int fontChoice(const Item &item)
{
    std::int64_t v = 0;
    if (item.kind != Item::Number || !decimalToScaled(item.text, 0, &v) || v < 0 || v > 3)
        return 0;
    return static_cast<int>(v);
}

// The values this version knows; any other reads as the printer, as it
// does in earlier versions.
PrintTo printTo(const Item &item)
{
    if (item.kind == Item::Number && item.number == 1)
        return PrintTo::Pdf;
    if (item.kind == Item::Number && item.number == 2)
        return PrintTo::Preview;
    return PrintTo::Printer;
}

std::string cleaned(std::string_view text, std::size_t maxChars)
{
    std::string out;
    for (char c : text)
        if (c != '"' && c != '\r' && c != '\n')
            out += c;
    return firstChars(out, maxChars);
}

} // namespace

SettingsRead parseSettings(std::string_view bytes)
{
    // A text editor saving the file may put a byte-order mark in front.
    bytes = textStart(bytes, {}).text;
    SettingsRead r;
    ItemReader reader(bytes);
    Item item;
    if (reader.next(item) == ReadStatus::Ok) {
        r.s.currencySymbol = firstChars(asText(item), kMaxCurrencySymbolChars);
        ReadStatus second = reader.next(item);
        if (second != ReadStatus::EndOfFile) {
            // A second item that is not a number, even a malformed one,
            // reads as 0 and reading goes on.
            if (second == ReadStatus::Ok)
                r.s.printerFontChoice = fontChoice(item);
            if (reader.next(item) == ReadStatus::Ok) {
                r.s.ownerName = firstChars(asText(item), kMaxOwnerNameChars);
                r.complete = true;
                if (reader.next(item) == ReadStatus::Ok)
                    r.s.printTo = printTo(item);
            }
        }
    }
    if (r.s.currencySymbol.empty())
        r.s.currencySymbol.push_back('$'); // (assigning a literal trips a GCC 12 false -Wrestrict)
    return r;
}

SettingsRead readSettingsFile(const std::string &path)
{
    const FileRead file = readFileStart(path, kReadLimit);
    if (file.ok)
        return parseSettings(file.bytes);
    if (file.err == ENOENT)
        return parseSettings({}); // no file yet: the start values
    // Unreadable (a folder of that name, no permission, a disk error).
    SettingsRead r = parseSettings({});
    r.unreadable = "Could not read \"" + path + "\": " + file.error + ".";
    return r;
}

Settings mergeSettings(const Settings &onDisk, const Settings &started, const Settings &now)
{
    Settings out = onDisk;
    if (now.currencySymbol != started.currencySymbol)
        out.currencySymbol = now.currencySymbol;
    if (now.printerFontChoice != started.printerFontChoice)
        out.printerFontChoice = now.printerFontChoice;
    if (now.ownerName != started.ownerName)
        out.ownerName = now.ownerName;
    if (now.printTo != started.printTo)
        out.printTo = now.printTo;
    return out;
}

std::string settingsLine(const Settings &settings)
{
    int font = settings.printerFontChoice;
    if (font < 0 || font > 3)
        font = 0;
    int where = static_cast<int>(settings.printTo);
    if (where < 0 || where > 2)
        where = 0;
    WriteResult line = writeItemLine(
        {textItem(cleaned(settings.currencySymbol, kMaxCurrencySymbolChars)), numberItem(font),
         textItem(cleaned(settings.ownerName, kMaxOwnerNameChars)), numberItem(where)});
    return line.text; // cannot fail: the texts hold no quote or line break
}

bool writeSettingsFile(const std::string &path, const Settings &settings, std::string *error)
{
    return writeFileAtomically(path, settingsLine(settings), error);
}

} // namespace tw
