#pragma once
// Where the user's own files go. A program folder the user can write (a
// build tree, a copy in the home folder) keeps everything in it, as it always
// did. An installed program's folder cannot be written: the settings file then
// lives in the user's configuration folder and the file dialog starts in the
// documents folder (the help and sample files are still read from the
// program's folder).

#include <QCoreApplication>
#include <QString>

#include <string>

namespace tw
{

// The program's folder: the folder of the running program, beside which its
// help viewer, help and sample files are installed. Start-up makes it the
// current folder, the folder the program works in; where the current folder
// is meant (it may be another for a while, as in the file dialog), the
// current folder is asked. Inline, so the help viewer has it without the
// rest of the widgets.
inline QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// True when the current folder (the program's folder once started) can be
// written by this process.
bool programFolderWritable();

// The settings file "Personal.twl": in the current folder when it is
// writable, else in "thriftwell" under the user's configuration folder
// (XDG_CONFIG_HOME, ~/.config). `forWriting` creates that folder first.
QString settingsFilePath(bool forWriting = false);

// The user's documents folder, made when it is not there (home if it cannot
// be).
QString documentsFolder();

// The folder the file dialog starts in: the current folder when it is
// writable, else the user's documents folder.
QString userFilesFolder();

// True when this process may make files in `folder`.
bool folderWritable(const QString &folder);
// True when this process may write `path`: its folder takes new files and
// the file, if it is there, may be written.
bool mayWriteFile(const std::string &path);

// Why a name typed for a new data file cannot be used, for the user; empty
// when it can. A tab or line break pasted from a grid would otherwise end up
// in the name of the file on disk.
QString fileNameRefusal(const QString &name);

} // namespace tw
