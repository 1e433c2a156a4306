#pragma once
// Builds an expected printout line from texts placed at print columns
// (counted from 1), as the print model lays them out.

#include <string>
#include <utility>
#include <vector>

namespace tw::test
{

inline std::string placed(const std::vector<std::pair<int, std::string>> &items)
{
    std::string line;
    for (const auto &[column, text] : items) {
        if (line.size() < static_cast<std::size_t>(column - 1))
            line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

inline std::string padLeft(const std::string &text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

} // namespace tw::test
