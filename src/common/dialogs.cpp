/*
 * Sends every message box, file choice, help launch and print request through one Dialogs object.
 * dialogs() returns the replacement installed by setDialogs when one is set, and otherwise a
 * static QtDialogs. QtDialogs maps the program's own button and icon enums onto QMessageBox and
 * turns the "Description|pattern" filters into Qt's form for QFileDialog. It starts an external
 * help viewer as a separate process and hands printing on to the printer functions.
 */
#include "common/dialogs.h"

#include "common/printer.h"
#include "common/printmodel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace tw
{

namespace
{
// Null means the real Qt dialogs are used.
Dialogs *g_replacement = nullptr;
} // namespace

Dialogs &dialogs()
{
    // A function-local static, built on the first call.
    static QtDialogs real;
    return g_replacement ? *g_replacement : real;
}

void setDialogs(Dialogs *replacement)
{
    // Only the pointer is stored and never deleted, so the caller keeps ownership; passing nullptr
    // brings back the Qt dialogs.
    g_replacement = replacement;
}

MsgResult QtDialogs::message(QWidget *parent, const QString &text, const QString &title,
                             MsgButtons buttons, MsgIcon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    // No icon is set.
    case MsgIcon::None:
        break;
    }
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Yes is the default button; any result but Yes, closing the box included, counts as No.
        return box.exec() == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }
    // Every other button set shows a single OK and returns Ok.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgResult::Ok;
}

void QtDialogs::beep()
{
    QApplication::beep();
}

std::optional<QString> QtDialogs::chooseFile(QWidget *parent, bool save,
                                             const QString &proposedName, const QString &filter)
{
    // "Description|*.ext" becomes Qt's "Description (*.ext)".
    const QStringList parts = filter.split('|');
    QString qtFilter =
        parts.size() == 2 ? QStringLiteral("%1 (%2)").arg(parts[0], parts[1]) : filter;
    QFileDialog dlg(parent);
    dlg.setNameFilter(qtFilter);
    dlg.setDirectory(QDir::current());
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::ReadOnly, false);
    if (!proposedName.isEmpty())
        dlg.selectFile(proposedName);
    // The sample files stay in the program's folder when the dialog starts
    // elsewhere (an installed program): one click away.
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QDir(programFolder) != QDir::current())
        dlg.setSidebarUrls(dlg.sidebarUrls() << QUrl::fromLocalFile(programFolder));
    // The program's folder stays the current folder whatever the user browses.
    const QString keep = QDir::currentPath();
    // Accepted with no file selected counts as a cancel.
    const bool ok = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    // Restored on accept and cancel alike, before anything is returned.
    QDir::setCurrent(keep);
    if (!ok)
        return std::nullopt;
    return dlg.selectedFiles().first();
}

bool QtDialogs::startHelpViewer(const QString &helpFile, QString *error)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString viewer = dir + QStringLiteral("/thriftwell-help");
    // The help file is looked for in the current folder, and the viewer in the program's folder.
    const QString file = QDir::current().filePath(helpFile);
    if (!QFileInfo::exists(file)) {
        // error may be null; a failure is then reported only by the false result.
        if (error)
            *error = QStringLiteral("The help file %1 was not found in %2.")
                         .arg(helpFile, QDir::toNativeSeparators(QDir::currentPath()));
        return false;
    }
    if (!QFileInfo(viewer).isExecutable()) {
        if (error)
            *error = QStringLiteral("The help viewer for %1 was not found (%2).")
                         .arg(helpFile, QDir::toNativeSeparators(viewer));
        return false;
    }
    // An argument list, never a shell command line.
    if (!QProcess::startDetached(viewer, {file}, QDir::currentPath())) {
        if (error)
            *error = QStringLiteral("The help viewer could not be started for %1.").arg(helpFile);
        return false;
    }
    return true;
}

bool QtDialogs::printPages(QWidget *parent, const std::vector<Page> &pages,
                           const QString &reportName)
{
    return tw::printPages(pages, reportName, parent);
}

bool QtDialogs::printPicture(QWidget *parent, const PageRenderer &render, const QString &reportName)
{
    return tw::printPicture(render, reportName, parent);
}

} // namespace tw
