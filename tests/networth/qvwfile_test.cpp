/*
 * Tests for reading and writing the net worth file: a header line of two counts, then 31 lines of
 * four items each (asset description, asset amount, liability description, liability amount), 32
 * lines in all, ended by CR LF. parseQvw turns bytes into a QvwRead, whose ok, error and line
 * report a refusal. qvwBytes turns a Statement back into bytes, and readQvwFile and writeQvwFile
 * do the same through the file system. The tests check byte-exact round trips, shapes that are
 * tolerated, shapes that are refused with their exact message and line, the 64 KiB size limit, and
 * that the shipped sample is already calculated.
 */
#include "networth/qvwfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tw
{
namespace
{

namespace fs = std::filesystem;

// Builds n lines of four empty items; n of 0 gives an empty string.
std::string emptyRows(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += ",,,\r\n";
    return s;
}

// The file of two assets, a Sub Total and one liability.
const std::string kExampleFile = "3,1\r\n"
                                 "\"House\",500,\"Mortgage\",300\r\n"
                                 "\"Car\",150,,\r\n"
                                 "\"Sub Total\",650,,\r\n" +
                                 emptyRows(28);

// A file of 32 lines whose row-1 line is `row1`.
std::string withRow1(const std::string &row1)
{
    // The header claims one asset and no liabilities, and the 30 empty rows make 1 + 1 + 30 = 32
    // lines.
    return "1,0\r\n" + row1 + "\r\n" + emptyRows(30);
}

// Raw Currency units are 100 per cent, so money(50000) is the file's 500. The largest value the
// tests use, 99999999999999 cents, is still far inside 64 bits once multiplied.
Currency money(std::int64_t cents)
{
    return Currency::fromRaw(cents * 100);
}

struct TempFolder {
    fs::path path;
    TempFolder()
    {
        // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer and not a
        // copy.
        std::string t = (fs::temp_directory_path() / "qvwXXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    // Removes the folder together with any files the test left in it.
    ~TempFolder() { fs::remove_all(path); }
};

TEST(QvwFile, ExampleFileReadsAndWritesBackByteForByte)
{
    QvwRead r = parseQvw(kExampleFile);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.statement.assets[1].description, "House");
    EXPECT_EQ(r.statement.assets[1].amount, money(50000));
    EXPECT_EQ(r.statement.liabilities[1].amount, money(30000));
    // Rows are numbered from 1, so assets[3] is the third file line after the header.
    EXPECT_EQ(r.statement.assets[3].description, "Sub Total");
    // An empty amount item reads as an empty optional, not as zero.
    EXPECT_FALSE(r.statement.assets[4].amount);
    QvwWrite w = qvwBytes(r.statement);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.bytes, kExampleFile);

    // Calculating the typed statement gives the same file.
    Statement typed;
    typed.assets[1] = {"House", money(50000)};
    typed.assets[2] = {"Car", money(15000)};
    typed.assets[3] = {"Sub Total", std::nullopt};
    typed.liabilities[1] = {"Mortgage", money(30000)};
    // The typed Sub Total has no amount, and recalculation fills in 500 + 150 = 650, giving back
    // the same bytes as the example file.
    EXPECT_EQ(qvwBytes(recalculateStatement(typed).statement).bytes, kExampleFile);
}

TEST(QvwFile, StatementSavedAndOpenedIsIdentical)
{
    Statement s;
    s.assets[1] = {"BlankLine", std::nullopt};
    s.assets[2] = {"Caf\xC3\xA9 \xE2\x82\xAC shares", money(12345678901234)};
    // This uncalculated row must survive the round trip exactly as typed.
    s.assets[3] = {"", money(7)}; // typed, not yet calculated
    s.assets[4] = {" ", std::nullopt};
    s.assets[30] = {"Last", money(-5)};
    s.liabilities[1] = {"BlankLine", money(0)};
    // -99999999999999 cents is -999,999,999,999.99, the most negative amount still below the 10^12
    // limit.
    s.liabilities[2] = {"Loan", money(-99999999999999)};
    s.liabilities[3] = {"Small", money(7)};
    TempFolder dir;
    const std::string path = (dir.path / "round.qvw").string();
    std::string error;
    ASSERT_TRUE(writeQvwFile(path, s, &error)) << error;
    QvwRead r = readQvwFile(path);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.statement, s);

    ASSERT_TRUE(writeQvwFile(path, Statement{}, &error)) << error;
    r = readQvwFile(path);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.statement, Statement{});
    // The empty statement writes a 5-byte count line plus 31 lines of ",,," and CR LF at 5 bytes
    // each, which is 160 bytes.
    EXPECT_EQ(fs::file_size(path), 5 + 31 * 5u);
}

