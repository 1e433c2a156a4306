// Every window built from a control table, in each of its variants: no two
// of its controls answer to the same access key (the second would act on a
// later press of the key, as sorting once did on the open button's Alt+O),
// and the window is wide enough for its title. Every tool window grows: at
// its opening size, a middling size and maximised on a 1920 x 1080 screen,
// with its grids full of their widest figures and longest texts, no two
// controls come to overlap, no figure is cut, and the grids take the room.

#include "app/mainmenu.h"
#include "calc/capitalwindow.h"
#include "calc/compoundwindow.h"
#include "calc/mortgagewindow.h"
#include "calc/paymorewindow.h"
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
#include "support/gridcheck.h"
#include "support/tempfolder.h"
#include "widgets/controls.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/headingprompt.h"
#include "widgets/numberprompt.h"
#include "widgets/personalizedialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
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
    // The loop stops one short of the end, so a trailing '&' has no letter and gives no key. For
    // "Sa&&ve &As", the '&' at index 2 is followed by another '&', so i skips past it, and the '&'
    // at index 5 gives 'A'. The letter is upper-cased, so "&open" and "&Open" clash.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
        ++i; // "&&" is an ampersand shown
    }
    // No access key gives a null QChar, and sharedKeys ignores a null key.
    return {};
}

// Access keys shared by controls of `window` (its own windows excluded),
// shown or hidden: "O: Loadfile SortRec".
std::vector<std::string> sharedKeys(QWidget *window)
{
    // Because the map is ordered by key, the result comes out sorted by key and stays the same
    // from run to run, so EXPECT_EQ can print it and compare it.
    std::map<QChar, QStringList> byKey;
    auto note = [&](QWidget *w, const QString &caption) {
        // A control inside a child window (a dialog parented to this one) has a different
        // window(), so it is left out here; it gets its own check when that window is opened.
        if (w->window() != window)
            return;
        if (const QChar k = accessKey(caption); !k.isNull())
            byKey[k].push_back(w->objectName());
    };
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        note(b, b->text());
    for (QGroupBox *g : window->findChildren<QGroupBox *>())
        note(g, g->title());
    // A label's mnemonic only acts when the label has a buddy, so labels without one take no key.
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy())
            note(l, l->text());
    // Only keys held by two or more controls are kept. Each entry is the key, a colon, and the
    // object names in the order they were found.
    std::vector<std::string> shared;
    for (const auto &[key, names] : byKey)
        if (names.size() > 1)
            shared.push_back(QString(key).toStdString() + ":" +
                             names.join(QLatin1Char(' ')).toStdString());
    return shared;
}

