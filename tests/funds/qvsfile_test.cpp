/*
 * Tests for reading and writing the QVS text format of a fund book. qvsBytes renders a FundBook
 * and parseQvs reads bytes back into a QvsRead that carries ok, error, line and book. The tests
 * check several things: a known file round-trips byte for byte, random books survive a write and
 * read, lenient spellings from other writers still read, and malformed input is refused with the
 * line that failed. The QvsOnDisk fixture gives each disk test its own temporary folder for
 * writeQvsFile and readQvsFile.
 */
#include "funds/qvsfile.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace tw
{
namespace
{

Currency money(const char *text)
{
    // Dereferences the optional without checking, so every literal passed here must parse as a
    // currency.
    return *readLeadingCurrency(text);
}

EntryAmounts amounts(const char *price, const char *number, const char *comm, const char *cash)
{
    // Argument order is price, number of shares, commission, cash dividend, the same order
    // EntryAmounts is braced in.
    return {money(price), money(number), money(comm), money(cash)};
}

// Header line is record count, fund count, then two fixed texts; each fund line is its name and
// its number text with a leading blank. Records hold fund, price, shares, commission, cash
// dividend, book value, code and date. Book values follow from the amounts: buying 100 at 10 with
// 50 commission gives 1050, and selling 100 at 12 gives -(1200 - 50) = -1150.
const char kExample[] = "2,1,\"All Records\",\"31\"\r\n"
                        "\"Growth Fund\",\" 1\"\r\n"
                        "1,10,100,50,0,1050,\"B\",#1996-03-15#\r\n"
                        "1,12,-100,50,0,-1150,\"S\",#1997-06-02#\r\n";

FundBook exampleBook()
{
    // Stores the sale's number as a positive 100; the written shares -100 and book value -1150 are
    // derived from the code, not stored.
    return {{"Growth Fund"},
            {storedRecord(1, 'B', {1996, 3, 15}, amounts("10", "100", "50", "0")),
             storedRecord(1, 'S', {1997, 6, 2}, amounts("12", "100", "50", "0"))}};
}

TEST(QvsFile, TheExampleFileReadsAndWritesByteForByte)
{
    EXPECT_EQ(qvsBytes(exampleBook()), kExample);
    const QvsRead read = parseQvs(kExample);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.book, exampleBook());
}

TEST(QvsFile, NumbersAreWrittenWithoutTrailingZeros)
{
    FundBook book{{"A", "B"},
                  {storedRecord(2, 'U', {2001, 1, 9}, amounts("10.5", ".25", "0", "0")),
                   storedRecord(1, 'C', {2001, 1, 9}, amounts("0", "0", "0", "0.0001"))}};
    // Shows the sign rules for U and C: U writes its number .25 as shares -0.25 with book value 0,
    // and C turns a 0.0001 cash dividend into book value -0.0001. Every figure is printed with no
    // padding zeros.
    EXPECT_EQ(qvsBytes(book), "2,2,\"All Records\",\"31\"\r\n"
                              "\"A\",\" 1\"\r\n"
                              "\"B\",\" 2\"\r\n"
                              "2,10.5,-0.25,0,0,0,\"U\",#2001-01-09#\r\n"
                              "1,0,0,0,0.0001,-0.0001,\"C\",#2001-01-09#\r\n");
}

TEST(QvsFile, AnyBookWrittenReadsBackIdentical)
{
    // A fixed seed keeps the forty rounds the same on every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(12345);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto amount = [&]() {
        // Mostly small figures, sometimes the extremes of the range.
        switch (pick(0, 4)) {
        case 0:
            return kMaxAmount;
        case 1:
            // Raw values 1 to 9 are the smallest fractions the currency holds, which exercises the
            // four-decimal output.
            return Currency::fromRaw(pick(1, 9));
        default:
            return Currency::fromRaw(static_cast<std::int64_t>(pick(1, 1 << 30)) * pick(1, 90));
        }
    };
    for (int round = 0; round < 40; ++round) {
        FundBook book;
        // Round 0 writes a book with no funds and no records; every other round has at least one
        // fund.
        const int funds = round == 0 ? 0 : pick(1, kMaxFunds);
        for (int i = 0; i < funds; ++i) {
            std::string name = "Fund ";
            for (int k = pick(0, 12); k > 0; --k)
                name += static_cast<char>(pick(0x20, 0x7E));
            // Any name with a double quote is swapped for a fixed UTF-8 name, so no generated name
            // holds a quote and non-ASCII text is still round-tripped.
            if (name.find('"') != std::string::npos)
                name = "Caf\xC3\xA9 \xE2\x82\xAC";
            book.funds.push_back(name);
        }
        // Round 1 fills the book to kMaxRecords to check the format at its record limit.
        const int records = funds == 0 ? 0 : (round == 1 ? kMaxRecords : pick(0, 60));
        for (int r = 0; r < records; ++r) {
            const char code = kTransactionCodes[static_cast<std::size_t>(pick(0, 5))];
            EntryAmounts a;
            // Only the fields each code uses are filled: C and F get no price or number, B, S and
            // F get a commission, and C alone gets a cash dividend.
            if (code != 'C' && code != 'F')
                a.price = amount(), a.number = amount();
            if (code == 'B' || code == 'S' || code == 'F')
                a.commission = amount();
            if (code == 'C')
                a.cashDividend = amount();
            // Days stop at 28 so every generated date exists in every month.
            const Date d{pick(1900, 2099), pick(1, 12), pick(1, 28)};
            book.records.push_back(storedRecord(pick(1, funds), code, d, a));
        }
        const QvsRead read = parseQvs(qvsBytes(book));
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.book, book) << "round " << round;
    }
}