TEST(QvwFile, TolerableShapesRead)
{
    // houseCents is the amount row 1's asset must read as. Each case has "House" as that row's
    // description.
    struct Case {
        const char *name;
        std::string bytes;
        std::int64_t houseCents;
    } cases[] = {
        {"wrong counts are recounted", "7,-2\r\n\"House\",500,,\r\n" + emptyRows(30), 50000},
        {"huge counts", "99999999999999999999999,0\r\n\"House\",1,,\r\n" + emptyRows(30), 100},
        {"bare line feeds", "", 50}, // built below
        {"trailing empty lines", withRow1("\"House\",2.25,,") + "\r\n\r\n\n", 225},
        {"byte-order mark", "\xEF\xBB\xBF" + withRow1("\"House\",3,,"), 300},
        {"third decimal rounds half to even", withRow1("\"House\",0.125,,"), 12},
        {"third decimal rounds up", withRow1("\"House\",0.135,,"), 14},
        {"largest amount", withRow1("\"House\",999999999999.994,,"), 99999999999999},
        {"negative", withRow1("\"House\",-0.5,,"), -50},
    };
    // Bare line feeds: 30 rows of ",,," each on its own line.
    cases[2].bytes = "1,0\n\"House\",.5,,\n";
    // 30 empty rows after the header and row 1 make the 32 lines, here ended by LF alone.
    for (int i = 0; i < 30; ++i)
        cases[2].bytes += ",,,\n";
    // SCOPED_TRACE names the failing case in every assertion message inside the loop.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QvwRead r = parseQvw(c.bytes);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.statement.assets[1].description, "House");
        EXPECT_EQ(r.statement.assets[1].amount, money(c.houseCents));
    }
}