// This fixture is created fresh by gtest for each test, together with its temporary folder and
// fake dialogs.
class TableWindows : public ::testing::Test
{
  protected:
    void SetUp() override { fake.acceptAnyMessage = true; }
    void TearDown() override
    {
        // Objects queued with deleteLater during a test are destroyed here, before the next test
        // starts building windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Checks one window as it is now.
    void check(QWidget *window, const std::string &what)
    {
        // The list is compared with an empty one, so a failure prints every clashing key and its
        // controls.
        EXPECT_EQ(sharedKeys(window), std::vector<std::string>{}) << what;
        // An untitled window skips the width check. A titled window must be at least as wide as
        // titleBarWidth reports for its title.
        if (!window->windowTitle().isEmpty()) {
            EXPECT_GE(window->width(), titleBarWidth(window->windowTitle()))
                << what << ": \"" << window->windowTitle().toStdString() << "\" is cut";
        }
    }

    test::TempCurrentFolder folder;
    test::FakeDialogs fake;
};

// Each variant is opened on a fresh Session and checked once as it opens, then again after each of
// its steps, because a step such as opening quick help can change captions.
TEST_F(TableWindows, NoTwoControlsShareAnAccessKeyAndEveryTitleFits)
{
    // This no-op callback is handed to the windows that take one.
    auto none = [] {};
    // A window in one variant: how to open it, and what changes its
    // captions afterwards (a second look is taken after each step).
    struct Variant {
        // This is the label used in failure messages.
        const char *what;
        // This builds the window on the session it is given; the caller owns the result.
        std::function<QWidget *(Session &)> open;
        // Each step is named for the failure message and acts on the open window.
        std::vector<std::pair<const char *, std::function<void(QWidget *)>>> steps;
    };
    // The returned step clicks a named push button. If the name matches nothing, the test fails
    // instead of the step passing silently.
    auto clickButton = [](const char *name) {
        return [name](QWidget *w) {
            if (auto *b = w->findChild<QPushButton *>(QString::fromLatin1(name)))
                b->click();
            else
                ADD_FAILURE() << "no button " << name;
        };
    };
    // The investment manager's windows work on the fund menu's records,
    // which outlive them.
    FundFile fundFile;
    // This wraps an opener so that fundFile is reset and given the fund "Growth Fund" before the
    // window opens. Each funds window then starts from the same file, whatever earlier variants
    // did to it.
    auto fundsWith = [&fundFile](auto open) {
        return [&fundFile, open](Session &session) -> QWidget * {
            fundFile = FundFile();
            addFund(fundFile, "Growth Fund");
            return open(session);
        };
    };
    // These are declared outside the table and the loop, so they live as long as any dialog built
    // on them.
    Currency yearlyAmount;
    FormState yearForm;
    // Variants of one class (Plan and Compare, Mortgage and Loan) show different captions, so each
    // variant is checked on its own.
    const Variant variants[] = {
        {"main menu", [](Session &session) { return new MainMenu(session); }, {}},
        {"savings planning",
         [&](Session &session) {
             return new SavingsWindow(session, SavingsWindow::Purpose::Plan, none);
         },
         {{"quick help open", clickButton("helpButton")}}},
        {"savings comparisons",
         [&](Session &session) {
             return new SavingsWindow(session, SavingsWindow::Purpose::Compare, none);
         },
         {}},
        {"investments during a year",
         [&](Session &session) {
             return new YearInvestmentsDialog(yearlyAmount, yearForm, session, [] {});
         },
         {}},
        {"capital required",
         [&](Session &session) { return new CapitalWindow(session, none); },
         {{"quick help open", clickButton("helpButton")}}},
        {"retirement income",
         [&](Session &session) { return new RetirementWindow(session, none); },
         {{"quick help open", clickButton("helpButton")}}},
        {"401(k)",
         [&](Session &session) { return new Plan401kWindow(session, none); },
         {{"quick help open", clickButton("helpButton")}}},
        {"mortgages",
         [&](Session &session) {
             return new MortgageWindow(session, MortgageWindow::Purpose::Mortgage, none);
         },
         {{"quick help open", clickButton("helpButton")}}},
        {"loans",
         [&](Session &session) {
             return new MortgageWindow(session, MortgageWindow::Purpose::Loan, none);
         },
         {}},
        {"compound growth",
         [&](Session &session) { return new CompoundWindow(session, none); },
         {{"quick help open", clickButton("helpButton")}}},
        {"personalize", [](Session &session) { return new PersonalizeDialog(session); }, {}},
        {"heading prompt", [](Session &) { return new HeadingPrompt(); }, {}},
        {"graph of the funds",
         fundsWith([&fundFile](Session &) {
             // The graph is built from the fund values of the file that fundsWith has just filled.
             return new GraphWindow(fundValueChart(fundFile.book), PrintTo::Printer, [] {});
         }),
         {}},
        {"fund menu", [&](Session &session) { return new FundMenu(session, none); }, {}},
        {"fund list",
         fundsWith([&fundFile](Session &) { return new FundPicker(fundFile.book); }),
         {}},
        {"record form",
         [&](Session &session) {
             // The record form starts from an empty file, with no fund added, so that its step can
             // create the first fund.
             fundFile = FundFile();
             return new RecordForm(fundFile, session, none);
         },
         {{"a new fund's first record being typed",
           [this](QWidget *w) {
               // The heading prompt is scripted to answer "Growth Fund" before the click on
               // createfund, so the step runs without a user typing.
               fake.scriptHeading([](HeadingPrompt &) { return QStringLiteral("Growth Fund"); });
               static_cast<RecordForm *>(w)->button("createfund")->click();
           }}}},
        {"fund listing",
         fundsWith([&](Session &session) {
             return new FundTableWindow(fundFile, session, FundTableWindow::Layout::Listing, 0,
                                        none);
         }),
         {}},
        {"fund value table",
         fundsWith([&](Session &session) {
             return new FundTableWindow(fundFile, session, FundTableWindow::Layout::CurrentValues,
                                        0, none);
         }),
         {}},
        {"current prices",
         fundsWith([&](Session &session) { return new PricesWindow(fundFile, session, none); }),
         {}},
        {"value prompt",
         [](Session &) { return new NumberPrompt(NumberPrompt::priceQuestion()); },
         {}},
        {"net worth",
         [&](Session &session) { return new NetWorthWindow(session, none); },
         {{"quick help open", clickButton("helpButton")}}},
    };
    // The currency symbol is set on each fresh session so that captions and figures carry "$".
    for (const Variant &v : variants) {
        Session fresh;
        fresh.currencySymbol = "$";
        std::unique_ptr<QWidget> window;
        // An opener that throws is reported as a failure, and the remaining variants are still
        // checked.
        try {
            window.reset(v.open(fresh));
        } catch (const std::exception &e) {
            ADD_FAILURE() << v.what << ": " << e.what();
            continue;
        }
        // With WA_DeleteOnClose off, a window that closes itself is not deleted by Qt, and
        // unique_ptr stays its only owner.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // Pending layout and show events are handled before any width or caption is read.
        QApplication::processEvents();
        check(window.get(), v.what);
        // A step's changes are checked after pending events, and its name is added to the label.
        for (const auto &[step, act] : v.steps) {
            act(window.get());
            QApplication::processEvents();
            check(window.get(), std::string(v.what) + ", " + step);
        }
        // The window is hidden before unique_ptr deletes it at the end of the iteration.
        window->hide();
    }
}

// How two controls lie: apart, one on the other, or partly over it.
enum class Lie { Apart, FirstOnSecond, SecondOnFirst, Across };
// The order of the tests matters. Equal rectangles meet b.contains(a) first and give
// FirstOnSecond. For a=(0,0,10,10) and b=(5,5,10,10) they intersect, but neither holds the other,
// which gives Across. The result is not symmetric, so callers must keep the order of each pair.
Lie lieOf(const QRect &a, const QRect &b)
{
    if (!a.intersects(b))
        return Lie::Apart;
    if (b.contains(a))
        return Lie::FirstOnSecond;
    if (a.contains(b))
        return Lie::SecondOnFirst;
    return Lie::Across;
}

// The table's controls of a window that are shown, by name.
std::vector<QWidget *> tableControls(QWidget *window)
{
    // Only direct children are taken. A control counts when it is not a window, has a valid
    // tableRect and would be shown with the window. isVisibleTo works even while the window itself
    // is hidden.
    std::vector<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && tableRect(w).isValid() && w->isVisibleTo(window))
            out.push_back(w);
    return out;
}

