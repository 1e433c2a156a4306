#pragma once
// A strict reader of RFC 4180 text for the tests: every record ends in CR LF
// (the last one too), a field is either plain (no double quote, CR or LF) or
// in double quotes with any quote inside written twice. Anything else, a
// byte order mark included, reads as nothing, so a writer's slip fails the
// test that reads its output.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::test
{

inline std::optional<std::vector<std::vector<std::string>>> readCsv(std::string_view text,
                                                                    char separator = ',')
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        return std::nullopt;
    std::vector<std::vector<std::string>> records;
    std::size_t i = 0;
    while (i < text.size()) {
        std::vector<std::string> record;
        for (;;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size())
                        return std::nullopt; // the quote never closes
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text[i++];
                }
            } else {
                while (i < text.size() && text[i] != separator && text[i] != '\r' &&
                       text[i] != '\n') {
                    if (text[i] == '"')
                        return std::nullopt; // a quote inside a plain field
                    field += text[i++];
                }
            }
            record.push_back(std::move(field));
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            if (text.substr(i, 2) == "\r\n") {
                i += 2;
                break;
            }
            return std::nullopt; // a bare line end, the end of the text, or text after a quote
        }
        records.push_back(std::move(record));
    }
    return records;
}

// A text as the user typed it, from a field the writer guarded against
// being run as a formula: one apostrophe less where the writer put one.
inline std::string unguarded(const std::string &field)
{
    if (field.size() < 2 || field.front() != '\'')
        return field;
    const std::size_t first = field.find_first_not_of('\'');
    if (first == std::string::npos)
        return field;
    const char c = field[first];
    const bool formula = c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
    return formula ? field.substr(1) : field;
}

} // namespace tw::test
