/*
 * Tests the program's command line and the opening of a file at start. parseCommandLine turns the
 * arguments into one of four actions (run, help, version or error) with at most one file.
 * toolForFile picks the tool by extension and toolForContent by the file's bytes. openAtStart then
 * opens that tool on the file through the real start-up windows. FakeDialogs records the messages
 * shown, and each fixture works in a temporary current folder. ShownWindows records the order in
 * which windows appear, to check that a file given at start brings up its tool without the menu.
 */
#include "app/commandline.h"
#include "app/startup.h"
#include "core/session.h"
#include "funds/fundmenu.h"
#include "networth/networthwindow.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace tw
{
namespace
{

using Action = CommandLine::Action;

TEST(CommandLine, HelpVersionOneFileOrAnError)
{
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string file;
    };
    // Two files are an error. "--version" wins over a file before it and leaves the file empty.
    // After "--", a leading dash belongs to the name, and a lone "-" is taken as a file name.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"My Funds.qvs"}, Action::Run, "My Funds.qvs"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"a.qvs", "--version"}, Action::Version, ""},
        {{"--colour"}, Action::Error, ""},
        {{"a.qvs", "b.qvw"}, Action::Error, ""},
        {{"--", "-odd name.qvw"}, Action::Run, "-odd name.qvw"},
        {{"-"}, Action::Run, "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.file, c.file);
        // The error text is set exactly when the action is Error.
        EXPECT_EQ(line.error.empty(), c.action != Action::Error);
    }
    EXPECT_NE(helpText().find("Usage: thriftwell [FILE]"), std::string::npos);
    // rfind from position 0 can only match at the start, so the version text must begin with the
    // program's name and a space.
    EXPECT_EQ(versionText().rfind("Thriftwell ", 0), 0u);
}

TEST(CommandLine, TheFileNamesItsToolByItsExtensionInAnyCase)
{
    // The extension is matched in any case. A bare "qvs" with no dot gives the empty string,
    // meaning no tool, and so does a ".qvs" that is a folder earlier in the path.
    const std::pair<const char *, const char *> cases[] = {
        {"DtaSampl.QVS", "funds"},
        {"/home/me/net.qvw", "netWorth"},
        {"a.Qvw", "netWorth"},
        {"notes.txt", ""},
        {"qvs", ""},
        {"folder.qvs/file", ""},
    };
    for (auto [file, tool] : cases)
        EXPECT_EQ(toolForFile(file), tool) << file;
}

// Before the toolkit has taken its own options out, they and their values
// are passed over, so that only an option of the program's own is wrong.
TEST(CommandLine, AWrongOptionIsFoundAmongTheToolkitsOwn)
{
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string file;
    };
    // With the second argument true, the toolkit's options that take a value, "-platform" and
    // "-display", pass over that value. "-reverse" takes none, so "-reverse=1" is an error, and so
    // is the near miss "-platformx".
    const Case cases[] = {
        {{"--bogus"}, Action::Error, ""},
        {{"-platform", "offscreen", "--bogus"}, Action::Error, ""},
        {{"-platform", "offscreen", "a.qvs"}, Action::Run, "a.qvs"},
        {{"--style=fusion", "-reverse", "b.qvw"}, Action::Run, "b.qvw"},
        {{"-display", ":12", "--help"}, Action::Help, ""},
        {{"-reverse=1"}, Action::Error, ""},
        {{"-platformx"}, Action::Error, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine line = parseCommandLine(c.args, true);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.file, c.file);
    }
}

std::string sample(const char *name)
{
    namespace fs = std::filesystem;
    // Prefers the sample installed beside the test executable, located through /proc/self/exe.
    // Otherwise it falls back to the samples folder two levels above this source file.
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / name;
    if (fs::exists(beside))
        return beside.string();
    return (fs::path(__FILE__).parent_path() / "../../samples" / name).string();
}

class OpenAtStart : public ::testing::Test
{
  protected:
    void SetUp() override { windows = startUp(session, folder.dir.path()); }
    void TearDown() override
    {
        // Any tool a test left open is deleted before the started windows are released.
        if (QWidget *tool = windows.menu->openTool())
            delete tool;
        windows = {};
    }

