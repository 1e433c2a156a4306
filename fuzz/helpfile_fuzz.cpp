// Arbitrary bytes into the help file reader: it may not crash, and what it
// makes of them is valid UTF-8 in which no text of the file can open a tag.

#include "core/helpfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (len == 0 || i + len > s.size())
            return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const tw::HelpDocument doc = tw::renderHelpText(bytes);
    check(validUtf8(doc.html));
    check(validUtf8(doc.title));
    for (const tw::HelpBlock &b : tw::parseHelpText(bytes))
        for (const std::string &part : b.parts)
            check(validUtf8(part) && part.find('\n') == std::string::npos);
    // Every "<" in the HTML is one of the renderer's own tags.
    for (std::size_t i = doc.html.find('<'); i != std::string::npos;
         i = doc.html.find('<', i + 1)) {
        const std::string_view rest = std::string_view(doc.html).substr(i + 1);
        bool known = false;
        for (const char *tag :
             {"html>", "body>", "/html>", "/body>", "h1",   "h2",    "h3",   "h4",
              "/h",    "a ",    "/a>",    "p>",     "p ",   "/p>",   "ul>",  "/ul>",
              "ol>",   "/ol>",  "li>",    "/li>",   "pre>", "/pre>", "div ", "/div>"})
            known = known || rest.substr(0, std::string_view(tag).size()) == tag;
        check(known);
    }
    return 0;
}
