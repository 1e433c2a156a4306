// Thriftwell: a personal-finance toolbox. Starts the main menu and runs
// until its exit button ends the program.

#include "app/startup.h"
#include "core/session.h"

#include "widgets/guard.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    // A write past the file-size limit then fails with an error that the
    // program reports, instead of ending the program (printing to a PDF
    // included, which does not go through the safe file writer).
    std::signal(SIGXFSZ, SIG_IGN);

    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Thriftwell needs a graphical display: start it from a desktop session or set "
                   "DISPLAY.\n",
                   stderr);
        return 1;
    }

    tw::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Thriftwell"));
    QApplication::setWindowIcon(tw::programIcon());

    tw::Session session; // what every tool shares: the personal settings
    tw::StartedWindows windows = tw::startUp(session);
    return app.exec();
}
