/*
 * Tests drive the main menu window and the start-up routine through Qt's test helpers, with the
 * fixture sitting in a temporary current folder and using fake dialogs that record messages and
 * help launches. A shared table gives each menu button its caption, place in twips, Alt access key
 * and whether it opens a tool. Tool buttons stay disabled until setToolOpener registers an opener.
 * Tool tests then press the button, check that the menu hides while the tool shows, close the tool
 * and call the handed-back callback to bring the menu up again. Start-up tests put a settings file
 * in a separate program folder and check the folder change, the parsed session values and when the
 * backdrop appears.
 */
#include "app/mainmenu.h"
#include "app/startup.h"
#include "core/session.h"
#include "core/settings.h"
#include "support/fakedialogs.h"
#include "widgets/personalizedialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using test::TempCurrentFolder;

// An ASSERT inside a void helper only returns from the helper, so a test that calls this keeps
// running after the window fails to activate.
void showActive(QWidget &w)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

struct ButtonCase {
    const char *name;
    const char *caption;
    // Turned into pixels by twipsRect, so the geometry checks follow whatever scale that helper
    // applies.
    int left, top, width, height; // twips
    // Matches the letter after the '&' in the caption, e.g. "Sa&vings Comparisons" gives Key_V.
    Qt::Key accessKey;
    // False for help, about, personalize and exit: those buttons are enabled from the start, and
    // setToolOpener refuses them.
    bool tool; // opens a tool
};

const ButtonCase kButtons[] = {
    {"savings", "Planning your &Savings", 1005, 1300, 3450, 400, Qt::Key_S, true},
    {"plan401k", "Planning your &401(k)", 1000, 1850, 3450, 400, Qt::Key_4, true},
    {"retirement", "Planning your &Retirement", 1005, 2400, 3450, 400, Qt::Key_R, true},
    {"savingsComparison", "Sa&vings Comparisons", 1000, 2950, 3450, 400, Qt::Key_V, true},
    {"capital", "Amount of &Capital Required", 1000, 3500, 3450, 400, Qt::Key_C, true},
    {"loan", "&Payment on a Loan", 1000, 4050, 3450, 400, Qt::Key_P, true},
    {"mortgage", "&Mortgages", 1005, 4600, 3450, 400, Qt::Key_M, true},
    {"funds", "&Investment Manager", 5150, 1300, 3450, 400, Qt::Key_I, true},
    {"netWorth", "&Net Worth", 5150, 1850, 3450, 400, Qt::Key_N, true},
    {"compound", "&Find Annual Compound Growth", 5150, 2400, 3450, 400, Qt::Key_F, true},
    {"getRich", "How to &Get Rich and Stay Rich", 5150, 2950, 3450, 400, Qt::Key_G, false},
    {"howToUse", "&How to Use the Program", 5150, 3510, 3450, 400, Qt::Key_H, false},
    {"about", "&About...", 5150, 4050, 3450, 400, Qt::Key_A, false},
    {"InitCurrFont", "Persona&lize Settings", 5150, 4600, 3450, 400, Qt::Key_L, false},
    {"exitButton", "E&xit Thriftwell", 3510, 5220, 2520, 405, Qt::Key_X, false},
};

// Members are built in declaration order, so the temporary folder and the fakes exist before the
// session and the menu are constructed, and the menu is destroyed first.
class MainMenuTest : public ::testing::Test
{
  protected:
    TempCurrentFolder folder;
    test::FakeDialogs fake;
    Session session;
    // Uses the session member declared just above, which is already constructed at this point.
    MainMenu menu{session};
};

