#include "app/commandline.h"

#include <algorithm>
#include <cctype>

#ifndef TW_VERSION
#define TW_VERSION "unknown"
#endif

namespace tw
{

CommandLine parseCommandLine(const std::vector<std::string> &args)
{
    CommandLine line;
    bool optionsEnded = false;
    for (const std::string &arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            return {CommandLine::Action::Help, {}, {}};
        } else if (!optionsEnded && arg == "--version") {
            return {CommandLine::Action::Version, {}, {}};
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return {CommandLine::Action::Error, {}, "unknown option " + arg};
        } else if (!line.file.empty()) {
            return {CommandLine::Action::Error, {}, "one file at a time: " + arg + " is one more"};
        } else {
            line.file = arg;
        }
    }
    return line;
}

std::string helpText()
{
    return "Usage: thriftwell [FILE]\n"
           "A personal-finance toolbox: savings, 401(k), retirement income, capital\n"
           "required, mortgage and loan, and compound growth calculators, an investment\n"
           "manager and a net worth statement.\n"
           "\n"
           "  FILE       an investment file (.qvs) opens in the Investment Manager,\n"
           "             a net worth file (.qvw) in the Net Worth statement\n"
           "  --help     show this help and end\n"
           "  --version  show the version and end\n";
}

std::string versionText()
{
    return std::string("Thriftwell ") + TW_VERSION + "\n";
}

std::string toolForFile(const std::string &file)
{
    const std::size_t dot = file.find_last_of("./");
    if (dot == std::string::npos || file[dot] != '.')
        return {};
    std::string ext = file.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "qvs")
        return "Manager";
    if (ext == "qvw")
        return "NetWorth";
    return {};
}

} // namespace tw
