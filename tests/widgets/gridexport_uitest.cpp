// A grid's table out as CSV: the context menu, the keys, the file dialog's
// proposal and folders, and the failures of the write.

#include "widgets/gridexport.h"

#include "support/csvread.h"
#include "support/fakedialogs.h"
#include "support/nonregularfiles.h"
#include "support/tempfolder.h"
#include "widgets/folderdialog.h"
#include "widgets/grid.h"
#include "widgets/userfiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace tw
{
namespace
{

using Records = std::vector<std::vector<std::string>>;

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file compares unequal to any
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Notes the current folder while the file dialog is up.
class FolderNotingDialogs : public test::FakeDialogs
{
  public:
    std::optional<QString> chooseFile(QWidget *parent, bool save, const QString &proposedName,
                                      const QString &filter) override
    {
        // Records the current folder at the moment the dialog is asked for, then answers as
        // FakeDialogs would.
        folderDuringDialog = QDir::currentPath();
        return FakeDialogs::chooseFile(parent, save, proposedName, filter);
    }
    QString folderDuringDialog;
};

// A small table as a calculator shows it, in a window with a title, beside a
// line edit that can take the focus away from the grid.
class GridExport : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        window.setWindowTitle(QStringLiteral("Savings Plan"));
        window.resize(600, 400);
        grid = new Grid(&window);
        // The tests' context menu and Ctrl+Shift+S come from offerCsv being applied to this grid.
        offerCsv(*grid);
        grid->setGeometry(0, 0, 580, 300);
        other = new QLineEdit(&window);
        other->setGeometry(0, 320, 200, 30);
        grid->setRows(7);
        grid->setCols(3);
        // The heading has padded spaces and an embedded newline; rows 3, 5 and 6 are empty.
        const char *cells[7][3] = {
            {" Year", "     Annual       Investment", "Value at\nYear End"},
            {"1", "   $1,000.00", "  $1,080.00"},
            {"2", "   $1,000.00", "  $2,246.40"},
            {"", "", ""},
            {"Total:", "   $2,000.00", ""},
            {"", "", ""},
            {"", "", ""},
        };
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 3; ++c)
                grid->setText(r, c, QString::fromUtf8(cells[r][c]));
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }
    void TearDown() override
    {
        // Closes any menu a failed assertion left open, so it cannot catch the next test's events.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
    }

    // Ctrl+Shift+S on the grid answered with `answer`, relative to the user's
    // files folder as the file dialog's answers are.
    void saveAs(const QString &answer)
    {
        // The answer is set before the key, so the fake dialog returns it when asked.
        fake.fileAnswer = answer;
        QTest::keyClick(grid->view(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }
    QString path(const QString &name) const { return QDir(folder.dir.path()).filePath(name); }

    // The menu a right-click on the cell (row, col) opens.
    QMenu *rightClick(QWidget *on, QPoint at)
    {
        // A Mouse-reason context menu event is sent straight to the widget; the opened menu is
        // found as the active popup, or null if none opened.
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
        QApplication::sendEvent(on, &e);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    QPoint cellCentre(int row, int col) const
    {
        QTableView *v = grid->view();
        return v->visualRect(v->model()->index(row - 1, col - grid->fixedCols())).center();
    }

    // The expected CSV: padding is trimmed, the heading's newline becomes a space, dollar signs
    // and thousands separators are dropped, rows end in CRLF, the empty rows are left out and an
    // empty last cell still gets its comma.
    static constexpr char kTable[] = "Year,Annual Investment,Value at Year End\r\n"
                                     "1,1000.00,1080.00\r\n"
                                     "2,1000.00,2246.40\r\n"
                                     "Total:,2000.00,\r\n";

    // Declared first, so it is constructed before the other members and destroyed after them.
    test::TempCurrentFolder folder;
    FolderNotingDialogs fake;
    QWidget window;
    Grid *grid = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(GridExport, ContextMenuOffersCopyAndSaveWhereverTheGridIsClicked)
{
    QTableView *v = grid->view();
    // A cell, the heading row and the fixed column are each clicked in their own viewport.
    const struct {
        const char *where;
        QWidget *on;
        QPoint at;
    } places[] = {
        {"a cell", v->viewport(), cellCentre(2, 1)},
        {"a heading", v->horizontalHeader()->viewport(), QPoint(5, 5)},
        {"the fixed column", v->verticalHeader()->viewport(), QPoint(5, 5)},
    };
    for (const auto &p : places) {
        QMenu *menu = rightClick(p.on, p.at);
        ASSERT_NE(menu, nullptr) << p.where;
        QStringList captions;
        for (QAction *a : menu->actions())
            captions << a->text();
        EXPECT_EQ(captions, (QStringList{"Copy", "Save as CSV..."})) << p.where;
        // Copy shows no shortcut because Ctrl+C copies only the selection, while the menu's Copy
        // takes the whole table.
        EXPECT_TRUE(menu->actions().at(0)->shortcut().isEmpty()); // Ctrl+C copies the selection
        EXPECT_EQ(menu->actions().at(1)->shortcut(), QKeySequence("Ctrl+Shift+S"));
        menu->close();
        QApplication::processEvents();
    }

    // From the keyboard (the menu key, as the desktop reports it) the menu
    // stands at the current cell.
    grid->setCurrentCell(2, 1);
    // For a Keyboard-reason event, the menu is expected at the current cell, whatever position the
    // event gives.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), v->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(v, &key);
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 2);
    // The menu's global rectangle must cover cell (2, 1)'s centre, offset by one pixel each way.
    EXPECT_TRUE(
        menu->geometry().contains(v->viewport()->mapToGlobal(cellCentre(2, 1)) + QPoint(1, 1)));
    menu->close();
}

TEST_F(GridExport, MenuCopyPutsTheWholeTableAsCsvOnTheClipboard)
{
    struct Case {
        const char *how;
        std::function<void()> copy;
    };
    // An ASSERT inside this lambda returns only from the lambda, not from the test.
    auto menuCopy = [&] {
        QMenu *menu = rightClick(grid->view()->viewport(), cellCentre(1, 1));
        ASSERT_NE(menu, nullptr);
        menu->actions().at(0)->trigger();
    };
    const Case cases[] = {
        {"the menu's Copy", menuCopy},
        {"the menu's Copy, several cells selected",
         [&] {
             grid->setSelection(1, 1, 2, 2);
             menuCopy();
         }},
    };
    for (const Case &c : cases) {
        // The clipboard is preset so that a copy that did nothing would still show as "before".
        QApplication::clipboard()->setText(QStringLiteral("before"));
        c.copy();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::clipboard()->text(), kTable) << c.how;
    }
    // Copying never asks for a file.
    EXPECT_EQ(fake.fileRequests.size(), 0u);
}

TEST_F(GridExport, SaveWritesTheFileFromTheUsersFolderUnderTheProposedName)
{
    // Kept to check that the current folder is restored after the dialog.
    const QString programFolder = QDir::currentPath();
    saveAs(QStringLiteral("plan.csv"));
    ASSERT_EQ(fake.fileRequests.size(), 1u);
    const auto &request = fake.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(fake.offeredTypes,
              (QStringList{QStringLiteral("CSV (comma, decimal point)|*.csv"),
                           QStringLiteral("CSV (semicolon, decimal comma)|*.csv")}));
    // The semicolon type is preferred (index 1) only when the system locale calls for it;
    // otherwise index 0.
    EXPECT_EQ(fake.preferredType, csvFormFor(QLocale::system()) == CsvForm::SemicolonComma ? 1 : 0);
    // The title, the date and the time to the second.
    static const QRegularExpression named(
        QStringLiteral("^Savings Plan \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.csv$"));
    EXPECT_TRUE(named.match(request.proposedName).hasMatch()) << request.proposedName.toStdString();
    EXPECT_TRUE(request.proposedName.contains(QDate::currentDate().toString(Qt::ISODate)));
    // During the dialog the current folder is the user's files folder; afterwards it is the
    // program's again.
    EXPECT_EQ(fake.folderDuringDialog, userFilesFolder());
    EXPECT_EQ(QDir::currentPath(), programFolder);

    const QByteArray bytes = fileBytes(path("plan.csv"));
    // The file is a UTF-8 byte order mark followed by kTable; skipping the mark's 3 bytes leaves a
    // CSV that parses into 4 records.
    EXPECT_EQ(bytes, QByteArray(kUtf8Bom) + kTable);
    const auto records = test::readCsv(bytes.mid(3).toStdString());
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->size(), 4u);

    // A name typed without an extension gets ".csv"; the menu saves as the
    // key does, and an existing file is replaced whole.
    grid->setText(2, 2, "  $9.99");
    // The answer has no extension, yet the menu's save must replace plan.csv.
    fake.fileAnswer = QStringLiteral("plan");
    QMenu *menu = rightClick(grid->view()->viewport(), cellCentre(1, 1));
    ASSERT_NE(menu, nullptr);
    menu->actions().at(1)->trigger();
    QApplication::processEvents();
    ASSERT_EQ(fake.fileRequests.size(), 2u);
    EXPECT_TRUE(fileBytes(path("plan.csv")).contains("2,1000.00,9.99\r\n"));

    // Cancel writes nothing.
    fake.fileAnswer.reset();
    saveAs(QString());
    // A third file request was made, and the folder still holds only plan.csv.
    EXPECT_EQ(fake.fileRequests.size(), 3u);
    EXPECT_EQ(QDir(folder.dir.path()).entryList(QDir::Files), QStringList{"plan.csv"});
}

