#pragma once
// The investment manager's home window: opens and saves the investment
// file, opens record entry, sorts, and leads to the listing and current
// value windows. It creates the fund tables when it loads and releases them
// when it is left.
//
// The file in memory is replaced only by a file read whole, written only
// through the atomic safe-write routine, and never discarded while it has
// unsaved changes without asking.

#include "widgets/controls.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tw
{

struct Workspace;

class FundMenu : public QWidget
{
    Q_OBJECT
  public:
    // Opens a window that sits behind one of the menu's buttons: the window
    // is a child window of `menu` (so it goes with the menu and counts as
    // part of the investment manager), hides `menu` while it is up and runs
    // `back` when it is gone, which shows the menu again with its
    // information line.
    using SubWindowOpener =
        std::function<void(Workspace &ws, QWidget *menu, std::function<void()> back)>;
    // The windows of "&Display Data" (after the menu found records in
    // memory) and "&Compute Current Value" (after it also found no empty
    // fund). A button whose window is not registered stays disabled.
    static void setDisplayOpener(SubWindowOpener opener);
    static void setCurrentValueOpener(SubWindowOpener opener);

    // Loads the menu: tables created empty. `backToMenu` runs after the
    // exit has released them.
    FundMenu(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~FundMenu() override;

    QWidget *control(const QString &name) const { return controls_.value(name); }
    QPushButton *button(const char *name) const;

    // Writes the information line into InfoBox.
    void ShowFileInfo();
    // The text of the Quick Help message.
    static QString quickHelpText();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void openClick();
    void saveClick();
    void editClick();
    void sortClick();
    void displayClick();
    void compCurrClick();
    void helpClick();
    void exitClick();
    // True when the user agrees to discard unsaved changes (or there are
    // none).
    bool mayDiscardChanges();
    // Mode 10 when some fund has no record, with the message.
    void CheckEmptyFund();
    void backFromSubWindow();

    Workspace &ws;
    std::function<void()> backToMenu_;
    bool exited_ = false;
    Controls controls_;
    QLabel *InfoBox = nullptr;
};

} // namespace tw
