/*
 * Turns the program's arguments into one action and at most one file, and picks the tool for a
 * file by its extension or, failing that, by what it holds. parseCommandLine walks the arguments
 * in order, passing over the windowing toolkit's own options when asked to, and stops at the first
 * help, version or error it meets. toolForFile and toolForContent are separate lookups, and each
 * answers "funds", "netWorth" or empty.
 */
#include "app/commandline.h"

#include "networth/qvwfile.h"

#include <algorithm>
#include <array>
#include <cctype>

#ifndef TW_VERSION
// versionText falls back to this when the build supplies no TW_VERSION.
#define TW_VERSION "unknown"
#endif

namespace tw
{

namespace
{

// The windowing toolkit's own options, which it takes out of the command
// line itself, with one or two dashes, and "=value" or the next argument as
// the value of those that take one.
bool isToolkitOption(const std::string &arg, bool *takesValue)
{
    // Options listed here take a value: "-style fusion" uses up two arguments, "-style=fusion"
    // only one.
    static constexpr std::array<std::string_view, 26> valued = {"platform",
                                                                "platformpluginpath",
                                                                "platformtheme",
                                                                "plugin",
                                                                "qmljsdebugger",
                                                                "style",
                                                                "stylesheet",
                                                                "session",
                                                                "display",
                                                                "geometry",
                                                                "title",
                                                                "name",
                                                                "qwindowgeometry",
                                                                "qwindowicon",
                                                                "qwindowtitle",
                                                                "font",
                                                                "fn",
                                                                "bg",
                                                                "background",
                                                                "fg",
                                                                "foreground",
                                                                "btn",
                                                                "button",
                                                                "dialogs",
                                                                "ncols",
                                                                "visual"};
    // Flags take no value, and with "=value" attached they are not toolkit options, so "-sync=1"
    // goes on to be judged as an unknown option.
    static constexpr std::array<std::string_view, 7> flags = {
        "reverse", "widgetcount", "nograb", "dograb", "sync", "cmap", "testability"};
    // One or two leading dashes are removed; an argument without a dash, a file name included, is
    // never a toolkit option.
    std::string_view name = arg;
    if (name.starts_with("--"))
        name.remove_prefix(2);
    else if (name.starts_with('-'))
        name.remove_prefix(1);
    else
        return false;
    // The name ends at the first '=', so "--platform=xcb" looks up "platform", and whether a value
    // was attached decides if the next argument is the value.
    const std::size_t equals = name.find('=');
    const bool inline_ = equals != std::string_view::npos;
    name = name.substr(0, equals);
    if (std::find(valued.begin(), valued.end(), name) != valued.end()) {
        *takesValue = !inline_;
        return true;
    }
    *takesValue = false;
    return !inline_ && std::find(flags.begin(), flags.end(), name) != flags.end();
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string> &args, bool toolkitOptionsLeft)
{
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        bool takesValue = false;
        if (!optionsEnded && toolkitOptionsLeft && isToolkitOption(arg, &takesValue)) {
            // The value of a toolkit option is passed over by stepping past it; if the option is
            // the last argument, the step ends the loop.
            if (takesValue)
                ++i;
        } else if (!optionsEnded && arg == "--") {
            // After "--" every argument, even "--help" or "-x", is taken as the file name.
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            // The first help, version or bad option met ends the parse, so "--help --bogus" gives
            // help and "--bogus --help" an error.
            return {CommandLine::Action::Help, {}, {}};
        } else if (!optionsEnded && arg == "--version") {
            return {CommandLine::Action::Version, {}, {}};
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is not an option: its size of one lets it through to be taken as the
            // file.
            return {CommandLine::Action::Error, {}, "unknown option " + arg};
        } else if (!line.file.empty()) {
            // A second plain argument is an error rather than a replacement for the first file.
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
    // The last dot or slash decides: "notes.d/budget" ends in a slash, so it has no extension and
    // no tool.
    const std::size_t dot = file.find_last_of("./");
    if (dot == std::string::npos || file[dot] != '.')
        return {};
    std::string ext = file.substr(dot + 1);
    // Case is folded, so "Plan.QVS" opens the investment tool.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "qvs")
        return "funds";
    if (ext == "qvw")
        return "netWorth";
    return {};
}

std::string toolForContent(std::string_view bytes)
{
    // The counts line: up to four digits, a comma, up to two digits, a comma
    // (a byte-order mark before them), then the two texts.
    std::string_view s = bytes;
    // A UTF-8 byte-order mark at the start is skipped before the counts are read.
    if (s.starts_with("\xEF\xBB\xBF"))
        s.remove_prefix(3);
    // count accepts one to `most` digits followed by a comma and consumes them; n may reach most +
    // 1 so that a longer run is refused, e.g. with most 4, "12345," fails and "1234," passes.
    auto count = [&s](std::size_t most) {
        std::size_t n = 0;
        while (n < s.size() && n <= most && s[n] >= '0' && s[n] <= '9')
            ++n;
        // n >= s.size() means the digits ran to the end, leaving no byte for the comma.
        if (n == 0 || n > most || n >= s.size() || s[n] != ',')
            return false;
        s.remove_prefix(n + 1);
        return true;
    };
    if (count(4) && count(2) && s.starts_with("\"All Records\",\"31\""))
        return "funds";
    // The net worth check parses the whole original bytes, byte-order mark included, not what
    // count left of s.
    if (parseQvw(bytes).ok)
        return "netWorth";
    return {};
}

} // namespace tw
