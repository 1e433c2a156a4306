/*
 * Builds the start-up menu window from a control table and routes its buttons: the ten tool
 * buttons open a tool through an opener registered by name, and the others start help, show the
 * information box, run the Personalize dialog or end the program. Tool buttons start disabled and
 * are enabled only through setToolOpener. openTool hides the menu and hands the opener a callback
 * that brings the menu back through showMenu; until then tool_ holds the open tool and blocks a
 * second one. exiting_ lets exitProgram and closeEvent end the program without going round twice.
 */
#include "app/mainmenu.h"

#include "core/session.h"
#include "widgets/dialogs.h"
#include "widgets/fonts.h"
#include "widgets/guard.h"
#include "widgets/personalizedialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tw
{

namespace
{

// The buttons that open a tool.
constexpr const char *kToolButtons[] = {"savings", "savingsComparison", "plan401k", "retirement",
                                        "capital", "mortgage",          "loan",     "compound",
                                        "funds",   "netWorth"};

// A linear comparison with the ten names of kToolButtons; labels and other buttons such as "about"
// give false.
bool isToolButton(const QString &name)
{
    for (const char *t : kToolButtons)
        if (name == QLatin1String(t))
            return true;
    return false;
}

// The program runs on Linux desktops: its name alone.
const QString kTitle = QStringLiteral("Thriftwell");

} // namespace

MainMenu::MainMenu(Session &session, QWidget *parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("MenuMain"));
    // The blue is painted (paintEvent), not put into the window's palette,
    // which the buttons would inherit: they keep the standard palette, so
    // they look like buttons and share the style's cached button images.
    setupWindow(this, kTitle, 60, 345, 9480, 6360, Colour::Default);
    // paintEvent fills the whole rectangle, so the toolkit need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowIcon(programIcon());

    using C = Colour;
    const double B = 9.75; // the buttons' font
    // Each row gives the control's name, kind, text, position and size, two colours, font size and
    // flags; the names are what control, button and the opener table look controls up by.
    controls_ = buildControls(
        this,
        {
            {"Label1", Kind::Label, "", 690, 120, 8205, 825, C::LightGrey, C::Default, 8.25,
             Bordered},
            {"Label2", Kind::Label, kTitle, 780, 210, 8055, 675, C::Black, C::Red, 24,
             Bordered | Centred},
            {"Label3", Kind::Label, "", 690, 1050, 8205, 4785, C::LightGrey, C::Default, 8.25,
             Bordered},
            {"Label4", Kind::Label, "", 780, 1140, 8055, 4605, C::Cyan, C::Default, 8.25, Bordered},
            {"savings", Kind::Button, "Planning your &Savings", 1005, 1300, 3450, 400, C::Default,
             C::Default, B},
            {"plan401k", Kind::Button, "Planning your &401(k)", 1000, 1850, 3450, 400, C::Default,
             C::Default, B},
            {"retirement", Kind::Button, "Planning your &Retirement", 1005, 2400, 3450, 400,
             C::Default, C::Default, B},
            {"savingsComparison", Kind::Button, "Sa&vings Comparisons", 1000, 2950, 3450, 400,
             C::Default, C::Default, B},
            {"capital", Kind::Button, "Amount of &Capital Required", 1000, 3500, 3450, 400,
             C::Default, C::Default, B},
            {"loan", Kind::Button, "&Payment on a Loan", 1000, 4050, 3450, 400, C::Default,
             C::Default, B},
            {"mortgage", Kind::Button, "&Mortgages", 1005, 4600, 3450, 400, C::Default, C::Default,
             B},
            {"funds", Kind::Button, "&Investment Manager", 5150, 1300, 3450, 400, C::Default,
             C::Default, B},
            {"netWorth", Kind::Button, "&Net Worth", 5150, 1850, 3450, 400, C::Default, C::Default,
             B},
            {"compound", Kind::Button, "&Find Annual Compound Growth", 5150, 2400, 3450, 400,
             C::Default, C::Default, B},
            {"getRich", Kind::Button, "How to &Get Rich and Stay Rich", 5150, 2950, 3450, 400,
             C::Default, C::Default, B},
            {"howToUse", Kind::Button, "&How to Use the Program", 5150, 3510, 3450, 400, C::Default,
             C::Default, B},
            {"about", Kind::Button, "&About...", 5150, 4050, 3450, 400, C::Default, C::Default, B},
            {"InitCurrFont", Kind::Button, "Persona&lize Settings", 5150, 4600, 3450, 400,
             C::Default, C::Default, B},
            {"exitButton", Kind::Button, "E&xit Thriftwell", 3510, 5220, 2520, 405, C::Default,
             C::Default, B},
            {"MyName", Kind::Label, "", 4725, 6030, 0, 0, C::Cyan, C::Default, 8.25,
             Bordered | Centred | AutoSize | Hidden},
        });
    // The title's font from the table is replaced with the bold serif face of the same size.
    controls_.value(QStringLiteral("Label2"))->setFont(serifBold(24));
    for (const char *t : kToolButtons) {
        const QString name = QLatin1String(t);
        QPushButton *b = button(name);
        b->setEnabled(false); // until its tool is registered
        // The name is captured by value, so each button opens its own tool through openTool, and
        // the opener table decides whether anything happens.
        connect(b, &QPushButton::clicked, this, [this, name] { openTool(name); });
    }
    connect(button(QStringLiteral("howToUse")), &QPushButton::clicked, this,
            [this] { startHelp(QStringLiteral("Twluse.hlp")); });
    connect(button(QStringLiteral("getRich")), &QPushButton::clicked, this,
            [this] { startHelp(QStringLiteral("twldata.grs")); });
    connect(button(QStringLiteral("about")), &QPushButton::clicked, this, [this] { about(); });
    connect(button(QStringLiteral("InitCurrFont")), &QPushButton::clicked, this,
            [this] { personalize(); });
    connect(button(QStringLiteral("exitButton")), &QPushButton::clicked, this,
            [this] { exitProgram(); });
}

