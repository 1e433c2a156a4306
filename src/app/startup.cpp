#include "app/startup.h"

#include "app/commandline.h"

#include "calc/capitalwindow.h"
#include "calc/compoundwindow.h"
#include "calc/mortgagewindow.h"
#include "calc/plan401kwindow.h"
#include "calc/retirementwindow.h"
#include "calc/savingswindow.h"
#include "core/fileread.h"
#include "core/session.h"
#include "core/settings.h"
#include "funds/fundmenu.h"
#include "networth/networthwindow.h"
#include "widgets/dialogs.h"
#include "widgets/userfiles.h"

#include <QDir>
#include <QFile>
#include <QPointer>

namespace tw
{

void readSettings(Session &session, MainMenu &menu)
{
    const SettingsRead read = readSettingsFile(QFile::encodeName(settingsFilePath()).toStdString());
    session.apply(read.s);
    menu.refreshOwnerName();
    // Said once; the file stays as it is until the user saves new settings.
    if (!read.unreadable.empty())
        dialogs().message(&menu,
                          QString::fromStdString(read.unreadable) +
                              QStringLiteral(" The program uses the standard settings."),
                          QStringLiteral("Personal Settings"), MsgButtons::Ok, MsgIcon::Warning);
}

namespace
{
// Puts the backdrop up behind the menu once the menu has painted: the
// window manager then frames and maps the menu alone first, and the menu is
// on screen as soon as a bare window would be. The backdrop lies exactly
// under the menu, so nothing shows it until the menu hides; if the menu
// hides before it painted (a tool opened at start), it goes up at once.
class BackdropAfterMenu : public QObject
{
  public:
    BackdropAfterMenu(Backdrop &backdrop, MainMenu &menu)
        : QObject(&menu), backdrop_(&backdrop), menu_(&menu)
    {
        menu.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Close) {
            closing_ = true; // the program ends: nothing goes up
        } else if (e->type() == QEvent::Hide) {
            if (!closing_)
                showNow(false);
        } else if (e->type() == QEvent::Paint) {
            // After this paint has reached the screen.
            QMetaObject::invokeMethod(
                this, [this] { showNow(true); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void showNow(bool raiseMenu)
    {
        if (menu_)
            menu_->removeEventFilter(this);
        if (backdrop_ && !backdrop_->isVisible()) {
            backdrop_->show();
            if (raiseMenu && menu_ && menu_->isVisible())
                menu_->raise();
        }
        deleteLater();
    }

    QPointer<Backdrop> backdrop_;
    // Held as a plain widget: its Hide reaches the filter from ~QWidget too,
    // when the object is no longer a MainMenu.
    QPointer<QWidget> menu_;
    bool closing_ = false;
};

void showBackdropBehind(Backdrop &backdrop, MainMenu &menu)
{
    new BackdropAfterMenu(backdrop, menu);
}

// The opener of a tool window that takes the session and the way back.
template <typename Tool> MainMenu::ToolOpener toolOf()
{
    return [](Session &session, std::function<void()> back) -> QWidget * {
        return new Tool(session, std::move(back));
    };
}
} // namespace

void registerTools(MainMenu &menu)
{
    // One line per tool button; a window with two purposes gets one from its
    // button.
    using Back = std::function<void()>;
    menu.setToolOpener(QStringLiteral("savings"), [](Session &session, Back back) -> QWidget * {
        return new SavingsWindow(session, SavingsWindow::Purpose::Plan, std::move(back));
    });
    menu.setToolOpener(
        QStringLiteral("savingsComparison"), [](Session &session, Back back) -> QWidget * {
            return new SavingsWindow(session, SavingsWindow::Purpose::Compare, std::move(back));
        });
    menu.setToolOpener(QStringLiteral("mortgage"), [](Session &session, Back back) -> QWidget * {
        return new MortgageWindow(session, MortgageWindow::Purpose::Mortgage, std::move(back));
    });
    menu.setToolOpener(QStringLiteral("loan"), [](Session &session, Back back) -> QWidget * {
        return new MortgageWindow(session, MortgageWindow::Purpose::Loan, std::move(back));
    });
    menu.setToolOpener(QStringLiteral("capital"), toolOf<CapitalWindow>());
    menu.setToolOpener(QStringLiteral("retirement"), toolOf<RetirementWindow>());
    menu.setToolOpener(QStringLiteral("plan401k"), toolOf<Plan401kWindow>());
    menu.setToolOpener(QStringLiteral("compound"), toolOf<CompoundWindow>());
    menu.setToolOpener(QStringLiteral("funds"), toolOf<FundMenu>());
    menu.setToolOpener(QStringLiteral("netWorth"), toolOf<NetWorthWindow>());
}

namespace
{

// Neither data file is larger (the readers refuse more).
constexpr std::size_t kStartFileBytes = 1024 * 1024;

} // namespace

void openAtStart(MainMenu &menu, const std::string &file)
{
    std::string tool = toolForFile(file);
    if (tool.empty()) {
        // A file the desktop knew by what it holds, named without its
        // extension: what it holds decides here too.
        const FileRead read = readBoundedFile(file, kStartFileBytes, "too large");
        if (read.ok)
            tool = toolForContent(read.bytes);
    }
    if (tool.empty()) {
        if (!menu.isVisible())
            menu.showMenu();
        dialogs().message(&menu,
                          QStringLiteral("Thriftwell opens investment files (.qvs) and net worth "
                                         "files (.qvw); \"%1\" is neither.")
                              .arg(QString::fromStdString(file)),
                          QStringLiteral("Thriftwell"), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    QWidget *window = menu.openTool(QString::fromStdString(tool));
    if (auto *funds = qobject_cast<FundMenu *>(window))
        funds->openFile(file);
    else if (auto *netWorth = qobject_cast<NetWorthWindow *>(window))
        netWorth->openFile(file);
}

StartedWindows startUp(Session &session, const QString &workFolder, const std::string &file)
{
    StartedWindows w;
    w.menu = std::make_unique<MainMenu>(session);
    registerTools(*w.menu);

    // Files named without a folder (settings, help) live in the program's
    // folder; if it cannot be entered the program goes on where it is.
    QDir::setCurrent(workFolder.isEmpty() ? programFolder() : workFolder);
    readSettings(session, *w.menu);

    w.backdrop = std::make_unique<Backdrop>();
    if (file.empty()) {
        w.menu->showMenu();
        showBackdropBehind(*w.backdrop, *w.menu);
        return w;
    }
    // The tool of a file given at start is the first window the user works
    // in. The menu does not go up first: shown and hidden at once, it kept
    // the keyboard, hidden, while the tool was on screen. The backdrop goes
    // up before the tool, so that the tool is the last window shown and the
    // one the window manager and the toolkit make active.
    w.backdrop->show();
    openAtStart(*w.menu, file);
    return w;
}

} // namespace tw
