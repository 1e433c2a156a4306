#include "widgets/folderdialog.h"

#include "widgets/dialogs.h"
#include "widgets/userfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace tw
{

std::optional<ChosenFile> chooseFile(FileTask task, const std::string &fileName, QWidget *parent,
                                     int preferredType)
{
    const bool save = task == FileTask::SaveFunds || task == FileTask::SaveNetWorth ||
                      task == FileTask::SaveTable;
    const bool funds = task == FileTask::OpenFunds || task == FileTask::SaveFunds;
    const QString filter = QLatin1String(task == FileTask::ImportPrices ? kPriceListFilter
                                         : funds                        ? kInvestmentFilter
                                                                        : kNetWorthFilter);

    // The folder the program works in (files named without a folder, the
    // settings, are looked up there) is the current one again afterwards.
    const QString workFolder = QDir::currentPath();
    // The file in memory came from a folder: the dialog starts there, with
    // its name. A new file starts where the user's files go (an installed
    // program's folder cannot take them).
    QString startFolder = userFilesFolder();
    QString proposed = QString::fromStdString(fileName);
    const QFileInfo given(proposed);
    if (given.isAbsolute()) {
        proposed = given.fileName();
        if (given.absoluteDir().exists())
            startFolder = given.absolutePath();
    }
    QDir::setCurrent(startFolder);
    QWidget *owner = parent ? parent->window() : nullptr;
    std::optional<QString> chosen;
    int type = 0;
    if (task == FileTask::SaveTable) {
        const QStringList types = {QLatin1String(kCsvCommaFilter),
                                   QLatin1String(kCsvSemicolonFilter)};
        if (const auto saved = dialogs().chooseSaveFile(owner, proposed, types, preferredType)) {
            chosen = saved->path;
            type = saved->type;
        }
    } else {
        chosen = dialogs().chooseFile(owner, save, proposed, filter);
    }
    QDir::setCurrent(workFolder);

    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    const QFileInfo info(QDir(startFolder).absoluteFilePath(*chosen));
    // The Qt dialog refuses such a name itself; any other answer must not
    // reach the caller's write either.
    if (save) {
        const QString refusal = fileNameRefusal(info.fileName());
        if (!refusal.isEmpty()) {
            dialogs().message(parent, refusal, QLatin1String(kSaveDialogTitle), MsgButtons::Ok,
                              MsgIcon::Warning);
            return std::nullopt;
        }
    }
    ChosenFile file;
    file.path = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath())).toStdString();
    file.name = info.isFile() ? info.fileName().toStdString() : std::string();
    file.type = type;
    return file;
}

} // namespace tw
