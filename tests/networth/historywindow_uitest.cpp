/*
 * Drives the net worth history window through its buttons, with dialogs answered by FakeDialogs,
 * and checks its grid, its CSV file, its printouts and its graph. The fixture holds a statement
 * and hands the window a StatementLink whose callbacks read the fixture's fields at call time.
 * That lets a test change the statement or its calculated flag between clicks. Each dialog answer
 * must be queued before the click that raises it. Files are written in a temporary current folder,
 * and every window the fixture opens is deleted in TearDown.
 */
#include "networth/historywindow.h"

#include "core/session.h"
#include "networth/history.h"
#include "networth/networthwindow.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"
#include "widgets/chart.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/gridexport.h"
#include "widgets/headingprompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

const DateFormat kIso{DateFormat::YearMonthDay, '-', true, true};

Currency money(std::int64_t cents)
{
    // The raw value is cents times 100, so money(35000000) shows as 350,000.00.
    return Currency::fromRaw(cents * 100);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that is missing or cannot be opened reads as an empty array, so comparing against it
    // fails instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // When the open fails, ASSERT_TRUE returns only from this helper, so the caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Answers the date prompt with `text` (nullopt: Cancel).
void answerDate(test::FakeDialogs &fake, std::optional<QString> text)
{
    // The handler runs later, when the prompt opens, so text is captured by value.
    fake.scriptModal<DatePrompt>([text](DatePrompt &p) {
        if (text) {
            p.dateBox()->setText(*text);
            p.okButton()->click();
        } else {
            p.cancelButton()->click();
        }
    });
}

HistoryWindow *openHistoryWindow()
{
    // The statement window creates its own history window, so the test finds it among the visible
    // top-level widgets. It returns null when none is shown.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *h = qobject_cast<HistoryWindow *>(w); h && h->isVisible())
            return h;
    return nullptr;
}

// A history window on a statement held in the test: its file, its lines
// and whether it is calculated are the test's to set.
class HistoryWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        session.currencySymbol = "$";
        // The history file sits beside the statement's file: "home.qvw" goes with
        // "home.history.csv".
        statementPath = QDir::current().absoluteFilePath(QStringLiteral("home.qvw")).toStdString();
        historyPath = QDir::current().absoluteFilePath(QStringLiteral("home.history.csv"));
        // Assets total 365,000.00, liabilities 200,000.00 and net worth 165,000.00, the numbers
        // the tests below expect.
        statement.assets[1] = {"House", money(35000000)};
        statement.assets[2] = {"Car", money(1500000)};
        statement.liabilities[1] = {"Mortgage", money(20000000)};
    }
    void TearDown() override
    {
        // A QPointer is null once its window has been deleted, and deleting null does nothing.
        for (QPointer<HistoryWindow> &w : windows)
            delete w.data();
    }

    StatementLink link()
    {
        StatementLink l;
        // Each callback reads the fixture when it is called, not when the link is made. So a test
        // that changes `calculated` or `statement` after open() changes what the next keep sees.
        l.calculated = [this] { return calculated; };
        l.statement = [this] { return recalculateStatement(statement); };
        l.filePath = [this] { return statementPath; };
        l.save = [this] { return false; };
        return l;
    }
    HistoryWindow *open()
    {
        // The exit callback counts exits, so a test can check that Exit reached the owner.
        auto *w = new HistoryWindow(session, link(), [this] { ++exits; });
        windows.emplace_back(w);
        // The date format and today are set before load, so dates show as ISO and the date prompt
        // proposes 2026-12-14.
        w->setDateFormat(kIso);
        w->setToday(Date{2026, 12, 14});
        // A failed load (a damaged file, or Cancel on a file in use) returns null. The window is
        // already in `windows`, so TearDown still deletes it.
        if (!w->load())
            return nullptr;
        w->show();
        return w;
    }
    static QPushButton *button(HistoryWindow *w, const char *name)
    {
        // Controls are found by object name, and a control that is not a push button gives null.
        return qobject_cast<QPushButton *>(w->control(QString::fromLatin1(name)));
    }
    static void click(HistoryWindow *w, const char *name)
    {
        QTest::mouseClick(button(w, name), Qt::LeftButton);
    }
    void keep(HistoryWindow *w, const QString &date)
    {
        // The answer is queued first because the click opens the prompt modally.
        answerDate(fake, date);
        click(w, "keepButton");
    }
    static std::vector<QString> row(const Grid *g, int r)
    {
        std::vector<QString> cells;
        for (int c = 0; c < g->cols(); ++c)
            cells.push_back(g->text(r, c));
        return cells;
    }

    // The folder is declared first, so it is destroyed after every other member.
    test::TempCurrentFolder folder;
    test::FakeDialogs fake;
    Session session;
    Statement statement;
    bool calculated = true;
    std::string statementPath;
    QString historyPath;
    int exits = 0;
    std::vector<QPointer<HistoryWindow>> windows;
};

