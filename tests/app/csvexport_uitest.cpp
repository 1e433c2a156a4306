// Every kind of result grid, in its real window, saved as CSV with the
// grid's own key and read back: the headings on one line, every row the grid
// shows with something in it, each figure the number the grid shows (in the
// user's currency symbol) and each text as shown; the clipboard gets the same.

#include "calc/capitalwindow.h"
#include "calc/compoundwindow.h"
#include "calc/mortgagewindow.h"
#include "calc/plan401kwindow.h"
#include "calc/retirementwindow.h"
#include "calc/savingswindow.h"
#include "core/session.h"
#include "funds/fundmenu.h"
#include "funds/fundtablewindow.h"
#include "funds/priceswindow.h"
#include "networth/networthwindow.h"
#include "support/csvread.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"
#include "widgets/grid.h"
#include "widgets/gridentry.h"
#include "widgets/gridexport.h"
#include "widgets/numberprompt.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw
{
namespace
{

using Records = std::vector<std::vector<std::string>>;

// The sample files shipped beside the program (the build folder), or in the
// source tree.
QString samplePath(const char *name)
{
    // Looks beside the running executable first. Otherwise it builds a path from `__FILE__`, which
    // names tests/app/csvexport_uitest.cpp, so three ".." steps climb from the file name to the
    // tree's top and reach its samples folder.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (QFile::exists(beside))
        return beside;
    return QDir(QStringLiteral(__FILE__ "/../../../samples")).absoluteFilePath(name);
}

// A shown figure as the test reads it: the currency symbol, the grouping
// commas and a "%" dropped, parentheses or a "-" for negatives. The number
// and how many decimals it showed.
struct ShownFigure {
    double value;
    qsizetype decimals;
};
std::optional<ShownFigure> shownFigure(const QString &shown, const QString &symbol)
{
    // Groups: 1 "(", 2 a "-" before the symbol, 3 the symbol, 4 a "-" after it, 5 the whole part
    // (either grouped by commas in threes or plain digits), 6 the fraction with its point, 7 "%",
    // 8 ")". For example, "($1,234.50)" gives 1="(", 3="$", 5="1,234", 6=".50", 8=")".
    static const QRegularExpression plain(QStringLiteral(
        "^(\\()?(-)?(SYM)?(-)?((?:\\d{1,3}(?:,\\d{3})+)|\\d*)(\\.\\d*)?(%)?(\\))?$"));
    QString pattern = plain.pattern();
    // SYM is a placeholder, swapped for the escaped symbol so that symbols such as "F." or "%"
    // match literally and not as regex syntax.
    pattern.replace(QStringLiteral("SYM"), QRegularExpression::escape(symbol));
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(shown.trimmed());
    // Needs a digit somewhere. "1." and ".5" pass; "", ".", "$" and "%" alone are not figures.
    if (!m.hasMatch() || (m.captured(5).isEmpty() && m.captured(6).size() < 2))
        return std::nullopt;
    // A parenthesis must have its partner, so "(12" or "12)" stays a text.
    if (m.captured(1).isEmpty() != m.captured(8).isEmpty())
        return std::nullopt;
    QString digits = m.captured(5).remove(QLatin1Char(',')) + m.captured(6);
    bool ok = false;
    // The leading "0" lets ".5" parse as 0.5 and an empty whole part with a fraction still
    // convert.
    double value = (QStringLiteral("0") + digits).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Any of the three negative markers negates once: "(5)", "-$5" and "$-5" all give -5.
    if (!m.captured(1).isEmpty() || !m.captured(2).isEmpty() || !m.captured(4).isEmpty())
        value = -value;
    // Counts the digits after the point: ".50" is three characters, so 2 decimals; no point gives
    // 0.
    const qsizetype decimals = m.captured(6).isEmpty() ? 0 : m.captured(6).size() - 1;
    return ShownFigure{value, decimals};
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable or missing file yields empty bytes, so a save that never happened fails the
    // byte-order-mark check instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CsvExport : public ::testing::Test
{
  protected:
    void SetUp() override { fake.acceptAnyMessage = true; }
    void TearDown() override
    {
        // Closes every visible top-level window. Then it flushes the events and the DeferredDelete
        // posts, because processEvents alone does not run deleteLater deletions, and a window left
        // over would still be a top-level widget in the next test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Saves `grid` with Ctrl+Shift+S as `name`, copies it with Ctrl+C, and
    // checks the file against what the grid shows. The records read back.
    Records exportAndCheck(Grid *grid, const QString &symbol, const std::string &what)
    {
        // The counter is shared by every test in the run, giving table1.csv, table2.csv and so on.
        // No export can read a file an earlier one wrote.
        static int saved = 0;
        const QString name = QStringLiteral("table%1.csv").arg(++saved);
        // The request count before the key press, so the check below proves the key asked for
        // exactly one file name.
        const std::size_t requests = fake.fileRequests.size();
        // The shortcut reaches the focused widget of the active window, so the grid's window is
        // activated and the grid focused before the key is sent.
        QApplication::setActiveWindow(grid->window());
        grid->setFocus();
        fake.fileAnswer = name;
        QTest::keyClick(grid->view(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(fake.fileRequests.size(), requests + 1) << what;
        // The answer is a bare name, so the file is looked for in the test's temporary folder.
        const QByteArray file = fileBytes(QDir(folder.dir.path()).filePath(name));
        EXPECT_TRUE(file.startsWith(kUtf8Bom)) << what;
        // Skips the three bytes of kUtf8Bom; the clipboard text must equal the rest byte for byte.
        const QByteArray bytes = file.mid(3);
        copyGridCsv(*grid); // the menu's Copy: the same text, without the mark
        EXPECT_EQ(QApplication::clipboard()->text().toUtf8(), bytes) << what;

        const std::optional<Records> read = test::readCsv(bytes.toStdString());
        if (!read) {
            ADD_FAILURE() << what << ": the file is no RFC 4180 text:\n" << bytes.toStdString();
            // On unreadable text it returns no records, so callers' size assertions fail as well.
            return {};
        }
        expectShown(*grid, *read, symbol, what);
        return *read;
    }

    // The records hold the grid's headings and its rows that show something
    // the file keeps, in order: in a figure column a figure as its plain
    // number, every other cell as the grid gives it to the file (the grid's
    // own rules as nothing, a text a spreadsheet would run after an
    // apostrophe).
    void expectShown(const Grid &grid, const Records &records, const QString &symbol,
                     const std::string &what)
    {
        // A figure in the file has an optional minus, digits and an optional fraction: no symbol,
        // no commas, no "%", no parentheses.
        static const QRegularExpression plainNumber(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        // Rule rows write nothing, so a row of underscores that shows on screen never counts as
        // kept.
        auto written = [&](int r, int c) {
            return grid.isRuleRow(r) ? QString() : grid.csvText(r, c).trimmed();
        };
        // Row 0, the headings, is always the first record. A later row counts only if it both
        // shows text and writes something, so blank rows and rule rows leave no record.
        std::vector<int> rows{0};
        for (int r = 1; r < grid.rows(); ++r) {
            bool shown = false, kept = false;
            for (int c = 0; c < grid.cols(); ++c) {
                shown = shown || !grid.text(r, c).trimmed().isEmpty();
                kept = kept || !written(r, c).isEmpty();
            }
            if (shown && kept)
                rows.push_back(r);
        }
        ASSERT_EQ(records.size(), rows.size()) << what;
        int figures = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int r = rows[i];
            // Every record has one field per grid column, even where the cells are empty.
            ASSERT_EQ(records[i].size(), static_cast<std::size_t>(grid.cols())) << what;
            for (int c = 0; c < grid.cols(); ++c) {
                const QString field = QString::fromStdString(records[i][c]);
                const QString shown = written(r, c);
                const std::string at = what + " row " + std::to_string(r) + " column " +
                                       std::to_string(c) + " \"" + shown.toStdString() + "\"";
                if (r == 0) {
                    // Headings are compared with whitespace and line breaks collapsed, and "/ "
                    // joined. A heading split as "Total Gain/" and "Loss (%)" reads "Total
                    // Gain/Loss (%)".
                    EXPECT_EQ(field, grid.csvText(0, c).simplified().replace("/ ", "/")) << at;
                    continue;
                }
                // Only columns the grid marks as holding figures are parsed. A text in such a
                // column that shownFigure rejects falls through to the text comparison.
                const std::optional<ShownFigure> figure =
                    grid.columnHolds(c) == Grid::Holds::Figures ? shownFigure(shown, symbol)
                                                                : std::nullopt;
                if (!figure) {
                    // A text starting, after any apostrophes, with =, +, -, @, tab or carriage
                    // return gets one more leading apostrophe. "=1+2" becomes "'=1+2", while "'"
                    // alone and "___" stay as they are.
                    static const QRegularExpression formula(QStringLiteral("^'*[=+\\-@\t\r]"));
                    EXPECT_EQ(field, formula.match(shown).hasMatch() ? "'" + shown : shown) << at;
                    continue;
                }
                ++figures;
                EXPECT_TRUE(plainNumber.match(field).hasMatch()) << at << " -> " << records[i][c];
                EXPECT_EQ(field.toDouble(), figure->value) << at;
                const qsizetype point = field.indexOf(QLatin1Char('.'));
                // The decimals must survive. "$1,234.50" must be written "1234.50": value 1234.5,
                // two digits after the point.
                EXPECT_EQ(point < 0 ? 0 : field.size() - point - 1, figure->decimals) << at;
            }
        }
        // Guards against a grid whose figure columns all fell through to texts, which would
        // otherwise pass unnoticed.
        EXPECT_GT(figures, 0) << what << ": no figure exported";
    }

    QPushButton *button(QWidget *window, const char *name)
    {
        auto *b = window->findChild<QPushButton *>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT: the missing name is reported and null is returned, and the
        // caller's click then stops the test.
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Returns the same pointer so that it can wrap a `new` expression; waits until the window is
    // really active, since shortcuts go to the active window.
    template <typename W> W *shown(W *window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // Relative names given to the save dialog end up in this folder, as exportAndCheck reads them
    // from it.
    test::TempCurrentFolder folder;
    test::FakeDialogs fake;
    Session session;
    // The do-nothing callback handed to every window as its back action.
    std::function<void()> none = [] {};
};

TEST_F(CsvExport, EveryCalculatorsTableReadsBackAsItsFigures)
{
    struct Case {
        const char *what;
        std::function<CalculatorWindow *(Session &, std::function<void()>)> open;
        const char *calculate;
        // A single-result calculator needs one click. The comparison cases are clicked three
        // times, so their grids hold several rows.
        int calculations; // a comparison list grows by one entry each
    };
    const Case cases[] = {
        {"savings plan",
         [](Session &s, auto back) {
             return new SavingsWindow(s, SavingsWindow::Purpose::Plan, back);
         },
         "calculateButton", 1},
        {"savings comparisons",
         [](Session &s, auto back) {
             return new SavingsWindow(s, SavingsWindow::Purpose::Compare, back);
         },
         "calculateButton", 3},
        {"capital required", [](Session &s, auto back) { return new CapitalWindow(s, back); },
         "calculateButton", 1},
        {"retirement income", [](Session &s, auto back) { return new RetirementWindow(s, back); },
         "calculateButton", 1},
        {"401(k)", [](Session &s, auto back) { return new Plan401kWindow(s, back); },
         "calculateButton", 1},
        {"mortgage",
         [](Session &s, auto back) {
             return new MortgageWindow(s, MortgageWindow::Purpose::Mortgage, back);
         },
         "calculateButton", 1},
        {"compound growth comparisons",
         [](Session &s, auto back) { return new CompoundWindow(s, back); }, "calculateButton", 3},
    };
    for (const Case &c : cases) {
        // Reset for every case, so each window reads "$" from the session whatever an earlier case
        // did.
        session.currencySymbol = "$";
        // QPointer becomes null if the window deletes itself, instead of dangling.
        QPointer<CalculatorWindow> window = shown(c.open(session, none));
        for (int i = 0; i < c.calculations; ++i)
            button(window, c.calculate)->click();
        QApplication::processEvents();
        const Records read = exportAndCheck(window->grid(), "$", c.what);
        // At least the headings and one calculated row.
        EXPECT_GE(read.size(), 2u) << c.what;
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(CsvExport, TheLongestLoanKeepsAllItsMonths)
{
    session.currencySymbol = "$";
    QPointer<MortgageWindow> window =
        shown(new MortgageWindow(session, MortgageWindow::Purpose::Loan, none));
    window->control("InTerm")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "480");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    button(window, "calculateButton")->click();
    QApplication::processEvents();
    // Checks the grid itself first: the total sits at grid row 482, past the 480 months and the
    // headings.
    ASSERT_EQ(window->grid()->text(482, 0), "Total:");
    const Records read = exportAndCheck(window->grid(), "$", "480-month loan");
    ASSERT_GE(read.size(), 482u);
    // Record 480 must be month 480, so no month was dropped and no row in between left a record.
    EXPECT_EQ(read[480][0], "480");
    EXPECT_EQ(read.back()[0], "Total:");
}

TEST_F(CsvExport, FundListingValuesAndPricesOfTheSample)
{
    // The symbol the user chose, of a character that takes three bytes.
    const QString euro = QString::fromUtf8("\xE2\x82\xAC");
    // The session keeps the symbol as UTF-8 bytes; `euro` keeps it as a QString for the
    // comparisons.
    session.currencySymbol = euro.toStdString();
    // QFile::copy does not overwrite, so this fails if a sample of that name is already in the
    // current folder.
    ASSERT_TRUE(QFile::copy(samplePath("DtaSampl.QVS"), "DtaSampl.QVS"));
    QPointer<FundMenu> menu = shown(new FundMenu(session, none));
    fake.fileAnswer = QDir::current().absoluteFilePath("DtaSampl.QVS");
    button(menu, "Loadfile")->click();
    QApplication::processEvents();
    FundFile &fundFile = menu->fundFile();
    // More than one fund, so the all-records listing differs from the single-fund one.
    ASSERT_GT(fundFile.book.fundCount(), 1);

    // The records of every fund, then of the first.
    for (const int selected : {kAllRecordsRow, 1}) {
        auto *listing = shown(new FundTableWindow(
            fundFile, session, FundTableWindow::Layout::Listing, selected, none, menu));
        listing->displayFundRecords();
        QApplication::processEvents();
        exportAndCheck(listing->grid(), euro, "listing of " + listing->windowTitle().toStdString());
        // The proposed file name is the window title, a space, today's ISO date, then a space.
        EXPECT_TRUE(fake.fileRequests.back().proposedName.startsWith(
            listing->windowTitle() + " " + QDate::currentDate().toString(Qt::ISODate) + " "));
        listing->close();
        QApplication::processEvents();
    }

    // The prices typed for every fund, then the value table they lead to.
    auto *prices = shown(new PricesWindow(fundFile, session, none, menu));
    // Types "20" as the price in column 1 of each fund's row, funds being numbered from 1.
    for (int f = 1; f <= fundFile.book.fundCount(); ++f) {
        prices->entry()->placeAt(f, 1);
        QTest::keyClicks(prices->grid()->view(), "20");
    }
    exportAndCheck(prices->grid(), euro, "current prices");
    button(prices, "CurValOK")->click();
    QApplication::processEvents();
    FundTableWindow *values = nullptr;
    // The value table opens as a child of the menu; the last visible one found is taken.
    for (FundTableWindow *w : menu->findChildren<FundTableWindow *>())
        if (w->isVisible())
            values = w;
    ASSERT_NE(values, nullptr);
    const Records read = exportAndCheck(values->grid(), euro, "current value table");
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back().front(), "Total:");
    // The totals show the symbol; the file does not.
    int totalRow = 1;
    while (totalRow < values->grid()->rows() && values->grid()->text(totalRow, 0) != "Total:")
        ++totalRow;
    EXPECT_TRUE(values->grid()->text(totalRow, 4).startsWith(euro));
    // The total in the file equals the shown total once the leading symbol and the grouping commas
    // are removed.
    EXPECT_EQ(QString::fromStdString(read.back()[4]).toDouble(),
              values->grid()->text(totalRow, 4).mid(1).remove(',').toDouble());
}

TEST_F(CsvExport, NetWorthStatementKeepsADescriptionWithQuotesCommasAndLineBreaks)
{
    session.currencySymbol = "DM";
    ASSERT_TRUE(QFile::copy(samplePath("NetSampl.QVW"), "NetSampl.QVW"));
    QPointer<NetWorthWindow> window = shown(new NetWorthWindow(session, none));
    fake.fileAnswer = QStringLiteral("NetSampl.QVW");
    button(window, "Loadnet")->click();
    QApplication::processEvents();
    // Quotes, a comma and a line break all need RFC 4180 quoting, and must come back exactly.
    const std::string description = "Boat \"Sea, Sky\"\nberth 4";
    window->sheet().assets[1].description = description;
    // Descriptions that look like the rules of a printout are texts too.
    const std::vector<std::string> lookLikeRules = {"=====", "---", "___"};
    // Assets 2 to 4 get rule-like descriptions and a value of 1, so they show as rows with a
    // figure.
    for (std::size_t i = 0; i < lookLikeRules.size(); ++i)
        window->sheet().assets[2 + i] = {lookLikeRules[i], Currency::fromInt(1)};
    button(window, "calculateButton")->click();
    QApplication::processEvents();
    ASSERT_EQ(window->assetGrid()->text(1, 0).toStdString(), description);

    const Records assets = exportAndCheck(window->assetGrid(), "DM", "assets");
    ASSERT_GE(assets.size(), 2u);
    EXPECT_EQ(assets[1][0], description);
    for (const std::string &text : lookLikeRules)
        EXPECT_TRUE(std::any_of(assets.begin(), assets.end(), [&](const auto &record) {
            // unguarded removes the apostrophe the export adds, so "---", written "'---", still
            // matches.
            return test::unguarded(record[0]) == text;
        })) << text;
    EXPECT_EQ(assets.back()[0], "Total Assets");
    // The total shows the symbol; the file does not.
    Grid *grid = window->assetGrid();
    int totalRow = 1;
    while (totalRow < grid->rows() && grid->text(totalRow, 0) != "Total Assets")
        ++totalRow;
    EXPECT_TRUE(grid->text(totalRow, 1).startsWith("DM")) << grid->text(totalRow, 1).toStdString();
    exportAndCheck(window->liabilityGrid(), "DM", "liabilities");
    // Clears the changed mark the edits set, so the close in TearDown meets an unchanged
    // statement.
    window->sheet().changed = false;
}

TEST_F(CsvExport, NamesThatLookLikeFiguresOrFormulasStayTexts)
{
    session.currencySymbol = "$";
    QPointer<CompoundWindow> window = shown(new CompoundWindow(session, none));
    auto *name = window->findChild<QLineEdit *>(QStringLiteral("NamInv"));
    ASSERT_NE(name, nullptr);
    const std::vector<std::string> names = {"(12)", "1,000", "12%", "$5.00", "=1+2", "-3",
                                            "@A1",  "====",  "---", "___",   "'",    "-"};
    for (const std::string &n : names) {
        name->setText(QString::fromStdString(n));
        button(window, "calculateButton")->click();
    }
    const Records read = exportAndCheck(window->grid(), "$", "compound names");
    // One row per click plus the headings.
    ASSERT_EQ(read.size(), names.size() + 1);
    EXPECT_EQ(read[0][4], "Annual Compound (%)");
    EXPECT_EQ(read[0][5], "Total Gain/Loss (%)");
    // Only a leading = + - @ gains an apostrophe. "(12)", "1,000", "12%" and "$5.00" stay, being
    // texts in a text column, and "-" alone becomes "'-".
    const std::vector<std::string> written = {"(12)", "1,000", "12%",  "$5.00", "'=1+2", "'-3",
                                              "'@A1", "'====", "'---", "___",   "'",     "'-"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(read[i + 1][0], written[i]);
        EXPECT_EQ(test::unguarded(read[i + 1][0]), names[i]);
        // The term column holds figures, so its "5" is written as a plain number.
        EXPECT_EQ(read[i + 1][1], "5"); // the term, a figure
    }
}

TEST_F(CsvExport, EverySymbolTheSettingsHoldComesOffTheFigures)
{
    // "F." as Personalize takes it; the euro sign with a blank as a
    // hand-edited settings file gives it.
    for (const char *symbol : {"F.", "\xE2\x82\xAC ", "%", "kr"}) {
        session.currencySymbol = symbol;
        QPointer<MortgageWindow> window =
            shown(new MortgageWindow(session, MortgageWindow::Purpose::Mortgage, none));
        button(window, "calculateButton")->click();
        QApplication::processEvents();
        const Records read = exportAndCheck(window->grid(), QString::fromUtf8(symbol), symbol);
        ASSERT_GE(read.size(), 2u) << symbol;
        const auto &total = read.back();
        EXPECT_EQ(total[0], "Total:") << symbol;
        // Whatever the symbol, including one with a trailing blank or "%" itself, every total is a
        // plain number with two decimals.
        static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d\\d$"));
        for (std::size_t c = 1; c < total.size(); ++c)
            EXPECT_TRUE(number.match(QString::fromStdString(total[c])).hasMatch())
                << symbol << ": " << total[c];
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(CsvExport, HeadingsSayTheirUnitAndTheStartingBalanceItsName)
{
    session.currencySymbol = "$";
    QPointer<SavingsWindow> compare =
        shown(new SavingsWindow(session, SavingsWindow::Purpose::Compare, none));
    button(compare, "calculateButton")->click();
    const Records comparison = exportAndCheck(compare->grid(), "$", "comparisons");
    ASSERT_FALSE(comparison.empty());
    EXPECT_EQ(comparison[0][3], "Interest/Growth (%)");
    EXPECT_EQ(comparison[0][4], "Increase Rate (%)");
    EXPECT_EQ(comparison[0][5], "Inflation Rate (%)");
    compare->close();

    // The defaults start with a balance of 10,000.00.
    QPointer<Plan401kWindow> plan = shown(new Plan401kWindow(session, none));
    button(plan, "calculateButton")->click();
    const Records read = exportAndCheck(plan->grid(), "$", "401(k)");
    ASSERT_GE(read.size(), 3u);
    EXPECT_EQ(read[1][0], "Starting balance");
    // The balance shown as "10,000.00" is written without its grouping comma.
    EXPECT_EQ(read[1][4], "10000.00");
    EXPECT_EQ(read[2][0], "1");
}

TEST_F(CsvExport, AFundsListingWritesLabelsWholeAndOneHeadingRowWithoutRules)
{
    session.currencySymbol = "$";
    ASSERT_TRUE(QFile::copy(samplePath("DtaSampl.QVS"), "DtaSampl.QVS"));
    QPointer<FundMenu> menu = shown(new FundMenu(session, none));
    fake.fileAnswer = QDir::current().absoluteFilePath("DtaSampl.QVS");
    button(menu, "Loadfile")->click();
    QApplication::processEvents();
    FundFile &fundFile = menu->fundFile();
    auto *listing = shown(
        new FundTableWindow(fundFile, session, FundTableWindow::Layout::Listing, 1, none, menu));
    listing->displayFundRecords();
    // The number prompt the graph button raises is answered "20", the current price checked below.
    fake.scriptNumber([](NumberPrompt &) { return std::optional<QString>("20"); });
    button(listing, "graphButton")->click();
    QApplication::processEvents();

    const Records read = exportAndCheck(listing->grid(), "$", "listing with its current value");
    int averages = 0, blockHeadings = 0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        for (const std::string &field : read[i])
            EXPECT_EQ(field.find("___"), std::string::npos) << "row " << i;
        if (read[i][0] == "Average per share cost") {
            ++averages;
            // The average row leaves column 1 empty and puts a positive cost in column 2.
            EXPECT_EQ(read[i][1], "");
            EXPECT_TRUE(QString::fromStdString(read[i][2]).toDouble() > 0) << read[i][2];
        }
        if (read[i][2] == "Current Price") {
            ++blockHeadings;
            EXPECT_EQ(read[i][3], "Total Value");
            EXPECT_EQ(read[i][4], "Gain or Loss $");
            EXPECT_EQ(read[i][5], "Gain or Loss %");
            ASSERT_LT(i + 1, read.size());
            // The price typed at the prompt shows as "20.00" in the record right under that
            // heading.
            EXPECT_EQ(read[i + 1][2], "20.00"); // the figures right under it
        }
    }
    EXPECT_EQ(averages, 1);
    EXPECT_EQ(blockHeadings, 1);
    // The type and the date are texts; the first record's date stays as shown.
    EXPECT_EQ(QString::fromStdString(read[1][1]), listing->grid()->text(1, 1).trimmed());
}

TEST_F(CsvExport, CtrlShiftSSavesTheOnlyTableFromAnyControl)
{
    session.currencySymbol = "$";
    QPointer<MortgageWindow> window =
        shown(new MortgageWindow(session, MortgageWindow::Purpose::Mortgage, none));
    button(window, "calculateButton")->click();
    QApplication::processEvents();
    // Focus on a field and then on a button: the shortcut must still save the window's only grid.
    for (const char *focus : {"InPrincipal", "calculateButton"}) {
        QWidget *control = window->control(QString::fromLatin1(focus));
        ASSERT_NE(control, nullptr) << focus;
        control->setFocus();
        QApplication::processEvents();
        const std::size_t requests = fake.fileRequests.size();
        const QString name = QStringLiteral("from-%1.csv").arg(QLatin1String(focus));
        fake.fileAnswer = name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        ASSERT_EQ(fake.fileRequests.size(), requests + 1) << focus;
        // The saved file must be exactly kUtf8Bom followed by gridCsv of the grid.
        EXPECT_EQ(fileBytes(QDir(folder.dir.path()).filePath(name)),
                  kUtf8Bom + gridCsv(*window->grid()).toUtf8())
            << focus;
    }
    // With the grid's own focus the key saves once, not twice.
    window->grid()->setFocus();
    const std::size_t requests = fake.fileRequests.size();
    fake.fileAnswer = QStringLiteral("grid.csv");
    // Both the grid and its window could answer the key; the count proves only one save dialog was
    // asked for.
    QTest::keyClick(window->grid()->view(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(fake.fileRequests.size(), requests + 1);
}

} // namespace
} // namespace tw
