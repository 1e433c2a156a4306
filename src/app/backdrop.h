#pragma once
// The blue backdrop: an empty window at the main menu's place that stays
// open behind the tools for the life of the process, so the screen behind a
// tool is never empty while the main menu is hidden. It is not listed in the
// task bar or the window switcher: the main menu stands for the program.

#include <QWidget>

namespace tw
{

class Backdrop : public QWidget
{
    Q_OBJECT
  public:
    explicit Backdrop(QWidget *parent = nullptr);

    // Kept out of the task bar and the window switcher whenever it is shown.
    void setVisible(bool visible) override;
};

} // namespace tw
