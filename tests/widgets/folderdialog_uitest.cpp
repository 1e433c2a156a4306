/*
 * Tests `chooseFile` and the file dialog behind it in two ways. In one, `test::FakeDialogs` stands
 * in for the dialog, so the tests check which request each `FileTask` makes and how the answer
 * becomes a `ChosenFile`. In the other, the real `QFileDialog` runs offscreen through `runDialog`,
 * which waits for the modal dialog and hands it to a callback that must close it.
 * `TempCurrentFolder` moves the current folder into a temporary one for each test, and
 * `DialogSettingsInTemp` redirects `QSettings` for the real dialog. Refused names are checked in
 * `fileNameRefusal` alone, in `chooseFile`, in the real dialog, and from `FundMenu`'s save command
 * down to the disk.
 */
#include "widgets/folderdialog.h"

#include "funds/fundmenu.h"
#include "support/fakedialogs.h"
#include "support/tempfolder.h"
#include "widgets/dialogs.h"
#include "widgets/userfiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using test::TempCurrentFolder;

// One row per file task: whether its dialog saves or opens, and the filter it must be given,
// written as description, a bar, then the pattern.
struct Task {
    FileTask task;
    const char *name;
    bool save;
    const char *filter;
};
// Covers the four tasks. The tests loop over it under `SCOPED_TRACE`, so a failure names the task
// it came from.
const Task kTasks[] = {
    {FileTask::OpenFunds, "open funds", false, "Investment Manager Database (*.qvs)|*.qvs"},
    {FileTask::SaveFunds, "save funds", true, "Investment Manager Database (*.qvs)|*.qvs"},
    {FileTask::OpenNetWorth, "open net worth", false, "Net Worth Database (*.qvw)|*.qvw"},
    {FileTask::SaveNetWorth, "save net worth", true, "Net Worth Database (*.qvw)|*.qvw"},
};

class ChooseFileTest : public ::testing::Test
{
  protected:
    // Members are built before this body runs, so `folder.dir` already exists. MYFILE.QVS is
    // written with "kept" so a test can later check that a cancelled dialog left its content
    // alone.
    ChooseFileTest()
    {
        QFile f(folder.dir.filePath("MYFILE.QVS"));
        f.open(QIODevice::WriteOnly);
        f.write("kept");
    }
    TempCurrentFolder folder;
    test::FakeDialogs fake;
};

TEST_F(ChooseFileTest, EachTaskShowsItsDialogProposingTheFileInMemory)
{
    for (const Task &t : kTasks) {
        SCOPED_TRACE(t.name);
        // Cleared each round so the size check below counts only this task's request.
        fake.fileRequests.clear();
        fake.fileAnswer = folder.dir.filePath("MYFILE.QVS");
        const std::optional<ChosenFile> chosen = chooseFile(t.task, "MYFILE.QVS", nullptr);
        ASSERT_EQ(fake.fileRequests.size(), 1u);
        EXPECT_EQ(fake.fileRequests[0].save, t.save);
        EXPECT_EQ(fake.fileRequests[0].filter, t.filter);
        EXPECT_EQ(fake.fileRequests[0].proposedName, "MYFILE.QVS");
        ASSERT_TRUE(chosen);
        // Compared against the path built by `QDir`, as a `std::string`, so the result does not
        // depend on how the fake spelled the path.
        EXPECT_EQ(chosen->path, QDir(folder.dir.path()).filePath("MYFILE.QVS").toStdString());
        // Choosing the very file that was proposed hands its name back. The tests below show other
        // answers give an empty name.
        EXPECT_EQ(chosen->name, "MYFILE.QVS");
    }
}

TEST_F(ChooseFileTest, CancelChoosesNothing)
{
    for (const Task &t : kTasks) {
        SCOPED_TRACE(t.name);
        // `nullopt` is how the fake cancels.
        fake.fileAnswer = std::nullopt;
        EXPECT_FALSE(chooseFile(t.task, "MYFILE.QVS", nullptr));
    }
    // After four cancels, two of them for save tasks, the file still holds what the fixture wrote.
    QFile f(folder.dir.filePath("MYFILE.QVS"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "kept");
}

TEST_F(ChooseFileTest, NewFileNameGivesItsPathAndNoName)
{
    // The answer climbs into `sub` and back out. The expected path at the end shows "sub/.."
    // folded away, and that a new file under an empty proposal gets an empty name.
    fake.fileAnswer = folder.dir.filePath("sub/../Net 2024.qvw");
    // `sub` must exist for the path through it to resolve.
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("sub"));
    const std::optional<ChosenFile> chosen = chooseFile(FileTask::SaveNetWorth, "", nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, QDir(folder.dir.path()).filePath("Net 2024.qvw").toStdString());
    EXPECT_EQ(chosen->name, "");
    EXPECT_EQ(fake.fileRequests.at(0).proposedName, "");
}

