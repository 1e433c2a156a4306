#include "widgets/dialogs.h"

#include "support/realbox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

// Esc and the box's close button never take an answer that throws work away;
// where No does, they take Yes.
TEST(MessageBox, EscAndCloseTakeTheAnswerThatKeepsTheWork)
{
    using Act = void (*)(QMessageBox &);
    const Act clickNo = [](QMessageBox &box) { box.button(QMessageBox::No)->click(); };
    // Through the window, as the keyboard sends it: the access key is a shortcut.
    const Act typeAltN = [](QMessageBox &box) {
        QTest::keyClick(box.windowHandle(), Qt::Key_N, Qt::AltModifier);
    };
    const Act enter = [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); };
    struct Case {
        const char *what;
        MsgButtons buttons;
        Act act;
        MsgResult answer;
    } cases[] = {
        {"Esc, work at stake", MsgButtons::YesNoKeepsWork, test::pressEscape, MsgResult::Yes},
        {"close, work at stake", MsgButtons::YesNoKeepsWork, test::closeBox, MsgResult::Yes},
        {"Enter, work at stake", MsgButtons::YesNoKeepsWork, enter, MsgResult::Yes},
        {"a click on No", MsgButtons::YesNoKeepsWork, clickNo, MsgResult::No},
        {"Alt+N", MsgButtons::YesNoKeepsWork, typeAltN, MsgResult::No},
        // A plain question ("Delete this record?") keeps No for Esc.
        {"Esc, plain question", MsgButtons::YesNo, test::pressEscape, MsgResult::No},
        {"close, plain question", MsgButtons::YesNo, test::closeBox, MsgResult::No},
    };
    test::RealDialogs real;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::whenBoxShows(c.act);
        EXPECT_EQ(dialogs().message(nullptr, QStringLiteral("Erase it?"),
                                    QStringLiteral("Changed File in Memory"), c.buttons,
                                    MsgIcon::Question),
                  c.answer);
    }
}

} // namespace
} // namespace tw
