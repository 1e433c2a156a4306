#include "funds/fundpicker.h"

#include "funds/fundmodel.h"
#include "widgets/controls.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tw
{
namespace
{

// The fund list is made wider than its table for its title: its controls
// take the width, with no blank strip at the right.
TEST(FundList, WidenedForItsTitleItsControlsFillTheWidth)
{
    FundFile file;
    addFund(file, "Growth Fund");
    FundPicker dialog(file.book);
    const int width = dialog.width();
    ASSERT_GE(width, titleBarWidth(dialog.windowTitle()));
    ASSERT_GT(width, twips(3540)) << "no wider than its table: nothing to check";
    for (const char *name : {"Fund", "Label2", "Label1"}) {
        const QWidget *w = dialog.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->x(), 0) << name;
        EXPECT_GE(w->geometry().right(), width - 2) << name;
    }
    const QRect all = dialog.allRec()->geometry(), cancel = dialog.cancel()->geometry();
    EXPECT_LT(all.right(), cancel.left());
    EXPECT_LE(cancel.right(), width - 1);
    // The buttons keep their margins to the window's sides.
    EXPECT_EQ(width - 1 - cancel.right(), twips(3540) - twips(2025) - twips(1365)) << "Cancel";
    EXPECT_EQ(all.left(), twips(135)) << "All Records";
}

} // namespace
} // namespace tw
