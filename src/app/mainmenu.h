#pragma once
// The main menu: the start-up window with fifteen buttons. Ten open a tool
// window, the others start the help viewer, show the information box, open
// the Personalize dialog or end the program. While a tool is open the menu
// is hidden; the tool's exit hands control back through `backToMenu`.

#include "widgets/controltable.h"
#include "widgets/programicon.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace tw
{

struct Session;

class MainMenu : public QWidget
{
    Q_OBJECT
  public:
    // Builds (loads) the tool window of a menu button and returns it, not yet
    // shown; the menu shows it modeless. The tool window is a top-level
    // window that owns itself: when its exit button has released the
    // workspace arrays and unloaded the window (deleteLater or
    // WA_DeleteOnClose), it calls `backToMenu`, which shows the menu again.
    // Returning nullptr means the tool could not be opened: the menu shows
    // itself again.
    using ToolOpener = std::function<QWidget *(Session &session, std::function<void()> backToMenu)>;

    explicit MainMenu(Session &session, QWidget *parent = nullptr);
    ~MainMenu() override;

    // Registers the tool of one of the ten tool buttons (by control name:
    // "savings", "savingsComparison", "plan401k", "retirement", "capital",
    // "mortgage", "loan", "compound", "funds", "netWorth") and enables
    // the button; a tool button without a tool stays disabled. False for a
    // name that is not a tool button.
    bool setToolOpener(const QString &buttonName, ToolOpener opener);

    // The controls by name ("savings", "Label2", "MyName" ...).
    QWidget *control(const QString &name) const { return controls_.value(name); }
    QPushButton *button(const QString &name) const;
    // The tool window now open, if any.
    QWidget *openTool() const { return tool_; }
    // Opens the tool of a tool button as its button does; the tool window,
    // or null when none opened (no tool registered, or one is open already).
    QWidget *openTool(const QString &buttonName);

    // Shows the MyName label with the owner's name, or hides it when there is none.
    void refreshOwnerName();

  public slots:
    // Shows the menu again (a tool's exit, the Personalize dialog's end).
    void showMenu();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void startHelp(const QString &helpFile);
    void about();
    void personalize();
    void exitProgram();

    Session &session_;
    Controls controls_;
    QHash<QString, ToolOpener> openers_;
    QPointer<QWidget> tool_;
    bool exiting_ = false;
};

} // namespace tw
