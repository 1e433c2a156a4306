#include "widgets/folderdialog.h"

#include "core/workspace.h"
#include "widgets/dialogs.h"
#include "widgets/userfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace tw
{

void ChooseFile(Workspace &ws, QWidget *parent)
{
    const int task = ws.Mode;
    if (task < 1 || task > 4) {
        ws.Mode = 6;
        ws.FilePath.clear();
        return;
    }
    const bool save = task == 2 || task == 4;
    const QString filter = QLatin1String(task <= 2 ? InvestmentFilter : NetWorthFilter);

    // Files named without a folder (the settings) are looked up here.
    const QString programFolder = QDir::currentPath();
    // An installed program's folder cannot take the user's files.
    const QString startFolder = userFilesFolder();
    QDir::setCurrent(startFolder);
    const std::optional<QString> chosen = dialogs().chooseFile(
        parent ? parent->window() : nullptr, save, QString::fromStdString(ws.FileName), filter);
    QDir::setCurrent(programFolder);

    if (!chosen || chosen->isEmpty()) {
        ws.Mode = 6;
        ws.FilePath.clear();
        return;
    }
    const QFileInfo info(QDir(startFolder).absoluteFilePath(*chosen));
    // The Qt dialog refuses such a name itself; any other answer must not
    // reach the caller's write either.
    if (save) {
        const QString refusal = fileNameRefusal(info.fileName());
        if (!refusal.isEmpty()) {
            dialogs().message(parent, refusal, QLatin1String(SaveDialogTitle), MsgButtons::Ok,
                              MsgIcon::Warning);
            ws.Mode = 6;
            ws.FilePath.clear();
            return;
        }
    }
    ws.FilePath = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath())).toStdString();
    ws.FileName = info.isFile() ? info.fileName().toStdString() : std::string();
}

} // namespace tw