// The type chosen in the dialog decides the form; the system's number
// locale decides which is offered first.
TEST_F(GridExport, TheFileTypeChosenDecidesTheForm)
{
    // Choosing type 1 writes semicolons and decimal commas, with the same trimming and empty-row
    // rules as kTable.
    fake.fileTypeAnswer = 1;
    saveAs(QStringLiteral("semi.csv"));
    EXPECT_EQ(fileBytes(path("semi.csv")), QByteArray(kUtf8Bom) +
                                               "Year;Annual Investment;Value at Year End\r\n"
                                               "1;1000,00;1080,00\r\n"
                                               "2;1000,00;2246,40\r\n"
                                               "Total:;2000,00;\r\n");
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        CsvForm form;
    } const cases[] = {
        {QLocale::English, QLocale::UnitedStates, CsvForm::CommaPoint},
        {QLocale::English, QLocale::UnitedKingdom, CsvForm::CommaPoint},
        {QLocale::German, QLocale::Germany, CsvForm::SemicolonComma},
        {QLocale::French, QLocale::France, CsvForm::SemicolonComma},
        {QLocale::German, QLocale::Switzerland, CsvForm::CommaPoint},
    };
    // Swiss German is expected in the comma and point form, unlike German in Germany.
    for (const Case &c : cases)
        EXPECT_EQ(csvFormFor(QLocale(c.language, c.territory)), c.form)
            << QLocale(c.language, c.territory).name().toStdString();
    // The C locale is expected in the comma and point form.
    EXPECT_EQ(csvFormFor(QLocale::c()), CsvForm::CommaPoint);
}