using Lies = std::map<std::pair<QString, QString>, Lie>;
// Every pair i<j is keyed by the two object names in findChildren order. Controls that share an
// object name overwrite each other's entries.
Lies liesOf(QWidget *window)
{
    Lies lies;
    const std::vector<QWidget *> c = tableControls(window);
    for (std::size_t i = 0; i < c.size(); ++i)
        for (std::size_t j = i + 1; j < c.size(); ++j)
            lies[{c[i]->objectName(), c[j]->objectName()}] =
                lieOf(c[i]->geometry(), c[j]->geometry());
    return lies;
}

// A computed mortgage for the Pay More window to work on.
MortgageInput aMortgage()
{
    // This mortgage is 100000 at 10.125% over 25 years, using the first compounding text.
    MortgageInput plan;
    plan.principal = Currency::fromInt(100000);
    plan.ratePercent = Currency::fromDouble(10.125);
    plan.term = Currency::fromInt(25);
    plan.compounding = std::string(kCompoundingTexts[0]);
    return plan;
}

// How much of its view's width a grid's columns take (1: all of it).
double columnsShare(Grid &grid)
{
    // Pending layout is handled first, so the widths read below are current.
    QApplication::processEvents();
    QTableView *view = grid.view();
    // With fixed columns, the vertical header counts both as room and as used width. For a header
    // of 40, a viewport of 760 and columns of 720, the share is (720+40)/(760+40) = 0.95.
    const int header = grid.fixedCols() ? view->verticalHeader()->width() : 0;
    const int room = view->viewport()->width() + header;
    // A view with no width counts as full, so it returns 1 instead of dividing by zero.
    return room > 0 ? double(view->horizontalHeader()->length() + header) / room : 1.0;
}

