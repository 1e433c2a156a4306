#pragma once
// Windows live and die in one place. A window's buttons act only while the
// window can be used (visible, enabled, no modal dialog over it), a callback
// into a window that may be gone checks first, and an exception that reaches
// the event loop becomes a message instead of the end of the program.

#include <QApplication>
#include <QPointer>

#include <functional>
#include <utility>

class QAbstractButton;
class QCloseEvent;
class QWidget;

namespace tw
{

// Whether the window of `w` may act on a key or click now: it is visible and
// enabled, and no modal dialog is up other than the window itself.
bool windowMayAct(const QWidget *w);

// Whether a modal dialog other than `window` itself is up: a window must not
// close or unload under it.
bool modalDialogOver(const QWidget *window);

// Makes a button act at once on its access key (after taking the focus, so
// the box being typed in is read first), makes Enter press it as Space does,
// and drops every key meant for it while its window may not act. Once the
// press's handler is done, its window gets the keys back if nothing has them
// (giveKeysBack).
void guardButton(QAbstractButton *button);

// For `window`, still up after a command: when no window has the keys (a
// dialog the command opened has closed and the window manager gave the focus
// to no one), the window takes them. Does nothing while a modal dialog is up
// or another window has the keys.
void giveKeysBack(QWidget *window);

// How a tool window goes back to the menu, once, whether by its exit button
// or by the window manager: `release` frees the tool's arrays, then the
// window closes and `backToMenu` shows the menu. A window with one of its
// dialogs up does not close.
class ToolExit
{
  public:
    ToolExit(std::function<void()> release, std::function<void()> backToMenu);
    // The exit button.
    void exitClick(QWidget *window);
    // The window's closeEvent.
    void closeEvent(QWidget *window, QCloseEvent *event);

  private:
    void leave();
    std::function<void()> release_;
    std::function<void()> backToMenu_;
    bool exited_ = false;
};

// A callback that does nothing once `receiver` is gone.
template <typename Receiver, typename F> auto guarded(Receiver *receiver, F f)
{
    return [p = QPointer<Receiver>(receiver), f = std::move(f)](auto &&...args) {
        if (p)
            f(std::forward<decltype(args)>(args)...);
    };
}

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