// Only the rows the grid knows as its own rules stay out; a user's text
// that looks like one is a text, and a rule row written over is a row again.
TEST_F(GridExport, OnlyTheGridsOwnRuleRowsStayOut)
{
    // Row 3 was empty; user texts that start with = or - are written quoted, with an apostrophe in
    // front.
    grid->setText(3, 0, QStringLiteral("====="));
    grid->setText(3, 1, QStringLiteral("---"));
    grid->setText(5, 1, QStringLiteral("___________"));
    grid->setText(5, 2, QStringLiteral("___________"));
    // Marks row 5 as the grid's own rule, so its underscore texts are left out of the CSV.
    grid->markRuleRow(5);
    EXPECT_EQ(gridCsv(*grid), "Year,Annual Investment,Value at Year End\r\n"
                              "1,1000.00,1080.00\r\n"
                              "2,1000.00,2246.40\r\n"
                              "\"'=====\",\"'---\",\r\n"
                              "Total:,2000.00,\r\n");
    // Writing over a cell of the rule row makes it an ordinary row, so its other underscore cell
    // is written as plain text.
    grid->setText(5, 1, QStringLiteral("$5.00"));
    EXPECT_TRUE(gridCsv(*grid).endsWith("\r\n,5.00,___________\r\n"))
        << gridCsv(*grid).toStdString();
}

TEST_F(GridExport, TheKeysWorkOnlyWhileTheGridHasTheFocus)
{
    // With the line edit focused, Ctrl+Shift+S opens no dialog and writes no file.
    other->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    fake.fileAnswer = QStringLiteral("never.csv");
    QTest::keyClick(other, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fake.fileRequests.size(), 0u);
    EXPECT_FALSE(QFile::exists(path("never.csv")));

    // Ctrl+S alone, Alt+S and a plain S are no save either.
    grid->setFocus();
    // On the focused grid, S with Ctrl, with Alt or with no modifier asks for no file.
    for (Qt::KeyboardModifiers m :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
          Qt::KeyboardModifiers(Qt::NoModifier)})
        QTest::keyClick(grid->view(), Qt::Key_S, m);
    EXPECT_EQ(fake.fileRequests.size(), 0u);
}