// The rows of a grid that are in view, whole or in part.
int rowsInView(Grid &grid)
{
    QApplication::processEvents();
    QTableView *view = grid.view();
    // rowAt returns -1 when the last pixel lies below the final row. The count then runs to the
    // model's last row. For 5 rows in a taller viewport, it gives 4 - 0 + 1 = 5.
    const int last = view->rowAt(view->viewport()->height() - 1);
    return (last < 0 ? view->model()->rowCount() - 1 : last) - view->rowAt(0) + 1;
}

// The shown buttons of a window by the row their table puts them in (the
// same top), left to right.
std::map<int, std::vector<QPushButton *>> buttonRows(QWidget *window)
{
    // Rows are keyed by tableRect, the place the table gives each button, not by its current
    // geometry. The rows found at opening therefore still name the same buttons after a resize.
    std::map<int, std::vector<QPushButton *>> rows;
    for (QWidget *w : tableControls(window))
        if (auto *b = qobject_cast<QPushButton *>(w))
            rows[tableRect(b).y()].push_back(b);
    for (auto &[top, row] : rows)
        std::sort(row.begin(), row.end(), [](QPushButton *a, QPushButton *b) {
            return tableRect(a).x() < tableRect(b).x();
        });
    return rows;
}

// Every tool window, opened on `fundFile` where it works on funds.
using WindowOpeners = std::vector<std::pair<const char *, std::function<QWidget *(Session &)>>>;
// Each opener that works on funds calls funds() first, so each opening starts from a file with the
// one fund. The openers keep a reference to fundFile, which must outlive them.
WindowOpeners toolWindows(FundFile &fundFile)
{
    auto none = [] {};
    // This resets the shared file and adds "Growth Fund".
    auto funds = [&fundFile] {
        fundFile = FundFile();
        addFund(fundFile, "Growth Fund");
    };
    return {
        {"savings planning",
         [=, &fundFile](Session &s) {
             return new SavingsWindow(s, SavingsWindow::Purpose::Plan, none);
         }},
        {"savings comparisons",
         [=, &fundFile](Session &s) {
             return new SavingsWindow(s, SavingsWindow::Purpose::Compare, none);
         }},
        {"capital required", [=, &fundFile](Session &s) { return new CapitalWindow(s, none); }},
        {"retirement income", [=, &fundFile](Session &s) { return new RetirementWindow(s, none); }},
        {"401(k)", [=, &fundFile](Session &s) { return new Plan401kWindow(s, none); }},
        {"mortgages",
         [=, &fundFile](Session &s) {
             return new MortgageWindow(s, MortgageWindow::Purpose::Mortgage, none);
         }},
        {"loans",
         [=, &fundFile](Session &s) {
             return new MortgageWindow(s, MortgageWindow::Purpose::Loan, none);
         }},
        {"pay more",
         [=, &fundFile](Session &s) {
             return new PayMoreWindow(s, aMortgage(), QStringLiteral("     $917.53"), none);
         }},
        {"compound growth", [=, &fundFile](Session &s) { return new CompoundWindow(s, none); }},
        {"fund menu", [=, &fundFile](Session &s) { return new FundMenu(s, none); }},
        {"record form",
         [=, &fundFile](Session &s) {
             funds();
             return new RecordForm(fundFile, s, none);
         }},
        {"fund listing",
         [=, &fundFile](Session &s) {
             funds();
             return new FundTableWindow(fundFile, s, FundTableWindow::Layout::Listing, 0, none);
         }},
        {"fund value table",
         [=, &fundFile](Session &s) {
             funds();
             return new FundTableWindow(fundFile, s, FundTableWindow::Layout::CurrentValues, 0,
                                        none);
         }},
        {"current prices",
         [=, &fundFile](Session &s) {
             funds();
             return new PricesWindow(fundFile, s, none);
         }},
        {"net worth", [=, &fundFile](Session &s) { return new NetWorthWindow(s, none); }},
        {"graph",
         [=, &fundFile](Session &) {
             funds();
             return new GraphWindow(fundValueChart(fundFile.book), PrintTo::Printer, [] {});
         }},
    };
}

