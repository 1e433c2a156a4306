#include "core/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace tw;

namespace
{

TEST(Settings, ReadsTheItemsAsFarAsTheFileGoes)
{
    struct Case {
        std::string bytes;
        const char *symbol;
        int font;
        std::string name;
        bool complete;
        PrintTo printTo = PrintTo::Printer;
    } const cases[] = {
        // Where printouts go: a fourth item 1 is a PDF file, 2 a preview
        // first; an older file of three items, or anything else there (a
        // value of a later version), the printer.
        {"\"DM\",2,\"Ann\",1\r\n", "DM", 2, "Ann", true, PrintTo::Pdf},
        {"\"DM\",2,\"Ann\",2\r\n", "DM", 2, "Ann", true, PrintTo::Preview},
        {"\"DM\",2,\"Ann\",0\r\n", "DM", 2, "Ann", true, PrintTo::Printer},
        {"\"DM\",2,\"Ann\",\"1\"\r\n", "DM", 2, "Ann", true, PrintTo::Printer},
        {"\"DM\",2,\"Ann\",3\r\n", "DM", 2, "Ann", true, PrintTo::Printer},
        {"\"DM\",2,\"Ann\",-1\r\n", "DM", 2, "Ann", true, PrintTo::Printer},
        {"\"DM\",2,\"Ann\",2.5\r\n", "DM", 2, "Ann", true, PrintTo::Printer},
        {"\"DM\",2,\"Ann\",#2024-01-02#\r\n", "DM", 2, "Ann", true, PrintTo::Printer},
        {"\"DM\",2,\"\",1,\"later\"\r\n", "DM", 2, "", true, PrintTo::Pdf},
        {"\"DM\",2,\"\",2,7,\"later\"\r\n", "DM", 2, "", true, PrintTo::Preview},
        {"\"$\",2,\"\"\r\n", "$", 2, "", true},
        {"\"DM\",1,\"Ann Smith\"\r\n", "DM", 1, "Ann Smith", true},
        {"\"€\",3,\"Zoë\"", "€", 3, "Zoë", true}, // no line end
        {"\"DM\",2,\"Ann\",\"extra\",5\r\n", "DM", 2, "Ann", true},
        {"\"DM\",2,\"Ann\",junk\"\r\nmore", "DM", 2, "Ann", true},  // never looked at
        {"\"DM\"\n2\n\"Ann\"\n", "DM", 2, "Ann", true},             // item by item
        {"\xEF\xBB\xBF\"DM\",2,\"Ann\"\r\n", "DM", 2, "Ann", true}, // saved by an editor
        // An empty symbol is only ever "$" once read.
        {"\"\",0,\"Bob\"\r\n", "$", 0, "Bob", true},
        // A second item that is not a number 0..3 reads as 0.
        {"\"DM\",\"x\",\"Ann\"\r\n", "DM", 0, "Ann", true},
        {"\"DM\",,\"Ann\"\r\n", "DM", 0, "Ann", true},
        {"\"DM\",abc,\"Ann\"\r\n", "DM", 0, "Ann", true},
        {"\"DM\",#2024-01-02#,\"Ann\"\r\n", "DM", 0, "Ann", true},
        {"\"DM\",7,\"Ann\"\r\n", "DM", 0, "Ann", true},
        {"\"DM\",-1,\"Ann\"\r\n", "DM", 0, "Ann", true},
        // Short or damaged: what came before the failure stays.
        {"", "$", 0, "", false},
        {"\r\n", "$", 0, "", false},
        {"\"DM\"\r\n", "DM", 0, "", false},
        {"\"DM\",3", "DM", 3, "", false},
        {"\"DM\",3,\"Ann", "DM", 3, "", false},
        {"\"DM\",3,x\"Ann\"", "DM", 3, "", false},
        {"\"D", "$", 0, "", false},
        {std::string("\0\xff\"", 3), "$", 0, "", false},
        // Longer texts than the dialog allows are cut, by characters.
        {"\"ABCDE\",1,\"x\"\r\n", "AB", 1, "x", true},
        {"\"€€€\",1,\"" + std::string(120, 'n') + "\"\r\n", "€€", 1, std::string(97, 'n'), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        SettingsRead r = parseSettings(c.bytes);
        EXPECT_EQ(r.s.currencySymbol, c.symbol);
        EXPECT_EQ(r.s.printerFontChoice, c.font);
        EXPECT_EQ(r.s.ownerName, c.name);
        EXPECT_EQ(r.complete, c.complete);
        EXPECT_EQ(r.s.printTo, c.printTo);
    }
}

TEST(Settings, LineHasTheExactFileForm)
{
    struct Case {
        Settings s;
        std::string line;
    } const cases[] = {
        {{"$", 2, ""}, "\"$\",2,\"\",0\r\n"},
        {{"$", 2, "", PrintTo::Pdf}, "\"$\",2,\"\",1\r\n"},
        {{"$", 2, "", PrintTo::Preview}, "\"$\",2,\"\",2\r\n"},
        {{"$", 2, "", static_cast<PrintTo>(7)}, "\"$\",2,\"\",0\r\n"},
        {{"DM", 0, "Ann Smith"}, "\"DM\",0,\"Ann Smith\",0\r\n"},
        {{"", 3, ""}, "\"\",3,\"\",0\r\n"},
        // Whatever reaches the writer, the line reads back.
        {{"D\"M", 1, "A \"B\"\r\nC"}, "\"DM\",1,\"A BC\",0\r\n"},
        {{"€€€", 9, std::string(100, 'n')}, "\"€€\",0,\"" + std::string(97, 'n') + "\",0\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(settingsLine(c.s), c.line);
}

class SettingsFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tw-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = (dir_ / kSettingsFileName).string();
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string contents() const
    {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string file_;
};

TEST_F(SettingsFile, MissingOrUnreadableFileGivesTheStartValues)
{
    SettingsRead r = readSettingsFile(file_);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.s.currencySymbol, "$");
    EXPECT_EQ(r.s.printerFontChoice, 0);
    EXPECT_EQ(r.s.ownerName, "");
    EXPECT_EQ(r.unreadable, "") << "a missing file is not a fault";

    fs::create_directory(file_); // a folder where the file should be
    r = readSettingsFile(file_);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.s.currencySymbol, "$");
    EXPECT_EQ(r.unreadable, "Could not read \"" + file_ + "\": it is a folder, not a file.");
    EXPECT_TRUE(fs::is_directory(file_)) << "left as it is";
}

TEST_F(SettingsFile, WrittenSettingsReadBack)
{
    std::string error;
    ASSERT_TRUE(writeSettingsFile(file_, {"DM", 3, "Ann Smith"}, &error)) << error;
    EXPECT_EQ(contents(), "\"DM\",3,\"Ann Smith\",0\r\n");
    SettingsRead r = readSettingsFile(file_);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.s.currencySymbol, "DM");
    EXPECT_EQ(r.s.printerFontChoice, 3);
    EXPECT_EQ(r.s.ownerName, "Ann Smith");

    // A cleared symbol is stored empty and comes back as "$".
    ASSERT_TRUE(writeSettingsFile(file_, {"", 1, ""}, &error)) << error;
    EXPECT_EQ(contents(), "\"\",1,\"\",0\r\n");
    r = readSettingsFile(file_);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.s.currencySymbol, "$");
    EXPECT_EQ(r.s.printerFontChoice, 1);

