/*
 * Checks the shared Workspace tables. Each array starts undimensioned and throws
 * WorkspaceBoundsError on any access. redim sets inclusive upper bounds counted from zero and
 * empties whatever was stored. releaseCalculator erases the calculator's arrays and zeroes its
 * counters while SummaryTable keeps its contents.
 */
#include "core/workspace.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

TEST(Workspace, StartsEmptyWithArraysNotDimensioned)
{
    const Workspace ws;
    EXPECT_FALSE(ws.WorkTable.dimensioned());
    EXPECT_FALSE(ws.Inputs.dimensioned());
    EXPECT_FALSE(ws.SummaryNames.dimensioned());
    EXPECT_FALSE(ws.ReportLines.dimensioned());
    EXPECT_EQ(ws.ItemCount, 0);
    EXPECT_EQ(ws.LinesPerPage, 0);
    EXPECT_EQ(ws.CurrencySymbol, "");
    // Before redim not even index 0 exists, so a read throws rather than giving a default value.
    EXPECT_THROW((void)ws.Inputs(0), WorkspaceBoundsError);
    EXPECT_THROW((void)ws.WorkTable(0, 0), WorkspaceBoundsError);
}

TEST(Workspace, RedimEmptiesAndSetsTheBounds)
{
    Workspace ws;
    // Bounds are inclusive: redim(5, 101) makes (5, 101) a valid cell, which the write below
    // relies on.
    ws.WorkTable.redim(5, 101);
    ws.WorkTable(5, 101) = Currency::fromInt(7);
    ws.SummaryNames.redim(1, 24);
    ws.SummaryNames(0, 24) = "Row  24";
    EXPECT_EQ(ws.WorkTable.columnUpper(), 5);
    EXPECT_EQ(ws.WorkTable.rowUpper(), 101);

    // A tool that loads after another finds its tables empty again.
    ws.WorkTable.redim(5, 101);
    ws.SummaryNames.redim(1, 28);
    EXPECT_EQ(ws.WorkTable(5, 101), Currency());
    EXPECT_EQ(ws.SummaryNames(0, 24), "");
    EXPECT_EQ(ws.SummaryNames.rowUpper(), 28);

    ws.RecordText.redim(1, 1002);
    // Cells of the variant table come back from redim as std::monostate, not as an empty string or
    // zero.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ws.RecordText(1, 1002)));
}

TEST(Workspace, AccessOutsideTheBoundsOrAfterEraseIsCaught)
{
    Workspace ws;
    ws.Inputs.redim(8);
    ws.WorkTable.redim(5, 101);
    // Eight is the upper bound itself, so redim(8) gives indices 0 through 8; 9 and -1 are both
    // outside.
    EXPECT_NO_THROW(ws.Inputs(8));
    EXPECT_THROW(ws.Inputs(9), WorkspaceBoundsError);
    EXPECT_THROW(ws.Inputs(-1), WorkspaceBoundsError);
    EXPECT_THROW(ws.WorkTable(6, 0), WorkspaceBoundsError);
    EXPECT_THROW(ws.WorkTable(0, 102), WorkspaceBoundsError);
    EXPECT_THROW(ws.WorkTable(-1, 0), WorkspaceBoundsError);

    ws.Mode = 2;
    ws.ItemCount = 25;
    ws.GraphKind = 1;
    ws.SummaryTable.redim(5, 24);
    ws.releaseCalculator();
    EXPECT_THROW(ws.Inputs(1), WorkspaceBoundsError);
    EXPECT_THROW(ws.WorkTable(1, 1), WorkspaceBoundsError);
    EXPECT_FALSE(ws.ReportLines.dimensioned());
    EXPECT_FALSE(ws.ScratchText.dimensioned());
    // The comparison tables outlive the calculator that filled them.
    EXPECT_TRUE(ws.SummaryTable.dimensioned());
    EXPECT_EQ(ws.Mode, 0);
    EXPECT_EQ(ws.ItemCount, 0);
    EXPECT_EQ(ws.GraphKind, 0);
}

} // namespace
} // namespace tw
