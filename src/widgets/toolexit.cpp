#include "widgets/toolexit.h"

#include "widgets/guard.h"

#include <QCloseEvent>
#include <QWidget>

#include <utility>

namespace tw
{

ToolExit::ToolExit(std::function<void()> release, std::function<void()> backToMenu)
    : release_(std::move(release)), backToMenu_(std::move(backToMenu))
{
}

void ToolExit::leave()
{
    exited_ = true;
    if (release_)
        release_();
    if (backToMenu_)
        backToMenu_();
}

void ToolExit::exitClick(QWidget *window)
{
    if (exited_ || modalDialogOver(window))
        return;
    // The arrays go before the window is unloaded, the menu comes after.
    exited_ = true;
    if (release_)
        release_();
    window->close();
    if (backToMenu_)
        backToMenu_();
}

void ToolExit::closeEvent(QWidget *window, QCloseEvent *event)
{
    // Not while one of its dialogs is up: the dialog still uses the window.
    if (modalDialogOver(window)) {
        event->ignore();
        return;
    }
    event->accept();
    if (!exited_)
        leave();
}

} // namespace tw