// Each window is measured at its opening size and then at two larger sizes. It must never lose
// what it had at opening.
TEST_F(TableWindows, EveryToolWindowGrowsWithoutOverlapOrCutFigures)
{
    FundFile fundFile;
    const WindowOpeners windows = toolWindows(fundFile);
    // This text is thirty characters long.
    const QString longText = QStringLiteral("A description thirty chars lon");
    const QString widestFigure = QStringLiteral("-$1,234,567,890.12");
    for (const auto &[what, open] : windows) {
        Session fresh;
        fresh.currencySymbol = "$";
        // Nothing catches a throw here, so an opener that throws ends the whole test.
        std::unique_ptr<QWidget> window(open(fresh));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QApplication::processEvents();
        const QSize opening = window->size();
        // The opening size must equal the minimum size, so the window can grow but can't be shrunk
        // below how it opened.
        EXPECT_EQ(window->minimumSize(), opening) << what;
        EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint) << what;
        // Its grids full: the longest text in the first rows of every
        // column, the widest figure below.
        const QList<Grid *> grids = window->findChildren<Grid *>();
        for (Grid *g : grids) {
            // More rows than the tallest window shows.
            g->setRows(std::max(g->rows(), 80));
            // Rows 1 to 3 of every column take the long text, the widest figure and a percentage,
            // so that every column's width is tested.
            for (int c = 0; c < g->cols(); ++c) {
                g->setText(1, c, longText);
                g->setText(2, c, widestFigure);
                g->setText(3, c, QStringLiteral("12.50%"));
            }
        }
        QApplication::processEvents();
        // Overlaps already present at opening are the baseline. Only a pair that comes to lie
        // differently fails later.
        const Lies atOpening = liesOf(window.get());
        std::map<Grid *, QSize> gridSizes;
        std::map<Grid *, int> gridRows;
        for (Grid *g : grids) {
            gridSizes[g] = g->size();
            gridRows[g] = rowsInView(*g);
            if (g->isVisibleTo(window.get())) {
                // Only grids shown with the window must fill their view at opening; hidden grids
                // are skipped.
                EXPECT_GE(columnsShare(*g), 0.95) << what << " at its opening size";
            }
        }
        const auto buttonsAtOpening = buttonRows(window.get());

        // The sizes are a middling 800x560 and a maximised 1920x1050.
        for (const QSize size : {QSize(800, 560), QSize(1920, 1050)}) {
            const std::string at = std::string(what) + " at " + std::to_string(size.width()) + "x" +
                                   std::to_string(size.height());
            window->resize(size);
            QApplication::processEvents();
            // ASSERT returns from the whole test, so a window that refuses a size stops the checks
            // of every later window as well.
            ASSERT_EQ(window->size(), size) << at;
            // A pair that is apart always passes. Any other lie passes only if the pair lay
            // exactly the same way at opening. A pair missing from the baseline, such as a control
            // shown only now, fails unless it is apart.
            for (const auto &[pair, lie] : liesOf(window.get())) {
                const auto before = atOpening.find(pair);
                if (lie != Lie::Apart && (before == atOpening.end() || before->second != lie))
                    ADD_FAILURE() << at << ": " << pair.first.toStdString() << " and "
                                  << pair.second.toStdString() << " come to overlap";
            }
            // Every shown table control must lie wholly inside the window's own rectangle.
            for (QWidget *w : tableControls(window.get()))
                EXPECT_TRUE(window->rect().contains(w->geometry()))
                    << at << ": " << w->objectName().toStdString() << " leaves the window";
            for (Grid *g : grids) {
                if (!g->isVisibleTo(window.get()))
                    continue;
                // Any cell text that test::cutTexts reports as cut is a failure.
                EXPECT_EQ(test::cutTexts(*g), std::vector<std::string>{}) << at;
                // Grids must grow strictly in both width and height and show more rows than at
                // opening. A grid that only keeps its size fails.
                EXPECT_GT(g->width(), gridSizes[g].width()) << at;
                EXPECT_GT(g->height(), gridSizes[g].height()) << at;
                EXPECT_GT(rowsInView(*g), gridRows[g]) << at << ": no more rows in view";
                EXPECT_GE(columnsShare(*g), 0.95) << at << ": the columns leave the view empty";
                // Columns past the edge are checked only at the maximised width.
                if (size.width() == 1920) {
                    EXPECT_EQ(test::columnsPastTheEdge(*g), std::vector<std::string>{}) << at;
                }
            }
            // A row of buttons keeps its order and its spacing (buttons that
            // stretch with a list under them are no row).
            for (const auto &[top, row] : buttonsAtOpening) {
                // A pair is skipped when either button's width now differs from its table width,
                // since such a button stretches. Only buttons of fixed width are held to their
                // spacing.
                for (std::size_t k = 1; k < row.size(); ++k) {
                    if (row[k]->width() != tableRect(row[k]).width() ||
                        row[k - 1]->width() != tableRect(row[k - 1]).width())
                        continue;
                    // Spacing is measured left edge to left edge. If the buttons opened 90 apart,
                    // 91 passes and 93 fails.
                    const int opened = tableRect(row[k]).x() - tableRect(row[k - 1]).x();
                    const int now = row[k]->x() - row[k - 1]->x();
                    EXPECT_NEAR(now, opened, 1)
                        << at << ": " << row[k - 1]->objectName().toStdString() << " and "
                        << row[k]->objectName().toStdString() << " drift apart";
                }
            }
            // For a window with a Graph1 child that opened 640 wide, the chart must grow beyond
            // 576 pixels.
            if (auto *chart = window->findChild<QWidget *>(QStringLiteral("Graph1"))) {
                EXPECT_GT(chart->width(), opening.width() * 9 / 10) << at;
            }
        }
        window->hide();
    }
}

