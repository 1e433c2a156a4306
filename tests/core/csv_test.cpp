/*
 * Tests the CSV writer that turns a grid of strings, as the screen shows them, into CSV text, and
 * the line reader used on imported text. The shown table reaches tableCsv and comes out as CSV.
 * The first row is a heading row, flattened by headingText. Rows of blanks are dropped. Figures
 * pass through plainNumber, either per cell or, given column kinds, only in Figures columns. Texts
 * starting like a formula get an apostrophe. csvField quotes fields, and csvRecord joins them and
 * ends each record with CR LF. Output comes in a comma-and-point form and a
 * semicolon-and-decimal-comma form. Round trips are checked with the tests' own readCsv and with
 * Python's csv module.
 */
#include "core/csv.h"

#include "support/csvread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using Table = std::vector<std::vector<std::string>>;

// A field is quoted only if it holds a comma, a quote, CR or LF, and inner quotes are doubled, so
// `the "big" one` becomes `"the ""big"" one"`. Leading and trailing blanks do not force quotes.
TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    const struct {
        const char *text, *field;
    } cases[] = {
        {"", ""},
        {"Total:", "Total:"},
        {"Growth Fund", "Growth Fund"},
        {"1,000", "\"1,000\""},
        {"the \"big\" one", "\"the \"\"big\"\" one\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"  blanks kept  ", "  blanks kept  "},
        {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"}, // UTF-8 passes through
    };
    for (const auto &c : cases)
        EXPECT_EQ(tw::csvField(c.text), c.field) << c.text;
}

TEST(Csv, RecordsJoinFieldsAndEndInCrLf)
{
    EXPECT_EQ(tw::csvRecord({}), "\r\n");
    // One empty field writes the same bare CR LF as no fields at all, while two empty fields write
    // one comma.
    EXPECT_EQ(tw::csvRecord({""}), "\r\n");
    EXPECT_EQ(tw::csvRecord({"", ""}), ",\r\n");
    EXPECT_EQ(tw::csvRecord({"a", "b,c", "12.50"}), "a,\"b,c\",12.50\r\n");
}

// plainNumber strips grouping commas, a currency symbol of up to two characters, and a trailing
// percent sign. Parentheses, or a minus before or after the symbol, mean negative. A bare leading
// point gains a zero, so "-.25" becomes "-0.25". Leading zeros stay ("007"). Anything else,
// including bad digit groups, a plus sign or trailing words, yields nullopt.
TEST(Csv, ShownFiguresBecomePlainNumbers)
{
    const struct {
        const char *shown;
        std::optional<std::string> number;
    } cases[] = {
        // the grids' amounts, with and without a currency symbol
        {"   1,000.00", "1000.00"},
        {"$1,234,567.89", "1234567.89"},
        {"  $.50", "0.50"},
        {".00", "0.00"},
        {"-.25", "-0.25"},
        {"$-1,500.00", "-1500.00"},
        {"-$1,500.00", "-1500.00"},
        {"(12.00)", "-12.00"},
        {"($12.00)", "-12.00"},
        {"DM12.50", "12.50"},
        {"\xC2\xA3"
         "7.00",
         "7.00"}, // pound sign, two bytes
        {"\xE2\x82\xAC"
         "7.00",
         "7.00"}, // euro sign, three bytes
        {"R$1,000.0000", "1000.0000"},
        // counts, shares, prices, percentages
        {"12", "12"},
        {"  480", "480"},
        {"0", "0"},
        {"12.345", "12.345"},
        {"1,234.5678", "1234.5678"},
        {"14.870%", "14.870"},
        {"  -3.00%", "-3.00"},
        {".50%", "0.50"},
        {"007", "007"},
        // texts that are not figures
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"Total:", std::nullopt},
        {"Growth Fund", std::nullopt},
        {"12/14/2026", std::nullopt},
        {"2026-12-14", std::nullopt},
        {"Q3", std::nullopt}, // a symbol stands only before cents
        {"A1", std::nullopt},
        {"US$12.00", std::nullopt}, // three characters are no symbol
        {"Fund 2000", std::nullopt},
        {"401k", std::nullopt},
        {"1,2", std::nullopt}, // not groups of three
        {"1,0000.00", std::nullopt},
        {",100", std::nullopt},
        {"100,", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"$.", std::nullopt},
        {"--5", std::nullopt},
        {"(-5.00)", std::nullopt},
        {"+5", std::nullopt},
        {"$12.00%", std::nullopt},
        {"12%%", std::nullopt},
        {"1 000.00", std::nullopt},
        {"12.50 each", std::nullopt},
    };
    // The input is printed in quotes so that leading blanks show in a failure.
    for (const auto &c : cases)
        EXPECT_EQ(tw::plainNumber(c.shown), c.number) << '"' << c.shown << '"';
}

