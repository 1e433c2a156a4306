#pragma once
// Ctrl+S in every window of a file tool. The tool's home window (the fund
// menu, the net worth statement) and every window it opens, which are its
// descendants, save the tool's file from wherever the user typed: a user who
// has just changed something in a sub-window saves it there. A key typed
// into a modal dialog (a prompt, the file dialog) stays with that dialog.

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tw
{

class SaveKey : public QObject
{
  public:
    // `save` gets the window the key was typed in (the home window or one of
    // its windows). The object goes with `home`.
    SaveKey(QWidget *home, std::function<void(QWidget *window)> save);
    ~SaveKey() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QPointer<QWidget> home_;
    std::function<void(QWidget *)> save_;
};

} // namespace tw