    test::FakeDialogs fake;
    test::TempCurrentFolder folder;
    Session session;
    StartedWindows windows;
};

TEST_F(OpenAtStart, AnInvestmentFileOpensTheManagerOnIt)
{
    openAtStart(*windows.menu, sample("DtaSampl.QVS"));
    auto *funds = qobject_cast<FundMenu *>(windows.menu->openTool());
    ASSERT_NE(funds, nullptr);
    EXPECT_TRUE(funds->isVisible());
    EXPECT_FALSE(windows.menu->isVisible());
    // The stored name is only the file's name, even though sample() passed a whole path.
    EXPECT_EQ(funds->fundFile().name, "DtaSampl.QVS");
    EXPECT_GT(funds->fundFile().book.fundCount(), 0);
    EXPECT_GT(funds->fundFile().book.recordCount(), 0);
    EXPECT_FALSE(funds->fundFile().changed);
}

TEST_F(OpenAtStart, ANetWorthFileOpensTheStatementOnIt)
{
    openAtStart(*windows.menu, sample("NetSampl.QVW"));
    auto *netWorth = qobject_cast<NetWorthWindow *>(windows.menu->openTool());
    ASSERT_NE(netWorth, nullptr);
    EXPECT_TRUE(netWorth->isVisible());
    EXPECT_EQ(netWorth->sheet().fileName, "NetSampl.QVW");
    EXPECT_GT(netWorth->sheet().assetRows, 0);
}

// A file the tool cannot read gets its usual message; the tool stays open
// and empty.
TEST_F(OpenAtStart, AnUnreadableFileLeavesItsToolOpenAndEmpty)
{
    // The name ends in .qvs, but the contents are not a fund file, so the funds tool is chosen and
    // then fails to load it.
    QFile broken(folder.dir.filePath("broken.qvs"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a fund file\r\n");
    broken.close();
    fake.acceptAnyMessage = true;
    openAtStart(*windows.menu, broken.fileName().toStdString());
    // Exactly one message: the funds tool's own load error.
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Load File");
    EXPECT_TRUE(fake.messages[0].text.startsWith(
        "File not found or wrong format. Check Filename and/or Directory"));
    auto *funds = qobject_cast<FundMenu *>(windows.menu->openTool());
    ASSERT_NE(funds, nullptr);
    EXPECT_TRUE(funds->isVisible());
    EXPECT_EQ(funds->fundFile().name, "");
    EXPECT_EQ(funds->fundFile().book.recordCount(), 0);

    // The funds tool is deleted and the menu shown again, so the second openAtStart starts from
    // the menu as the first did.
    delete funds;
    windows.menu->showMenu();
    // A missing .QVW file still opens the net worth statement, which reports "Loading Error" and
    // keeps an empty sheet.
    openAtStart(*windows.menu, folder.dir.filePath("missing.QVW").toStdString());
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[1].title, "Loading Error");
    auto *netWorth = qobject_cast<NetWorthWindow *>(windows.menu->openTool());
    ASSERT_NE(netWorth, nullptr);
    EXPECT_EQ(netWorth->sheet().fileName, "");
}

std::string fileBytes(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

TEST(CommandLine, AFileWithoutItsExtensionIsKnownByWhatItHolds)
{
    const std::string funds = fileBytes(sample("DtaSampl.QVS"));
    const std::string netWorth = fileBytes(sample("NetSampl.QVW"));
    ASSERT_FALSE(funds.empty());
    ASSERT_FALSE(netWorth.empty());
    // A leading UTF-8 byte order mark is passed over. A lone first line counts as a fund file only
    // in one form: changing its first number or its quoted name gives no tool.
    const std::pair<std::string, const char *> cases[] = {
        {funds, "funds"},
        {"\xEF\xBB\xBF" + funds, "funds"},
        {"0,0,\"All Records\",\"31\"\r\n", "funds"},
        {netWorth, "netWorth"},
        {"", ""},
        {"hello\n", ""},
        {"12,6\r\n", ""}, // a net worth file's first line alone is no statement
        {"12345,5,\"All Records\",\"31\"\r\n", ""},
        {"48,5,\"Other\",\"31\"\r\n", ""},
    };
    for (const auto &[bytes, tool] : cases)
        EXPECT_EQ(toolForContent(bytes), tool) << bytes.substr(0, 30);
}

TEST_F(OpenAtStart, AFileNamedWithoutItsExtensionOpensByWhatItHolds)
{
    const QString funds = folder.dir.filePath("My Funds");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(sample("DtaSampl.QVS")), funds));
    openAtStart(*windows.menu, funds.toStdString());
    auto *manager = qobject_cast<FundMenu *>(windows.menu->openTool());
    ASSERT_NE(manager, nullptr);
    EXPECT_GT(manager->fundFile().book.recordCount(), 0);
    delete manager;
    windows.menu->showMenu();

    const QString statement = folder.dir.filePath("net.txt");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(sample("NetSampl.QVW")), statement));
    openAtStart(*windows.menu, statement.toStdString());
    auto *netWorth = qobject_cast<NetWorthWindow *>(windows.menu->openTool());
    ASSERT_NE(netWorth, nullptr);
    EXPECT_GT(netWorth->sheet().assetRows, 0);
    EXPECT_TRUE(fake.messages.empty());
}

