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
    void SetUp() override { createFundTables(ledger); }

    void funds(std::initializer_list<const char *> names)
    {
        for (const char *n : names)
            ASSERT_EQ(addFund(ledger, n), FundChange::Done);
    }
    // A cash dividend whose amount tells the records apart.
    void record(int fund, Date d, int tag)
    {
        const EntryAmounts a{{}, {}, {}, Currency::fromInt(tag)};
        ASSERT_EQ(addRecord(ledger, storedRecord(fund, 'C', d, a)), FundChange::Done);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= ledger.fundCount; ++i) {
            EXPECT_EQ(ledger.fundNames(1, i), fundNumberText(i));
            out.push_back(ledger.fundNames(0, i));
        }
        return out;
    }
    // Each record as "tag@fund".
    std::vector<std::string> recs() const
    {
        std::vector<std::string> out;
        for (int row = 1; row <= ledger.recordCount; ++row) {
            const FundRecord r = recordAt(ledger, row);
            out.push_back(std::to_string(r.cashDividend.roundToWhole()) + "@" +
                          std::to_string(r.fund));
        }
        return out;
    }
    FundLedger ledger;
};

TEST_F(FundSorts, FundsByCharacterCodeAndRecordsFollowTheirFund)
{
    funds({"beta", "Alpha", "Gamma"});
    record(1, {2000, 1, 1}, 10); // beta
    record(2, {2000, 1, 1}, 20); // Alpha
    record(3, {2000, 1, 1}, 30); // Gamma
    ledger.changed = false;
    sortFundsByName(ledger);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Gamma", "beta"}));
    EXPECT_EQ(recs(), (std::vector<std::string>{"10@3", "20@1", "30@2"}));
    EXPECT_TRUE(ledger.changed);
}

TEST_F(FundSorts, RecordsByDateKeepTheOrderOfOneDay)
{
    funds({"F"});
    record(1, {1997, 6, 2}, 1);
    record(1, {1996, 3, 15}, 2);
    record(1, {1996, 12, 1}, 3);
    record(1, {1996, 3, 15}, 4);
    sortRecordsByDate(ledger);
    EXPECT_EQ(recs(), (std::vector<std::string>{"2@1", "4@1", "3@1", "1@1"}));
    EXPECT_EQ(std::get<Date>(ledger.recordTexts(RecordTextCol::Date, 4)), (Date{1997, 6, 2}));
}

TEST_F(FundSorts, SortingOneRecordStillMarksTheFileChanged)
{
    funds({"F"});
    record(1, {1997, 6, 2}, 1);
    ledger.changed = false;
    sortFundsByName(ledger);
    sortRecordsByDate(ledger);
    EXPECT_EQ(recs(), (std::vector<std::string>{"1@1"}));
    EXPECT_TRUE(ledger.changed);
}

TEST_F(FundSorts, DeletingARecordRemovesThatRecordWhateverItsDate)
{
    funds({"F", "G"});
    record(1, {2090, 1, 1}, 1); // after any date once used to mark deletions
    record(2, {1996, 3, 15}, 2);
    record(1, {2078, 12, 10}, 3);
    record(2, {1990, 5, 5}, 4);
    ledger.changed = false;
    ASSERT_EQ(deleteRecord(ledger, 2), FundChange::Done);
    EXPECT_EQ(recs(), (std::vector<std::string>{"4@2", "3@1", "1@1"}));
    EXPECT_TRUE(ledger.changed);
    // The row that fell out of the table is empty.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ledger.recordTexts(RecordTextCol::Code, 4)));
    EXPECT_EQ(ledger.recordAmounts(RecordCol::CashDividend, 4), Currency{});

    ASSERT_EQ(deleteRecord(ledger, 3), FundChange::Done); // the 2090 one
    EXPECT_EQ(recs(), (std::vector<std::string>{"4@2", "3@1"}));
    EXPECT_EQ(deleteRecord(ledger, 3), FundChange::NoSuchRecord);
    EXPECT_EQ(deleteRecord(ledger, 0), FundChange::NoSuchRecord);
    ASSERT_EQ(deleteRecord(ledger, 1), FundChange::Done);
    ASSERT_EQ(deleteRecord(ledger, 1), FundChange::Done);
    EXPECT_EQ(ledger.recordCount, 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ledger.recordTexts(RecordTextCol::Code, 1)));
}

TEST_F(FundSorts, DeletingAFundRemovesThatFundWhateverItsName)
{
    for (const char *doomed : {"~x", "\xC3\x89mile", "zzzzzzzzzz", "Alpha"}) {
        SCOPED_TRACE(doomed);
        ledger = FundLedger{};
        createFundTables(ledger);
        funds({"Delta", "~y", doomed, "Beta", "Charlie"});
        record(1, {2000, 1, 1}, 1); // Delta
        record(2, {2000, 1, 1}, 2); // ~y
        record(4, {2000, 1, 1}, 4); // Beta
        record(5, {2000, 1, 1}, 5); // Charlie
        ledger.summary(SummaryCol::CurrentPrice, 1) = Currency::fromInt(20);
        EXPECT_EQ(deleteFund(ledger, 4), FundChange::FundNotEmpty);
        EXPECT_EQ(ledger.fundCount, 5);
        ledger.changed = false;
        ASSERT_EQ(deleteFund(ledger, 3), FundChange::Done);
        EXPECT_EQ(names(), (std::vector<std::string>{"Beta", "Charlie", "Delta", "~y"}));
        // Charlie moved from row 5 to row 2 and its record carries number 2.
        EXPECT_EQ(recs(), (std::vector<std::string>{"1@3", "2@4", "4@1", "5@2"}));
        EXPECT_EQ(ledger.fundNames(0, 5), "");
        EXPECT_EQ(ledger.fundNames(0, AllRecordsRow), "All Records");
        EXPECT_EQ(ledger.summary(SummaryCol::CurrentPrice, 1), Currency{});
        EXPECT_TRUE(ledger.changed);
    }
}

TEST_F(FundSorts, RepeatedNamesKeepTheirOrderAndTheirRecords)
{
    funds({"Same", "Other", "Same"});
    record(1, {2000, 1, 1}, 1);
    record(3, {2000, 1, 1}, 3);
    sortFundsByName(ledger);
    EXPECT_EQ(names(), (std::vector<std::string>{"Other", "Same", "Same"}));
    EXPECT_EQ(recs(), (std::vector<std::string>{"1@2", "3@3"}));
    ASSERT_EQ(deleteFund(ledger, 1), FundChange::Done);
    EXPECT_EQ(recs(), (std::vector<std::string>{"1@1", "3@2"}));
    EXPECT_EQ(deleteFund(ledger, 3), FundChange::NoSuchRecord);
}

} // namespace
} // namespace tw
