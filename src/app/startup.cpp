#include "app/startup.h"

#include "core/workspace.h"
#include "calc/capitalwindow.h"
#include "calc/savingswindow.h"
#include "calc/mortgagewindow.h"
#include "calc/compoundwindow.h"
#include "calc/retirementwindow.h"
#include "calc/plan401kwindow.h"
#include "widgets/dialogs.h"
#include "core/settings.h"
#include "widgets/userfiles.h"
#include "funds/priceswindow.h"
#include "funds/fundmenu.h"
#include "funds/fundtablewindow.h"
#include "networth/networthwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tw
{

void ReadSettings(Workspace &ws, MainMenu &menu)
{
    const SettingsRead read = readSettingsFile(QFile::encodeName(settingsFilePath()).toStdString());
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

namespace
{
// The opener of a tool window that takes the workspace and the way back.
template <typename Tool> MainMenu::ToolOpener toolOf()
{
    return [](Workspace &ws, std::function<void()> back) -> QWidget * {
        return new Tool(ws, std::move(back));
    };
}
} // namespace

void registerTools(MainMenu &menu)
{
    // One line per tool window. The menu sets Mode first where a tool has
    // two variants.
    menu.setToolOpener(QStringLiteral("Savings"), toolOf<SavingsWindow>());
    menu.setToolOpener(QStringLiteral("SavingComp"), toolOf<SavingsWindow>());
    menu.setToolOpener(QStringLiteral("Canadian"), toolOf<MortgageWindow>());
    menu.setToolOpener(QStringLiteral("LoanPmt"), toolOf<MortgageWindow>());
    menu.setToolOpener(QStringLiteral("HowMuch"), toolOf<CapitalWindow>());
    menu.setToolOpener(QStringLiteral("Retirement"), toolOf<RetirementWindow>());
    menu.setToolOpener(QStringLiteral("Plan401K"), toolOf<Plan401kWindow>());
    menu.setToolOpener(QStringLiteral("Compound"), toolOf<CompoundWindow>());
    menu.setToolOpener(QStringLiteral("Manager"), toolOf<FundMenu>());
    FundMenu::setDisplayOpener(openFundDisplay);
    FundMenu::setCurrentValueOpener(openCurrentPrices);
    menu.setToolOpener(QStringLiteral("NetWorth"), toolOf<NetWorthWindow>());
}

StartedWindows startUp(Workspace &ws, const QString &programFolder)
{
    StartedWindows w;
    w.menu = std::make_unique<MainMenu>(ws);
    registerTools(*w.menu);

    // Files named without a folder (settings, help) live in the program's
    // folder; if it cannot be entered the program goes on where it is.
    QDir::setCurrent(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : programFolder);
    ReadSettings(ws, *w.menu);

    w.backdrop = std::make_unique<Backdrop>();
    w.backdrop->show();
    w.menu->showMenu();
    return w;
}

} // namespace tw