TEST_F(HistoryWindowTest, KeepsReplacesAndDeletesThroughTheFile)
{
    HistoryWindow *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "home.qvw - Net Worth History");
    EXPECT_EQ(row(w->grid(), 0), (std::vector<QString>{"Date", "Total Assets", "Total Liabilities",
                                                       "Net Worth", "Change", "Change %"}));

    // The date proposed is today's.
    fake.scriptModal<DatePrompt>([](DatePrompt &p) {
        // Answers OK with today's date, which keeps the current statement as 2026-12-14.
        EXPECT_EQ(p.dateBox()->text(), "2026-12-14");
        p.okButton()->click();
    });
    click(w, "keepButton");
    keep(w, "2025-12-31");
    // Rows are ordered by date even though 2025-12-31 was kept second, and every line of every
    // statement is written.
    EXPECT_EQ(readFile(historyPath), "Date,List,Description,Amount\r\n"
                                     "2025-12-31,Asset,House,350000.00\r\n"
                                     "2025-12-31,Asset,Car,15000.00\r\n"
                                     "2025-12-31,Liability,Mortgage,200000.00\r\n"
                                     "2026-12-14,Asset,House,350000.00\r\n"
                                     "2026-12-14,Asset,Car,15000.00\r\n"
                                     "2026-12-14,Liability,Mortgage,200000.00\r\n");
    EXPECT_EQ(row(w->grid(), 1), (std::vector<QString>{"2025-12-31", "365,000.00", "200,000.00",
                                                       "165,000.00", "", ""}));

    // The car sold: the same date asks, No keeps the old, Yes replaces it.
    statement.assets[2] = {};
    // Emptying asset 2 removes the car, so the replacement has assets of 350,000.00.
    fake.expectMessage("Replace the statement of 2026-12-14?", MsgResult::No);
    keep(w, "2026-12-14");
    EXPECT_EQ(w->grid()->text(2, 1), "365,000.00");
    fake.expectMessage("Replace the statement of 2026-12-14?", MsgResult::Yes);
    keep(w, "2026-12-14");
    // Net worth is 350,000 - 200,000 = 150,000, and the change is 150,000 - 165,000 = -15,000.
    // Then -15,000 / 165,000 gives -9.09%.
    EXPECT_EQ(row(w->grid(), 2), (std::vector<QString>{"2026-12-14", "350,000.00", "200,000.00",
                                                       "150,000.00", "-15,000.00", "-9.09%"}));
    EXPECT_EQ(row(w->grid(), 4), (std::vector<QString>{"From 2025-12-31 to 2026-12-14", "", "", "",
                                                       "-15,000.00", "-9.09%"}));
    // The file replaced is the backup.
    EXPECT_TRUE(readFile(historyPath + ".bak").contains("2026-12-14,Asset,Car,15000.00"));

    // A date that is none is asked again; Cancel keeps nothing.
    fake.scriptModal<DatePrompt>([](DatePrompt &p) {
        // The two prompts are told apart by their text: only the first holds today's date. The
        // repeated prompt is emptied and cancelled.
        const bool first = p.dateBox()->text() == "2026-12-14";
        p.dateBox()->setText(first ? QStringLiteral("2026-02-30") : QString());
        if (first)
            p.okButton()->click();
        else
            p.cancelButton()->click();
    });
    fake.expectMessage("\"2026-02-30\" is not a date. Type the date as 2026-12-14.");
    click(w, "keepButton");
    // The invalid date and the Cancel after it leave the two entries.
    EXPECT_EQ(w->history().entries.size(), 2u);

    // Delete asks about the date of the row clicked.
    w->grid()->setCurrentCell(1, 0);
    fake.expectMessage("Delete the statement of 2025-12-31?", MsgResult::No);
    click(w, "deleteButton");
    EXPECT_EQ(w->history().entries.size(), 2u);
    fake.expectMessage("Delete the statement of 2025-12-31?", MsgResult::Yes);
    click(w, "deleteButton");
    ASSERT_EQ(w->history().entries.size(), 1u);
    // After a delete, the file on disk parses to the same history the window holds.
    EXPECT_EQ(parseHistory(readFile(historyPath).toStdString()).history, w->history());
    w->grid()->setCurrentCell(3, 0); // the span line names no date
    fake.expectMessage("Click the date of the statement to delete first.");
    click(w, "deleteButton");

    // Closed and opened again, the history is the file's.
    click(w, "exitButton");
    EXPECT_EQ(exits, 1);
    HistoryWindow *again = open();
    ASSERT_TRUE(again);
    // The reopened window reads the file, and the one remaining entry, 2026-12-14, shows net worth
    // 150,000.00.
    EXPECT_EQ(again->grid()->text(1, 3), "150,000.00");
}