TEST_F(MainMenuTest, WindowAndControlsAreWhereTheLayoutPutsThem)
{
    EXPECT_EQ(menu.windowTitle(), "Thriftwell");
    // The window is exactly 9480 by 6360 twips.
    EXPECT_EQ(menu.size(), twipsRect(0, 0, 9480, 6360).size());
    const QImage shown = menu.grab().toImage();
    // Pixel (5, 5) lies on the window background near its top-left corner, clear of every control.
    EXPECT_EQ(shown.pixelColor(5, 5), colourOf(Colour::Blue));
    // The buttons keep the standard look, not the window's blue.
    const QPushButton *about = menu.button("about");
    // Samples a point 4 pixels below the top edge of the About button, at its horizontal centre.
    EXPECT_NE(shown.pixelColor(about->geometry().center().x(), about->geometry().top() + 4),
              colourOf(Colour::Blue));

    for (const ButtonCase &c : kButtons) {
        SCOPED_TRACE(c.name);
        QPushButton *b = menu.button(c.name);
        ASSERT_NE(b, nullptr);
        // QPushButton keeps the '&' markers in its text, so the captions are compared with them.
        EXPECT_EQ(b->text(), c.caption);
        EXPECT_EQ(b->geometry(), twipsRect(c.left, c.top, c.width, c.height));
        // A caption cut off by its button would hide part of the label.
        EXPECT_LE(b->fontMetrics().horizontalAdvance(QString(c.caption).remove('&')),
                  b->width() - 8);
        // Tools stay disabled until they are registered.
        EXPECT_EQ(b->isEnabled(), !c.tool);
    }

    // qobject_cast gives null when the control is not a QLabel, and the ASSERT then stops the
    // test.
    auto *title = qobject_cast<QLabel *>(menu.control("Label2"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Thriftwell");
    EXPECT_EQ(title->geometry(), twipsRect(780, 210, 8055, 675));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), colourOf(Colour::Red));
    EXPECT_EQ(title->palette().color(QPalette::Window), colourOf(Colour::Black));
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(title->font().bold());
    // A pixel size, not a point size, so the title height does not depend on the screen's DPI.
    EXPECT_EQ(title->font().pixelSize(), 32);
    EXPECT_EQ(menu.control("Label4")->palette().color(QPalette::Window), colourOf(Colour::Cyan));
    // A fresh Session has no owner name, so the name label starts hidden.
    EXPECT_TRUE(menu.control("MyName")->isHidden());
}

TEST_F(MainMenuTest, AccessKeysOpenTheRegisteredTools)
{
    showActive(menu);
    for (const ButtonCase &c : kButtons) {
        if (!c.tool)
            continue;
        SCOPED_TRACE(c.name);
        std::function<void()> back;
        // QPointer turns null once the tool is deleted, so a non-null value shows that the opener
        // ran for this button.
        QPointer<QWidget> tool;
        ASSERT_TRUE(menu.setToolOpener(
            c.name, [&](Session &s, std::function<void()> backToMenu) -> QWidget * {
                EXPECT_EQ(&s, &session);
                // Checks the order of steps: the menu must already be hidden when the opener is
                // called.
                EXPECT_FALSE(menu.isVisible()) << "menu hidden before the tool loads";
                back = std::move(backToMenu);
                tool = new QWidget;
                // Lets tool->close() below delete the widget, which again nulls the QPointer.
                tool->setAttribute(Qt::WA_DeleteOnClose);
                return tool;
            }));
        EXPECT_TRUE(menu.button(c.name)->isEnabled());

        // An access key clicks after a short delay, so the test waits below for the opener to run.
        QTest::keyClick(&menu, c.accessKey, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tool.isNull(); }))
            << "the access key opened nothing";
        EXPECT_TRUE(tool->isVisible());
        EXPECT_FALSE(menu.isVisible());
        // openTool() with no argument hands back the widget returned by the opener.
        EXPECT_EQ(menu.openTool(), tool.data());

        // The tool's exit: it unloads itself and hands back to the menu.
        tool->close();
        // Called after close, as a tool's exit does; this is what shows the menu again.
        back();
        EXPECT_TRUE(menu.isVisible());
        // The next Alt key press goes to the active window, so the menu must be active again
        // before the loop moves on.
        menu.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    }
}

