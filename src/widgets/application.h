#pragma once
// An exception that reaches the event loop becomes a message instead of the
// end of the program.

#include <QApplication>

namespace tw
{

// The application object of the program and of the window tests: an
// exception thrown from an event handler is shown in a message box that
// names it, and the program goes on.
class Application : public QApplication
{
  public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace tw
