/*
 * Decides where the user's settings and data files go and whether a file may be written there.
 * Each check asks the kernel through access() on the current folder or a given path; when the
 * program's folder refuses writes, the code falls back to the standard configuration, documents or
 * home folders. Names typed for new files are also screened for control and separator characters.
 */
#include "widgets/userfiles.h"

#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <unistd.h>

namespace tw
{

bool programFolderWritable()
{
    // access() asks the kernel, so a read-only file system counts as well.
    return ::access(QFile::encodeName(QDir::currentPath()).constData(), W_OK) == 0;
}

QString settingsFilePath(bool forWriting)
{
    // A writable current folder keeps the settings file under its bare name, which is relative to
    // that folder.
    if (programFolderWritable())
        return QLatin1String(kSettingsFileName);
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::home().filePath(QStringLiteral(".config"));
    const QString folder = QDir(config).filePath(QStringLiteral("thriftwell"));
    if (forWriting)
        QDir().mkpath(folder); // a failure shows when the file is written
    return QDir(folder).filePath(QLatin1String(kSettingsFileName));
}

QString documentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds for a folder that is already there, so only a documents folder that
    // cannot be made sends the dialog to the home folder.
    if (!docs.isEmpty() && QDir().mkpath(docs))
        return docs;
    return QDir::homePath();
}

QString userFilesFolder()
{
    if (programFolderWritable())
        return QDir::currentPath();
    return documentsFolder();
}

bool folderWritable(const QString &folder)
{
    // Only a refusal counts: a folder that is not there is for the write to
    // report.
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return true;
    // Any other error, such as ENOENT for a missing folder, gives true, so the later write reports
    // it.
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

bool mayWriteFile(const std::string &path)
{
    const QFileInfo file(QString::fromStdString(path));
    if (!folderWritable(file.absolutePath()))
        return false;
    // Counts as writable: a file not there yet, a writable file, or an access() error other than a
    // refusal.
    return !file.exists() ||
           ::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) == 0 ||
           (errno != EACCES && errno != EROFS && errno != EPERM);
}

QString fileNameRefusal(const QString &name)
{
    for (const QChar ch : name) {
        const QChar::Category c = ch.category();
        // Tabs and line feeds are Other_Control, so the first one found ends the scan with the
        // message.
        if (c == QChar::Other_Control || c == QChar::Separator_Line ||
            c == QChar::Separator_Paragraph)
            return QStringLiteral("The file name holds a tab, a line break or another control "
                                  "character, which a file name cannot hold.\n\n"
                                  "Type the name on one line, without them, and save again.");
    }
    return QString();
}

} // namespace tw