    // Each place printouts go comes back as it was chosen.
    for (PrintTo where : {PrintTo::Printer, PrintTo::Pdf, PrintTo::Preview}) {
        ASSERT_TRUE(writeSettingsFile(file_, {"$", 0, "", where}, &error)) << error;
        EXPECT_EQ(readSettingsFile(file_).s.printTo, where);
    }
}

TEST_F(SettingsFile, WriteIntoAMissingFolderFailsWithItsCause)
{
    std::string error;
    std::string elsewhere = (dir_ / "missing" / kSettingsFileName).string();
    EXPECT_FALSE(writeSettingsFile(elsewhere, {"$", 0, ""}, &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

} // namespace

namespace
{

// Two copies of the program read the file at start; each writes what its
// user changed over what the file holds when it writes.
TEST_F(SettingsFile, TwoCopiesKeepEachOthersChanges)
{
    std::string error;
    ASSERT_TRUE(writeSettingsFile(file_, {"$", 0, "", PrintTo::Printer}, &error)) << error;
    const Settings startA = readSettingsFile(file_).s;
    const Settings startB = readSettingsFile(file_).s;

    Settings a = startA;
    a.ownerName = "Owner A";
    ASSERT_TRUE(
        writeSettingsFile(file_, mergeSettings(readSettingsFile(file_).s, startA, a), &error));
    Settings b = startB; // B's dialog still shows the start values
    b.currencySymbol = "Fr";
    b.printerFontChoice = 2;
    ASSERT_TRUE(
        writeSettingsFile(file_, mergeSettings(readSettingsFile(file_).s, startB, b), &error));
    EXPECT_EQ(contents(), "\"Fr\",2,\"Owner A\",0\r\n");

    // A field both changed: the later writer's value.
    Settings again = readSettingsFile(file_).s;
    Settings mine = again;
    mine.ownerName = "Owner B";
    Settings theirs = again;
    theirs.ownerName = "Owner C";
    theirs.printTo = PrintTo::Preview;
    const Settings merged = mergeSettings(theirs, again, mine);
    EXPECT_EQ(merged.ownerName, "Owner B");
    EXPECT_EQ(merged.printTo, PrintTo::Preview);
    EXPECT_EQ(merged.currencySymbol, "Fr");
}

} // namespace
