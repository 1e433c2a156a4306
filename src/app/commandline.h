#pragma once
// The program's command line: `thriftwell [FILE]`, `--help`, `--version`.
// A FILE ending in .qvs opens the Investment Manager on it, one ending in
// .qvw the Net Worth statement.

#include <string>
#include <string_view>
#include <vector>

namespace tw
{

struct CommandLine {
    enum class Action {
        Run,     // start, and open `file` when there is one
        Help,    // print helpText() and end
        Version, // print versionText() and end
        Error,   // print `error` and the hint to --help, end with status 2
    };
    Action action = Action::Run;
    std::string file;
    std::string error;
};

// `args` without the program's name; the options the windowing toolkit
// takes for itself are gone by then, unless `toolkitOptionsLeft`: then they
// (and the values of those that take one) are passed over, so that a wrong
// option is told before the toolkit looks for a display.
CommandLine parseCommandLine(const std::vector<std::string> &args, bool toolkitOptionsLeft = false);

std::string helpText();
std::string versionText();

// Which tool opens a file: "funds", "netWorth", or empty for a file that
// is neither (by its extension, in any case).
std::string toolForFile(const std::string &file);

// Which tool opens a file whose name does not say, by what it holds: the
// investment database by its first line as the program writes it (two counts
// and "All Records","31", the rule the desktop knows it by too), a net worth
// statement when it reads whole as one; empty for anything else.
std::string toolForContent(std::string_view bytes);

} // namespace tw
