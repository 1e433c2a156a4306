#pragma once
// The open/save dialog of the data files. The caller puts the task into
// Mode (1 open an investment database, 2 save one, 3 open a net worth
// database, 4 save one) and the name of the file in memory into FileName,
// calls ChooseFile, and then works with FilePath unless Mode is 6.

#include <QWidget>

namespace tw
{

struct Workspace;

inline constexpr char InvestmentFilter[] = "Investment Manager Database (*.qvs)|*.qvs";
inline constexpr char NetWorthFilter[] = "Net Worth Database (*.qvw)|*.qvw";

// The small window that owns the file dialog while it is up, so the dialog
// has a visible owner while the caller has hidden its own window. It has no
// controls; ChooseFile shows it and unloads it.
class FileDir : public QWidget
{
    Q_OBJECT
  public:
    explicit FileDir(QWidget *parent = nullptr);
};

// Shows the FileDir window and in it the open or save dialog of the task,
// proposing FileName. On a choice: FilePath = the full path, FileName = its
// bare name when a file exists there, else empty; Mode unchanged. On
// Cancel, a failure or a Mode that is no task: Mode = 6, FilePath empty,
// FileName unchanged. The window is gone when it returns. The current
// folder stays the program's folder whatever the user browsed.
void ChooseFile(Workspace &ws, QWidget *parent);

} // namespace tw
