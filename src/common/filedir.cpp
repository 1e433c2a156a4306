/*
 * FileDir is an empty titled window that only owns the file dialog. ChooseFile checks Mode, makes
 * the user-files folder current, and shows a FileDir window as the chooser's parent. It then makes
 * the program's folder current again and writes the choice into the Workspace.
 */
#include "common/filedir.h"

#include "app/workspace.h"
#include "common/controls.h"
#include "common/dialogs.h"
#include "common/userfiles.h"

#include <QDir>
#include <QFileInfo>

namespace tw
{

FileDir::FileDir(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FileDir"));
    setupWindow(this, QStringLiteral("Directories - Folders"), 1560, 2055, 2190, 600,
                Colour::Default);
}

void ChooseFile(Workspace &ws, QWidget *parent)
{
    const int task = ws.Mode;
    if (task < 1 || task > 4) {
        ws.Mode = 6;
        ws.FilePath.clear();
        return;
    }
    // Tasks 2 and 4 save; tasks 1 and 2 use the investment filter.
    const bool save = task == 2 || task == 4;
    const QString filter = QLatin1String(task <= 2 ? InvestmentFilter : NetWorthFilter);

    // Files named without a folder (the settings) are looked up here.
    const QString programFolder = QDir::currentPath();
    // An installed program's folder cannot take the user's files.
    const QString startFolder = userFilesFolder();
    std::optional<QString> chosen;
    {
        QDir::setCurrent(startFolder);
        FileDir window(parent);
        window.show();
        chosen = dialogs().chooseFile(&window, save, QString::fromStdString(ws.FileName), filter);
    } // unloaded whatever the outcome
    QDir::setCurrent(programFolder);

    if (!chosen || chosen->isEmpty()) {
        ws.Mode = 6;
        ws.FilePath.clear();
        return;
    }
    // A relative choice is resolved against the start folder, because the current folder is the
    // program's again by now.
    const QFileInfo info(QDir(startFolder).absoluteFilePath(*chosen));
    ws.FilePath = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath())).toStdString();
    ws.FileName = info.isFile() ? info.fileName().toStdString() : std::string();
}

} // namespace tw