// headingText folds each run of blanks, tabs or line breaks into one blank and trims the ends. A
// blank right after "/" is dropped, so "Interest/\nGrowth" becomes "Interest/Growth".
TEST(Csv, HeadingsComeOnOneLine)
{
    const struct {
        const char *heading, *line;
    } cases[] = {
        {"Year", "Year"},
        {" Year", "Year"},
        {"     Annual       Investment", "Annual Investment"},
        {"Total\r\nValue", "Total Value"},
        {"  Gain or\n  Loss  ", "Gain or Loss"},
        {"Rate\t%", "Rate %"},
        {"", ""},
        {"   ", ""},
        // a blank only the screen's line break put after a "/"
        {"Interest/ Growth", "Interest/Growth"},
        {"Interest/\nGrowth", "Interest/Growth"},
        {"Gain/Loss", "Gain/Loss"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tw::headingText(c.heading), c.line) << c.heading;
}

TEST(Csv, TableHasItsHeadingsFiguresAndTextsWithoutBlankRows)
{
    // The heading with a comma is flattened first and then quoted. The short "Total:" row gets an
    // empty third field, and the spacer rows vanish.
    const Table shown = {
        {" Year", "     Annual       Investment", "Value, end\nof year"},
        {"1", "   $1,000.00", "  $1,080.00"},
        {"", "", ""},    // spacer
        {"  ", " ", ""}, // blanks only: a spacer too
        {"2", "   $1,000.00", "  $2,246.40"},
        {"Total:", "   $2,000.00"}, // shorter row
        {"", "", ""},
    };
    // With no column kinds, each cell that reads as a figure is converted ("   $1,000.00" to
    // "1000.00") and "Total:" stays text.
    EXPECT_EQ(tw::tableCsv(shown), "Year,Annual Investment,\"Value, end of year\"\r\n"
                                   "1,1000.00,1080.00\r\n"
                                   "2,1000.00,2246.40\r\n"
                                   "Total:,2000.00,\r\n");
}

TEST(Csv, TablesEdgeShapes)
{
    // An empty table gives an empty string.
    EXPECT_EQ(tw::tableCsv({}), "");
    // the heading row stays even when nothing is below it, or it is empty
    EXPECT_EQ(tw::tableCsv({{"A", "B"}, {"", ""}}), "A,B\r\n");
    // An all-blank heading row is still written, as ",\r\n", while blank rows below it are
    // dropped.
    EXPECT_EQ(tw::tableCsv({{"", ""}, {"x", ""}}), ",\r\nx,\r\n");
    // a description typed with a quote, a comma and a line break
    EXPECT_EQ(tw::tableCsv({{"Item", "Amount"}, {" Boat \"Sea, Sky\"\nberth ", "$-5.00"}}),
              "Item,Amount\r\n\"Boat \"\"Sea, Sky\"\"\nberth\",-5.00\r\n");
}

// The second argument is the settings' currency symbol, which may be longer than two characters or
// hold a point, a blank or "%". "F.1,234.50" gives "1234.50", while "F." alone or "F.abc" stays
// text.
TEST(Csv, EverySymbolTheSettingsHoldComesOffAFigure)
{
    const struct {
        const char *symbol, *shown;
        std::optional<std::string> number;
    } cases[] = {
        {"F.", "F.1.50", "1.50"},
        {"F.", "F.1,234.50", "1234.50"},
        {"F.", "F.-1.50", "-1.50"},
        {"F.", "-F.1.50", "-1.50"},
        {"F.", "(F.1.50)", "-1.50"},
        {"F.", "1.50", "1.50"},                                  // a figure shown without it
        {"\xE2\x82\xAC ", "\xE2\x82\xAC 15,954.72", "15954.72"}, // euro and a blank
        {"\xE2\x82\xAC ",
         "\xE2\x82\xAC"
         "15.00",
         "15.00"},
        {"%", "%12.00", "12.00"},
        {"$", "$5.00", "5.00"},
        {"kr", "kr.50", "0.50"},
        {".,", ".,3.00", "3.00"},
        // texts stay texts
        {"F.", "Total:", std::nullopt},
        {"F.", "F.", std::nullopt},
        {"F.", "F.abc", std::nullopt},
        {"\xE2\x82\xAC ", "\xE2\x82\xAC Fund", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tw::plainNumber(c.shown, c.symbol), c.number)
            << '"' << c.symbol << "\" \"" << c.shown << '"';
}

TEST(Csv, WhatAColumnHoldsDecidesNotHowACellLooks)
{
    using tw::CsvColumn;
    const Table shown = {
        {"Name of Investment", "Term", "Annual Compound"},
        {"(12)", "5", "14.870%"},
        {"1,000", "10", "-3.000%"},
        {"12%", "1", ".500%"},
        {"$5.00", "2", "1.000%"},
        {"Total:", "18", "$4.00"},
    };
    // Texts columns are written as shown, so "(12)", "12%" and "$5.00" stay and "1,000" is only
    // quoted. Figures columns are converted even when the cell looks like text elsewhere, as
    // "$4.00" becomes "4.00".
    EXPECT_EQ(tw::tableCsv(shown, {CsvColumn::Texts, CsvColumn::Figures, CsvColumn::Figures}, "$"),
              "Name of Investment,Term,Annual Compound\r\n"
              "(12),5,14.870\r\n"
              "\"1,000\",10,-3.000\r\n"
              "12%,1,0.500\r\n"
              "$5.00,2,1.000\r\n"
              "Total:,18,4.00\r\n");
}

TEST(Csv, AFormulaStaysATextAndANumberANumber)
{
    using tw::CsvColumn;
    const Table shown = {
        {"Description", "Amount"},
        {"=1+2", "-5.00"},
        {"+44 20 7946", "$-1,500.00"},
        {"-Overdraft", "(12.00)"},
        {"@SUM(A1:A9)", "=HYPERLINK(\"x\")"},
        {"Boat", "+5"},
        {"a=b", "12.00"},
    };
    // A text starting with =, +, - or @ gets a leading apostrophe and is then quoted. A Figures
    // cell that is no figure ("+5", "=HYPERLINK") is guarded the same way. "a=b" is left alone
    // because "=" is not first.
    const std::string csv = tw::tableCsv(shown, {CsvColumn::Texts, CsvColumn::Figures}, "$");
    EXPECT_EQ(csv, "Description,Amount\r\n"
                   "\"'=1+2\",-5.00\r\n"
                   "\"'+44 20 7946\",-1500.00\r\n"
                   "\"'-Overdraft\",-12.00\r\n"
                   "\"'@SUM(A1:A9)\",\"'=HYPERLINK(\"\"x\"\")\"\r\n"
                   "Boat,\"'+5\"\r\n"
                   "a=b,12.00\r\n");
    const auto back = tw::test::readCsv(csv);
    ASSERT_TRUE(back.has_value());
    // The reader keeps the apostrophe, so the guard stays visible in the data.
    EXPECT_EQ((*back)[1][0], "'=1+2");
    // A tab or a carriage return first is no safer.
    for (const char *text : {"\t=1+2", "\r=1+2"})
        EXPECT_TRUE(tw::looksLikeFormula(text)) << text;
    // Empty text and text with "=" past its start are not treated as formulas.
    EXPECT_FALSE(tw::looksLikeFormula(""));
    EXPECT_FALSE(tw::looksLikeFormula("Fund = good"));
}

// What the user typed comes back as typed, whatever it looks like: a text
// of one repeated character is no rule (the grid leaves its own rules out).
TEST(Csv, EveryTextTheUserTypedReadsBackAsTyped)
{
    using tw::CsvColumn;
    // The list mixes formula starters, repeated rule-like characters and texts already starting
    // with an apostrophe. Each must map back to exactly what was typed through unguarded.
    const std::vector<std::string> typed = {"=====", "---", "___", "'",    "-",    "''",
                                            "'=1",   "_",   "A_B", "'Tis", "@home"};
    Table shown = {{"Description", "Amount"}};
    for (const std::string &text : typed)
        shown.push_back({text, "$1.00"});
    for (const tw::CsvForm form : {tw::CsvForm::CommaPoint, tw::CsvForm::SemicolonComma}) {
        const std::string csv =
            tw::tableCsv(shown, {CsvColumn::Texts, CsvColumn::Figures}, "$", form);
        // csvSeparator gives the reader the same separator the writer used for this form.
        const auto back = tw::test::readCsv(csv, tw::csvSeparator(form));
        ASSERT_TRUE(back.has_value()) << csv;
        ASSERT_EQ(back->size(), typed.size() + 1) << csv;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            EXPECT_EQ(tw::test::unguarded((*back)[i + 1][0]), typed[i]) << csv;
            // "$1.00" becomes "1.00", or "1,00" in the semicolon form.
            EXPECT_EQ((*back)[i + 1][1], form == tw::CsvForm::CommaPoint ? "1.00" : "1,00");
        }
    }
}

// The semicolon form: ";" between the fields, a decimal comma in figures
// and nowhere else, and a text holding ";" quoted.
TEST(Csv, TheSemicolonFormHasDecimalCommas)
{
    using tw::CsvColumn;
    const Table shown = {
        {"Name", "Rate", "Amount"},
        {"Smith; Jones", "14.870%", "$-1,234.50"},
        {"1,5 Fund", "(2.00)", ".50"},
    };
    // The kinds list covers only the first column, and the rest are converted per cell. "1,5 Fund"
    // is not quoted because the comma is no separator here, while "Smith; Jones" is.
    EXPECT_EQ(tw::tableCsv(shown, {CsvColumn::Texts}, "$", tw::CsvForm::SemicolonComma),
              "Name;Rate;Amount\r\n"
              "\"Smith; Jones\";14,870;-1234,50\r\n"
              "1,5 Fund;-2,00;0,50\r\n");
}

// Another reader than our own: Python's csv module reads both forms, after
// their byte-order mark, to the same texts and figures.
TEST(Csv, BothFormsReadBackAlikeInPythonsCsvModule)
{
    // The test is skipped where python3 or its csv module cannot be run.
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3 here";
    using tw::CsvColumn;
    const Table shown = {
        {"Name", "Rate", "Amount"},
        {"Smith; Jones, \"Sr\"", "14.870%", "$-1,234.50"},
        {"\xEF\xBC\x9D caf\xC3\xA9", "(2.00)", "$1,000,000.0000"},
        {"=====", "3%", "$.50"},
    };
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-csv-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the string then holds the new folder's name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string script = (dir / "read.py").string();
    // The script prints fields joined by "|". Cells after the first that start with a digit or "-"
    // are printed as floats once a decimal comma becomes a point, so both forms should print
    // identically.
    std::ofstream(script) << "import csv, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                             "    for row in csv.reader(f, delimiter=sys.argv[2]):\n"
                             "        print('|'.join([row[0]] + [str(float(x.replace(',', '.')))\n"
                             "                       if x[:1].isdigit() or x[:1] == '-' else x\n"
                             "                       for x in row[1:]]))\n";
    std::vector<std::string> outputs;
    for (const tw::CsvForm form : {tw::CsvForm::CommaPoint, tw::CsvForm::SemicolonComma}) {
        const std::string file = (dir / "t.csv").string();
        // The byte-order mark is written first and dropped by Python's utf-8-sig. Binary mode
        // writes the bytes unchanged.
        std::ofstream(file, std::ios::binary)
            << tw::kUtf8Bom << tw::tableCsv(shown, {CsvColumn::Texts}, "$", form);
        const std::string command =
            "python3 " + script + " " + file + " '" + std::string(1, tw::csvSeparator(form)) + "'";
        std::string out;
        if (FILE *pipe = ::popen(command.c_str(), "r")) {
            char buf[512];
            std::size_t n = 0;
            while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
                out.append(buf, n);
            // A nonzero status from pclose means Python failed, and its output is shown.
            EXPECT_EQ(::pclose(pipe), 0) << out;
        }
        outputs.push_back(out);
    }
    std::filesystem::remove_all(dir);
    // "=====" reads back as "'=====" because the guard apostrophe is part of the file.
    // "$1,000,000.0000" prints as 1000000.0.
    EXPECT_EQ(outputs[0], "Name|Rate|Amount\n"
                          "Smith; Jones, \"Sr\"|14.87|-1234.5\n"
                          "\xEF\xBC\x9D caf\xC3\xA9|-2.0|1000000.0\n"
                          "'=====|3.0|0.5\n");
    EXPECT_EQ(outputs[1], outputs[0]);
}

// What the writer writes, the reader of the tests reads back field for field.
TEST(Csv, WrittenRecordsReadBack)
{
    // The records include embedded CR LF, doubled quotes and all-empty rows, and the exact
    // equality below requires the reader to undo csvField completely.
    const std::vector<std::vector<std::string>> records = {
        {"plain", "", "with,comma"},
        {"\"quoted\"", "line\nbreak", "cr\r\nlf"},
        {"", "", ""},
        {"\xC3\xA9t\xC3\xA9", "-0.50", "\"\""},
    };
    std::string text;
    for (const auto &r : records)
        text += tw::csvRecord(r);
    const auto back = tw::test::readCsv(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, records);
}

TEST(Csv, TheTestReaderRefusesMalformedText)
{
    // readCsv refuses an unclosed quote, a quote inside an unquoted field, text after a closing
    // quote, a bare LF and a last record without CR LF.
    for (const char *bad : {"a,\"b\r\n", "a\"b\r\n", "\"a\"b\r\n", "a,b\n", "a,b"})
        EXPECT_FALSE(tw::test::readCsv(bad).has_value()) << bad;
}

TEST(CsvRead, ALineSplitsIntoItsFields)
{
    using Fault = tw::CsvLine::Fault;
    // csvFields trims blanks around fields, unquotes "" to ", and drops trailing empty fields, so
    // ",," yields no fields. A separator of 0 keeps the whole line as one field.
    const struct {
        const char *line;
        char separator;
        std::vector<std::string> fields;
        Fault fault;
    } cases[] = {
        {"Growth Fund,12.25", ',', {"Growth Fund", "12.25"}, Fault::None},
        {" \"Growth Fund\" ; \"7,5\" ", ';', {"Growth Fund", "7,5"}, Fault::None},
        {"\"The \"\"Best\"\" Fund\",1", ',', {"The \"Best\" Fund", "1"}, Fault::None},
        {"a\t b \t", '\t', {"a", "b"}, Fault::None}, // a tab separates, blanks go
        {"Growth Fund,1,,", ',', {"Growth Fund", "1"}, Fault::None},
        {",,", ',', {}, Fault::None},
        {"Prices, 5 May", 0, {"Prices, 5 May"}, Fault::None},
        {"\"Growth,1", ',', {}, Fault::UnclosedQuote},
        {"\"Growth\" Fund,1", ',', {}, Fault::TextAfterQuote},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const tw::CsvLine read = tw::csvFields(c.line, c.separator);
        EXPECT_EQ(read.fault, c.fault);
        if (c.fault == Fault::None)
            EXPECT_EQ(read.fields, c.fields);
    }
    // faultField holds the quoted content read before the stray text.
    EXPECT_EQ(tw::csvFields("\"Growth\"x,1", ',').faultField, "Growth");
}

TEST(CsvRead, TheSeparatorIsFoundOutsideQuotes)
{
    // With one of each outside quotes, a tab wins over a semicolon and a semicolon over a comma.
    // Separators inside quotes are ignored, and 0 means none was found.
    EXPECT_EQ(tw::csvSeparatorOf("a,b;c\td"), '\t');
    EXPECT_EQ(tw::csvSeparatorOf("a,b;c"), ';');
    EXPECT_EQ(tw::csvSeparatorOf("\"a;b\",c"), ',');
    EXPECT_EQ(tw::csvSeparatorOf("\"a,b\""), 0);
}

TEST(CsvRead, DigitsGroupInThrees)
{
    // The separator is removed only when every group after the first holds exactly three digits. A
    // string with no separator passes unchanged, and any other character gives nullopt.
    EXPECT_EQ(tw::groupedDigits("1,234,567", ','), "1234567");
    EXPECT_EQ(tw::groupedDigits("1.234", '.'), "1234");
    EXPECT_EQ(tw::groupedDigits("1234", ','), "1234");
    EXPECT_EQ(tw::groupedDigits("", ','), "");
    for (const char *bad : {"1,23", "1234,567", ",123", "1,,234", "1,234,", "12a"})
        EXPECT_FALSE(tw::groupedDigits(bad, ',').has_value()) << bad;
}

} // namespace