TEST_F(ChooseFileTest, FolderChosenIsNoFile)
{
    // The folder itself is answered. It is still chosen, but it gets no name.
    fake.fileAnswer = folder.dir.path();
    const std::optional<ChosenFile> chosen = chooseFile(FileTask::OpenFunds, "MYFILE.QVS", nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "");
}

// The dialog opens over the caller's window, which the callers hide for the
// time of the dialog; no window of its own comes up with it.
TEST(ChooseFile, DialogOpensOverTheCallersWindowWithNoOtherWindow)
{
    // Fake that records the parent it was handed and every top-level widget visible at the moment
    // the dialog would open, then cancels.
    struct Owner : test::FakeDialogs {
        QPointer<QWidget> owner;
        QList<QWidget *> shown;
        std::optional<QString> chooseFile(QWidget *parent, bool, const QString &,
                                          const QString &) override
        {
            owner = parent;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shown << w;
            return std::nullopt;
        }
    } fake;
    TempCurrentFolder folder;
    QWidget caller;
    // A child of `caller` is passed in, yet the parent expected below is `caller`, the top-level
    // window.
    auto *button = new QWidget(&caller);
    const std::optional<ChosenFile> chosen = chooseFile(FileTask::OpenNetWorth, "", button);
    EXPECT_EQ(fake.owner, &caller);
    // `caller` is never shown, so any visible top-level widget here was opened by `chooseFile`
    // itself.
    EXPECT_TRUE(fake.shown.isEmpty())
        << "a window showed: " << fake.shown.value(0)->windowTitle().toStdString();
    EXPECT_FALSE(chosen);
}

// A name for a new file pasted from a grid carries tabs and line breaks; a
// dialog that lets one through still gets no file written under it.
TEST_F(ChooseFileTest, SaveNameWithControlCharactersIsRefusedAndNothingIsChosen)
{
    // A non-empty text means refused. The refusal for a lone tab is the message every bad name
    // below is expected to bring.
    const QString refusal = fileNameRefusal(QStringLiteral("\t"));
    ASSERT_FALSE(refusal.isEmpty());
    for (const char *name : {"My\tFunds.qvs", "Funds\n2024.qvs", "Funds.qvs\r\n"}) {
        for (const FileTask task : {FileTask::SaveFunds, FileTask::SaveNetWorth}) {
            SCOPED_TRACE(std::string(name) + " task " + std::to_string(static_cast<int>(task)));
            // The fake answers with the bad name, as a dialog that let it through would.
            fake.fileAnswer = folder.dir.filePath(QString::fromLatin1(name));
            fake.expectMessage(refusal);
            const std::optional<ChosenFile> chosen = chooseFile(task, "MYFILE.QVS", nullptr);
            ASSERT_FALSE(fake.messages.empty());
            // Both save tasks title the refusal "Save As".
            EXPECT_EQ(fake.messages.back().title, "Save As");
            EXPECT_FALSE(chosen);
        }
    }
    // Only the fixture's file is left, so no file was made under any refused name.
    EXPECT_EQ(QDir(folder.dir.path()).entryList(QDir::Files), QStringList{"MYFILE.QVS"});
    // A file already on disk under such a name can still be opened.
    fake.fileAnswer = folder.dir.filePath("My\tFunds.qvs");
    // The refusal applies only to save tasks. An open task takes the same tab-holding name and
    // gives back its path.
    const std::optional<ChosenFile> opened = chooseFile(FileTask::OpenFunds, "", nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->path, QDir(folder.dir.path()).filePath("My\tFunds.qvs").toStdString());
}

TEST(FileNameRefusal, ControlCharactersAndLineSeparatorsOnly)
{
    struct Case {
        const char16_t *name;
        bool refused;
    };
    // Tab, LF, CR, DEL, U+0085, U+2028 and U+2029 are refused. Accented letters, an en dash and
    // the empty name are not.
    const Case cases[] = {
        {u"Funds 2024.qvs", false}, {u"Épargne – ménage.qvw", false},
        {u"a\tb.qvs", true},        {u"a\nb.qvs", true},
        {u"a.qvs\r", true},         {u"\x7f.qvs", true},
        {u"a\u0085b.qvs", true},    {u"a\u2028b.qvs", true},
        {u"a\u2029b.qvs", true},    {u"", false},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(!fileNameRefusal(name).isEmpty(), c.refused);
    }
}