TEST_F(TableWindows, EveryCutTextEndsInAnEllipsisWithItsTooltip)
{
    FundFile fundFile;
    const WindowOpeners windows = toolWindows(fundFile);
    // The name is forty characters long, which is wider than a column is expected to be.
    const QString name = QStringLiteral("WWWWWWWWWW Growth and Income Fund, Class");
    ASSERT_EQ(name.size(), 40);
    // This is the single-character horizontal ellipsis, U+2026.
    const QChar dots(0x2026);
    for (const auto &[what, open] : windows) {
        Session fresh;
        fresh.currencySymbol = "$";
        std::unique_ptr<QWidget> window(open(fresh));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QApplication::processEvents();
        for (Grid *g : window->findChildren<Grid *>()) {
            if (!g->isVisibleTo(window.get()))
                continue;
            // At least three rows are kept, so that row 1 exists.
            g->setRows(std::max(g->rows(), 3));
            for (int c = 0; c < g->cols(); ++c)
                g->setText(1, c, name);
            QApplication::processEvents();
            QTableView *view = g->view();
            for (int c = 0; c < g->cols(); ++c) {
                // Columns below fixedCols are painted in the vertical header. Grid column c maps
                // to model column c minus fixedCols, and grid row 1 is read from model row 0.
                const bool header = c < g->fixedCols();
                const QModelIndex cell = view->model()->index(0, c - g->fixedCols());
                const QVariant tip =
                    header ? view->model()->headerData(0, Qt::Vertical, Qt::ToolTipRole)
                           : cell.data(Qt::ToolTipRole);
                const QString shown = g->shownText(1, c);
                const QString painted = header
                                            ? view->model()->headerData(0, Qt::Vertical).toString()
                                            : cell.data().toString();
                // The text the model paints must be exactly the text the grid reports as shown.
                EXPECT_EQ(painted, shown) << what << " column " << c;
                // A name shown whole must carry no tooltip.
                if (shown == name) {
                    EXPECT_FALSE(tip.isValid()) << what << " column " << c << ": whole, no tip";
                    continue;
                }
                // A cut name must end in the ellipsis, and everything before it must start the
                // full name. The full name must appear in its tooltip.
                EXPECT_TRUE(shown.endsWith(dots))
                    << what << " column " << c << ": \"" << shown.toStdString() << "\"";
                EXPECT_TRUE(name.startsWith(shown.chopped(1))) << what << " column " << c;
                EXPECT_EQ(tip.toString(), name) << what << " column " << c;
                // What is shown fits the cell it is painted in.
                const QFont font = header ? view->verticalHeader()->font() : view->font();
                // A header cell's room is the vertical header's width. A body cell's room is its
                // section size, and the shown text must be strictly narrower than that room.
                const int room = header ? view->verticalHeader()->width()
                                        : view->horizontalHeader()->sectionSize(c - g->fixedCols());
                EXPECT_LT(QFontMetricsF(font).horizontalAdvance(shown), room)
                    << what << " column " << c;
            }
        }
        // The fund list of the picker: a name too long shows its tooltip.
        window->hide();
    }
    // This file is a separate one: a long name first, then a short one, so that only item 0 needs
    // a tooltip.
    FundFile funds;
    addFund(funds, name.toStdString());
    addFund(funds, "Bond Fund");
    FundPicker picker(funds.book);
    auto *list = picker.findChild<QListWidget *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
    EXPECT_EQ(list->item(0)->toolTip(), name);
    EXPECT_EQ(list->item(1)->toolTip(), QString());
}

