// Every window built from a control table, in each of its variants: no two
// of its controls answer to the same access key (the second would act on a
// later press of the key, as sorting once did on the open button's Alt+O),
// and the window is wide enough for its title.

#include "app/mainmenu.h"
#include "calc/capitalwindow.h"
#include "calc/compoundwindow.h"
#include "calc/mortgagewindow.h"
#include "calc/plan401kwindow.h"
#include "calc/retirementwindow.h"
#include "calc/savings.h"
#include "calc/savingswindow.h"
#include "calc/yearinvestmentsdialog.h"
#include "core/chartdata.h"
#include "core/session.h"
#include "funds/fundmenu.h"
#include "funds/fundmodel.h"
#include "funds/fundpicker.h"
#include "funds/fundtablewindow.h"
#include "funds/priceswindow.h"
#include "funds/recordform.h"
#include "networth/networthwindow.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"
#include "widgets/controls.h"
#include "widgets/graphwindow.h"
#include "widgets/headingprompt.h"
#include "widgets/numberprompt.h"
#include "widgets/personalizedialog.h"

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
        std::function<QWidget *(Session &)> open;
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
    // The investment manager's windows work on the fund menu's ledger,
    // which outlives them.
    FundLedger ledger;
    auto fundsWith = [&ledger](auto open) {
        return [&ledger, open](Session &session) -> QWidget * {
            ledger = FundLedger();
            createFundTables(ledger);
            addFund(ledger, "Growth Fund");
            return open(session);
        };
    };
    Array1<Currency> yearInputs;
    bool yearInputEdited = false;
    const Variant variants[] = {
        {"main menu", [](Session &session) { return new MainMenu(session); }, {}},
        {"savings planning",
         [&](Session &session) {
             return new SavingsWindow(session, SavingsWindow::Purpose::Plan, none);
         },
         {{"quick help open", clickButton("Help1")}}},
        {"savings comparisons",
         [&](Session &session) {
             return new SavingsWindow(session, SavingsWindow::Purpose::Compare, none);
         },
         {}},
        {"investments during a year",
         [&](Session &session) {
             yearInputs.redim(8); // as the savings window has done
             return new YearInvestmentsDialog(yearInputs, yearInputEdited, session, [] {});
         },
         {}},
        {"capital required",
         [&](Session &session) { return new CapitalWindow(session, none); },
         {{"quick help open", clickButton("Help1")}}},
        {"retirement income",
         [&](Session &session) { return new RetirementWindow(session, none); },
         {{"quick help open", clickButton("Help2")}}},
        {"401(k)",
         [&](Session &session) { return new Plan401kWindow(session, none); },
         {{"quick help open", clickButton("Help1")}}},
        {"mortgages",
         [&](Session &session) {
             return new MortgageWindow(session, MortgageWindow::Purpose::Mortgage, none);
         },
         {{"quick help open", clickButton("Help4")}}},
        {"loans",
         [&](Session &session) {
             return new MortgageWindow(session, MortgageWindow::Purpose::Loan, none);
         },
         {}},
        {"compound growth",
         [&](Session &session) { return new CompoundWindow(session, none); },
         {{"quick help open", clickButton("Help8")}}},
        {"personalize", [](Session &session) { return new PersonalizeDialog(session); }, {}},
        {"heading prompt", [](Session &) { return new HeadingPrompt(); }, {}},
        {"graph of the funds",
         fundsWith([&ledger](Session &) {
             return new GraphWindow(fundsChart(ledger.fundNames, ledger.summary, ledger.fundCount,
                                               SummaryCol::GainPercent, SummaryCol::CurrentTotal),
                                    [] {});
         }),
         {}},
        {"fund menu", [&](Session &session) { return new FundMenu(session, none); }, {}},
        {"fund list", fundsWith([&ledger](Session &) { return new FundPicker(ledger); }), {}},
        {"record form",
         [&](Session &session) {
             ledger = FundLedger();
             createFundTables(ledger);
             return new RecordForm(ledger, session, none);
         },
         {{"a new fund's first record being typed",
           [](QWidget *w) {
               HeadingPrompt::setScript(
                   [](HeadingPrompt &) { return QStringLiteral("Growth Fund"); });
               static_cast<RecordForm *>(w)->button("createfund")->click();
               HeadingPrompt::setScript({});
           }}}},
        {"fund listing",
         fundsWith([&](Session &session) {
             return new FundTableWindow(ledger, session, FundTableWindow::Layout::Listing, none);
         }),
         {}},
        {"fund value table",
         fundsWith([&](Session &session) {
             return new FundTableWindow(ledger, session, FundTableWindow::Layout::CurrentValues,
                                        none);
         }),
         {}},
        {"current prices",
         fundsWith([&](Session &session) { return new PricesWindow(ledger, session, none); }),
         {}},
        {"value prompt",
         [](Session &) { return new NumberPrompt(NumberPrompt::priceQuestion()); },
         {}},
        {"net worth",
         [&](Session &session) { return new NetWorthWindow(session, none); },
         {{"quick help open", clickButton("Help9")}}},
    };
    for (const Variant &v : variants) {
        Session fresh;
        fresh.currencySymbol = "$";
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