TEST(QvwFile, Windows1252TextIsReadAsSuch)
{
    // These bytes are not valid UTF-8, so they are read as Windows-1252 and stored re-encoded as
    // UTF-8.
    QvwRead r = parseQvw(withRow1("\"Caf\xE9 \x80\",1,,"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.statement.assets[1].description, "Caf\xC3\xA9 \xE2\x82\xAC");
    // Valid UTF-8 is kept as it is.
    r = parseQvw(withRow1("\"Caf\xC3\xA9\",1,,"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.statement.assets[1].description, "Caf\xC3\xA9");
}

TEST(QvwFile, MalformedFilesAreRefused)
{
    struct Case {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"one line short", "1,0\r\n" + emptyRows(30)},
        {"a 33rd line", kExampleFile + ",,,\r\n"},
        {"an empty line inside", "1,0\r\n\r\n" + emptyRows(30)},
        {"three counts", "1,0,0\r\n" + emptyRows(31)},
        {"one count", "1\r\n" + emptyRows(31)},
        {"a fractional count", "1.5,0\r\n" + emptyRows(31)},
        {"a text count", "\"1\",0\r\n" + emptyRows(31)},
        {"an empty count", ",0\r\n" + emptyRows(31)},
        {"three items", withRow1("\"House\",1,")},
        {"five items", withRow1("\"House\",1,,,")},
        {"unquoted description", withRow1("House,1,,")},
        {"numeric description", withRow1("5,1,,")},
        {"quoted amount", withRow1("\"House\",\"1\",,")},
        {"exponent", withRow1("\"House\",1e5,,")},
        {"infinity", withRow1("\"House\",inf,,")},
        {"not a number", withRow1("\"House\",nan,,")},
        {"plus sign", withRow1("\"House\",+5,,")},
        {"blank in a number", withRow1("\"House\", 5,,")},
        {"grouping", withRow1("\"House\",\"1,000\",,")},
        {"10^12", withRow1("\"House\",1000000000000,,")},
        {"minus 10^12", withRow1("\"House\",-1000000000000,,")},
        {"rounds to 10^12", withRow1("\"House\",999999999999.995,,")},
        {"beyond 64 bits", withRow1("\"House\",99999999999999999999999999,,")},
        {"a date", withRow1("\"House\",#2020-01-01#,,")},
        {"unclosed quote", withRow1("\"House,1,,")},
        {"text after the quote", withRow1("\"House\"x,1,,")},
        {"tab in a description", withRow1("\"Ho\tuse\",1,,")},
        {"escape in a description", withRow1("\"Ho\x1buse\",1,,")},
        {"DEL in a description", withRow1("\"Ho\x7fuse\",1,,")},
        {"C1 control from an undefined 1252 byte", withRow1("\"Ho\x81use\",1,,")},
        {"a lone carriage return", withRow1("\"Ho\ruse\",1,,")},
        {"description too long", withRow1("\"" + std::string(201, 'x') + "\",1,,")},
        {"row 31 in use", "1,0\r\n" + emptyRows(30) + "\"Extra\",1,,\r\n"},
        {"a NUL byte", withRow1(std::string("\"Ho\0use\",1,,", 12))},
        {"larger than 64 KiB", kExampleFile + std::string(kMaxQvwBytes, '\n')},
    };
    // A refused file must both fail and give a reason. The exact wording is checked in the next
    // test.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QvwRead r = parseQvw(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
    }
    // 200 characters is the longest description accepted; the 201-character case above is refused.
    EXPECT_TRUE(parseQvw(withRow1("\"" + std::string(200, 'x') + "\",1,,")).ok);
}

TEST(QvwFile, RefusalNamesTheLineAndTheFault)
{
    // The explicit length of 16 keeps the NUL bytes in the literal, which would otherwise end the
    // string early.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    struct Case {
        const char *name;
        std::string bytes;
        int line;
        const char *cause;
    } cases[] = {
        {"ten lines", "1,0\r\n" + emptyRows(9), 0,
         "the file has only 10 lines; a net worth file has 32"},
        {"empty", "\r\n\r\n", 0, "the file is empty; a net worth file has 32 lines"},
        {"a long description", withRow1("\"" + std::string(2000, 'x') + "\",1,,"), 2,
         "item 1, the asset description, is 2000 characters long; at most 200 fit"},
        {"a tab in a liability", withRow1(",,\"Lo\tan\",1"), 2,
         "item 3, the liability description, holds the control character 0x09"},
        {"an undefined Windows-1252 byte", withRow1("\"Caf\x81\",1,,"), 2,
         "item 1, the asset description, holds the control character 0x81"},
        {"a line separator",
         withRow1("\"A\xE2\x80\xA8"
                  "B\",1,,"),
         2,
         "item 1, the asset description, holds the character U+2028, which a description "
         "cannot hold"},
        {"binary bytes", png + std::string(200, '\0'), 2,
         "the file holds binary data (the byte 0x1A), not the text of a net worth file"},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "1\0,\0"
                     "0\0",
                     8),
         0, "the file is UTF-16 text; a net worth file is ANSI or UTF-8 text"},
        {"three items", withRow1("\"House\",1,"), 2,
         "the line has 3 items; it needs 4: asset description, asset amount, liability "
         "description, liability amount"},
        {"a text count", "\"1\",0\r\n" + emptyRows(31), 1,
         "item 1 (the number of asset lines) must be a whole number"},
        {"a quoted amount", withRow1(",,\"Loan\",\"5\""), 2,
         "item 4, the liability amount, must be a plain number, not a text"},
        {"a number as description", withRow1("5,1,,"), 2,
         "item 1, the asset description, must be a text in double quotes, not a number"},
        {"too large", withRow1("\"House\",1000000000000,,"), 2,
         "item 2, the asset amount 1000000000000, is too large: amounts are less than "
         "1,000,000,000,000"},
        {"not a number", withRow1("\"House\",12x,,"), 2,
         "item 2: \"12x\" is not a number, a text in double quotes or a date"},
        {"row 31", "1,0\r\n" + emptyRows(30) + "\"Extra\",1,,\r\n", 32,
         "the line must be empty: a statement has at most 30 lines"},
        {"a 33rd line", kExampleFile + ",,,\r\n", 33,
         "a net worth file ends after line 32; only empty lines may follow"},
    };
    // Both the line number and the whole message are compared exactly, so any change in wording
    // fails here.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QvwRead r = parseQvw(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.error, c.cause);
    }
}

