#pragma once
// A temporary folder made the current folder for the life of a test: files
// the program names without a folder (settings, data files) land there.

#include <QDir>
#include <QTemporaryDir>

namespace tw::test
{

struct TempCurrentFolder {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    TempCurrentFolder() { QDir::setCurrent(dir.path()); }
    ~TempCurrentFolder() { QDir::setCurrent(previous); }
};

} // namespace tw::test