TEST_F(MainMenuTest, ToolButtonsWithoutToolDoNothing)
{
    showActive(menu);
    QTest::keyClick(&menu, Qt::Key_S, Qt::AltModifier);
    QTest::mouseClick(menu.button("savings"), Qt::LeftButton);
    // Gives the delayed click from Alt+S time to land before checking that nothing was opened.
    QTest::qWait(200); // an access key clicks after a short delay
    EXPECT_TRUE(menu.isVisible());
    // Returns false because About is not a tool button, even though the opener itself is valid.
    EXPECT_FALSE(menu.setToolOpener(
        "about", [](Session &, std::function<void()>) { return static_cast<QWidget *>(nullptr); }));
    // Registering and then withdrawing a tool disables its button again.
    menu.setToolOpener("funds", [](Session &, std::function<void()>) { return new QWidget; });
    EXPECT_TRUE(menu.button("funds")->isEnabled());
    // Passing nullptr withdraws the opener.
    menu.setToolOpener("funds", nullptr);
    EXPECT_FALSE(menu.button("funds")->isEnabled());
}

TEST_F(MainMenuTest, ToolThatCannotOpenLeavesTheMenuShown)
{
    showActive(menu);
    // An opener that returns null stands for a tool that failed to load.
    menu.setToolOpener("compound", [](Session &, std::function<void()>) {
        return static_cast<QWidget *>(nullptr);
    });
    QTest::mouseClick(menu.button("compound"), Qt::LeftButton);
    EXPECT_TRUE(menu.isVisible());
}

// A tool whose loading brings the menu back up (as the capital tool does)
// must still end with the menu hidden for HowMuch.
TEST_F(MainMenuTest, CapitalToolHidesTheMenuOnceMoreAfterItIsShown)
{
    // Shows the menu from its own showEvent, so the menu comes back up while the tool is being
    // shown.
    class Reshowing : public QWidget
    {
      public:
        explicit Reshowing(MainMenu &m) : menu(m) { setAttribute(Qt::WA_DeleteOnClose); }
        void showEvent(QShowEvent *) override { menu.show(); }
        MainMenu &menu;
    };
    showActive(menu);
    menu.setToolOpener("capital",
                       [&](Session &, std::function<void()>) { return new Reshowing(menu); });
    QTest::mouseClick(menu.button("capital"), Qt::LeftButton);
    // A mouse click acts at once, unlike an access key, so the tool is already open here.
    ASSERT_NE(menu.openTool(), nullptr);
    EXPECT_TRUE(menu.openTool()->isVisible());
    EXPECT_FALSE(menu.isVisible());
    // WA_DeleteOnClose, set in the constructor, deletes the tool here.
    menu.openTool()->close();
}

