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

// The two forms a table is saved in as CSV (SaveTable), in the order of
// CsvForm (core/csv.h).
inline constexpr char kCsvCommaFilter[] = "CSV (comma, decimal point)|*.csv";
inline constexpr char kCsvSemicolonFilter[] = "CSV (semicolon, decimal comma)|*.csv";

enum class FileTask { OpenFunds, SaveFunds, OpenNetWorth, SaveNetWorth, ImportPrices, SaveTable };

struct ChosenFile {
    std::string path; // the full path, native separators
    std::string name; // its bare name when a file exists there, else empty
    int type = 0;     // SaveTable: the file type chosen (0 comma, 1 semicolon)
};

// Shows the open or save dialog of the task over the caller's window (the
// caller may have hidden it: the dialog then stands where it was), proposing
// `fileName`: a bare name, or the whole path of the file in memory, whose
// folder the dialog then starts in. No window of its own comes with it. Nullopt on Cancel, a
// failure, or a name for a save that no file may carry (control characters,
// refused with a message). The current folder stays the program's folder
// whatever the user browsed.
// SaveTable offers both CSV forms, `preferredType` selected at first.
std::optional<ChosenFile> chooseFile(FileTask task, const std::string &fileName, QWidget *parent,
                                     int preferredType = 0);

} // namespace tw