TEST(QvsFile, WhatOtherEditorsAndOlderFilesWriteStillReads)
{
    struct Case {
        const char *name;
        std::string bytes;
    };
    const Case cases[] = {
        {"byte-order mark", std::string("\xEF\xBB\xBF") + kExample},
        {"bare LF", "2,1,\"All Records\",\"31\"\n\"Growth Fund\",\" 1\"\n"
                    "1,10,100,50,0,1050,\"B\",#1996-03-15#\n"
                    "1,12,-100,50,0,-1150,\"S\",#1997-06-02#\n"},
        {"no last line end", std::string(kExample, sizeof kExample - 3)},
        {"empty lines after the records", std::string(kExample) + "\r\n\r\n"},
        {"lower-case codes", "2,1,\"All Records\",\"31\"\r\n\"Growth Fund\",\" 1\"\r\n"
                             "1,10,100,50,0,1050,\"b\",#1996-03-15#\r\n"
                             "1,12,-100,50,0,-1150,\"s\",#1997-06-02#\r\n"},
        {"fund number text without the blank",
         "2,1,\"All Records\",\"31\"\r\n\"Growth Fund\",\"1\"\r\n"
         "1,10,100,50,0,1050,\"B\",#1996-03-15#\r\n1,12,-100,50,0,-1150,\"S\",#1997-06-02#\r\n"},
        {"trailing zeros and whole counts with a point",
         "2.0,1,\"All Records\",\"31\"\r\n\"Growth Fund\",\" 1\"\r\n"
         "1,10.000,100,50.00,0,1050,\"B\",#1996-03-15#\r\n"
         "1.0,12,-100.0,50,0,-1150.0000,\"S\",#1997-06-02#\r\n"},
    };
    for (const Case &c : cases) {
        const QvsRead read = parseQvs(c.bytes);
        ASSERT_TRUE(read.ok) << c.name << ": line " << read.line << ": " << read.error;
        EXPECT_EQ(read.book, exampleBook()) << c.name;
    }
}

TEST(QvsFile, NamesAndNumbersAreCleanedOnTheWayIn)
{
    // The header counts three records and two funds.
    const QvsRead read = parseQvs("3,2,\"All Records\",\"31\"\r\n"
                                  "\"Caf\xE9\tFund\x01\",\" 1\"\r\n"
                                  "\"Bond\",\" 2\"\r\n"
                                  "2,.5,-.5,0,0,0,\"U\",#2000-02-29#\r\n"
                                  "1,0.00005,1,0,0,0.00015,\"B\",#2000-01-01#\r\n"
                                  "1,0,0,0,1,5,\"D\",#2000-01-01#\r\n");
    // The first fund name is not valid UTF-8; its E9 byte comes back as the UTF-8 pair for
    // e-acute.
    ASSERT_TRUE(read.ok) << read.error;
    // Not UTF-8: read as Windows-1252; tab and control byte dropped.
    EXPECT_EQ(read.book.funds[0], "Caf\xC3\xA9"
                                  "Fund");
    EXPECT_EQ(read.book.records[0].price, money("0.5"));
    EXPECT_EQ(read.book.records[0].shares, money("-0.5"));
    // More than four decimals: halves to even.
    EXPECT_EQ(read.book.records[1].price, Currency{});
    EXPECT_EQ(read.book.records[1].bookValue, money("0.0002"));
    // A record that breaks its code's rule is kept as it stands.
    EXPECT_EQ(recordLabel(read.book.records[2]), "D");
}

