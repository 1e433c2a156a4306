#include "app/startup.h"

#include "app/workspace.h"
#include "calc/calcinpt.h"
#include "common/dialogs.h"
#include "common/settings.h"
#include "funds/fundmenu.h"

#include <QCoreApplication>
#include <QDir>

namespace tw
{

void ReadSettings(Workspace &ws, MenuMain &menu)
{
    const SettingsRead read = readSettingsFile(SettingsFileName);
    ws.CurrencySymbol = read.s.currencySymbol;
    ws.PrinterFontChoice = static_cast<std::int16_t>(read.s.printerFontChoice);
    ws.OwnerName = read.s.ownerName;
    if (!read.complete)
        ws.LinesPerPage = 53;
    menu.refreshOwnerName();
    // Said once; the file stays as it is until the user saves new settings.
    if (!read.unreadable.empty())
        dialogs().message(&menu,
                          QString::fromStdString(read.unreadable) +
                              QStringLiteral(" The program uses the standard settings."),
                          QStringLiteral("Personal Settings"), MsgButtons::Ok, MsgIcon::Warning);
}

void registerTools(MenuMain &menu)
{
    // One line per tool window. The menu sets Mode first where a tool has
    // two variants.
    auto savings = [](Workspace &ws, std::function<void()> back) -> QWidget * {
        return new CalcInpt(ws, std::move(back));
    };
    menu.setToolOpener(QStringLiteral("Savings"), savings);
    menu.setToolOpener(QStringLiteral("SavingComp"), savings);
    menu.setToolOpener(QStringLiteral("Manager"),
                       [](Workspace &ws, std::function<void()> back) -> QWidget * {
                           return new FundMenu(ws, std::move(back));
                       });
}

StartedWindows startUp(Workspace &ws, const QString &programFolder)
{
    StartedWindows w;
    w.menu = std::make_unique<MenuMain>(ws);
    registerTools(*w.menu);

    // Files named without a folder (settings, help) live in the program's
    // folder; if it cannot be entered the program goes on where it is.
    QDir::setCurrent(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : programFolder);
    ReadSettings(ws, *w.menu);

    w.backdrop = std::make_unique<Bakgnd>();
    w.backdrop->show();
    w.menu->showMenu();
    return w;
}

} // namespace tw