TEST_F(HistoryWindowTest, KeepAsksForACalculatedStatementWithLines)
{
    HistoryWindow *w = open();
    ASSERT_TRUE(w);
    // With the statement not calculated, keep only shows a message. The empty statement after it
    // likewise keeps nothing.
    calculated = false;
    fake.expectMessage("The statement shows \"Changes made, Calculate\". Calculate it first, then "
                       "keep it.");
    click(w, "keepButton");
    calculated = true;
    statement = Statement{};
    fake.expectMessage("The statement has no lines to keep.");
    click(w, "keepButton");
    // Neither refusal creates the history file.
    EXPECT_FALSE(QFile::exists(historyPath));
}

TEST_F(HistoryWindowTest, ByLineShowsEachLineOnEachDate)
{
    HistoryWindow *w = open();
    ASSERT_TRUE(w);
    keep(w, "2025-12-31");
    statement.assets[2] = {};
    // The loan exists only on the second date, and the car only on the first. Each shows an empty
    // cell on the other date.
    statement.liabilities[2] = {"Loan", money(100000)};
    keep(w, "2026-12-14");

    click(w, "viewButton");
    EXPECT_EQ(w->view(), HistoryWindow::View::ByLine);
    // The button is labelled with the view it switches to.
    EXPECT_EQ(button(w, "viewButton")->text(), "&By Date");
    const Grid *g = w->grid();
    // On 2026-12-14, liabilities are 200,000 + 1,000 = 201,000, so net worth is 350,000 - 201,000
    // = 149,000.
    const std::vector<std::vector<QString>> want = {
        {"Description", "List", "2025-12-31", "2026-12-14"},
        {"House", "Asset", "350,000.00", "350,000.00"},
        {"Car", "Asset", "15,000.00", ""},
        {"Mortgage", "Liability", "200,000.00", "200,000.00"},
        {"Loan", "Liability", "", "1,000.00"},
        {"", "", "", ""},
        {"Total Assets", "", "365,000.00", "350,000.00"},
        {"Total Liabilities", "", "200,000.00", "201,000.00"},
        {"Net Worth", "", "165,000.00", "149,000.00"},
    };
    ASSERT_EQ(g->rows(), int(want.size()));
    for (int r = 0; r < g->rows(); ++r)
        EXPECT_EQ(row(g, r), want[std::size_t(r)]) << "row " << r;

    // Delete by line asks about the date of the column clicked.
    w->grid()->setCurrentCell(2, 3);
    // Column 3 is the second date's column, so that date is asked about. No keeps it.
    fake.expectMessage("Delete the statement of 2026-12-14?", MsgResult::No);
    click(w, "deleteButton");

    click(w, "viewButton");
    EXPECT_EQ(w->view(), HistoryWindow::View::ByDate);
    // Back in the date view, the grid has its six columns again.
    EXPECT_EQ(w->grid()->cols(), 6);
}

