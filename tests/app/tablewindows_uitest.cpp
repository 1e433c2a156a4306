// Every window built from a control table, in each of its variants: no two
// of its controls answer to the same access key (the second would act on a
// later press of the key, as sorting once did on the open button's Alt+O),
// and the window is wide enough for its title.

#include "app/mainmenu.h"
#include "core/workspace.h"
#include "calc/capitalwindow.h"
#include "calc/savingswindow.h"
#include "calc/yearinvestmentsdialog.h"
#include "calc/mortgagewindow.h"
#include "calc/compoundwindow.h"
#include "calc/retirementwindow.h"
#include "calc/plan401kwindow.h"
#include "calc/savings.h"
#include "widgets/personalizedialog.h"
#include "widgets/controls.h"
#include "widgets/graphwindow.h"
#include "widgets/headingprompt.h"
#include "funds/priceswindow.h"
#include "funds/fundpicker.h"
#include "funds/fundmenu.h"
#include "funds/fundmodel.h"
#include "widgets/numberprompt.h"
#include "funds/recordform.h"
#include "funds/fundtablewindow.h"
#include "networth/networthwindow.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tw
{
namespace
{

// The access key of a caption: the letter after a single '&', upper case.
QChar accessKey(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
        ++i; // "&&" is an ampersand shown
    }
    return {};
}

// Access keys shared by controls of `window` (its own windows excluded),
// shown or hidden: "O: Loadfile SortRec".
std::vector<std::string> sharedKeys(QWidget *window)
{
    std::map<QChar, QStringList> byKey;
    auto note = [&](QWidget *w, const QString &caption) {
        if (w->window() != window)
            return;
        if (const QChar k = accessKey(caption); !k.isNull())
            byKey[k].push_back(w->objectName());
    };
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        note(b, b->text());
    for (QGroupBox *g : window->findChildren<QGroupBox *>())
        note(g, g->title());
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy())
            note(l, l->text());
    std::vector<std::string> shared;
    for (const auto &[key, names] : byKey)
        if (names.size() > 1)
            shared.push_back(QString(key).toStdString() + ":" +
                             names.join(QLatin1Char(' ')).toStdString());
    return shared;
}

class TableWindows : public ::testing::Test
{
  protected:
    void SetUp() override { fake.acceptAnyMessage = true; }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Checks one window as it is now.
    void check(QWidget *window, const std::string &what)
    {
        EXPECT_EQ(sharedKeys(window), std::vector<std::string>{}) << what;
        if (!window->windowTitle().isEmpty()) {
            EXPECT_GE(window->width(), titleBarWidth(window->windowTitle()))
                << what << ": \"" << window->windowTitle().toStdString() << "\" is cut";
        }
    }

    test::TempCurrentFolder folder;
    test::FakeDialogs fake;
};

