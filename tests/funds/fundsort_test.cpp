/*
 * Tests how funds and records in a FundFile are reordered and deleted: sortFundsByName,
 * sortRecordsByDate, deleteRecord and deleteFund. Records refer to their fund by row number, so
 * every change in fund order must renumber them. The fixture tags each record with its cash
 * dividend and lists records as "tag@fund", so order and fund numbers are checked together. Each
 * change is also expected to set the file's changed flag.
 */
#include "funds/fundsort.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

class FundSorts : public ::testing::Test
{
  protected:
    void funds(std::initializer_list<const char *> names)
    {
        for (const char *n : names)
            ASSERT_EQ(addFund(file, n), FundChange::Done);
    }
    // A cash dividend whose amount tells the records apart.
    void record(int fund, Date d, int tag)
    {
        // Only the cash amount is set, to the tag, which recs reads back with roundToWhole.
        const EntryAmounts a{{}, {}, {}, Currency::fromInt(tag)};
        ASSERT_EQ(addRecord(file, storedRecord(fund, 'C', d, a)), FundChange::Done);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= book.fundCount(); ++i)
            out.push_back(book.fundName(i));
        return out;
    }
    // Each record as "tag@fund".
    std::vector<std::string> recs() const
    {
        std::vector<std::string> out;
        for (int row = 1; row <= book.recordCount(); ++row) {
            const FundRecord &r = book.record(row);
            out.push_back(std::to_string(r.cashDividend.roundToWhole()) + "@" +
                          std::to_string(r.fund));
        }
        return out;
    }
    FundFile file;
    FundBook &book = file.book;
};

TEST_F(FundSorts, FundsByCharacterCodeAndRecordsFollowTheirFund)
{
    funds({"beta", "Alpha", "Gamma"});
    record(1, {2000, 1, 1}, 10); // beta
    record(2, {2000, 1, 1}, 20); // Alpha
    record(3, {2000, 1, 1}, 30); // Gamma
    file.changed = false;
    sortFundsByName(file);
    // By character code capitals come before lower case, so "beta" sorts last.
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Gamma", "beta"}));
    // Each record follows its fund to its new row: beta's to 3, Alpha's to 1, Gamma's to 2.
    EXPECT_EQ(recs(), (std::vector<std::string>{"10@3", "20@1", "30@2"}));
    EXPECT_TRUE(file.changed);
}

TEST_F(FundSorts, RecordsByDateKeepTheOrderOfOneDay)
{
    funds({"F"});
    record(1, {1997, 6, 2}, 1);
    record(1, {1996, 3, 15}, 2);
    record(1, {1996, 12, 1}, 3);
    record(1, {1996, 3, 15}, 4);
    sortRecordsByDate(file);
    // The two records of 1996-03-15 keep their entry order, 2 before 4.
    EXPECT_EQ(recs(), (std::vector<std::string>{"2@1", "4@1", "3@1", "1@1"}));
    EXPECT_EQ(book.record(4).date, (Date{1997, 6, 2}));
}

TEST_F(FundSorts, SortingOneRecordStillMarksTheFileChanged)
{
    funds({"F"});
    record(1, {1997, 6, 2}, 1);
    file.changed = false;
    sortFundsByName(file);
    sortRecordsByDate(file);
    EXPECT_EQ(recs(), (std::vector<std::string>{"1@1"}));
    // Nothing moved, yet the flag is set.
    EXPECT_TRUE(file.changed);
}

