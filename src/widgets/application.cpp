/*
 * Turns an exception thrown while Qt delivers an event into a critical message box over the active
 * window, so the program keeps running. It also sets up a style that always shows the focus.
 */
#include "widgets/application.h"

#include "widgets/dialogs.h"
#include "widgets/focusstyle.h"

#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <exception>

namespace tw
{

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The platform's style (or the one the user asked for), with the focus
    // always shown.
    setStyle(focusMarkStyle(QStyleFactory::create(style()->name())));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        QWidget *parent = QApplication::activeWindow();
        dialogs().message(parent,
                          QStringLiteral("The command could not be completed: %1")
                              .arg(QString::fromLocal8Bit(e.what())),
                          QStringLiteral("Thriftwell"), MsgButtons::Ok, MsgIcon::Critical);
    } catch (...) {
        dialogs().message(QApplication::activeWindow(),
                          QStringLiteral("The command could not be completed: unknown error"),
                          QStringLiteral("Thriftwell"), MsgButtons::Ok, MsgIcon::Critical);
    }
    // Returning true reports the event as handled once the message has been shown, so nothing acts
    // on it further.
    return true;
}

} // namespace tw