// The QPointer is null once the tool has deleted itself, and deleting null does nothing.
MainMenu::~MainMenu()
{
    // A tool still open when the program ends goes before the session it uses.
    delete tool_.data();
}

QPushButton *MainMenu::button(const QString &name) const
{
    // qobject_cast gives null for a label's name or for a name not in the table.
    return qobject_cast<QPushButton *>(controls_.value(name));
}

bool MainMenu::setToolOpener(const QString &buttonName, ToolOpener opener)
{
    // Only the ten tool buttons are accepted, and each is a button in the table, so the lookup
    // below finds one.
    if (!isToolButton(buttonName))
        return false;
    // An empty function unregisters the tool and disables its button.
    const bool usable = static_cast<bool>(opener);
    if (usable)
        openers_.insert(buttonName, std::move(opener));
    else
        openers_.remove(buttonName);
    button(buttonName)->setEnabled(usable);
    return true;
}

void MainMenu::refreshOwnerName()
{
    auto *name = qobject_cast<QLabel *>(controls_.value(QStringLiteral("MyName")));
    const QString owner = QString::fromStdString(session_.ownerName);
    name->setText(owner);
    // The label is auto-sized, so its size follows the new text before it is shown or hidden.
    name->adjustSize();
    name->setVisible(!owner.isEmpty());
}

void MainMenu::showMenu()
{
    // A tool hands back by showing the menu: it is no longer open, even if
    // its window is not yet deleted.
    tool_ = nullptr;
    show();
    raise();
    activateWindow();
}

QWidget *MainMenu::openTool(const QString &buttonName)
{
    // Both refusals come before the menu is hidden, so a button without a tool, or a second tool,
    // leaves the menu as it is.
    auto it = openers_.constFind(buttonName);
    if (it == openers_.constEnd())
        return nullptr;
    // One tool at a time.
    if (tool_)
        return nullptr;
    hide();
    // The way back holds the menu through a QPointer, so a tool that exits after the menu is gone
    // calls nothing.
    QPointer<MainMenu> self(this);
    QWidget *tool = (*it)(session_, [self] {
        if (self)
            self->showMenu();
    });
    // A tool that could not be built brings the menu straight back.
    if (!tool) {
        showMenu();
        return nullptr;
    }
    tool_ = tool;
    tool->show();
    // The tool takes the keyboard at once, however the program was started.
    tool->raise();
    tool->activateWindow();
    if (buttonName == QLatin1String("capital"))
        hide();
    return tool;
}

void MainMenu::startHelp(const QString &helpFile)
{
    QString error;
    // startHelpViewer reports success as true; on failure it may leave error empty, and then a
    // message naming the file is used.
    if (dialogs().startHelpViewer(helpFile, &error))
        return;
    if (error.isEmpty())
        error = QStringLiteral("The help file %1 could not be opened.").arg(helpFile);
    dialogs().message(this, error, QStringLiteral("Help"), MsgButtons::Ok, MsgIcon::Warning);
}

void MainMenu::about()
{
    // The text is the title and version after seventeen spaces, as in "Thriftwell v" followed by
    // TW_VERSION.
    dialogs().message(this,
                      QString(17, QLatin1Char(' ')) + kTitle + QStringLiteral(" v") +
                          QStringLiteral(TW_VERSION),
                      kTitle, MsgButtons::Ok, MsgIcon::Information);
}

void MainMenu::personalize()
{
    hide();
    {
        // The modal dialog is scoped so that it has ended and been destroyed before the owner's
        // name is read from the session again.
        PersonalizeDialog dialog(session_, this);
        dialog.exec();
    }
    refreshOwnerName();
    showMenu();
}

void MainMenu::exitProgram()
{
    // No tool is open while the menu can be clicked, so nothing is unsaved.
    exiting_ = true;
    // exiting_ is set first, so the menu's closeEvent, reached through closeAllWindows, accepts
    // without checking for a dialog over it and without calling exitProgram again.
    QApplication::closeAllWindows();
    QApplication::quit();
}

void MainMenu::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), colourOf(Colour::Blue));
}

void MainMenu::closeEvent(QCloseEvent *event)
{
    // A window manager close is refused while a modal dialog covers the menu; the closes sent by
    // exitProgram pass because exiting_ is already true.
    if (!exiting_ && modalDialogOver(this)) {
        event->ignore();
        return;
    }
    event->accept();
    // Closed by the window manager: the program ends, as with the exit button.
    if (!exiting_)
        exitProgram();
}

} // namespace tw