// Records the order in which windows come on screen.
struct ShownWindows : QObject {
    std::vector<QWidget *> shown;
    // Installed on the application, so the Show event of every window passes through this filter.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Keeps every window-level Show event in the order it comes, repeats included, and never
        // consumes the event.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            shown.push_back(static_cast<QWidget *>(o));
        return false;
    }
};

// A file given at start (a double-click in the file manager): the menu never
// goes up, the tool is shown last and is the active window, and the first
// access key typed reaches it.
TEST(StartWithAFile, TheToolTakesItsKeysAtOnce)
{
    // Each case checks that Alt+H reached the tool. The funds tool answers with its Quick Help
    // message, which the fake expects; the statement shows its help panel.
    struct Case {
        const char *file;
        std::function<void(QWidget *)> expectKeyTaken; // after Alt+H
    } cases[] = {
        {"DtaSampl.QVS", [](QWidget *) {}}, // the fake checks the Quick Help message
        {"NetSampl.QVW",
         [](QWidget *tool) {
             EXPECT_TRUE(tool->findChild<QWidget *>(QStringLiteral("helpPanel"))->isVisible());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        test::FakeDialogs fake;
        test::TempCurrentFolder folder;
        Session session;
        ShownWindows order;
        // The third argument is the file given at start, as a double-click in a file manager would
        // pass it.
        StartedWindows windows = startUp(session, folder.dir.path(), sample(c.file));
        QWidget *tool = windows.menu->openTool();
        ASSERT_NE(tool, nullptr);
        EXPECT_FALSE(windows.menu->isVisible());
        EXPECT_EQ(std::count(order.shown.begin(), order.shown.end(), windows.menu.get()), 0)
            << "the menu was shown";
        ASSERT_FALSE(order.shown.empty());
        EXPECT_EQ(order.shown.back(), tool) << "the tool is the last window shown";
        EXPECT_TRUE(windows.backdrop->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->window(), tool);
        // The expectation is set before the key, so the message that Alt+H raises in the funds
        // tool is matched against it.
        if (qobject_cast<FundMenu *>(tool))
            fake.expectMessage(FundMenu::quickHelpText());
        QTest::keyClick(focus, Qt::Key_H, Qt::AltModifier);
        QApplication::processEvents();
        c.expectKeyTaken(tool);
        delete tool;
    }
}

TEST_F(OpenAtStart, AFileOfNeitherKindIsSaidAndTheMenuStays)
{
    fake.expectMessage(QStringLiteral("Thriftwell opens investment files (.qvs) and net worth "
                                      "files (.qvw); \"notes.txt\" is neither."));
    // A name with neither extension is reported with the message above, and no tool is opened.
    openAtStart(*windows.menu, "notes.txt");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(windows.menu->openTool(), nullptr);
    EXPECT_TRUE(windows.menu->isVisible());
}

} // namespace
} // namespace tw