// The chart's points stand at their dates: x by days, not by row.
TEST_F(HistoryWindowTest, GraphPlacesThePointsAtTheirDates)
{
    HistoryWindow *w = open();
    ASSERT_TRUE(w);
    // With no entry kept, the graph only shows this message.
    fake.expectMessage("No statement is kept yet: there is nothing to draw.");
    click(w, "graphButton");

    keep(w, "2024-01-01");
    keep(w, "2024-02-01"); // 31 days later
    keep(w, "2024-12-31"); // 334 days after that
    click(w, "graphButton");
    GraphWindow *graph = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *g = qobject_cast<GraphWindow *>(t); g && g->isVisible())
            graph = g;
    ASSERT_TRUE(graph);
    EXPECT_FALSE(w->isVisible());
    QImage image(900, 600, QImage::Format_RGB32);
    {
        QPainter p(&image);
        // The chart's line points are read after this render, so it renders into an image first.
        graph->chart()->render(p, QRectF(0, 0, 900, 600));
    }
    const std::vector<std::vector<QPointF>> &lines = graph->chart()->lastLinePoints();
    ASSERT_EQ(lines.size(), 3u); // assets, liabilities, net worth
    for (const std::vector<QPointF> &line : lines) {
        ASSERT_EQ(line.size(), 3u);
        const double first = line[1].x() - line[0].x();
        const double second = line[2].x() - line[1].x();
        // The gaps between points keep the ratio of the day gaps: 334 / 31 is about 10.77. Points
        // spaced by row would give 1.
        EXPECT_NEAR(second / first, 334.0 / 31.0, 0.01);
    }
    // Screen y grows downward, so the larger y is the lower line.
    EXPECT_GT(lines[1][0].y(), lines[0][0].y()); // liabilities below assets

    // Printed, the chart is in colour or in black and white as asked.
    auto grey = [](const QImage &img) {
        // An image counts as grey only when every pixel has equal red, green and blue.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                    return false;
            }
        return true;
    };
    auto *printButton = graph->findChild<QPushButton *>(QStringLiteral("printButton"));
    ASSERT_TRUE(printButton);
    // No is answered first for black and white, then Yes for colour. Each printout's picture is
    // checked against that answer.
    for (const MsgResult colour : {MsgResult::No, MsgResult::Yes}) {
        fake.expectMessage("Continue with Printout.", MsgResult::Yes);
        fake.expectMessage("Print in Color.", colour);
        QTest::mouseClick(printButton, Qt::LeftButton);
        ASSERT_FALSE(fake.pictures.empty());
        EXPECT_EQ(grey(fake.pictures.back()), colour == MsgResult::No);
    }
    graph->close();
    // The history window is hidden while the graph is shown and comes back when the graph closes.
    EXPECT_TRUE(w->isVisible());

    // By line: one line per selected row, or the current row's; the
    // headings alone are no line.
    click(w, "viewButton");
    // Row 0 holds only the column headings, so graphing from it only asks for a selection.
    w->grid()->setCurrentCell(0, 0);
    fake.expectMessage("Select the rows of the lines to draw first.");
    click(w, "graphButton");
    // Selecting rows 1 to 2 draws two lines, and row 3 alone draws one.
    const std::pair<std::pair<int, int>, std::size_t> choices[] = {{{1, 2}, 2u}, {{3, 3}, 1u}};
    for (const auto &[rows, count] : choices) {
        w->grid()->setCurrentCell(rows.first, 0);
        w->grid()->setSelection(rows.first, 0, rows.second, 0);
        click(w, "graphButton");
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<GraphWindow *>(t); g && g->isVisible())
                graph = g;
        {
            QPainter p(&image);
            graph->chart()->render(p, QRectF(0, 0, 900, 600));
        }
        EXPECT_EQ(graph->chart()->lastLinePoints().size(), count);
        graph->close();
    }
}