TEST_F(TableWindows, NoTwoControlsShareAnAccessKeyAndEveryTitleFits)
{
    auto none = [] {};
    // A window in one variant: how to open it, and what changes its
    // captions afterwards (a second look is taken after each step).
    struct Variant {
        const char *what;
        std::function<QWidget *(Workspace &)> open;
        std::vector<std::pair<const char *, std::function<void(QWidget *)>>> steps;
    };
    auto clickButton = [](const char *name) {
        return [name](QWidget *w) {
            if (auto *b = w->findChild<QPushButton *>(QString::fromLatin1(name)))
                b->click();
            else
                ADD_FAILURE() << "no button " << name;
        };
    };
    auto withMode = [](std::int16_t mode, auto open) {
        return [mode, open](Workspace &ws) -> QWidget * {
            ws.Mode = mode;
            return open(ws);
        };
    };
    auto fundsWith = [](auto open) {
        return [open](Workspace &ws) -> QWidget * {
            createFundTables(ws);
            addFund(ws, "Growth Fund");
            return open(ws);
        };
    };
    const Variant variants[] = {
        {"main menu", [](Workspace &ws) { return new MainMenu(ws); }, {}},
        {"savings planning",
         withMode(Modes::SavingsPlan, [&](Workspace &ws) { return new SavingsWindow(ws, none); }),
         {{"quick help open", clickButton("Help1")}}},
        {"savings comparisons",
         withMode(Modes::SavingsCompare, [&](Workspace &ws) { return new SavingsWindow(ws, none); }),
         {}},
        {"investments during a year",
         [](Workspace &ws) {
             dimensionSavingsArrays(ws); // as the savings window has done
             return new YearInvestmentsDialog(ws, [] {});
         },
         {}},
        {"capital required",
         [&](Workspace &ws) { return new CapitalWindow(ws, none); },
         {{"quick help open", clickButton("Help1")}}},
        {"retirement income",
         [&](Workspace &ws) { return new RetirementWindow(ws, none); },
         {{"quick help open", clickButton("Help2")}}},
        {"401(k)",
         [&](Workspace &ws) { return new Plan401kWindow(ws, none); },
         {{"quick help open", clickButton("Help1")}}},
        {"mortgages",
         withMode(Modes::Mortgage, [&](Workspace &ws) { return new MortgageWindow(ws, none); }),
         {{"quick help open", clickButton("Help4")}}},
        {"loans", withMode(Modes::Loan, [&](Workspace &ws) { return new MortgageWindow(ws, none); }), {}},
        {"compound growth",
         [&](Workspace &ws) { return new CompoundWindow(ws, none); },
         {{"quick help open", clickButton("Help8")}}},
        {"personalize", [](Workspace &ws) { return new PersonalizeDialog(ws); }, {}},
        {"heading prompt", [](Workspace &ws) { return new HeadingPrompt(ws); }, {}},
        {"graph of the funds",
         fundsWith([](Workspace &ws) {
             ws.GraphKind = GraphKinds::Funds;
             return new GraphWindow(ws, [](int) {});
         }),
         {}},
        {"fund menu", [&](Workspace &ws) { return new FundMenu(ws, none); }, {}},
        {"fund list", fundsWith([](Workspace &ws) { return new FundPicker(ws); }), {}},
        {"record form",
         [&](Workspace &ws) {
             createFundTables(ws);
             return new RecordForm(ws, none);
         },
         {{"a new fund's first record being typed",
           [](QWidget *w) {
               HeadingPrompt::setScript([](HeadingPrompt &) { return QStringLiteral("Growth Fund"); });
               static_cast<RecordForm *>(w)->button("createfund")->click();
               HeadingPrompt::setScript({});
           }}}},
        {"fund listing",
         fundsWith(
             withMode(Modes::DisplayFunds, [&](Workspace &ws) { return new FundTableWindow(ws, none); })),
         {}},
        {"fund value table",
         fundsWith(withMode(Modes::None, [&](Workspace &ws) { return new FundTableWindow(ws, none); })),
         {}},
        {"current prices", fundsWith([&](Workspace &ws) { return new PricesWindow(ws, none); }), {}},
        {"value prompt", [](Workspace &ws) { return new NumberPrompt(ws); }, {}},
        {"net worth",
         [&](Workspace &ws) { return new NetWorthWindow(ws, none); },
         {{"quick help open", clickButton("Help9")}}},
    };
    for (const Variant &v : variants) {
        Workspace fresh;
        fresh.CurrencySymbol = "$";
        std::unique_ptr<QWidget> window;
        try {
            window.reset(v.open(fresh));
        } catch (const std::exception &e) {
            ADD_FAILURE() << v.what << ": " << e.what();
            continue;
        }
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QApplication::processEvents();
        check(window.get(), v.what);
        for (const auto &[step, act] : v.steps) {
            act(window.get());
            QApplication::processEvents();
            check(window.get(), std::string(v.what) + ", " + step);
        }
        window->hide();
    }
}

} // namespace
} // namespace tw
