#pragma once
// The open/save dialog of the data files. The caller puts the task into
// Mode (1 open an investment database, 2 save one, 3 open a net worth
// database, 4 save one) and the name of the file in memory into FileName,
// calls ChooseFile, and then works with FilePath unless Mode is 6.

class QWidget;

namespace tw
{

struct Workspace;

inline constexpr char InvestmentFilter[] = "Investment Manager Database (*.qvs)|*.qvs";
inline constexpr char NetWorthFilter[] = "Net Worth Database (*.qvw)|*.qvw";

// Shows the open or save dialog of the task over the caller's window (the
// caller may have hidden it: the dialog then stands where it was), proposing
// FileName. No window of its own comes with it. On a choice: FilePath = the
// full path, FileName = its bare name when a file exists there, else empty;
// Mode unchanged. On Cancel, a failure, a Mode that is no task or a name for
// a save that no file may carry (control characters, refused with a
// message): Mode = 6, FilePath empty, FileName unchanged. The current folder
// stays the program's folder whatever the user browsed.
void ChooseFile(Workspace &ws, QWidget *parent);

} // namespace tw
