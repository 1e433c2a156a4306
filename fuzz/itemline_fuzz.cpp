// Arbitrary bytes into the item reader and the settings parser: neither may
// crash or read past the input, and whatever reads must write back to
// something that reads the same.

#include "core/itemline.h"
#include "core/settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace
{

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

std::vector<std::vector<tw::Item>> goodLines(std::string_view bytes)
{
    std::vector<std::vector<tw::Item>> lines;
    tw::ItemReader reader(bytes);
    std::vector<tw::Item> line;
    // Each call consumes at least one byte or ends; the bound catches a
    // reader that stops making progress.
    for (std::size_t calls = 0;; ++calls) {
        check(calls <= bytes.size() + 1);
        tw::ReadStatus status = reader.nextLine(line);
        if (status == tw::ReadStatus::EndOfFile)
            break;
        if (status == tw::ReadStatus::Ok) {
            check(!line.empty());
            lines.push_back(line);
        } else {
            check(!reader.error().empty());
        }
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char *>(data), size);

    std::vector<std::vector<tw::Item>> lines = goodLines(bytes);
    std::string rewritten;
    for (const auto &line : lines) {
        tw::WriteResult w = tw::writeItemLine(line);
        check(w.ok);
        rewritten += w.text;
        check(tw::parseItemLine(w.text).items == line);
        for (const tw::Item &item : line) {
            std::int64_t scaled = 0;
            if (item.kind == tw::Item::Number && tw::decimalToScaled(item.text, 4, &scaled)) {
                std::int64_t back = 0;
                check(tw::decimalToScaled(tw::formatNumber(scaled, 4), 4, &back) && back == scaled);
            }
        }
    }
    check(goodLines(rewritten) == lines);

    tw::SettingsRead first = tw::parseSettings(bytes);
    check(!first.s.currencySymbol.empty());
    check(first.s.printerFontChoice >= 0 && first.s.printerFontChoice <= 3);
    tw::SettingsRead again = tw::parseSettings(tw::settingsLine(first.s));
    check(again.complete);
    check(again.s.currencySymbol == first.s.currencySymbol);
    check(again.s.printerFontChoice == first.s.printerFontChoice);
    check(again.s.ownerName == first.s.ownerName);
    return 0;
}
