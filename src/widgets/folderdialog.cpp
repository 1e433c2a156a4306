#include "widgets/folderdialog.h"

#include "widgets/dialogs.h"
#include "widgets/userfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace tw
{

std::optional<ChosenFile> chooseFile(FileTask task, const std::string &fileName, QWidget *parent)
{
    const bool save = task == FileTask::SaveFunds || task == FileTask::SaveNetWorth ||
                      task == FileTask::SaveTable;
    const bool funds = task == FileTask::OpenFunds || task == FileTask::SaveFunds;
    const QString filter = QLatin1String(task == FileTask::ImportPrices ? PriceListFilter
                                         : task == FileTask::SaveTable  ? CsvFilter
                                         : funds                        ? InvestmentFilter
                                                                        : NetWorthFilter);

    // Files named without a folder (the settings) are looked up here.
    const QString programFolder = QDir::currentPath();
    // An installed program's folder cannot take the user's files.
    const QString startFolder = userFilesFolder();
    QDir::setCurrent(startFolder);
    const std::optional<QString> chosen = dialogs().chooseFile(
        parent ? parent->window() : nullptr, save, QString::fromStdString(fileName), filter);
    QDir::setCurrent(programFolder);

    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    const QFileInfo info(QDir(startFolder).absoluteFilePath(*chosen));
    // The Qt dialog refuses such a name itself; any other answer must not
    // reach the caller's write either.
    if (save) {
        const QString refusal = fileNameRefusal(info.fileName());
        if (!refusal.isEmpty()) {
            dialogs().message(parent, refusal, QLatin1String(SaveDialogTitle), MsgButtons::Ok,
                              MsgIcon::Warning);
            return std::nullopt;
        }
    }
    ChosenFile file;
    file.path = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath())).toStdString();
    file.name = info.isFile() ? info.fileName().toStdString() : std::string();
    return file;
}

} // namespace tw