// Here the size must be fixed: the minimum must equal the maximum, and the dialog must open at
// that size with no maximise button.
TEST_F(TableWindows, SmallDialogsKeepTheirSize)
{
    FundFile fundFile;
    addFund(fundFile, "Growth Fund");
    Currency yearlyAmount;
    FormState form;
    Session session;
    // The record's file and the year's amount and form are declared above, so they outlive every
    // dialog built on them.
    const std::vector<std::pair<const char *, std::function<QWidget *()>>> dialogs = {
        {"main menu", [&] { return new MainMenu(session); }},
        {"personalize", [&] { return new PersonalizeDialog(session); }},
        {"heading prompt", [] { return new HeadingPrompt(); }},
        {"value prompt", [] { return new NumberPrompt(NumberPrompt::priceQuestion()); }},
        {"fund list", [&] { return new FundPicker(fundFile.book); }},
        {"investments during a year",
         [&] { return new YearInvestmentsDialog(yearlyAmount, form, session, [] {}); }},
    };
    for (const auto &[what, open] : dialogs) {
        std::unique_ptr<QWidget> dialog(open());
        dialog->show();
        QApplication::processEvents();
        // The size the window manager is told is fixed, and no maximise
        // button is asked for.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << what;
        // A dialog that opens at any size other than its fixed size fails, even when its minimum
        // and maximum agree.
        EXPECT_EQ(dialog->size(), dialog->minimumSize()) << what;
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint) << what;
        dialog->hide();
    }
}

} // namespace
} // namespace tw
