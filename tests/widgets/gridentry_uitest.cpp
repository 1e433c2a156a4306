/*
 * Tests GridEntry, which turns the keys typed into a Grid into cell edits under TypedKeyRules and
 * reports each edit as a KeyOutcome through a callback. TwoGrids builds two editable grids of 2
 * columns and 35 rows with no fixed column, and both entries push into one edits vector.
 * FakeDialogs counts beeps and records messages instead of showing them. The tests cover amount
 * entry and formatting, Enter and arrow moves, Delete against Backspace, each grid keeping its own
 * cell across focus changes, and the row-limit message.
 */
#include "widgets/gridentry.h"

#include "support/fakedialogs.h"
#include "widgets/grid.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

TypedKeyRules listRules()
{
    TypedKeyRules r;
    // Column 0 takes text and column 1 takes amounts.
    r.columns = {CellKind::Text, CellKind::Amount};
    return r;
}

// Two editable list grids side by side, as the net worth window has them.
struct TwoGrids {
    QWidget window;
    Grid *left = new Grid(&window);
    Grid *right = new Grid(&window);
    std::vector<KeyOutcome> edits;
    GridEntry *leftEntry = nullptr, *rightEntry = nullptr;

    TwoGrids()
    {
        for (Grid *g : {left, right}) {
            g->setFixedCols(0);
            g->setCols(2);
            g->setRows(35);
        }
        left->setGeometry(0, 0, 300, 400);
        right->setGeometry(310, 0, 300, 400);
        // Both entries share this callback, so edits holds the outcomes of both grids in the order
        // they came.
        auto record = [this](const KeyOutcome &o) { edits.push_back(o); };
        leftEntry = new GridEntry(left, listRules(), record, &window);
        rightEntry = new GridEntry(right, listRules(), record, &window);
        window.resize(620, 420);
        window.show();
        // The window must be exposed before keys are sent to the views.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        left->setFocus();
    }
    static void type(Grid *g, const char *keys) { QTest::keyClicks(g->view(), keys); }
    static void key(Grid *g, Qt::Key k) { QTest::keyClick(g->view(), k); }
};

TEST(GridEntry, TypingBuildsTheCellAndEnterStartsANewEntryBelow)
{
    test::FakeDialogs fake;
    TwoGrids t;
    // The entry starts on row 1, below the heading.
    EXPECT_EQ(t.left->row(), 1); // the first line, never the heading
    TwoGrids::type(t.left, "House");
    TwoGrids::key(t.left, Qt::Key_Right);
    // The 'x' is refused with one beep and the other keys make 15000, shown as "15,000.00".
    TwoGrids::type(t.left, "150x00");
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_EQ(t.left->text(1, 0), "House");
    EXPECT_EQ(t.left->text(1, 1), "15,000.00");
    ASSERT_FALSE(t.edits.empty());
    // The test expects a raw value of 150000000 for 15,000.00.
    EXPECT_EQ(t.edits.back().amount->raw(), 150000000);
    EXPECT_EQ(t.edits.back().row, 1);

    TwoGrids::key(t.left, Qt::Key_Return);
    EXPECT_EQ(t.left->row(), 2);
    TwoGrids::type(t.left, "7");
    // Return moved down to row 2 in the same amount column, where a plain "7" is shown as "7.00".
    EXPECT_EQ(t.left->text(2, 1), "7.00");
    // Back to the first amount: the first key replaces it.
    TwoGrids::key(t.left, Qt::Key_Up);
    TwoGrids::type(t.left, "9");
    EXPECT_EQ(t.left->text(1, 1), "9.00");
}

TEST(GridEntry, DeleteIsTheKeyNotThePoint)
{
    test::FakeDialogs fake;
    TwoGrids t;
    TwoGrids::type(t.left, "Car");
    TwoGrids::key(t.left, Qt::Key_Right);
    TwoGrids::type(t.left, "12.5");
    EXPECT_EQ(t.left->text(1, 1), "12.50");
    // Delete in the amount cell empties it and reports the outcome without an amount.
    TwoGrids::key(t.left, Qt::Key_Delete);
    EXPECT_EQ(t.left->text(1, 1), "");
    EXPECT_FALSE(t.edits.back().amount);
    TwoGrids::key(t.left, Qt::Key_Left);
    // In the text cell, Backspace removes one character but Delete clears the cell, and neither
    // beeps.
    TwoGrids::key(t.left, Qt::Key_Backspace);
    EXPECT_EQ(t.left->text(1, 0), "Ca");
    TwoGrids::key(t.left, Qt::Key_Delete);
    EXPECT_EQ(t.left->text(1, 0), "");
    EXPECT_EQ(fake.beeps, 0);
}

TEST(GridEntry, EachGridKeepsItsCellAndTypedTextAcrossFocusChanges)
{
    test::FakeDialogs fake;
    TwoGrids t;
    // Two Downs from row 1 and one Right leave the left grid at (3, 1) with "12" typed.
    TwoGrids::key(t.left, Qt::Key_Down);
    TwoGrids::key(t.left, Qt::Key_Down);
    TwoGrids::key(t.left, Qt::Key_Right);
    TwoGrids::type(t.left, "12");
    t.right->setFocus();
    TwoGrids::type(t.right, "Loan");
    EXPECT_EQ(t.right->text(1, 0), "Loan");
    // Someone moved the left grid's cursor while it had no focus.
    t.left->setCurrentCell(7, 0);
    t.left->setFocus();
    EXPECT_EQ(t.left->row(), 3);
    EXPECT_EQ(t.left->col(), 1);
    // The typed text survives the focus changes, so "5" continues "12" and makes 125.00.
    TwoGrids::type(t.left, "5"); // continues 12
    EXPECT_EQ(t.left->text(3, 1), "125.00");
    t.right->setFocus();
    TwoGrids::type(t.right, "s");
    EXPECT_EQ(t.right->text(1, 0), "Loans");
}

TEST(GridEntry, TypingPastTheLastLineShowsTheRowLimit)
{
    test::FakeDialogs fake;
    TwoGrids t;
    // Starting on row 30, Return can still move to row 31 of the 35 rows, but typing there is
    // refused with the message.
    t.leftEntry->placeAt(30, 0);
    TwoGrids::type(t.left, "A");
    TwoGrids::key(t.left, Qt::Key_Return);
    EXPECT_EQ(t.left->row(), 31);
    // The message is expected before the key that raises it, and row 31 stays empty.
    fake.expectMessage("30 Row limit.");
    TwoGrids::type(t.left, "B");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Help");
    EXPECT_EQ(fake.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(t.left->text(31, 0), "");
    fake.expectMessage("30 Row limit.");
    // Delete on row 31 raises the same message.
    TwoGrids::key(t.left, Qt::Key_Delete);
}

} // namespace
} // namespace tw
