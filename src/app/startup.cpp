#include "app/startup.h"

#include "app/workspace.h"
#include "calc/calcaptl.h"
#include "calc/calcinpt.h"
#include "calc/cdnmort.h"
#include "calc/findcomp.h"
#include "calc/income.h"
#include "calc/plank.h"
#include "common/dialogs.h"
#include "common/settings.h"
#include "common/userfiles.h"
#include "funds/currvalue.h"
#include "funds/fundmenu.h"
#include "funds/table1.h"
#include "networth/dispnet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tw
{

void ReadSettings(Workspace &ws, MenuMain &menu)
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
template <typename Tool> MenuMain::ToolOpener toolOf()
{
    return [](Workspace &ws, std::function<void()> back) -> QWidget * {
        return new Tool(ws, std::move(back));
    };
}
} // namespace

void registerTools(MenuMain &menu)
{
    // One line per tool window. The menu sets Mode first where a tool has
    // two variants.
    menu.setToolOpener(QStringLiteral("Savings"), toolOf<CalcInpt>());
    menu.setToolOpener(QStringLiteral("SavingComp"), toolOf<CalcInpt>());
    menu.setToolOpener(QStringLiteral("Canadian"), toolOf<CdnMort>());
    menu.setToolOpener(QStringLiteral("LoanPmt"), toolOf<CdnMort>());
    menu.setToolOpener(QStringLiteral("HowMuch"), toolOf<CalCaptl>());
    menu.setToolOpener(QStringLiteral("Retirement"), toolOf<Income>());
    menu.setToolOpener(QStringLiteral("Plan401K"), toolOf<PlanK>());
    menu.setToolOpener(QStringLiteral("Compound"), toolOf<FindComp>());
    menu.setToolOpener(QStringLiteral("Manager"), toolOf<FundMenu>());
    FundMenu::setDisplayOpener(openFundDisplay);
    FundMenu::setCurrentValueOpener(openCurrentPrices);
    menu.setToolOpener(QStringLiteral("NetWorth"), toolOf<DispNet>());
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
