#pragma once
// The program's command line: `thriftwell [FILE]`, `--help`, `--version`.
// A FILE ending in .qvs opens the Investment Manager on it, one ending in
// .qvw the Net Worth statement.

#include <string>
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
// takes for itself are gone by then.
CommandLine parseCommandLine(const std::vector<std::string> &args);

std::string helpText();
std::string versionText();

// Which tool opens a file: "Manager", "NetWorth", or empty for a file that
// is neither (by its extension, in any case).
std::string toolForFile(const std::string &file);

} // namespace tw