// Settings and help files are named without a folder: browsing elsewhere
// must not move the program's folder.
TEST(ChooseFile, CurrentFolderStaysTheProgramFolder)
{
    // Fake that changes the process's current folder while "open", then answers with a file in
    // that other folder.
    struct Browsing : test::FakeDialogs {
        QString elsewhere;
        std::optional<QString> chooseFile(QWidget *, bool, const QString &,
                                          const QString &) override
        {
            QDir::setCurrent(elsewhere);
            return elsewhere + "/chosen.qvs";
        }
    } fake;
    TempCurrentFolder folder;
    QTemporaryDir other;
    fake.elsewhere = other.path();
    const std::optional<ChosenFile> chosen = chooseFile(FileTask::SaveFunds, "", nullptr);
    // `chooseFile` must leave the current folder as it found it, while the chosen path still
    // points into the other folder.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.dir.path()).path());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, QDir(other.path()).filePath("chosen.qvs").toStdString());
}

// The real dialog, offscreen. `act` runs once the dialog is up and must
// close it; one left open is cancelled after a while and fails the test.
std::optional<QString> runDialog(QWidget *owner, bool save, const QString &proposed,
                                 const QString &filter,
                                 const std::function<void(QFileDialog &)> &act)
{
    // Set only if `act` ran; checked after the dialog returns.
    bool acted = false;
    // Owns every poll timer. When this call returns it is destroyed and any pending single-shot is
    // dropped, so `poll`, which captures locals by reference, never runs afterwards.
    QObject polling; // no poll outlives this call
    // `real.chooseFile` below blocks in the dialog's own event loop, and these timers fire inside
    // it. The poll reschedules itself every 10 ms until a visible `QFileDialog` is the active
    // modal widget.
    std::function<void()> poll = [&] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) {
            QTimer::singleShot(10, &polling, poll);
            return;
        }
        acted = true;
        // The watchdog is parented to the dialog, so it dies with the dialog if `act` closes it in
        // time. Otherwise, after 10 s it records a failure and rejects.
        QTimer::singleShot(10000, dlg, [dlg] {
            ADD_FAILURE() << "the dialog was left open";
            dlg->reject();
        });
        act(*dlg);
    };
    // Queued before the dialog opens, because `chooseFile` does not return until the dialog
    // closes.
    QTimer::singleShot(0, &polling, poll);
    QtDialogs real;
    const std::optional<QString> chosen = real.chooseFile(owner, save, proposed, filter);
    EXPECT_TRUE(acted);
    return chosen;
}

// Presses Save (or Open) as the user would.
void pressAccept(QFileDialog &dlg)
{
    // Finds the buttons by the object name Qt's own dialog widgets use. `ASSERT_TRUE` in a void
    // function returns early on failure.
    auto *buttons = dlg.findChild<QDialogButtonBox *>("buttonBox");
    ASSERT_TRUE(buttons);
    QPushButton *button =
        buttons->button(dlg.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                    : QDialogButtonBox::Open);
    // A disabled button ignores `click()`, so this check turns a silent no-op into a failure.
    ASSERT_TRUE(button && button->isEnabled());
    button->click();
}

