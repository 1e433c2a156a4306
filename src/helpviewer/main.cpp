// thriftwell-help: shows one of the program's help files in a window.
//
// Usage: thriftwell-help NAME
// A relative NAME is looked up in the current folder first, then in the
// folder of this executable (where the program keeps its help files).
//
// The help file format is read by core/helpfile.h; the window is
// helpviewer/helpwindow.h.
//
// The viewer only reads the file; it never starts another program.

#include "helpviewer/helpwindow.h"

#include "core/fileread.h"
#include "widgets/userfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

namespace
{

const char *const kViewerTitle = "Thriftwell Help";

// Help files are a few hundred kilobytes at most; anything far larger is
// not a help file, and reading it whole would only stall the window.
constexpr std::size_t kMaxHelpFileBytes = 8 * 1024 * 1024;

// A relative name is looked for in the current folder, then beside the
// viewer. Returns an empty string when no regular file is found.
QString locateHelpFile(const QString &name)
{
    const QFileInfo given(name);
    QStringList candidates;
    if (given.isAbsolute()) {
        candidates << given.absoluteFilePath();
    } else {
        candidates << QDir::current().absoluteFilePath(name);
        candidates << QDir(tw::programFolder()).absoluteFilePath(name);
    }
    for (const QString &path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool readHelpFile(const QString &path, QByteArray &bytes)
{
    const tw::FileRead file =
        tw::readBoundedFile(QFile::encodeName(path).toStdString(), kMaxHelpFileBytes, "too large");
    if (!file.ok)
        return false;
    bytes = QByteArray(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("thriftwell-help"));

    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.at(1).trimmed().isEmpty()) {
        QMessageBox::warning(nullptr, QString::fromLatin1(kViewerTitle),
                             QStringLiteral("A help file name is needed, for example "
                                            "thriftwell-help Twluse.hlp"));
        return 1;
    }

    const QString name = args.at(1);
    const QString path = locateHelpFile(name);
    QByteArray bytes;
    if (path.isEmpty() || !readHelpFile(path, bytes)) {
        QMessageBox::warning(nullptr, QString::fromLatin1(kViewerTitle),
                             QStringLiteral("Cannot open the help file %1.").arg(name));
        return 1;
    }

    const tw::ShownDocument doc = tw::renderHelpFile(bytes);
    tw::HelpWindow window(doc, tw::helpWindowTitle(doc.title, name));
    // Sized to the screen first, so that the window is large even where no
    // window manager carries out the maximise.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size());
    window.showMaximized();
    return app.exec();
}
