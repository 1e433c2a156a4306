/*
 * Tests the net-worth history, a CSV file of dated asset and liability lines. A three-date fixture
 * is written and read back byte for byte. The parser must accept files a spreadsheet has re-saved,
 * and refuse damaged input with its line and cause, returning no partial history. Files are read
 * from a temporary folder, and the history path is derived from a statement path. Entries are
 * kept, replaced and deleted under the cap on dates. The remaining tests check derived totals,
 * changes and percentages, the per-line view across dates, the text tables and the chart data.
 */
#include "networth/history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tw
{
namespace
{

namespace fs = std::filesystem;

Currency money(std::int64_t cents)
{
    // The raw unit is a ten-thousandth, so money(30000000) is 300,000.00, as the fixture file
    // shows.
    return Currency::fromRaw(cents * 100);
}

Date day(int y, int m, int d)
{
    return Date{y, m, d};
}

// Dates in the tables and charts come out as 2024-12-31.
const DateFormat kIso{DateFormat::YearMonthDay, '-', true, true};

// Three dates: the car is sold, the mortgage shrinks, a loan appears.
History threeDates()
{
    History h;
    // The first date holds a description with a comma, a "Sub Total" line and a blank " " line,
    // which test quoting and totals.
    h.entries.push_back({day(2024, 12, 31),
                         {{"House", money(30000000)},
                          {"Car, blue", money(1500000)},
                          {"Sub Total", money(31500000)},
                          {" ", money(0)}},
                         {{"Mortgage", money(20000000)}}});
    h.entries.push_back({day(2025, 6, 30),
                         {{"House", money(31000000)}, {"Sub Total", money(31000000)}},
                         {{"Mortgage", money(19000000)}, {"Loan \"B\"", money(500050)}}});
    h.entries.push_back(
        {day(2026, 12, 14), {{"House", money(35000000)}}, {{"Mortgage", money(-1)}}});
    return h;
}

// This is the exact form historyBytes writes: CRLF line ends, dates in ascending order, and each
// date's assets before its liabilities. Any field with a comma, a quote or a space is quoted, with
// quotes doubled.
const std::string kThreeDatesFile = "Date,List,Description,Amount\r\n"
                                    "2024-12-31,Asset,House,300000.00\r\n"
                                    "2024-12-31,Asset,\"Car, blue\",15000.00\r\n"
                                    "2024-12-31,Asset,Sub Total,315000.00\r\n"
                                    "2024-12-31,Asset,\" \",0.00\r\n"
                                    "2024-12-31,Liability,Mortgage,200000.00\r\n"
                                    "2025-06-30,Asset,House,310000.00\r\n"
                                    "2025-06-30,Asset,Sub Total,310000.00\r\n"
                                    "2025-06-30,Liability,Mortgage,190000.00\r\n"
                                    "2025-06-30,Liability,\"Loan \"\"B\"\"\",5000.50\r\n"
                                    "2026-12-14,Asset,House,350000.00\r\n"
                                    "2026-12-14,Liability,Mortgage,-0.01\r\n";

TEST(History, WritesTheFileAndReadsItBackByteForByte)
{
    // The test writes, reads, then writes again, so it checks both directions and that nothing is
    // lost between them.
    EXPECT_EQ(historyBytes(threeDates()), kThreeDatesFile);
    const HistoryRead r = parseHistory(kThreeDatesFile);
    ASSERT_TRUE(r.ok) << r.line << ": " << r.error;
    EXPECT_EQ(r.history, threeDates());
    EXPECT_EQ(historyBytes(r.history), kThreeDatesFile);
    // An empty history still writes the heading line.
    EXPECT_EQ(historyBytes(History{}), "Date,List,Description,Amount\r\n");
}

TEST(History, ReadsWhatASpreadsheetMakesOfTheFile)
{
    // LF line ends, a byte-order mark, dates out of order with their lines
    // mixed, amounts without decimals or with one, a blank line at the end.
    const std::string saved = "\xEF\xBB\xBF"
                              "Date,List,Description,Amount\n"
                              "2026-12-14,Asset,House,350000\n"
                              "2024-12-31,Asset,House,300000\n"
                              "2024-12-31,Liability,Mortgage,200000.0\n"
                              "2024-12-31,Asset,Car,15000.5\n"
                              "\n";
    // The result is sorted by date. Within a date, assets keep their file order even when a
    // liability line sits between them; "15000.5" reads as 15,000.50.
    const HistoryRead r = parseHistory(saved);
    ASSERT_TRUE(r.ok) << r.line << ": " << r.error;
    History want;
    want.entries.push_back({day(2024, 12, 31),
                            {{"House", money(30000000)}, {"Car", money(1500050)}},
                            {{"Mortgage", money(20000000)}}});
    // A date with no liability lines gets an empty liability list.
    want.entries.push_back({day(2026, 12, 14), {{"House", money(35000000)}}, {}});
    EXPECT_EQ(r.history, want);

    // Both an empty file and a file with only the heading read as an empty history, not an error.
    for (const char *empty : {"", "Date,List,Description,Amount\r\n"}) {
        const HistoryRead e = parseHistory(empty);
        EXPECT_TRUE(e.ok) << e.error;
        EXPECT_TRUE(e.history.entries.empty());
    }
}

TEST(History, DamagedFilesAreRefusedNamingLineAndCause)
{
    const std::string head = "Date,List,Description,Amount\r\n";
    const std::string good = "2026-12-14,Asset,House,1.00\r\n";
    std::string tooManyAssets = head;
    for (int k = 0; k <= kNetLines; ++k)
        tooManyAssets += "2026-12-14,Asset,Line " + std::to_string(k) + ",1.00\r\n";
    std::string tooManyDates = head;
    for (int k = 0; k <= kMaxHistoryDates; ++k)
        tooManyDates += "2026-12-14,Asset,House,1.00\r\n";
    for (int k = 0; k <= kMaxHistoryDates; ++k) // day numbers of 1001 distinct dates
        tooManyDates.replace(tooManyDates.find("2026-12-14"), 10, isoDate(Date{1000 + k, 1, 1}));
    struct Case {
        const char *what;
        std::string bytes;
        int line;
        const char *cause; // found in the error
    } cases[] = {
        {"no heading", good, 1, "the first line must be the heading"},
        {"another heading", "Date;List;Description;Amount\r\n" + good, 1, "heading"},
        {"a bad date", head + good + "2026-02-30,Asset,House,1.00\r\n", 3,
         "the date \"2026-02-30\" is not a calendar date"},
        {"a date in another form", head + "12/14/2026,Asset,House,1.00\r\n", 2,
         "written as 2026-12-14"},
        {"a bad amount", head + "2026-12-14,Asset,House,1,500.00\r\n", 2, "has 5 fields"},
        {"letters for an amount", head + "2026-12-14,Asset,House,12a\r\n", 2,
         "the amount \"12a\" is not a plain amount"},
        {"three decimals", head + "2026-12-14,Asset,House,1.005\r\n", 2, "at most two decimals"},
        {"an amount too large", head + "2026-12-14,Asset,House,1000000000000.00\r\n", 2,
         "more than 12 digits"},
        {"an amount that is no number", head + "2026-12-14,Asset,House,inf\r\n", 2,
         "not a plain amount"},
        {"a wrong list", head + "2026-12-14,Assets,House,1.00\r\n", 2,
         "the list \"Assets\" is neither Asset nor Liability"},
        {"a missing field", head + "2026-12-14,Asset,1.00\r\n", 2, "has 3 fields; it must have 4"},
        {"an empty description", head + "2026-12-14,Asset,,1.00\r\n", 2, "description is empty"},
        {"a quote left open", head + "2026-12-14,Asset,\"House,1.00\r\n", 2, "none closes it"},
        {"text after a quote", head + "2026-12-14,Asset,\"Ho\"use,1.00\r\n", 2,
         "something other than a comma"},
        {"binary data", head + std::string("2026-12-14,Asset,Ho\0se,1.00\r\n", 29), 2,
         "control character"},
        {"31 assets on a date", tooManyAssets, 32, "more than 30 assets on 2026-12-14"},
        {"1,001 dates", tooManyDates, 1002, "more than 1,000 dates"},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "D\0a\0",
                     6),
         0, "UTF-16"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryRead r = parseHistory(c.bytes);
        EXPECT_FALSE(r.ok);
        // A refused file yields no entries at all, even when lines before the bad one were fine.
        EXPECT_TRUE(r.history.entries.empty());
        EXPECT_EQ(r.line, c.line) << r.error;
        EXPECT_NE(r.error.find(c.cause), std::string::npos) << r.error;
    }
}

struct TempFolder {
    fs::path path;
    TempFolder()
    {
        std::string t = (fs::temp_directory_path() / "historyXXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why the string's writable data() is
        // passed.
        path = ::mkdtemp(t.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string file(const char *name, const std::string &bytes) const
    {
        const std::string p = (path / name).string();
        // Binary mode keeps the CRLF bytes unchanged. The temporary stream closes at the end of
        // this statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

TEST(History, FileOnDiskMissingLargeOrDamaged)
{
    TempFolder dir;
    const HistoryRead missing = readHistoryFile((dir.path / "none.history.csv").string());
    // A missing file is not an error; the flag lets the caller tell it apart from an empty
    // history.
    EXPECT_TRUE(missing.ok);
    EXPECT_TRUE(missing.missing);

    // Two MiB of one line is no history; past the limit the file is not read.
    const HistoryRead junk = readHistoryFile(dir.file("junk.csv", std::string(2 << 20, 'x')));
    EXPECT_FALSE(junk.ok);
    EXPECT_EQ(junk.line, 1);
    // The stamp is still known for a refused file.
    EXPECT_TRUE(junk.stamp.known); // the window keeps it to guard the file
    const HistoryRead huge =
        readHistoryFile(dir.file("huge.csv", std::string(kMaxHistoryBytes + 1, 'x')));
    EXPECT_FALSE(huge.ok);
    EXPECT_EQ(huge.line, 0);
    EXPECT_NE(huge.error.find("larger than 16 MiB"), std::string::npos) << huge.error;

    const HistoryRead good = readHistoryFile(dir.file("good.csv", kThreeDatesFile));
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(good.history, threeDates());
}

TEST(History, PathBesideTheStatement)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/home/u/home.qvw", "/home/u/home.history.csv"},
        {"/home/u/HOME.QVW", "/home/u/HOME.history.csv"},
        {"/home/u/my.net.qvw", "/home/u/my.net.history.csv"},
        {"/home/u.v/home", "/home/u.v/home.history.csv"},
        {"/home/u/.qvw", "/home/u/.qvw.history.csv"},
    };
    for (const auto &[statement, history] : cases)
        EXPECT_EQ(historyPathFor(statement), history) << statement;
}

TEST(History, KeepReplaceAndDelete)
{
    History h;
    const HistoryEntry a{day(2025, 1, 1), {{"House", money(100)}}, {}};
    const HistoryEntry b{day(2024, 1, 1), {{"House", money(50)}}, {}};
    const HistoryEntry a2{day(2025, 1, 1), {}, {{"Loan", money(7)}}};
    EXPECT_EQ(keepEntry(h, a), KeepOutcome::Added);
    EXPECT_EQ(keepEntry(h, b), KeepOutcome::Added);
    ASSERT_EQ(h.entries.size(), 2u);
    // Entries stay in date order: b, kept second but dated earlier, comes first.
    EXPECT_EQ(h.entries[0], b); // date order, whatever the order kept
    // A date already kept is replaced whole; a2's loan replaces a's house line.
    EXPECT_EQ(keepEntry(h, a2), KeepOutcome::Replaced);
    EXPECT_EQ(h.entries[1], a2);
    // An entry with no lines is refused as Empty and not stored.
    EXPECT_EQ(keepEntry(h, HistoryEntry{day(2026, 1, 1), {}, {}}), KeepOutcome::Empty);
    EXPECT_EQ(h.entries.size(), 2u);
    EXPECT_TRUE(deleteEntry(h, day(2024, 1, 1)));
    // Deleting reports whether the date was there, so a second delete of the same date returns
    // false.
    EXPECT_FALSE(deleteEntry(h, day(2024, 1, 1)));
    ASSERT_EQ(h.entries.size(), 1u);
    EXPECT_EQ(h.entries[0], a2);

    History full;
    for (int k = 0; k < kMaxHistoryDates; ++k)
        full.entries.push_back({Date{1000 + k, 1, 1}, {{"House", money(1)}}, {}});
    // At kMaxHistoryDates a new date is refused as Full, and the count stays at the cap.
    EXPECT_EQ(keepEntry(full, b), KeepOutcome::Full);
    EXPECT_EQ(full.entries.size(), std::size_t(kMaxHistoryDates));
    EXPECT_EQ(keepEntry(full, HistoryEntry{Date{1000, 1, 1}, {{"Car", money(2)}}, {}}),
              KeepOutcome::Replaced); // a date kept already may be replaced
}

TEST(History, EntryOfTheCalculatedStatement)
{
    Statement s;
    s.assets[1] = {"House", money(100000)};
    // A line with no amount is kept at 0. recalculateStatement fills "Sub Total" as House plus
    // Car, giving 100000 + 0 = 100,000.00.
    s.assets[2] = {"Car", std::nullopt}; // no amount typed: kept as 0
    s.assets[3] = {"Sub Total", std::nullopt};
    // A zero-valued liability line is still kept in the entry.
    s.liabilities[1] = {"BlankLine", money(0)};
    const HistoryEntry e = entryOf(day(2026, 12, 14), recalculateStatement(s));
    const HistoryEntry want{
        day(2026, 12, 14),
        {{"House", money(100000)}, {"Car", money(0)}, {"Sub Total", money(100000)}},
        {{"BlankLine", money(0)}}};
    EXPECT_EQ(e, want);
}

TEST(History, TotalsAndChangesFromDateToDate)
{
    const std::vector<HistoryRow> rows = historyRows(threeDates());
    ASSERT_EQ(rows.size(), 3u);
    // Sub totals are not added; the blank line counts 0.
    EXPECT_EQ(rows[0].assets, money(31500000));
    EXPECT_EQ(rows[0].liabilities, money(20000000));
    EXPECT_EQ(rows[0].netWorth, money(11500000));
    EXPECT_FALSE(rows[0].change);
    // The car sold, the mortgage down 10,000, a loan of 5,000.50 taken.
    EXPECT_EQ(rows[1].assets, money(31000000));
    // Liabilities are 190,000.00 + 5,000.50 = 195,000.50, and net worth is 310,000.00 - 195,000.50
    // = 114,999.50. Against the 115,000.00 before, that is a change of -0.50.
    EXPECT_EQ(rows[1].liabilities, money(19500050));
    EXPECT_EQ(rows[1].netWorth, money(11499950));
    EXPECT_EQ(rows[1].change, money(-50));
    // The percent is in percent units: -0.50 / 115,000.00 * 100 ≈ -0.000435.
    EXPECT_NEAR(*rows[1].changePercent, -0.000435, 1e-6);
    // The loan gone, the mortgage paid off (a cent of credit).
    EXPECT_EQ(rows[2].liabilities, money(-1));
    EXPECT_EQ(rows[2].netWorth, money(35000001));
    // Net worth is 350,000.00 - (-0.01) = 350,000.01, a change of 350,000.01 - 114,999.50 =
    // 235,000.51.
    EXPECT_EQ(rows[2].change, money(23500051));

    const std::optional<HistorySpan> span = historySpan(rows);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->first, day(2024, 12, 31));
    EXPECT_EQ(span->last, day(2026, 12, 14));
    // The span change is last net worth minus first: 350,000.01 - 115,000.00 = 235,000.01.
    EXPECT_EQ(span->change, money(23500001));

    // From a negative net worth the change is a share of its size; from
    // nothing it has none.
    History debts;
    debts.entries.push_back({day(2024, 1, 1), {{"Cash", money(1000)}}, {{"Card", money(5000)}}});
    debts.entries.push_back({day(2025, 1, 1), {{"Cash", money(1000)}}, {{"Card", money(3000)}}});
    debts.entries.push_back({day(2026, 1, 1), {{"Cash", money(0)}}, {{"Card", money(0)}}});
    debts.entries.push_back({day(2027, 1, 1), {{"Cash", money(100)}}, {}});
    const std::vector<HistoryRow> d = historyRows(debts);
    EXPECT_EQ(d[0].netWorth, money(-4000));
    EXPECT_EQ(d[1].change, money(2000));
    // From -40.00 to -20.00 the change is +20.00. Dividing by the size of -40.00 gives +50%, not
    // -50%.
    EXPECT_DOUBLE_EQ(*d[1].changePercent, 50.0);
    // From -20.00 to 0 the change is 20.00 / 20.00 = 100%.
    EXPECT_DOUBLE_EQ(*d[2].changePercent, 100.0);
    EXPECT_EQ(d[3].change, money(100));
    // From a net worth of 0 a change of 1.00 has no percent, since there is nothing to divide by.
    EXPECT_FALSE(d[3].changePercent);
    // No rows means no span.
    EXPECT_TRUE(historySpan(std::vector<HistoryRow>{}) == std::nullopt);
}

TEST(History, ByLineFollowsEachLineAcrossDates)
{
    // There is one row per description per list, assets before liabilities, in order of first
    // appearance. Dates where a line is absent hold nullopt.
    const std::vector<ByLineRow> rows = byLineRows(threeDates());
    struct Want {
        bool liability;
        const char *description;
        std::vector<std::optional<Currency>> amounts;
    } want[] = {
        {false, "House", {money(30000000), money(31000000), money(35000000)}},
        {false, "Car, blue", {money(1500000), std::nullopt, std::nullopt}},
        {false, "Sub Total", {money(31500000), money(31000000), std::nullopt}},
        {false, " ", {money(0), std::nullopt, std::nullopt}},
        {true, "Mortgage", {money(20000000), money(19000000), money(-1)}},
        {true, "Loan \"B\"", {std::nullopt, money(500050), std::nullopt}},
    };
    ASSERT_EQ(rows.size(), std::size(want));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(want[k].description);
        EXPECT_EQ(rows[k].liability, want[k].liability);
        EXPECT_EQ(rows[k].description, want[k].description);
        EXPECT_EQ(rows[k].amounts, want[k].amounts);
    }

    // Two lines of one name in a statement stay two lines.
    History twice;
    twice.entries.push_back(
        {day(2025, 1, 1), {{"Sub Total", money(1)}, {"Sub Total", money(2)}}, {}});
    twice.entries.push_back({day(2026, 1, 1), {{"Sub Total", money(3)}}, {}});
    const std::vector<ByLineRow> t = byLineRows(twice);
    ASSERT_EQ(t.size(), 2u);
    // The k-th "Sub Total" on one date is matched with the k-th on another. The second has no
    // partner in 2026, so it shows empty there.
    EXPECT_EQ(t[0].amounts, (std::vector<std::optional<Currency>>{money(1), money(3)}));
    EXPECT_EQ(t[1].amounts, (std::vector<std::optional<Currency>>{money(2), std::nullopt}));
}

TEST(History, TablesAsShown)
{
    const TextTable t = historyTable(threeDates(), kIso);
    const TextTable want = {
        {"Date", "Total Assets", "Total Liabilities", "Net Worth", "Change", "Change %"},
        {"2024-12-31", "315,000.00", "200,000.00", "115,000.00", "", ""},
        {"2025-06-30", "310,000.00", "195,000.50", "114,999.50", "-0.50", "0.00%"},
        {"2026-12-14", "350,000.00", "-0.01", "350,000.01", "235,000.51", "204.35%"},
        {"", "", "", "", "", ""},
        {"From 2024-12-31 to 2026-12-14", "", "", "", "235,000.01", "204.35%"},
    };
    EXPECT_EQ(t, want);

    const TextTable b = byLineTable(threeDates(), kIso);
    // Row 0 is the heading, rows 1–6 are the six lines in byLineRows order, and row 10 is net
    // worth.
    ASSERT_EQ(b.size(), 11u);
    EXPECT_EQ(b[0], (std::vector<std::string>{"Description", "List", "2024-12-31", "2025-06-30",
                                              "2026-12-14"}));
    EXPECT_EQ(b[2], (std::vector<std::string>{"Car, blue", "Asset", "15,000.00", "", ""}));
    EXPECT_EQ(b[6], (std::vector<std::string>{"Loan \"B\"", "Liability", "", "5,000.50", ""}));
    EXPECT_EQ(b[10], (std::vector<std::string>{"Net Worth", "", "115,000.00", "114,999.50",
                                               "350,000.01"}));
    // An empty history gives only the heading row.
    EXPECT_EQ(historyTable(History{}, kIso).size(), 1u);
}

TEST(History, ChartsPlaceDatesByTheirDays)
{
    const ChartData c = historyChart(threeDates(), kIso);
    EXPECT_EQ(c.kind, ChartKind::DatedLines);
    ASSERT_EQ(c.days.size(), 3u);
    // 2024-12-31 to 2025-06-30 is 181 days. 2025-06-30 to 2026-12-14 is 184 + 348 = 532, so the
    // points are spaced by time, not evenly.
    EXPECT_EQ(c.days[1] - c.days[0], 181);
    EXPECT_EQ(c.days[2] - c.days[1], 532);
    EXPECT_EQ(c.labels[2], "2026-12-14");
    ASSERT_EQ(c.lines.size(), 3u);
    EXPECT_EQ(c.lines[2].name, "Net Worth");
    // Chart values are in whole currency units, 115,000.0, not cents.
    EXPECT_EQ(c.lines[2].values[0], 115000.0);

    // Rows 2 (the car) and 10 (net worth) of the by-line table; the heading,
    // the empty row and rows past the end draw nothing.
    const ChartData b = byLineChart(threeDates(), {0, 2, 7, 10, 40}, kIso);
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(b.lines[0].name, "Car, blue (Asset)");
    // A date where the line is absent is a gap (nullopt), not zero.
    EXPECT_EQ(b.lines[0].values,
              (std::vector<std::optional<double>>{15000.0, std::nullopt, std::nullopt}));
    EXPECT_EQ(b.lines[1].name, "Net Worth");
}

} // namespace
} // namespace tw
