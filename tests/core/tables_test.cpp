/*
 * Checks the bounds rules of the Array1 and Array2 tables: nothing can be reached before redim,
 * redim sets inclusive upper bounds and empties every cell, and access out of range or after erase
 * throws TableBoundsError.
 */
#include "core/tables.h"

#include "core/currency.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

TEST(Tables, StartNotDimensioned)
{
    const Array2<Currency> table;
    const Array1<Currency> inputs;
    EXPECT_FALSE(table.dimensioned());
    EXPECT_FALSE(inputs.dimensioned());
    EXPECT_THROW((void)inputs(0), TableBoundsError);
    EXPECT_THROW((void)table(0, 0), TableBoundsError);
}

TEST(Tables, RedimEmptiesAndSetsTheBounds)
{
    Array2<Currency> table;
    Array2<std::string> names;
    // The bounds are inclusive upper limits counted from 0, so redim(5, 101) gives columns 0..5
    // and rows 0..101, and (5, 101) is the last cell.
    table.redim(5, 101);
    table(5, 101) = Currency::fromInt(7);
    names.redim(1, 24);
    names(0, 24) = "Row  24";
    EXPECT_EQ(table.columnUpper(), 5);
    EXPECT_EQ(table.rowUpper(), 101);

    // A table dimensioned again is empty again.
    table.redim(5, 101);
    names.redim(1, 28);
    EXPECT_EQ(table(5, 101), Currency());
    EXPECT_EQ(names(0, 24), "");
    EXPECT_EQ(names.rowUpper(), 28);

    Array2<Variant> texts;
    texts.redim(1, 1002);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(texts(1, 1002)));
}

TEST(Tables, AccessOutsideTheBoundsOrAfterEraseIsCaught)
{
    Array1<Currency> inputs;
    Array2<Currency> table;
    inputs.redim(8);
    table.redim(5, 101);
    // redim(8) makes nine slots, 0 through 8, so 8 is the highest index that does not throw.
    EXPECT_NO_THROW(inputs(8));
    EXPECT_THROW(inputs(9), TableBoundsError);
    EXPECT_THROW(inputs(-1), TableBoundsError);
    EXPECT_THROW(table(6, 0), TableBoundsError);
    EXPECT_THROW(table(0, 102), TableBoundsError);
    EXPECT_THROW(table(-1, 0), TableBoundsError);

    // erase puts both tables back in the undimensioned state of a new one.
    inputs.erase();
    table.erase();
    EXPECT_THROW(inputs(1), TableBoundsError);
    EXPECT_THROW(table(1, 1), TableBoundsError);
    EXPECT_FALSE(inputs.dimensioned());
}

} // namespace
} // namespace tw