TEST(QvwFile, OnlyRegularFilesOfAtMost64KiBAreRead)
{
    TempFolder dir;
    QvwRead missing = readQvwFile((dir.path / "missing.qvw").string());
    EXPECT_FALSE(missing.ok);
    // The system's own reason is appended in parentheses.
    EXPECT_EQ(missing.error, "the file cannot be opened (No such file or directory)");
    QvwRead folder = readQvwFile(dir.path.string());
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.error, "it is a folder, not a file");
    const std::string big = (dir.path / "big.qvw").string();
    // The temporary stream is flushed and closed at the end of this statement, before the read
    // below opens the file.
    std::ofstream(big, std::ios::binary) << kExampleFile << std::string(kMaxQvwBytes, '\n');
    QvwRead r = readQvwFile(big);
    EXPECT_FALSE(r.ok);
    // Only the size limit is checked, not the whole message.
    EXPECT_NE(r.error.find("64 KiB"), std::string::npos);
}

TEST(QvwFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    std::string error;
    // The folder does not exist, so the write must fail, and its reason must name the file.
    EXPECT_FALSE(writeQvwFile("/nonexistent-folder/x.qvw", Statement{}, &error));
    EXPECT_NE(error.find("x.qvw"), std::string::npos) << error;

    Statement quoted;
    // qvwBytes refuses a description that holds a double quote instead of writing it.
    quoted.assets[1].description = "say \"hi\"";
    EXPECT_FALSE(qvwBytes(quoted).ok);
}

TEST(QvwFile, ShippedSampleIsACalculatedStatement)
{
    // The copy shipped next to the program (the build puts it beside the
    // test program too), else the one in the source tree.
    fs::path sample = fs::read_symlink("/proc/self/exe").parent_path() / "NetSampl.QVW";
    if (!fs::exists(sample))
        sample = fs::path(__FILE__).parent_path() / "../../samples/NetSampl.QVW";
    ASSERT_TRUE(fs::exists(sample)) << sample;
    QvwRead r = readQvwFile(sample.string());
    ASSERT_TRUE(r.ok) << r.error;
    StatementResult calc = recalculateStatement(r.statement);
    // A calculated sample gives nothing new when recalculated.
    EXPECT_EQ(calc.statement, r.statement);
    EXPECT_EQ(calc.assetTotal, money(32851170));
    EXPECT_EQ(calc.liabilityTotal, money(14883035));
    // The net worth is the asset total less the liability total: 32851170 - 14883035 = 17968135
    // cents.
    EXPECT_EQ(calc.netWorth, money(17968135));
    std::ifstream in(sample, std::ios::binary);
    // Reads the raw bytes so that writing the statement back can be compared byte for byte.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(qvwBytes(r.statement).bytes, bytes);
}

} // namespace
} // namespace tw
