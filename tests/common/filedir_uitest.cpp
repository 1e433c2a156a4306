/*
 * Checks ChooseFile, which shows an open or save dialog according to the workspace mode and writes
 * the chosen path, name and mode back into the workspace. Each test runs in a temporary current
 * folder with fake dialogs that record every request and return a scripted answer. Modes 1 to 4
 * each have a task; mode 0 has none, and a missing task or a cancelled dialog leaves mode 6 with
 * an empty path. Further tests check which window owns the dialog and that the current folder is
 * restored.
 */
#include "common/filedir.h"

#include "app/workspace.h"
#include "common/controls.h"
#include "support/fakedialogs.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using test::TempCurrentFolder;

// One row per mode: odd modes open a file, even modes save one, each with the filter its dialog
// gets.
struct Task {
    int mode;
    bool save;
    const char *filter;
};
const Task kTasks[] = {
    {1, false, "Investment Manager Database (*.qvs)|*.qvs"},
    {2, true, "Investment Manager Database (*.qvs)|*.qvs"},
    {3, false, "Net Worth Database (*.qvw)|*.qvw"},
    {4, true, "Net Worth Database (*.qvw)|*.qvw"},
};

class ChooseFileTest : public ::testing::Test
{
  protected:
    ChooseFileTest()
    {
        // A file with known content lets the cancel test prove that nothing wrote to it.
        QFile f(folder.dir.filePath("MYFILE.QVS"));
        f.open(QIODevice::WriteOnly);
        f.write("kept");
    }
    TempCurrentFolder folder;
    test::FakeDialogs fake;
    Workspace ws;
};

TEST_F(ChooseFileTest, EachTaskShowsItsDialogProposingTheFileInMemory)
{
    for (const Task &t : kTasks) {
        SCOPED_TRACE(t.mode);
        fake.fileRequests.clear();
        // The workspace mode is a 16-bit integer.
        ws.Mode = static_cast<std::int16_t>(t.mode);
        ws.FileName = "MYFILE.QVS";
        fake.fileAnswer = folder.dir.filePath("MYFILE.QVS");
        ChooseFile(ws, nullptr);
        ASSERT_EQ(fake.fileRequests.size(), 1u);
        EXPECT_EQ(fake.fileRequests[0].save, t.save);
        EXPECT_EQ(fake.fileRequests[0].filter, t.filter);
        EXPECT_EQ(fake.fileRequests[0].proposedName, "MYFILE.QVS");
        // A chosen file keeps the task's mode and sets the full path; the name stays as proposed.
        EXPECT_EQ(ws.Mode, t.mode);
        EXPECT_EQ(ws.FilePath, QDir(folder.dir.path()).filePath("MYFILE.QVS").toStdString());
        EXPECT_EQ(ws.FileName, "MYFILE.QVS");
    }
}

TEST_F(ChooseFileTest, CancelGivesMode6AndNoPathAndKeepsTheName)
{
    for (const Task &t : kTasks) {
        SCOPED_TRACE(t.mode);
        ws.Mode = static_cast<std::int16_t>(t.mode);
        ws.FileName = "MYFILE.QVS";
        ws.FilePath = "/somewhere/else.qvs";
        // An empty answer is how the fake reports Cancel.
        fake.fileAnswer = std::nullopt;
        ChooseFile(ws, nullptr);
        EXPECT_EQ(ws.Mode, 6);
        EXPECT_EQ(ws.FilePath, "");
        EXPECT_EQ(ws.FileName, "MYFILE.QVS");
    }
    QFile f(folder.dir.filePath("MYFILE.QVS"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "kept");
}

TEST_F(ChooseFileTest, NewFileNameGivesItsPathAndNoName)
{
    ws.Mode = 4;
    ws.FileName = "";
    // The answer goes through "sub/..", so the stored path must come back normalized. The sub
    // folder is created first so the path names a real folder.
    fake.fileAnswer = folder.dir.filePath("sub/../Net 2024.qvw");
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("sub"));
    ChooseFile(ws, nullptr);
    EXPECT_EQ(ws.Mode, 4);
    EXPECT_EQ(ws.FilePath, QDir(folder.dir.path()).filePath("Net 2024.qvw").toStdString());
    // A new name typed into the dialog fills in only the path; the empty name stays empty.
    EXPECT_EQ(ws.FileName, "");
    EXPECT_EQ(fake.fileRequests.at(0).proposedName, "");
}

TEST_F(ChooseFileTest, FolderChosenIsNoFileAndModeWithoutTaskIsRefused)
{
    ws.Mode = 1;
    ws.FileName = "MYFILE.QVS";
    // Choosing the folder itself is not choosing a file, so the name is cleared.
    fake.fileAnswer = folder.dir.path();
    ChooseFile(ws, nullptr);
    EXPECT_EQ(ws.FileName, "");

    // Mode 0 has no task: no dialog is shown, the mode becomes 6 and the path is cleared.
    ws.Mode = 0;
    ws.FilePath = "x";
    fake.fileRequests.clear();
    ChooseFile(ws, nullptr);
    EXPECT_EQ(ws.Mode, 6);
    EXPECT_EQ(ws.FilePath, "");
    EXPECT_TRUE(fake.fileRequests.empty());
}

// The dialog is owned by the small FileDir window, shown at its place while
// the dialog is up (the caller has hidden its own window) and gone after.
TEST(ChooseFile, DialogIsOwnedByTheFileDirWindowWhileItIsUp)
{
    struct Owner : test::FakeDialogs {
        QString title;
        QRect geometry;
        bool visible = false;
        QPointer<QWidget> owner;
        // Records the owner's title, place and visibility while the dialog would be up. The
        // guarded pointer then shows whether the owner was deleted afterwards.
        std::optional<QString> chooseFile(QWidget *parent, bool, const QString &,
                                          const QString &) override
        {
            owner = parent;
            if (parent) {
                title = parent->windowTitle();
                geometry = QRect(parent->pos(), parent->size());
                visible = parent->isVisible();
            }
            return std::nullopt;
        }
    } fake;
    TempCurrentFolder folder;
    QWidget caller;
    Workspace ws;
    ws.Mode = 3;
    ChooseFile(ws, &caller);
    EXPECT_EQ(fake.title, "Directories - Folders");
    EXPECT_EQ(fake.geometry, twipsRect(1560, 2055, 2190, 600));
    EXPECT_TRUE(fake.visible);
    EXPECT_TRUE(fake.owner.isNull()) << "the window is unloaded";
    EXPECT_EQ(ws.Mode, 6);
}

// Settings and help files are named without a folder: browsing elsewhere
// must not move the program's folder.
TEST(ChooseFile, CurrentFolderStaysTheProgramFolder)
{
    struct Browsing : test::FakeDialogs {
        QString elsewhere;
        std::optional<QString> chooseFile(QWidget *, bool, const QString &,
                                          const QString &) override
        {
            // Acts like a dialog that moves the process's current folder while the user browses.
            QDir::setCurrent(elsewhere);
            return elsewhere + "/chosen.qvs";
        }
    } fake;
    TempCurrentFolder folder;
    QTemporaryDir other;
    fake.elsewhere = other.path();
    Workspace ws;
    ws.Mode = 2;
    ChooseFile(ws, nullptr);
    EXPECT_EQ(QDir::currentPath(), QDir(folder.dir.path()).path());
    EXPECT_EQ(ws.FilePath, QDir(other.path()).filePath("chosen.qvs").toStdString());
}

} // namespace
} // namespace tw