TEST_F(HistoryWindowTest, PrintoutAndCsvOfTheTable)
{
    HistoryWindow *w = open();
    ASSERT_TRUE(w);
    fake.expectMessage("No statement is kept yet: there is nothing to print.");
    click(w, "printButton");
    keep(w, "2025-12-31");
    // Assets become 360,000 + 15,000 = 375,000, and net worth 175,000. The change is 10,000, and
    // 10,000 / 165,000 gives 6.06%.
    statement.assets[1].amount = money(36000000);
    keep(w, "2026-12-14");

    fake.scriptHeading([](HeadingPrompt &) { return QStringLiteral("Our family"); });
    click(w, "printButton");
    ASSERT_EQ(fake.printouts.size(), 1u);
    const std::vector<std::string> &lines = fake.printouts[0].at(0).lines;
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[2], " Our family");
    EXPECT_EQ(lines[4], std::string(30, ' ') + "NET WORTH HISTORY");
    EXPECT_NE(lines[9].find("2026-12-14"), std::string::npos);
    EXPECT_NE(lines[9].find("10,000.00"), std::string::npos);
    EXPECT_NE(lines[9].find("6.06%"), std::string::npos);
    EXPECT_EQ(fake.reportNames.back(), "Net worth history");

    // The CSV drops the thousands separators and the percent sign, and leaves empty cells empty.
    EXPECT_EQ(gridCsv(*w->grid()),
              "Date,Total Assets,Total Liabilities,Net Worth,Change,Change %\r\n"
              "2025-12-31,365000.00,200000.00,165000.00,,\r\n"
              "2026-12-14,375000.00,200000.00,175000.00,10000.00,6.06\r\n"
              "From 2025-12-31 to 2026-12-14,,,,10000.00,6.06\r\n");
}

TEST_F(HistoryWindowTest, DamagedFileIsRefusedAndLeftAsItIs)
{
    const QByteArray damaged = "Date,List,Description,Amount\r\n"
                               "2026-12-14,Asset,House,350000.00\r\n"
                               "2026-12-14,Assets,Car,1.00\r\n";
    writeFile(historyPath, damaged);
    fake.expectMessage("The history cannot be read.\n\nhome.history.csv, line 3: the list "
                       "\"Assets\" is neither Asset nor Liability.\n\nThe file is left as it "
                       "is; the statement is not affected.");
    EXPECT_FALSE(open());
    EXPECT_EQ(fake.messages.back().title, "Loading Error");
    // The refused file is not rewritten, and no lock is left behind.
    EXPECT_EQ(readFile(historyPath), damaged);
    EXPECT_FALSE(QFile::exists(historyPath + ".lock"));
}

TEST_F(HistoryWindowTest, SecondCopyCannotSilentlyOverwriteTheHistory)
{
    HistoryWindow *first = open();
    ASSERT_TRUE(first);
    keep(first, "2025-12-31");
    // The first window still holds the file, so the next open finds it in use.
    const QByteArray before = readFile(historyPath);

    // Another copy (a lock held elsewhere) is asked first; Cancel opens nothing.
    fake.acceptAnyMessage = true;
    // Unscripted, the File in Use question is answered Cancel, so no window opens.
    EXPECT_FALSE(open());
    fake.acceptAnyMessage = false;
    EXPECT_EQ(fake.messages.back().title, "File in Use");
    EXPECT_EQ(fake.messages.back().buttons, MsgButtons::ReadOnlyCancel);

    // Read-only, it shows the history but keeps and deletes nothing.
    fake.expectMessage(fake.messages.back().text, MsgResult::ReadOnly);
    HistoryWindow *second = open();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->readOnly());
    EXPECT_EQ(second->windowTitle(), "home.qvw (read-only) - Net Worth History");
    EXPECT_EQ(second->history().entries.size(), 1u);
    const QString refusal =
        "\"home.history.csv\" is open in another copy of the program: here it can be looked at, "
        "not changed. Close it there to keep or delete statements here.";
    fake.expectMessage(refusal);
    click(second, "keepButton");
    second->grid()->setCurrentCell(1, 0);
    fake.expectMessage(refusal);
    click(second, "deleteButton");
    // The refused keep and delete left the file as it was.
    EXPECT_EQ(readFile(historyPath), before);

    // Changed on disk behind the first window's back: it asks before writing.
    writeFile(historyPath, before + "2026-01-01,Asset,Boat,1.00\r\n");
    // Unscripted, the question is answered Cancel, the answer that writes nothing.
    fake.acceptAnyMessage = true;
    keep(first, "2026-12-14");
    fake.acceptAnyMessage = false;
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().title, "File Changed on Disk");
    EXPECT_TRUE(fake.messages.back().text.startsWith(
        "\"home.history.csv\" has changed on disk since you opened it: another program or "
        "another copy of this one has written it.\n\nOverwrite it with what is in memory (what "
        "it holds now is kept as \"home.history (changed on disk "))
        << fake.messages.back().text.toStdString();
    // The Cancel kept nothing: the window still holds one entry, and the line written behind its
    // back is still in the file.
    EXPECT_EQ(first->history().entries.size(), 1u);
    EXPECT_TRUE(readFile(historyPath).contains("Boat"));
}

