#pragma once
// A tool window goes back to the menu in one place.

#include <functional>

class QCloseEvent;
class QWidget;

namespace tw
{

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

} // namespace tw
