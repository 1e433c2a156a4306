#pragma once
// The title of a window that holds a file, as desktop programs show it: the
// file's name, a "*" while the window holds changes not yet saved, and what
// the window is ("NetSampl.QVW* - Net Worth Statement"; "Net Worth
// Statement*" for changes not yet saved to any file). Windows call it
// wherever their file name or their changed mark changes.

#include <QString>

#include <string>

class QWidget;

namespace tw
{

// `file` may be a bare name or a whole path (only its name is shown); empty
// when the window holds no file yet.
QString fileTitle(const QString &caption, const std::string &file, bool changed);
void showFileTitle(QWidget *window, const QString &caption, const std::string &file, bool changed);

} // namespace tw