TEST_F(GridExport, ProposedNamesHoldOnlyWhatAFileNameCan)
{
    // A fixed date and time makes every proposed name exact: title, then "yyyy-MM-dd
    // HH-mm-ss.csv".
    const QDateTime day(QDate(2026, 12, 14), QTime(9, 5, 7));
    const struct {
        const char *title, *name;
    } cases[] = {
        {"Mortgage Tables", "Mortgage Tables 2026-12-14 09-05-07.csv"},
        {"Net Worth Statement", "Net Worth Statement 2026-12-14 09-05-07.csv"},
        {"Growth/Income: \"A\" <B> | C*?\\", "GrowthIncome A B C 2026-12-14 09-05-07.csv"},
        {"  Two\tlines\nhere  ", "Two lines here 2026-12-14 09-05-07.csv"},
        {"..hidden", "hidden 2026-12-14 09-05-07.csv"},
        {"", "2026-12-14 09-05-07.csv"},
        {"///", "2026-12-14 09-05-07.csv"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9 2026-12-14 09-05-07.csv"},
    };
    // Characters a file name cannot hold are removed, runs of whitespace become one space and are
    // trimmed, and leading dots are dropped. An empty title leaves only the date and time, and
    // fileNameRefusal accepts every name produced.
    for (const auto &c : cases) {
        const QString name = csvFileName(QString::fromUtf8(c.title), day);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.title;
        EXPECT_TRUE(fileNameRefusal(name).isEmpty()) << c.title;
    }
}

TEST_F(GridExport, AWriteThatFailsSaysWhyAndLeavesNothing)
{
    // A folder that is not there and a folder in the file's place fail for
    // anyone; a read-only folder and a read-only file for all but root.
    const bool root = ::geteuid() == 0;
    QFile old(path("old.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept\r\n");
    old.close();
    // old.csv is left readable but not writable.
    old.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QDir top(folder.dir.path());
    // A folder takes the name taken.csv, so a file of that name cannot be created.
    ASSERT_TRUE(top.mkdir("taken.csv"));
    // Links to what is no file: a save must not put a file in its place.
    const std::pair<test::Node, const char *> nodes[] = {{test::Node::Fifo, "fifo"},
                                                         {test::Node::Device, "device"},
                                                         {test::Node::Socket, "socket"},
                                                         {test::Node::Folder, "folder"}};
    // Each special node gets a symbolic link named with .csv, and saving to that link must fail.
    for (const auto &[node, name] : nodes) {
        ASSERT_TRUE(test::makeNode(node, path(QLatin1String(name)).toStdString()));
        ASSERT_TRUE(QFile::link(path(QLatin1String(name)), path(QLatin1String(name) + ".csv")));
    }
    ASSERT_TRUE(top.mkdir("locked"));
    // The locked folder can be read and entered by its owner but not written.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    struct Case {
        const char *answer, *cause;
        bool anyone;
    };
    const Case cases[] = {
        {"no folder/new.csv", "the folder does not exist", true},
        {"taken.csv", "a folder has that name", true},
        {"fifo.csv", "it is a pipe (FIFO), not a file", true},
        {"device.csv", "it is a device, not a file", true},
        {"socket.csv", "it is a socket, not a file", true},
        {"folder.csv", "a folder has that name", true},
        {"old.csv", "the file is read-only", false},
        {"locked/new.csv", "the folder is read-only", false},
    };
    // The listing includes hidden entries, so a leftover temporary file would show as a
    // difference.
    const QStringList before =
        QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const auto &c : cases) {
        if (root && !c.anyone)
            continue;
        // The fake accepts the error message without an expectation, and the list is cleared so
        // each case counts its own single message.
        fake.acceptAnyMessage = true;
        fake.messages.clear();
        saveAs(QString::fromUtf8(c.answer));
        ASSERT_EQ(fake.messages.size(), 1u) << c.answer;
        const test::RecordedMessage &m = fake.messages[0];
        EXPECT_EQ(m.title, "Saving Error") << c.answer;
        EXPECT_EQ(m.icon, MsgIcon::Warning);
        // Each message starts with the quoted name, gives the case's cause and ends by saying
        // nothing was written.
        EXPECT_TRUE(m.text.startsWith("Could not save \"")) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.cause))) << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith("Nothing was written: the table was not saved."))
            << m.text.toStdString();
        EXPECT_EQ(QDir(folder.dir.path())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  before)
            << c.answer;
    }
    // After all cases, the read-only file keeps its old bytes, every node is still what it was and
    // the locked folder is still empty.
    EXPECT_EQ(fileBytes(path("old.csv")), "kept\r\n");
    for (const auto &[node, name] : nodes)
        EXPECT_TRUE(test::nodeIntact(node, path(QLatin1String(name) + ".csv").toStdString()))
            << name;
    EXPECT_EQ(
        QDir(path("locked")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());

    // A name with a control character is refused before anything is written.
    fake.acceptAnyMessage = false;
    fake.messages.clear();
    // A name with a tab is refused using fileNameRefusal's own text, under the title "Save As",
    // and the folder is left as it was.
    fake.expectMessage(fileNameRefusal(QStringLiteral("a\tb.csv")));
    saveAs(QStringLiteral("a\tb.csv"));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Save As");
    EXPECT_EQ(
        QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        before);
}

} // namespace
} // namespace tw