// The names the detail view lists in its folder.
QStringList listedNames(QFileDialog &dlg)
{
    // With no tree view, the loop does not run and the list comes back empty.
    auto *view = dlg.findChild<QTreeView *>("treeView");
    QStringList names;
    // Reads column 0 under the view's root index. The names are sorted afterwards, so the
    // comparisons do not depend on the model's row order.
    for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

// Qt's file dialog keeps its history and column widths in the user's
// settings; the tests keep theirs in a folder of their own.
struct DialogSettingsInTemp {
    // The folder lives as long as the struct, and the settings point into it until the destructor
    // runs.
    QTemporaryDir dir;
    DialogSettingsInTemp() { setPath(dir.path()); }
    ~DialogSettingsInTemp()
    {
        // Points both formats back at the generic config location.
        setPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    static void setPath(const QString &path)
    {
        // Both native and INI user-scope paths are moved, so the dialog's settings land in the
        // temporary folder whichever format it uses.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    }
};

class FileDialogTest : public ::testing::Test
{
  protected:
    // Creates the file in the temporary current folder with the given size. A failed assert ends
    // only this helper.
    void make(const QString &name, qint64 size = 1)
    {
        QFile f(folder.dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size)); // sparse: a large size costs no disk
    }
    // Declared first, so the settings are redirected before the folder and fake exist, and
    // restored only after both are gone.
    DialogSettingsInTemp settings;
    TempCurrentFolder folder;
    test::FakeDialogs fake; // the dialog's own messages land here
};

// Three files, one per pattern plus a text file. Each filter must appear once in the type box and
// list only its own file, under the title for open or save.
TEST_F(FileDialogTest, EachFilterShowsItsPatternOnceAndListsOnlyItsFiles)
{
    make("Funds.qvs");
    make("Home.qvw");
    make("notes.txt");
    struct Case {
        const char *filter, *shown, *listed;
        bool save;
        const char *title;
    };
    const Case cases[] = {
        {kInvestmentFilter, "Investment Manager Database (*.qvs)", "Funds.qvs", false, "Open"},
        {kInvestmentFilter, "Investment Manager Database (*.qvs)", "Funds.qvs", true, "Save As"},
        {kNetWorthFilter, "Net Worth Database (*.qvw)", "Home.qvw", false, "Open"},
        {kNetWorthFilter, "Net Worth Database (*.qvw)", "Home.qvw", true, "Save As"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown + std::string(c.save ? " save" : " open"));
        runDialog(nullptr, c.save, "", c.filter, [&](QFileDialog &dlg) {
            auto *types = dlg.findChild<QComboBox *>("fileTypeCombo");
            ASSERT_TRUE(types);
            EXPECT_EQ(types->count(), 1);
            EXPECT_EQ(types->itemText(0), c.shown);
            EXPECT_EQ(dlg.windowTitle(), c.title);
            // The folder listing fills in asynchronously, so the test waits for it before
            // comparing.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !listedNames(dlg).isEmpty(); }));
            EXPECT_EQ(listedNames(dlg), QStringList{c.listed});
            // Rejecting closes the dialog, which lets `runDialog` return.
            dlg.reject();
        });
    }
}

// Names, sizes, types and dates are shown whole: every column is at least as
// wide as its widest entry. Where all of them fit on the screen they fit the
// view; a name wider than the screen scrolls sideways rather than being cut.
TEST_F(FileDialogTest, OpensOverItsOwnerShowingEveryColumnWhole)
{
    // The file of 123456789012 bytes makes the size column wide.
    make("plan for retirement 2031.qvs");
    make("every fund since 1988.qvs", 123456789012);
    make("A.qvs");
    const QString tooLong = QString(60, QLatin1Char('w')) + QStringLiteral(".qvs");
    // Shown, then hidden for the dialog, as the callers do.
    QWidget owner;
    owner.setGeometry(200, 150, 632, 424);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    owner.hide();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The second round adds the over-long name, so four files are listed instead of three.
    for (const bool withTooLong : {false, true}) {
        SCOPED_TRACE(withTooLong ? "a name wider than the screen" : "names that fit");
        if (withTooLong)
            make(tooLong);
        runDialog(&owner, false, "", kInvestmentFilter, [&](QFileDialog &dlg) {
            EXPECT_EQ(dlg.parentWidget(), &owner);
            // The dialog must cover the centre of its hidden owner.
            EXPECT_TRUE(dlg.frameGeometry().contains(owner.frameGeometry().center()));
            // The dialog must also stay inside the screen's available area, even with a name wider
            // than the screen.
            EXPECT_TRUE(screen.contains(dlg.frameGeometry()))
                << dlg.frameGeometry().x() << "," << dlg.frameGeometry().y() << " "
                << dlg.frameGeometry().width() << "x" << dlg.frameGeometry().height() << " in "
                << screen.width() << "x" << screen.height();
            auto *view = dlg.findChild<QTreeView *>("treeView");
            ASSERT_TRUE(view);
            EXPECT_TRUE(view->isVisible()) << "the detail view";
            const QAbstractItemView *items = view;
            QHeaderView *header = view->header();
            // True once every file is listed and each visible column is at least as wide as its
            // widest entry. Polled for up to 3 s, since the columns may be sized after the listing
            // arrives.
            auto whole = [&] {
                if (listedNames(dlg).size() != (withTooLong ? 4 : 3))
                    return false;
                for (int c = 0; c < header->count(); ++c)
                    if (!header->isSectionHidden(c) &&
                        header->sectionSize(c) < items->sizeHintForColumn(c))
                        return false;
                return true;
            };
            EXPECT_TRUE(QTest::qWaitFor(whole, 3000));
            for (int c = 0; c < header->count(); ++c) {
                SCOPED_TRACE(c);
                EXPECT_FALSE(header->isSectionHidden(c));
                EXPECT_GE(header->sectionSize(c), items->sizeHintForColumn(c));
            }
            if (!withTooLong) {
                // Only when every name fits must the columns together fit the viewport. With the
                // long name, sideways scrolling is allowed.
                EXPECT_LE(header->length(), view->viewport()->width());
            }
            dlg.reject();
        });
    }
}

// A name pasted from a grid brings tabs and line breaks along. The save
// dialog says what to do and stays open for the name to be put right.
TEST_F(FileDialogTest, SaveRefusesANameWithControlCharactersAndStaysOpen)
{
    // The exact warning the dialog must show for each pasted name.
    const QString message = "The file name holds a tab, a line break or another control "
                            "character, which a file name cannot hold.\n\nType the name on one "
                            "line, without them, and save again.";
    const std::optional<QString> chosen =
        runDialog(nullptr, true, "MYFILE.QVS", kInvestmentFilter, [&](QFileDialog &dlg) {
            auto *name = dlg.findChild<QLineEdit *>("fileNameEdit");
            ASSERT_TRUE(name);
            EXPECT_EQ(name->text(), "MYFILE.QVS");
            for (const char *pasted : {"My\tFunds.qvs", "Funds\n2024.qvs", "Funds.qvs\r\n"}) {
                SCOPED_TRACE(pasted);
                name->setText(QString::fromLatin1(pasted));
                // Each refused press must bring this warning, titled like the dialog, with a
                // warning icon, and the dialog must stay visible.
                fake.expectMessage(message);
                pressAccept(dlg);
                ASSERT_FALSE(fake.messages.empty());
                EXPECT_EQ(fake.messages.back().title, dlg.windowTitle());
                EXPECT_EQ(fake.messages.back().icon, MsgIcon::Warning);
                EXPECT_TRUE(dlg.isVisible());
            }
            name->setText("Funds 2024.qvs");
            // With a clean name, the press accepts and the dialog closes.
            pressAccept(dlg);
        });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(*chosen).fileName(), "Funds 2024.qvs");
    // The dialog hands back a path but writes nothing: the folder stays empty.
    EXPECT_TRUE(QDir(folder.dir.path()).entryList(QDir::Files).isEmpty());
}

// From the investment manager's save command down to the disk: a refused
// name leaves no file and the file in memory still unsaved.
TEST(FileDialog, RefusedNameWritesNothingFromTheSaveCommand)
{
    // Both are set up before `FundMenu` exists, and torn down after it.
    DialogSettingsInTemp settings;
    TempCurrentFolder folder;
    // Open requests are answered at once with MYFILE.QVS in the current folder. Save requests go
    // through the real dialog: it types `typed`, presses Save, and rejects if the dialog is still
    // up.
    struct Script : test::FakeDialogs {
        QString typed;
        std::optional<QString> chooseFile(QWidget *parent, bool save, const QString &proposed,
                                          const QString &filter) override
        {
            if (!save)
                return QDir::current().absoluteFilePath("MYFILE.QVS");
            return runDialog(parent, save, proposed, filter, [&](QFileDialog &dlg) {
                dlg.findChild<QLineEdit *>("fileNameEdit")->setText(typed);
                pressAccept(dlg); // refused: still up
                if (dlg.isVisible())
                    dlg.reject();
            });
        }
    } script;
    QFile f("MYFILE.QVS");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A small fund file for the Loadfile button to open.
    f.write("1,1,\"All Records\",\"31\"\r\n\"Growth Fund\",\" 1\"\r\n"
            "1,10,100,50,0,1050,\"B\",#1996-03-15#\r\n");
    f.close();
    script.typed = "Growth\tFund.qvs";
    script.acceptAnyMessage = true;
    Session session;
    FundMenu menu(session, [] {});
    menu.show();
    menu.button("Loadfile")->click();
    ASSERT_EQ(menu.fundFile().name, "MYFILE.QVS");
    // Marked as changed, so the test can check that a refused save leaves it unsaved.
    menu.fundFile().changed = true;
    menu.button("SaveFile")->click();
    // Exactly one message, the refusal, titled as the Save As dialog.
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].title, "Save As");
    // The file and the lock the menu holds on it while it is open.
    EXPECT_EQ(QDir::current().entryList(QDir::Files),
              (QStringList{"MYFILE.QVS", "MYFILE.QVS.lock"}));
    EXPECT_TRUE(menu.fundFile().changed);
    EXPECT_EQ(menu.fundFile().name, "MYFILE.QVS");
    EXPECT_TRUE(menu.isVisible());
}

} // namespace
} // namespace tw
