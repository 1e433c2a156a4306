#pragma once
// The open/save dialog of the data files.

#include <optional>
#include <string>

class QWidget;

namespace tw
{

inline constexpr char kInvestmentFilter[] = "Investment Manager Database (*.qvs)|*.qvs";
inline constexpr char kNetWorthFilter[] = "Net Worth Database (*.qvw)|*.qvw";
inline constexpr char kPriceListFilter[] = "Price List (*.csv *.txt)|*.csv *.txt";

// ImportPrices opens a price list for the prices window.
inline constexpr char kCsvFilter[] = "CSV file (*.csv)|*.csv";

enum class FileTask { OpenFunds, SaveFunds, OpenNetWorth, SaveNetWorth, ImportPrices, SaveTable };

struct ChosenFile {
    std::string path; // the full path, native separators
    std::string name; // its bare name when a file exists there, else empty
};

// Shows the open or save dialog of the task over the caller's window (the
// caller may have hidden it: the dialog then stands where it was), proposing
// `fileName`: a bare name, or the whole path of the file in memory, whose
// folder the dialog then starts in. No window of its own comes with it. Nullopt on Cancel, a
// failure, or a name for a save that no file may carry (control characters,
// refused with a message). The current folder stays the program's folder
// whatever the user browsed.
std::optional<ChosenFile> chooseFile(FileTask task, const std::string &fileName, QWidget *parent);

} // namespace tw
