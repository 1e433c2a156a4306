#include "widgets/quickhelp.h"

#include "calc/capitalwindow.h"
#include "calc/compoundwindow.h"
#include "calc/mortgagewindow.h"
#include "calc/plan401kwindow.h"
#include "calc/retirementwindow.h"
#include "calc/savingswindow.h"
#include "core/session.h"
#include "funds/fundmodel.h"
#include "funds/recordform.h"
#include "networth/networthwindow.h"
#include "support/fakedialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

// The lines of the panel's text that the view shows only in part. A pixel
// row is let pass: the panel places a wrapped line's continuation a fraction
// of a pixel off its grid, and a line's outer rows hold no ink.
QStringList cutLines(QPlainTextEdit *panel)
{
    const int viewHeight = panel->viewport()->height();
    QStringList cut;
    for (QTextBlock b = panel->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QTextCursor at(b);
            at.setPosition(b.position() + line.textStart());
            const int top = panel->cursorRect(at).top();
            const int height = static_cast<int>(std::ceil(line.height()));
            const int shown = std::min(top + height, viewHeight) - std::max(top, 0);
            if (shown > 1 && shown < height - 1)
                cut << b.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    return cut;
}

// The last line's place in the view.
QRect lastLine(QPlainTextEdit *panel)
{
    QTextCursor end(panel->document());
    end.movePosition(QTextCursor::End);
    QTextCursor start = end;
    start.movePosition(QTextCursor::StartOfLine);
    return panel->cursorRect(start).united(panel->cursorRect(end));
}

struct Tool {
    const char *name;
    std::function<QWidget *(Session &)> open;
    const char *helpButton; // null: the panel is always shown
    const char *panel;
    const char *option; // a choice clicked before the help, or null
};

template <typename Window, typename... Purpose>
std::function<QWidget *(Session &)> tool(Purpose... purpose)
{
    return [=](Session &session) -> QWidget * { return new Window(session, purpose..., [] {}); };
}

template <typename T = QWidget> T *control(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Every tool's help text, as it opens and paged down to its end: no line is
// shown cut at an edge of the panel, and at the end the closing "End" is
// there whole. (Capital required and compound growth have texts one line
// longer than their panels; their "End" used to show sliced in half.)
TEST(QuickHelpPanel, EveryToolShowsItsLinesWholeAndEndsWithEnd)
{
    const Tool tools[] = {
        {"savings", tool<SavingsWindow>(SavingsWindow::Purpose::Plan), "helpButton", "helpPanel",
         nullptr},
        {"savings comparisons", tool<SavingsWindow>(SavingsWindow::Purpose::Compare), "helpButton",
         "helpPanel", nullptr},
        {"capital required", tool<CapitalWindow>(), "helpButton", "helpPanel", nullptr},
        {"retirement, percentage", tool<RetirementWindow>(), "helpButton", "helpPanel", nullptr},
        {"retirement, fixed amount", tool<RetirementWindow>(), "helpButton", "helpPanel",
         "Option2"},
        {"401(k)", tool<Plan401kWindow>(), "helpButton", "helpPanel", nullptr},
        {"mortgages", tool<MortgageWindow>(MortgageWindow::Purpose::Mortgage), "helpButton",
         "helpPanel", nullptr},
        {"loan payment", tool<MortgageWindow>(MortgageWindow::Purpose::Loan), "helpButton",
         "helpPanel", nullptr},
        {"compound growth", tool<CompoundWindow>(), "helpButton", "helpPanel", nullptr},
        {"net worth", tool<NetWorthWindow>(), "helpButton", "helpPanel", nullptr},
        {"record entry",
         [](Session &session) -> QWidget * {
             // The records outlive the form, as the fund menu's do.
             static FundFile fundFile;
             return new RecordForm(fundFile, session, [] {});
         },
         nullptr, "helpPanel", nullptr},
    };
    for (const Tool &t : tools) {
        SCOPED_TRACE(t.name);
        Session session;
        session.currencySymbol = "$";
        test::FakeDialogs fake;
        QPointer<QWidget> window = t.open(session);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        if (t.option)
            control<QAbstractButton>(window, t.option)->click();
        if (t.helpButton)
            control<QAbstractButton>(window, t.helpButton)->click();
        auto *panel = control<QPlainTextEdit>(window, t.panel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        ASSERT_TRUE(panel->toPlainText().endsWith(QLatin1String(" End")));

        EXPECT_EQ(cutLines(panel), QStringList()) << "as it opens";

        // Paged down to the end, as the help tells the user to.
        panel->setFocus();
        QScrollBar *bar = panel->verticalScrollBar();
        for (int i = 0; i < 200 && bar->value() < bar->maximum(); ++i)
            QTest::keyClick(panel, Qt::Key_PageDown);
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_EQ(cutLines(panel), QStringList()) << "at the end";
        const QRect end = lastLine(panel);
        EXPECT_TRUE(panel->viewport()->rect().contains(end))
            << "End at " << end.y() << ".." << end.bottom() << " in a view of "
            << panel->viewport()->height();

        fake.acceptAnyMessage = true; // whatever a tool asks at its exit
        window->close();
        delete window.data();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace tw