TEST_F(FundSorts, DeletingARecordRemovesThatRecordWhateverItsDate)
{
    funds({"F", "G"});
    record(1, {2090, 1, 1}, 1); // after any date once used to mark deletions
    record(2, {1996, 3, 15}, 2);
    record(1, {2078, 12, 10}, 3);
    record(2, {1990, 5, 5}, 4);
    file.changed = false;
    // Record 2 goes, and the three left come out ordered by date: 1990, 2078, 2090.
    ASSERT_EQ(deleteRecord(file, 2), FundChange::Done);
    EXPECT_EQ(recs(), (std::vector<std::string>{"4@2", "3@1", "1@1"}));
    EXPECT_TRUE(file.changed);
    // The record that fell out is gone.
    EXPECT_EQ(book.recordCount(), 3);

    ASSERT_EQ(deleteRecord(file, 3), FundChange::Done); // the 2090 one
    EXPECT_EQ(recs(), (std::vector<std::string>{"4@2", "3@1"}));
    // Row 3 is now past the end, and row 0 is never a record.
    EXPECT_EQ(deleteRecord(file, 3), FundChange::NoSuchRecord);
    EXPECT_EQ(deleteRecord(file, 0), FundChange::NoSuchRecord);
    ASSERT_EQ(deleteRecord(file, 1), FundChange::Done);
    ASSERT_EQ(deleteRecord(file, 1), FundChange::Done);
    EXPECT_EQ(book.recordCount(), 0);
    EXPECT_TRUE(book.records.empty());
}

TEST_F(FundSorts, DeletingAFundRemovesThatFundWhateverItsName)
{
    // Names that sort before, among and after the others, so the deleted fund stands at different
    // sorted rows in each pass.
    for (const char *doomed : {"~x", "\xC3\x89mile", "zzzzzzzzzz", "Alpha"}) {
        SCOPED_TRACE(doomed);
        file = FundFile{};
        funds({"Delta", "~y", doomed, "Beta", "Charlie"});
        record(1, {2000, 1, 1}, 1); // Delta
        record(2, {2000, 1, 1}, 2); // ~y
        record(4, {2000, 1, 1}, 4); // Beta
        record(5, {2000, 1, 1}, 5); // Charlie
        book.holding(1).currentPrice = Currency::fromInt(20);
        // Beta has a record, so it cannot be deleted and every fund stays.
        EXPECT_EQ(deleteFund(file, 4), FundChange::FundNotEmpty);
        EXPECT_EQ(book.fundCount(), 5);
        file.changed = false;
        ASSERT_EQ(deleteFund(file, 3), FundChange::Done);
        // The funds left come out sorted by name.
        EXPECT_EQ(names(), (std::vector<std::string>{"Beta", "Charlie", "Delta", "~y"}));
        // Charlie moved from row 5 to row 2 and its record carries number 2.
        EXPECT_EQ(recs(), (std::vector<std::string>{"1@3", "2@4", "4@1", "5@2"}));
        EXPECT_EQ(book.fundCount(), 4);
        // Row 5 no longer exists and its name reads empty, while All Records keeps its name.
        EXPECT_EQ(selectionName(book, 5), "");
        EXPECT_EQ(selectionName(book, kAllRecordsRow), "All Records");
        // Row 1 now holds Beta, whose price was never set; Delta's price of 20 did not stay on row
        // 1.
        EXPECT_EQ(book.holding(1).currentPrice, Currency{});
        EXPECT_TRUE(file.changed);
    }
}

TEST_F(FundSorts, RepeatedNamesKeepTheirOrderAndTheirRecords)
{
    funds({"Same", "Other", "Same"});
    record(1, {2000, 1, 1}, 1);
    record(3, {2000, 1, 1}, 3);
    sortFundsByName(file);
    EXPECT_EQ(names(), (std::vector<std::string>{"Other", "Same", "Same"}));
    // Equal names keep their order, each with its own record.
    EXPECT_EQ(recs(), (std::vector<std::string>{"1@2", "3@3"}));
    ASSERT_EQ(deleteFund(file, 1), FundChange::Done);
    EXPECT_EQ(recs(), (std::vector<std::string>{"1@1", "3@2"}));
    // After Other is deleted only two funds are left, so row 3 does not exist.
    EXPECT_EQ(deleteFund(file, 3), FundChange::NoSuchRecord);
}

} // namespace
} // namespace tw
