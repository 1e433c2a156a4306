// Where printouts go is the user's choice in the session: a tool's printout
// and its graph both take it with them to the printer, whatever it is.

#include "calc/capinc_uitest_support.h"
#include "calc/capitalwindow.h"
#include "core/session.h"
#include "support/fakedialogs.h"
#include "widgets/headingprompt.h"

#include <QPointer>

namespace tw
{
namespace
{

TEST(PrintDestination, TheTablePrintoutAndTheGraphGoWhereTheSessionSays)
{
    for (PrintTo where : {PrintTo::Printer, PrintTo::Pdf, PrintTo::Preview}) {
        SCOPED_TRACE(static_cast<int>(where));
        test::FakeDialogs fake;
        Session session;
        session.currencySymbol = "$";
        session.printTo = where;
        QPointer<CapitalWindow> window = new CapitalWindow(session, [] {});
        window->show();
        qobject_cast<QPushButton *>(window->control("calculateButton"))->click();

        fake.scriptHeading([](HeadingPrompt &) { return std::optional<QString>("Pat"); });
        qobject_cast<QPushButton *>(window->control("printButton"))->click();
        ASSERT_EQ(fake.printouts.size(), 1u);

        qobject_cast<QPushButton *>(window->control("graphButton"))->click();
        GraphWindow *graph = test::visibleGraph();
        ASSERT_NE(graph, nullptr);
        fake.expectMessage("Continue with Printout.", MsgResult::Yes);
        fake.expectMessage("Print in Color.", MsgResult::No);
        graph->findChild<QPushButton *>("printButton")->click();
        ASSERT_EQ(fake.pictures.size(), 1u);
        test::closeGraph(graph);

        EXPECT_EQ(fake.destinations, (std::vector<PrintTo>{where, where}));
        delete window.data();
    }
}

} // namespace
} // namespace tw