TEST(QvsFile, MalformedFilesAreRefusedWithTheLineThatFailed)
{
    const std::string head = "1,1,\"All Records\",\"31\"\r\n\"F\",\" 1\"\r\n";
    auto rec = [&](const std::string &line) { return head + line + "\r\n"; };
    struct Case {
        const char *name;
        std::string bytes;
        int line;
    };
    const Case cases[] = {
        {"empty file", "", 1},
        {"31 funds", "0,31,\"All Records\",\"31\"\r\n", 1},
        {"1001 records", "1001,1,\"All Records\",\"31\"\r\n", 1},
        {"negative count", "-1,0,\"All Records\",\"31\"\r\n", 1},
        {"fractional count", "0,1.5,\"All Records\",\"31\"\r\n", 1},
        {"exponent", "1e1,0,\"All Records\",\"31\"\r\n", 1},
        {"counts line too short", "0,0,\"All Records\"\r\n", 1},
        {"counts as texts", "\"0\",\"0\",\"All Records\",\"31\"\r\n", 1},
        {"fewer funds than counted", "0,2,\"All Records\",\"31\"\r\n\"F\",\" 1\"\r\n", 3},
        {"fund number text out of order", "0,2,\"All Records\",\"31\"\r\n\"F\",\" 2\"\r\n", 2},
        {"fund line with three items", "0,1,\"All Records\",\"31\"\r\n\"F\",\" 1\",\"x\"\r\n", 2},
        {"unclosed quote", "0,1,\"All Records\",\"31\"\r\n\"F,\" 1\"\r\n", 2},
        {"fewer records than counted", head, 3},
        {"record with seven items", rec("1,10,100,50,0,1050,\"B\""), 3},
        {"record with nine items", rec("1,10,100,50,0,1050,\"B\",#1996-03-15#,1"), 3},
        {"fund number 0", rec("0,10,100,50,0,1050,\"B\",#1996-03-15#"), 3},
        {"fund number beyond the funds", rec("2,10,100,50,0,1050,\"B\",#1996-03-15#"), 3},
        {"fund number with a fraction", rec("1.5,10,100,50,0,1050,\"B\",#1996-03-15#"), 3},
        {"unknown code", rec("1,10,100,50,0,1050,\"X\",#1996-03-15#"), 3},
        {"two-letter code", rec("1,10,100,50,0,1050,\"BS\",#1996-03-15#"), 3},
        {"code not a text", rec("1,10,100,50,0,1050,B,#1996-03-15#"), 3},
        {"date that does not exist", rec("1,10,100,50,0,1050,\"B\",#1997-02-29#"), 3},
        {"date as a text", rec("1,10,100,50,0,1050,\"B\",\"3/15/96\""), 3},
        {"grouped number", rec("1,10,\"1,000\",50,0,1050,\"B\",#1996-03-15#"), 3},
        {"exponent amount", rec("1,1e1,100,50,0,1050,\"B\",#1996-03-15#"), 3},
        {"amount too large", rec("1,10000000,100,50,0,1050,\"B\",#1996-03-15#"), 3},
        {"book value too large", rec("1,10,100,50,0,1e30,\"B\",#1996-03-15#"), 3},
        {"huge book value", rec("1,10,100,50,0,-100000010000000,\"B\",#1996-03-15#"), 3},
        {"more lines than counted", rec("1,10,100,50,0,1050,\"B\",#1996-03-15#") + "x\r\n", 4},
    };
    for (const Case &c : cases) {
        const QvsRead read = parseQvs(c.bytes);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_FALSE(read.error.empty()) << c.name;
        EXPECT_EQ(read.line, c.line) << c.name << ": " << read.error;
        EXPECT_EQ(read.book, FundBook{}) << c.name;
    }
}

TEST(QvsFile, FilesOverOneMegabyteAreRefusedUnread)
{
    std::string big(kExample);
    big.append(kMaxQvsFileBytes, '\n');
    const QvsRead read = parseQvs(big);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.line, 0);
}

class QvsOnDisk : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place and creates the folder; writing through
        // data() is allowed for a non-const std::string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "qvsXXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    // Removes the folder and everything the test wrote inside it.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(QvsOnDisk, WriteThenReadTheSameFile)
{
    const std::string path = (dir / "MYFILE.QVS").string();
    std::string error;
    ASSERT_TRUE(writeQvsFile(path, exampleBook(), &error)) << error;
    const QvsRead read = readQvsFile(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.book, exampleBook());

    // Both a missing file and a path that names a folder must be refused.
    EXPECT_FALSE(readQvsFile((dir / "missing.qvs").string()).ok);
    EXPECT_FALSE(readQvsFile(dir.string()).ok);
}

TEST_F(QvsOnDisk, AFailedWriteSaysWhyAndLeavesNothingBehind)
{
    const std::string path = (dir / "no such folder" / "x.qvs").string();
    std::string error;
    EXPECT_FALSE(writeQvsFile(path, exampleBook(), &error));
    EXPECT_FALSE(error.empty());
    // After a failed write neither the target nor any leftover file may exist at the path.
    EXPECT_FALSE(std::filesystem::exists(path));

    // A book that cannot be written is refused before the file is touched.
    const std::string good = (dir / "good.qvs").string();
    ASSERT_TRUE(writeQvsFile(good, exampleBook(), &error));
    FundBook bad = exampleBook();
    // Fund 7 does not exist in a one-fund book, so the writer must refuse this book; the earlier
    // good file must still read back unchanged.
    bad.records[0].fund = 7;
    EXPECT_FALSE(writeQvsFile(good, bad, &error));
    EXPECT_EQ(readQvsFile(good).book, exampleBook());
}

} // namespace
} // namespace tw
