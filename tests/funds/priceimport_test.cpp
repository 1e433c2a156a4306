/*
 * Tests the reading of a price list against an ordered list of fund names. parsePriceList either
 * refuses the whole text at its first bad line, or returns the matched prices with their line
 * numbers and cell text. Alongside them it gives the funds left without a price, the names no fund
 * carries, any heading line, and whether the text was read as Windows-1252. Fund rows are 1-based
 * positions in the name list. priceListMessage turns a result into the text the user sees,
 * readPriceListFile puts file checks in front of the parsing, and comparableName gives the
 * trimmed, case-folded form that names are matched on.
 */
#include "funds/priceimport.h"

#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace tw
{
namespace
{

// One name holds a comma, so in a comma-separated list only a quoted field can name it; another
// starts with a letter beyond ASCII, for case folding and Windows-1252 reading.
const std::vector<std::string> kFunds = {"Growth Fund", "Income Fund", "Smith, Jones Fund",
                                         "Émile Fonds"};

// "row=price[cell]@line" for each price, then the funds without one, the
// lines naming no fund and the heading line.
std::string describe(const PriceList &r)
{
    // A refusal shows only its line and error, so the refused cases compare that alone.
    if (!r.ok)
        return "refused line " + std::to_string(r.line) + ": " + r.error;
    std::string out;
    // Each price appears as row=price in four decimals, its cell text in brackets and the line it
    // came from.
    for (const ImportedPrice &p : r.prices)
        out += std::to_string(p.fundRow) + "=" + formatNumber(p.price, "0.0000") + "[" +
               p.cellText + "]@" + std::to_string(p.line) + " ";
    out += "| none";
    for (int row : r.fundsWithout)
        out += " " + std::to_string(row);
    out += " | unknown";
    for (const UnknownName &u : r.unknown)
        out += " " + std::to_string(u.line) + ":" + u.name;
    if (r.headingLine)
        out += " | heading " + std::to_string(r.headingLine);
    if (r.windows1252)
        out += " | Windows-1252";
    return out;
}

// A literal with its NUL bytes.
template <std::size_t N> std::string bytes(const char (&text)[N])
{
    // N counts the terminating NUL, so N - 1 keeps every byte written, embedded NULs included; the
    // const char * constructor would stop at the first NUL.
    return std::string(text, N - 1);
}

struct ReadCase {
    const char *what;
    std::string file;
    const char *expected;
};

TEST(PriceImport, ListsThatRead)
{
    const ReadCase cases[] = {
        {"commas, LF", "Growth Fund,20.5\nIncome Fund,8\n",
         "1=20.5000[20.50]@1 2=8.0000[8.00]@2 | none 3 4 | unknown"},
        {"semicolons, CR LF, heading", "Fund;Price\r\nGrowth Fund;20.5\r\n",
         "1=20.5000[20.50]@2 | none 2 3 4 | unknown | heading 1"},
        {"tabs and a date", "Growth Fund\t20.5\t2024-05-01\nIncome Fund\t1\t05/02/2024",
         "1=20.5000[20.50]@1 2=1.0000[1.00]@2 | none 3 4 | unknown"},
        {"a quoted name holds the separator", "\"Smith, Jones Fund\",12.25\n",
         "3=12.2500[12.25]@1 | none 1 2 4 | unknown"},
        {"a quoted price, blanks around quotes", " \"Growth Fund\" ; \"7.5\" \n",
         "1=7.5000[7.50]@1 | none 2 3 4 | unknown"},
        {"a doubled quote is a quote", "\"The \"\"Best\"\" Fund\",1\nGrowth Fund,2\n",
         "1=2.0000[2.00]@2 | none 2 3 4 | unknown 1:The \"Best\" Fund"},
        {"BOM, case and blanks in names", "\xEF\xBB\xBF  growth FUND  ,  20.5  \n",
         "1=20.5000[20.50]@1 | none 2 3 4 | unknown"},
        {"case beyond ASCII", "ÉMILE FONDS;3.5\n", "4=3.5000[3.50]@1 | none 1 2 3 | unknown"},
        {"blank lines and empty rows are skipped, and counted", "\n  \n,,\nGrowth Fund,1\n\n",
         "1=1.0000[1.00]@4 | none 2 3 4 | unknown"},
        {"CR alone ends a line; no last line end", "Growth Fund,1\rIncome Fund,2",
         "1=1.0000[1.00]@1 2=2.0000[2.00]@2 | none 3 4 | unknown"},
        {"a trailing separator", "Growth Fund,1,\nIncome Fund,2,,\n",
         "1=1.0000[1.00]@1 2=2.0000[2.00]@2 | none 3 4 | unknown"},
        {"names no fund carries are listed", "Cash,1\nGrowth Fund,2\nBond Fund,3\n",
         "1=2.0000[2.00]@2 | none 2 3 4 | unknown 1:Cash 3:Bond Fund"},
        {"the same fund at the same price twice", "Growth Fund,2\ngrowth fund,2.00\n",
         "1=2.0000[2.00]@1 | none 2 3 4 | unknown"},
        {"a date as a plain number", "Growth Fund,12,20240501\n",
         "1=12.0000[12.00]@1 | none 2 3 4 | unknown"},
        {"a heading without a separator", "Prices of 5 May\nGrowth Fund,1\n",
         "1=1.0000[1.00]@2 | none 2 3 4 | unknown | heading 1"},
        {"a heading after blank lines", "\n\nName,Price,Date\nGrowth Fund,1,2024-05-01\n",
         "1=1.0000[1.00]@4 | none 2 3 4 | unknown | heading 3"},
        {"only unknown names", "Cash,1\n", "| none 1 2 3 4 | unknown 1:Cash"},
        // What typing the same keys gives, cell text included.
        {"prices as typing gives them",
         "Growth Fund,.5\nIncome Fund,0012.5\nSmith; Jones Fund,1\n\xC3\x89mile Fonds,12.\n",
         "1=0.5000[.50]@1 2=12.5000[12.50]@2 4=12.0000[12.00]@4 | none 3 | unknown 3:Smith; Jones "
         "Fund"},
        {"the largest price and 0", "Growth Fund,9999999.9999\nIncome Fund,0\n",
         "1=9999999.9999[10,000,000.00]@1 2=0.0000[.00]@2 | none 3 4 | unknown"},
        {"four decimals kept, two shown", "Growth Fund,1234.5678\n",
         "1=1234.5678[1,234.57]@1 | none 2 3 4 | unknown"},
        // As a spreadsheet saves CSV on a Western European system.
        {"Windows-1252 without a mark", "Fund;Price\r\n\xC9mile Fonds;12,50 \x80\r\nCaf\xE9;1\r\n",
         "4=12.5000[12.50]@2 | none 1 2 3 | unknown 3:Caf\xC3\xA9 | heading 1 | Windows-1252"},
    };
    for (const ReadCase &c : cases)
        EXPECT_EQ(describe(parsePriceList(c.file, kFunds)), c.expected) << c.what;
}

TEST(PriceImport, ListsThatAreRefused)
{
    // One line end more than kMaxPriceListLines allows.
    const std::string tooManyLines(kMaxPriceListLines + 1, '\n');
    const ReadCase cases[] = {
        {"a decimal comma in a comma list", "Growth Fund,1\nIncome Fund,12,50\n",
         "refused line 2: the price \"12,50\" holds a decimal comma in a comma-separated list: "
         "use a semicolon between the fields"},
        {"a quoted decimal comma in a comma list", "Growth Fund,\"12,50\"\n",
         "refused line 1: the price \"12,50\" holds a decimal comma in a comma-separated list: "
         "use a semicolon between the fields"},
        {"thousands in a comma list", "Growth Fund,1,234.50\n",
         "refused line 1: the price \"1,234.50\" holds a thousands separator in a "
         "comma-separated list: use a semicolon between the fields, or write the price without "
         "it"},
        {"a price followed by a year alone", "Growth Fund,12,2024\n",
         "refused line 1: the price \"12,2024\""},
        {"five decimals", "Growth Fund,12.34567\n", "refused line 1: the price \"12.34567\""},
        {"eight digits", "Growth Fund,12345678\n", "refused line 1: the price \"12345678\""},
        {"eight characters before the point, as typing counts them", "Growth Fund,00000001\n",
         "refused line 1: the price \"00000001\""},
        {"two points", "Growth Fund;1.2.3\n", "refused line 1: the price \"1.2.3\""},
        {"a sign", "Growth Fund,1\nIncome Fund,-5\n", "refused line 2: the price \"-5\""},
        {"a plus sign", "Growth Fund,+5\n", "refused line 1: the price \"+5\""},
        {"a blank inside", "Growth Fund;12 5\n", "refused line 1: the price \"12 5\""},
        {"two decimal commas", "Growth Fund;1,2,3\n", "refused line 1: the price \"1,2,3\""},
        {"thousands not in threes", "Growth Fund;1.23,50\n",
         "refused line 1: the price \"1.23,50\""},
        {"two kinds of thousands separator", "Growth Fund;1 234.567,50\n",
         "refused line 1: the price \"1 234.567,50\""},
        {"a symbol on both sides", "Growth Fund;$12$\n", "refused line 1: the price \"$12$\""},
        {"a symbol of another currency",
         "Growth Fund;\xC2\xA5"
         "12\n",
         "refused line 1: the price \"\xC2\xA5"
         "12\""},
        {"a symbol alone", "Growth Fund;1\nIncome Fund;$\n", "refused line 2: the price \"$\""},
        {"too many digits once the separators go", "Growth Fund;12.345.678,00\n",
         "refused line 1: the price \"12.345.678,00\" is not a number of at most 7 digits"},
        {"an exponent", "Growth Fund;1e3\n", "refused line 1: the price \"1e3\""},
        {"other digits", "Growth Fund;1\nIncome Fund;\xD9\xA1\xD9\xA2\n",
         "refused line 2: the price \"\xD9\xA1\xD9\xA2\""},
        {"a word where a price belongs, after the first line", "Growth Fund,1\nIncome Fund,n/a\n",
         "refused line 2: the price \"n/a\""},
        {"a point alone", "Growth Fund,1\nIncome Fund,.\n", "refused line 2: the price \".\""},
        {"no price", "Growth Fund,1\nIncome Fund,,2024-05-01\n",
         "refused line 2: there is no price for \"Income Fund\""},
        {"no name", "Growth Fund,1\n,2\n",
         "refused line 2: the fund name is missing before the price"},
        {"no separator on a price line", "Funds\nGrowth Fund\n",
         "refused line 2: the line holds no price"},
        {"too many fields", "Growth Fund,1,2024-05-01,note\n",
         "refused line 1: the line has 4 fields"},
        {"an open quote", "Growth Fund,1\n\"Income Fund,2\n",
         "refused line 2: a quote opens a field and none closes it"},
        {"text after a closing quote", "\"Growth\" Fund,1\n",
         "refused line 1: text follows the closing quote of \"Growth\""},
        {"one fund at two prices", "Growth Fund,1\nIncome Fund,2\n GROWTH FUND ,1.5\n",
         "refused line 3: \"GROWTH FUND\" has a different price on line 1"},
        {"a bad price of a name no fund carries", "Cash;1\nBond;x\n",
         "refused line 2: the price \"x\""},
        {"a NUL byte", bytes("Growth Fund,1\nIncome\0 Fund,2\n"),
         "refused line 2: the file holds the control byte 0x00, so it is not a text file"},
        {"a control byte", "Growth Fund,1\x01\n",
         "refused line 1: the file holds the control byte 0x01"},
        // A byte-order mark says UTF-8: no second guess after it.
        {"not UTF-8 after the mark", "\xEF\xBB\xBFGrowth Fund,1\n\n\xC9mile Fonds,2\n",
         "refused line 3: the file holds the byte 0xC9, which is not UTF-8 text"},
        {"an overlong form", "\xEF\xBB\xBF\xC0\xAF,1\n",
         "refused line 1: the file holds the byte 0xC0"},
        {"a cut sequence at the end", "\xEF\xBB\xBFGrowth Fund,1\n\xE2\x82",
         "refused line 2: the file holds the byte 0xE2"},
        {"text problems come before price problems", "\xEF\xBB\xBFGrowth Fund,x\nA\xFF,1\n",
         "refused line 2: the file holds the byte 0xFF"},
        {"a control byte in Windows-1252", "Growth Fund,1\n\xC9mile\x02,2\n",
         "refused line 2: the file holds the control byte 0x02"},
        {"UTF-16", bytes("\xFF\xFEG\0r\0"), "refused line 0: the file is UTF-16 text"},
        {"empty", "", "refused line 0: the file holds no prices"},
        {"a BOM alone", "\xEF\xBB\xBF", "refused line 0: the file holds no prices"},
        {"blank lines only", "\r\n  \r\n;;\r\n", "refused line 0: the file holds no prices"},
        {"a heading only", "Fund,Price\n", "refused line 0: the file holds no prices"},
        {"too large", std::string(kMaxPriceListBytes + 1, 'a'),
         "refused line 0: the file is larger than 1 MiB"},
        {"too many lines", tooManyLines, "refused line 0: the file has more than 10000 lines"},
    };
    // Only the start of each result is compared, so an expected text may be a prefix of a longer
    // explanation.
    for (const ReadCase &c : cases) {
        const std::string got = describe(parsePriceList(c.file, kFunds));
        EXPECT_EQ(got.substr(0, std::string(c.expected).size()), c.expected) << c.what;
    }
}

// Prices as the spreadsheets of one country or another save them.
TEST(PriceImport, PricesAsSpreadsheetsWriteThem)
{
    // Each case is one line read with DM as the user's currency symbol, and the price is compared
    // in four decimals.
    const struct {
        const char *what;
        std::string line;
        const char *price; // as formatNumber "0.0000" writes it
    } cases[] = {
        {"semicolons, decimal comma", "Growth Fund;12,50", "12.5000"},
        {"tab, decimal comma", "Growth Fund\t12,50", "12.5000"},
        {"quoted, semicolons", "\"Growth Fund\";\"12,50\"", "12.5000"},
        {"point thousands, decimal comma", "Growth Fund;1.234,50", "1234.5000"},
        {"blank thousands, decimal comma", "Growth Fund;1 234,50", "1234.5000"},
        {"no-break space thousands",
         "Growth Fund;1\xC2\xA0"
         "234,50",
         "1234.5000"},
        {"narrow no-break space thousands",
         "Growth Fund\t1\xE2\x80\xAF"
         "234,50",
         "1234.5000"},
        {"point thousands, no decimals", "Growth Fund;1.234.567", "1234567.0000"},
        {"comma thousands, decimal point", "Growth Fund;1,234.50", "1234.5000"},
        {"comma thousands, no decimals", "Growth Fund;1,234,567", "1234567.0000"},
        {"a decimal point in a semicolon list", "Growth Fund;12.5", "12.5000"},
        {"one comma is a decimal comma", "Growth Fund;1,234", "1.2340"},
        {"quoted thousands in a comma list", "Growth Fund,\"1,234.50\"", "1234.5000"},
        {"quoted comma thousands, no decimals", "Growth Fund,\"1,234\"", "1234.0000"},
        {"a dollar sign before", "Growth Fund,$10.25", "10.2500"},
        {"a dollar sign and a blank", "Growth Fund,$ 10.25", "10.2500"},
        {"a euro sign after, decimal comma", "Growth Fund;10,25 \xE2\x82\xAC", "10.2500"},
        {"a euro sign before",
         "Growth Fund\t\xE2\x82\xAC"
         "10,25",
         "10.2500"},
        {"a pound sign",
         "Growth Fund,\xC2\xA3"
         "7.5",
         "7.5000"},
        {"the user's symbol", "Growth Fund;DM 1.234,50", "1234.5000"},
        {"the user's symbol after", "Growth Fund;12,50DM", "12.5000"},
        {"a decimal comma alone", "Growth Fund;,5", "0.5000"},
        {"four decimals", "Growth Fund;12,3456", "12.3456"},
    };
    for (const auto &c : cases) {
        // DM here is the user's symbol; the dollar, euro and pound signs in the cases are taken
        // off without being passed.
        const PriceList r = parsePriceList(c.line + "\n", kFunds, "DM");
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
        ASSERT_EQ(r.prices.size(), 1u) << c.what;
        EXPECT_EQ(formatNumber(r.prices[0].price, "0.0000"), c.price) << c.what;
    }
    // Without the symbol in the settings, it is no symbol.
    EXPECT_FALSE(parsePriceList("Growth Fund;12,50DM\n", kFunds, "$").ok);
    // A symbol with a digit in it could be part of the figure: not taken off.
    const PriceList digit = parsePriceList("Growth Fund;112,50\n", kFunds, "1");
    ASSERT_EQ(digit.prices.size(), 1u);
    EXPECT_EQ(formatNumber(digit.prices[0].price, "0.0000"), "112.5000");
}

// Exactly kMaxPriceListLines lines are accepted. All of them give the same fund the same price, so
// only one price results.
TEST(PriceImport, TheLineLimitIsInclusive)
{
    std::string file;
    for (int i = 0; i < kMaxPriceListLines; ++i)
        file += "Growth Fund,1\n";
    const PriceList r = parsePriceList(file, kFunds);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.prices.size(), 1u);
}

TEST(PriceImport, ANameSeveralFundsCarryPricesEachOfThem)
{
    // "Growth Fund" and "Growth Fund " both equal "growth fund" once trimmed and case-folded, so
    // rows 1 and 3 each get the price.
    const PriceList r = parsePriceList("growth fund;3\n", {"Growth Fund", "Bond", "Growth Fund "});
    EXPECT_EQ(describe(r), "1=3.0000[3.00]@1 3=3.0000[3.00]@1 | none 2 | unknown");
}

TEST(PriceImport, NoFunds)
{
    // With no funds every named line is unknown and no row is listed as lacking a price.
    EXPECT_EQ(describe(parsePriceList("Growth Fund,1\n", {})), "| none | unknown 1:Growth Fund");
}

TEST(PriceImport, TheMessageSaysWhatWasSetAndWhatWasNot)
{
    const std::string file = "Fund;Price;Date\nGrowth Fund;20.5\nCash;1\nIncome Fund;8\n";
    // Each paragraph appears only when it applies: the count of prices set, the funds left without
    // one, the unknown names with their lines, and the heading line quoted whole.
    EXPECT_EQ(priceListMessage(parsePriceList(file, kFunds), "prices.csv", kFunds),
              "2 prices were set from prices.csv.\n\n"
              "No price in the file for: Smith, Jones Fund, Émile Fonds. Their prices stay as "
              "they were.\n\n"
              "Lines that name no fund: line 3 \"Cash\".\n\n"
              "Line 1 was read as a heading: \"Fund;Price;Date\".");

    // With one price and nothing else to report, the message is a single sentence with "price" in
    // the singular.
    EXPECT_EQ(priceListMessage(parsePriceList("Growth Fund,1\n", {"Growth Fund"}), "p.txt",
                               {"Growth Fund"}),
              "1 price was set from p.txt.");
    // A list that was not UTF-8 says how it was read.
    EXPECT_EQ(
        priceListMessage(parsePriceList("Caf\xE9,1\n", {"Caf\xC3\xA9"}), "p.csv", {"Caf\xC3\xA9"}),
        "1 price was set from p.csv.\n\nThe file is not UTF-8 text; it was read as "
        "Windows-1252 (Western European), as spreadsheets save it.");
    // One fund without a price is spoken of as one.
    const std::vector<std::string> two = {"Growth Fund", "Coastal Index Fund"};
    EXPECT_EQ(priceListMessage(parsePriceList("Growth Fund,1\n", two), "p.txt", two),
              "1 price was set from p.txt.\n\n"
              "No price in the file for: Coastal Index Fund. Its price stays as it was.");

    // A long list of strangers is cut short, and so is a long name.
    std::string strangers;
    // Twelve short names and one of 60 characters make 13 unknown lines. The first ten are quoted
    // and the other 3 are only counted.
    for (int i = 1; i <= 12; ++i)
        strangers += "Fund " + std::to_string(i) + ",1\n";
    strangers += std::string(60, 'x') + ",1\n";
    EXPECT_EQ(
        priceListMessage(parsePriceList(strangers, {"Growth Fund"}), "p.csv", {"Growth Fund"}),
        "No price was set from p.csv.\n\n"
        "No price in the file for: Growth Fund. Its price stays as it was.\n\n"
        "Lines that name no fund: line 1 \"Fund 1\", line 2 \"Fund 2\", line 3 \"Fund 3\", "
        "line 4 \"Fund 4\", line 5 \"Fund 5\", line 6 \"Fund 6\", line 7 \"Fund 7\", "
        "line 8 \"Fund 8\", line 9 \"Fund 9\", line 10 \"Fund 10\" and 3 more.");
}

TEST(PriceImport, ARefusalNamesTheLineAndChangesNothing)
{
    const std::string file = "Fund;Price\nGrowth Fund;1\n\nIncome Fund;12,5x\n";
    EXPECT_EQ(priceListMessage(parsePriceList(file, kFunds), "prices.csv", kFunds),
              "prices.csv, line 4: the price \"12,5x\" is not a number of at most 7 digits and 4 "
              "decimals.\n\nNo price was changed.");
    EXPECT_EQ(priceListMessage(parsePriceList("Growth Fund,12,50\n", kFunds), "prices.csv", kFunds),
              "prices.csv, line 1: the price \"12,50\" holds a decimal comma in a "
              "comma-separated list: use a semicolon between the fields.\n\nNo price was "
              "changed.");
    // An empty file is refused before any line, so the message names the file only.
    EXPECT_EQ(priceListMessage(parsePriceList("", kFunds), "empty.csv", kFunds),
              "empty.csv: the file holds no prices.\n\nNo price was changed.");
    // A price of 100 digits is quoted by its first 40 characters followed by "...".
    const std::string longPrice(100, '9');
    EXPECT_EQ(priceListMessage(parsePriceList("Growth Fund," + longPrice, kFunds), "p.csv", kFunds),
              "p.csv, line 1: the price \"" + std::string(40, '9') +
                  "...\" is not a number of at most 7 digits and 4 decimals.\n\n"
                  "No price was changed.");
}

TEST(PriceImport, EveryPriceTypingGivesIsRead)
{
    // Typed key by key, each of these is taken whole by the price cell; the
    // file gives the same price and the same cell text.
    for (const char *price : {"0", "7", ".1", "1.", "0.0001", "1234567", "1234567.8901", "00.50"}) {
        TypedKeyCycle cycle(priceEntryRules());
        KeyOutcome last;
        // Each character goes to the price cell's key rules as an unsigned byte. The last key must
        // edit the cell and leave an amount, and the file must give that same amount and cell
        // text.
        for (const char *k = price; *k; ++k)
            last = cycle.key(static_cast<unsigned char>(*k), {});
        ASSERT_TRUE(last.edited() && last.amount) << price;
        const PriceList r = parsePriceList(std::string("Growth Fund,") + price, kFunds);
        ASSERT_TRUE(r.ok) << price << ": " << r.error;
        ASSERT_EQ(r.prices.size(), 1u);
        EXPECT_EQ(r.prices[0].price, *last.amount) << price;
        EXPECT_EQ(r.prices[0].cellText, last.cellText) << price;
    }
}

TEST(PriceImport, NamesAreComparedTrimmedAndWithoutCase)
{
    // Trimming takes tabs as well as spaces, and letters beyond ASCII fold too. Characters without
    // a lower case stay as they are, and so does a byte that is not valid UTF-8.
    EXPECT_EQ(comparableName("  Growth FUND\t"), "growth fund");
    EXPECT_EQ(comparableName("ÀÉÎÕÜ Ÿ ŁŽ ΣΑΣ ЖЁ"), "àéîõü ÿ łž σασ жё");
    EXPECT_EQ(comparableName("×ß"), "×ß");       // no case
    EXPECT_EQ(comparableName("A\xFF"), "a\xFF"); // a stray byte stays as it is
}

TEST(PriceImport, TheFileOnDisk)
{
    // The folder name carries the process id, so test runs at the same time do not share the file.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tw-priceimport-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prices.csv").string();
    {
        // Binary mode writes the CR LF bytes unchanged on every platform.
        std::ofstream out(path, std::ios::binary);
        out << "Growth Fund,20.5\r\n";
    }
    EXPECT_EQ(describe(readPriceListFile(path, kFunds)),
              "1=20.5000[20.50]@1 | none 2 3 4 | unknown");
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(kMaxPriceListBytes + 1, '\n');
    }
    // The message for an oversized file on disk goes beyond the refusal text that parsePriceList
    // gives for the same size.
    EXPECT_EQ(describe(readPriceListFile(path, kFunds)),
              "refused line 0: the file is larger than 1 MiB, far more than a price list holds");
    // Given a folder, readPriceListFile refuses it before reading anything.
    EXPECT_EQ(describe(readPriceListFile(dir.string(), kFunds)),
              "refused line 0: it is a folder, not a file");
    // Only the first 45 characters are compared, up to the opening of the bracketed reason, whose
    // wording the test leaves open.
    EXPECT_EQ(describe(readPriceListFile((dir / "none.csv").string(), kFunds)).substr(0, 45),
              "refused line 0: the file cannot be opened (No");
    // The checks above are EXPECTs, which do not return from the test, so the folder is removed
    // even when one fails.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tw