TEST_F(MainMenuTest, AboutShowsNameAndVersion)
{
    showActive(menu);
    // The expected text begins with 17 spaces before the name and version.
    fake.expectMessage(QString(17, ' ') + "Thriftwell v2.16");
    QTest::keyClick(&menu, Qt::Key_A, Qt::AltModifier);
    // The access key clicks after a delay, so the test waits until the fake has recorded the
    // message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.messages.empty(); }));
    EXPECT_EQ(fake.messages[0].title, "Thriftwell");
    EXPECT_EQ(fake.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(fake.messages[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(MainMenuTest, HelpButtonsStartTheViewerOnTheirFiles)
{
    showActive(menu);
    QTest::keyClick(&menu, Qt::Key_H, Qt::AltModifier);
    // Waits for the delayed Alt+H click; the getRich mouse click just below acts at once, so the
    // recorded order is fixed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.helpStarted.empty(); }));
    QTest::mouseClick(menu.button("getRich"), Qt::LeftButton);
    EXPECT_EQ(fake.helpStarted, (std::vector<QString>{"Twluse.hlp", "twldata.grs"}));
    EXPECT_TRUE(menu.isVisible());
}

TEST(MainMenuHelp, ViewerThatCannotStartIsReportedNamingTheFile)
{
    // startHelpViewer fails and fills in the error text; the menu must show that text under the
    // title "Help".
    struct NoViewer : test::FakeDialogs {
        bool startHelpViewer(const QString &file, QString *error) override
        {
            *error = "The help file " + file + " was not found.";
            return false;
        }
    } fake;
    TempCurrentFolder folder;
    Session session;
    MainMenu menu(session);
    menu.show();
    fake.expectMessage("The help file twldata.grs was not found.");
    QTest::mouseClick(menu.button("getRich"), Qt::LeftButton);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Help");
}

TEST_F(MainMenuTest, OwnerNameShowsBelowTheButtons)
{
    auto *name = qobject_cast<QLabel *>(menu.control("MyName"));
    // Setting the name alone changes nothing on screen; refreshOwnerName is what reads it into the
    // label.
    session.ownerName = "Jane Q. Saver";
    menu.refreshOwnerName();
    EXPECT_FALSE(name->isHidden());
    EXPECT_EQ(name->text(), "Jane Q. Saver");
    EXPECT_EQ(name->pos(), QPoint(twips(4725), twips(6030)));
    // The label must be wide enough to show the whole name without cutting it.
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance("Jane Q. Saver"));
    EXPECT_EQ(name->palette().color(QPalette::Window), colourOf(Colour::Cyan));

    // An empty name hides the label again instead of showing a blank strip.
    session.ownerName.clear();
    menu.refreshOwnerName();
    EXPECT_TRUE(name->isHidden());
}

TEST_F(MainMenuTest, PersonalizeHidesTheMenuAndShowsTheNewNameAfterwards)
{
    showActive(menu);
    bool menuHiddenMeanwhile = false;
    // The click below does not return while the modal dialog runs, so a zero-delay timer is how
    // the test acts inside that dialog.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<PersonalizeDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // Records whether the menu is hidden while the dialog is still open; it is checked after
        // the click returns.
        menuHiddenMeanwhile = !menu.isVisible();
        dialog->nameBox()->setFocus();
        QTest::keyClicks(dialog->nameBox(), "Jane");
        // Closing the dialog ends its loop, so the mouse click below returns.
        QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
    });
    QTest::mouseClick(menu.button("InitCurrFont"), Qt::LeftButton);
    EXPECT_TRUE(menuHiddenMeanwhile);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(session.ownerName, "Jane");
    EXPECT_EQ(qobject_cast<QLabel *>(menu.control("MyName"))->text(), "Jane");
    EXPECT_FALSE(menu.control("MyName")->isHidden());
    // Saving the name writes the settings file into the current, temporary folder.
    EXPECT_TRUE(QFile::exists("Personal.twl"));
}

// Start-up reads the settings of the program's folder whatever folder the
// program was started from.
TEST(StartUp, ReadsTheSettingsOfTheProgramFolderAndShowsBothWindows)
{
    struct Case {
        const char *file; // nullptr: no settings file
        const char *symbol;
        int font;
        const char *owner;
    };
    // Worked cases: a full line sets all three values; a fourth field is ignored; no file gives
    // "$", 0 and no owner; an empty symbol falls back to "$" while the font is still read.
    const Case cases[] = {
        {"\"DM\",3,\"Jane Doe\"\r\n", "DM", 3, "Jane Doe"},
        {"\"\u20ac\",1,\"\",\"extra\"\r\n", "\u20ac", 1, ""},
        {nullptr, "$", 0, ""},
        {"\"\",2\r\n", "$", 2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        test::FakeDialogs fake;
        // The test starts in its own temporary folder, kept apart from the program folder, so
        // reading from the right one can be told apart.
        TempCurrentFolder startedFrom;
        QTemporaryDir programFolder;
        if (c.file) {
            QFile f(programFolder.filePath("Personal.twl"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        Session session;
        StartedWindows w = startUp(session, programFolder.path());
        // canonicalPath resolves links on both sides, so two spellings of the same temporary path
        // still compare equal.
        EXPECT_EQ(QDir::current().canonicalPath(), QDir(programFolder.path()).canonicalPath());
        EXPECT_EQ(session.currencySymbol, c.symbol);
        EXPECT_EQ(session.printerFontChoice, c.font);
        EXPECT_EQ(session.ownerName, c.owner);
        // An owner that is a non-empty string must make the name label visible.
        EXPECT_EQ(w.menu->control("MyName")->isVisible(), *c.owner != '\0');
        ASSERT_TRUE(w.backdrop && w.menu);
        // The backdrop goes up behind the menu once the menu has painted.
        EXPECT_FALSE(w.backdrop->isVisible());
        // Processes events for up to 100 rounds of at most 10 ms each, and stops early once the
        // backdrop shows.
        for (int i = 0; i < 100 && !w.backdrop->isVisible(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(w.backdrop->isVisible());
        EXPECT_TRUE(w.menu->isVisible());
        EXPECT_EQ(w.backdrop->windowTitle(), "Thriftwell");
        EXPECT_EQ(w.backdrop->geometry(), w.menu->geometry());
        EXPECT_EQ(w.backdrop->palette().color(QPalette::Window), colourOf(Colour::Blue));
        // The backdrop is a bare window with no child widgets.
        EXPECT_TRUE(w.backdrop->findChildren<QWidget *>().isEmpty());
    }
}

TEST(StartUp, FolderThatCannotBeEnteredLeavesTheCurrentFolder)
{
    test::FakeDialogs fake;
    TempCurrentFolder startedFrom;
    QFile f("Personal.twl");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"kr\",0,\"\"\r\n");
    f.close();
    Session session;
    // A folder that does not exist cannot be entered, so start-up stays put and reads the
    // Personal.twl written here ("kr").
    StartedWindows w = startUp(session, startedFrom.dir.filePath("no such folder"));
    EXPECT_EQ(QDir::currentPath(), QDir(startedFrom.dir.path()).path());
    EXPECT_EQ(session.currencySymbol, "kr");
}

TEST(StartUp, AnUnreadableSettingsFileIsSaidOnceAndLeftAsItIs)
{
    test::FakeDialogs fake;
    TempCurrentFolder folder;
    // A folder named Personal.twl makes the settings read fail without any file to corrupt.
    ASSERT_TRUE(QDir().mkdir("Personal.twl"));
    fake.expectMessage("Could not read \"Personal.twl\": it is a folder, not a file. The program "
                       "uses the standard settings.");
    Session session;
    StartedWindows w = startUp(session, folder.dir.path());
    // Exactly one message: the failure is reported once, not once per attempt.
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Personal Settings");
    EXPECT_EQ(session.currencySymbol, "$");
    // The folder is still there afterwards: start-up neither removes it nor writes a file in its
    // place.
    EXPECT_TRUE(QFileInfo("Personal.twl").isDir());
}

TEST(StartUp, AToolOpenedBeforeTheMenuPaintedHasTheBackdropBehindIt)
{
    test::FakeDialogs fake;
    TempCurrentFolder folder;
    Session session;
    StartedWindows w = startUp(session, folder.dir.path());
    // Opens the tool by name straight after startUp, before any event has been processed, so the
    // menu has not painted yet.
    QWidget *tool = w.menu->openTool(QStringLiteral("compound"));
    ASSERT_TRUE(tool);
    // Even so, the backdrop goes up at once behind the tool, while the tool itself only shows once
    // events run.
    EXPECT_TRUE(w.backdrop->isVisible());
    EXPECT_FALSE(w.menu->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(tool->isVisible());
}

TEST(StartUp, ExitEndsWithAllWindowsClosed)
{
    test::FakeDialogs fake;
    TempCurrentFolder folder;
    Session session;
    StartedWindows w = startUp(session, folder.dir.path());
    // The Exit button must close the backdrop as well as the menu.
    QTest::mouseClick(w.menu->button("exitButton"), Qt::LeftButton);
    EXPECT_FALSE(w.menu->isVisible());
    EXPECT_FALSE(w.backdrop->isVisible());
}

} // namespace
} // namespace tw
