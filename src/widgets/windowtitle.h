#pragma once
// The title of a window that holds a file, as desktop programs show it: the
// file's name, a "*" while the window holds changes not yet saved, and what
// the window is ("NetSampl.QVW* - Net Worth Statement"; "Net Worth
// Statement*" for changes not yet saved to any file). A copy that opened its
// file read-only says so after the name ("home.qvw (read-only) - Net Worth
// Statement"). Windows call it wherever their file name or their changed
// mark changes.

#include <QString>

#include <string>

class QWidget;

namespace tw
{

// `file` may be a bare name or a whole path (only its name is shown); empty
// when the window holds no file yet.
QString fileTitle(const QString &caption, const std::string &file, bool changed,
                  bool readOnly = false);
void showFileTitle(QWidget *window, const QString &caption, const std::string &file, bool changed,
                   bool readOnly = false);
// True when `window` is `home` or one of the windows opened from it (its
// descendants; QWidget::isAncestorOf stops at a window's edge).
bool opensFrom(const QWidget *window, const QWidget *home);
// Titles anew `home` and every window opened from it that shows the file,
// each with its own caption: after a save from one of them, all say so.
void showFileTitles(QWidget *home, const std::string &file, bool changed, bool readOnly);

} // namespace tw
