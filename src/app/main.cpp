// Thriftwell: a personal-finance toolbox. Starts the main menu and runs
// until its exit button ends the program.

#include "app/commandline.h"
#include "app/startup.h"
#include "core/session.h"

#include "widgets/application.h"

#include <QApplication>
#include <QDir>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // A write past the file-size limit then fails with an error that the
    // program reports, instead of ending the program (printing to a PDF
    // included, which does not go through the safe file writer).
    std::signal(SIGXFSZ, SIG_IGN);

    // Help and version answer at once, with or without a display. The
    // windowing toolkit's own options (-platform ...) are left to it.
    // A wrong option is told (status 2) before the display is looked for.
    std::vector<std::string> args(argv + 1, argv + argc);
    {
        const tw::CommandLine line = tw::parseCommandLine(args, true);
        if (line.action == tw::CommandLine::Action::Error) {
            std::fprintf(stderr, "thriftwell: %s\nTry 'thriftwell --help'.\n", line.error.c_str());
            return 2;
        }
        if (line.action == tw::CommandLine::Action::Help) {
            std::fputs(tw::helpText().c_str(), stdout);
            return 0;
        }
        if (line.action == tw::CommandLine::Action::Version) {
            std::fputs(tw::versionText().c_str(), stdout);
            return 0;
        }
    }

    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Thriftwell needs a graphical display: start it from a desktop session or set "
                   "DISPLAY.\n",
                   stderr);
        return 1;
    }

    tw::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Thriftwell"));
    // The installed desktop entry's name, so that docks match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("invalid.thriftwell.thriftwell"));
    QApplication::setWindowIcon(tw::programIcon());

    // The toolkit has taken its own options out of argv by now.
    const tw::CommandLine line =
        tw::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.action == tw::CommandLine::Action::Error) {
        std::fprintf(stderr, "thriftwell: %s\nTry 'thriftwell --help'.\n", line.error.c_str());
        return 2;
    }

    const QDir startFolder = QDir::current();
    tw::Session session; // what every tool shares: the personal settings
    // A file is named from the folder the program was started in, not the
    // program's folder it works in.
    const std::string file =
        line.file.empty()
            ? std::string()
            : startFolder.absoluteFilePath(QString::fromStdString(line.file)).toStdString();
    tw::StartedWindows windows = tw::startUp(session, QString(), file);
    return app.exec();
}