// Through the statement window: its "Histor&y..." button, a statement not
// yet calculated, then one not yet saved.
TEST(NetWorthHistory, StatementWindowKeepsItsStatements)
{
    test::TempCurrentFolder folder;
    test::FakeDialogs fake;
    Session session;
    session.currencySymbol = "$";
    // The history window here is opened by the statement window itself.
    QPointer<NetWorthWindow> statement = new NetWorthWindow(session, [] {});
    statement->show();
    auto *historyButton =
        qobject_cast<QPushButton *>(statement->control(QStringLiteral("historyButton")));
    ASSERT_TRUE(historyButton);
    EXPECT_EQ(historyButton->text(), "Histor&y...");

    statement->sheet().assets[1] = {"House", money(35000000)};
    statement->sheet().liabilities[1] = {"Mortgage", money(20000000)};
    QTest::mouseClick(historyButton, Qt::LeftButton);
    HistoryWindow *history = openHistoryWindow();
    ASSERT_TRUE(history);
    // Opening the history hides the statement window until the history is closed.
    EXPECT_FALSE(statement->isVisible());
    // The statement has not been saved, so the title names no file.
    EXPECT_EQ(history->windowTitle(), "Net Worth History");
    history->setDateFormat(kIso);

    // The lines typed show "Changes made, Calculate" once a key typed them.
    auto *notice = qobject_cast<QLabel *>(statement->control(QStringLiteral("NetInfo")));
    // Showing this notice makes the statement count as not calculated, so keep only shows the
    // message.
    notice->show();
    fake.expectMessage("The statement shows \"Changes made, Calculate\". Calculate it first, then "
                       "keep it.");
    QTest::mouseClick(qobject_cast<QPushButton *>(history->control(QStringLiteral("keepButton"))),
                      Qt::LeftButton);
    QTest::mouseClick(qobject_cast<QPushButton *>(history->control(QStringLiteral("exitButton"))),
                      Qt::LeftButton);
    // Exit from the history brings the statement window back.
    EXPECT_TRUE(statement->isVisible());

    QTest::mouseClick(
        qobject_cast<QPushButton *>(statement->control(QStringLiteral("calculateButton"))),
        Qt::LeftButton);
    QTest::mouseClick(historyButton, Qt::LeftButton);
    history = openHistoryWindow();
    ASSERT_TRUE(history);
    history->setDateFormat(kIso);
    // No file yet: saved first through the Save dialog, then kept beside it.
    fake.expectMessage("The history is kept beside the statement's file. Save the statement first?",
                       MsgResult::Yes);
    // "home" is given without an extension, and the file is saved as home.qvw.
    fake.fileAnswer = QDir::current().absoluteFilePath(QStringLiteral("home"));
    answerDate(fake, QStringLiteral("2026-12-14"));
    QTest::mouseClick(qobject_cast<QPushButton *>(history->control(QStringLiteral("keepButton"))),
                      Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(QStringLiteral("home.qvw")));
    EXPECT_FALSE(statement->isVisible());
    EXPECT_EQ(history->windowTitle(), "home.qvw - Net Worth History");
    // The history is written beside the new home.qvw, with the date answered in the prompt.
    EXPECT_EQ(readFile(QStringLiteral("home.history.csv")),
              "Date,List,Description,Amount\r\n"
              "2026-12-14,Asset,House,350000.00\r\n"
              "2026-12-14,Liability,Mortgage,200000.00\r\n");
    EXPECT_EQ(history->grid()->text(1, 3), "150,000.00");
    // Escape closes the history like Exit: the statement shows again and the history's lock file
    // is gone.
    QTest::keyClick(history, Qt::Key_Escape);
    EXPECT_TRUE(statement->isVisible());
    EXPECT_FALSE(QFile::exists(QStringLiteral("home.history.csv.lock")));
    // The change flag is cleared so that closing the statement window does not ask to save.
    statement->sheet().changed = false;
    statement->close();
    delete statement.data();
}

} // namespace
} // namespace tw
