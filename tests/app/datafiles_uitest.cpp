// One file, one writer: the two tools that keep data files (the investment
// manager and the net worth statement) hold a lock on the file they have
// open, ask before overwriting a file changed on disk, start the save
// dialog where the file came from and save in place with Ctrl+S. The same
// cases run over both tools.

#include "core/safewrite.h"
#include "core/session.h"
#include "funds/fundmenu.h"
#include "funds/fundmodel.h"
#include "networth/networthwindow.h"
#include "support/fakedialogs.h"
#include "support/nonregularfiles.h"
#include "support/realbox.h"
#include "support/tempfolder.h"
#include "widgets/datafile.h"
#include "widgets/datafilelock.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tw
{
namespace
{

QByteArray netWorthFile()
{
    QByteArray bytes = "1,0\r\n\"House\",500,,\r\n";
    for (int k = 2; k <= 31; ++k)
        bytes += ",,,\r\n";
    return bytes;
}

const char kFundsFile[] = "2,1,\"All Records\",\"31\"\r\n"
                          "\"Growth Fund\",\" 1\"\r\n"
                          "1,10,100,50,0,1050,\"B\",#1996-03-15#\r\n"
                          "1,12,-100,50,0,-1150,\"S\",#1997-06-02#\r\n";

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One tool as these tests drive it.
struct Tool {
    const char *name;
    const char *extension;
    QByteArray file;      // a valid file of the tool
    const char *notSaved; // "The statement was not saved" / "The records were not saved"
    const char *saveButton;
    std::function<QWidget *(Session &)> make;
    std::function<void(QWidget *, const std::string &)> open;
    std::function<void(QWidget *)> change; // an edit that marks the tool changed
    std::function<bool(QWidget *)> changed;
    std::function<std::string(QWidget *)> filePath;
    std::function<bool(QWidget *)> readOnly;
};

Tool netWorthTool()
{
    auto w = [](QWidget *t) { return static_cast<NetWorthWindow *>(t); };
    return {"net worth statement",
            ".qvw",
            netWorthFile(),
            "The statement was not saved",
            "SaveNet",
            [](Session &s) -> QWidget * { return new NetWorthWindow(s, {}); },
            [w](QWidget *t, const std::string &p) { w(t)->openFile(p); },
            [w](QWidget *t) {
                w(t)->sheet().assets[2] = {"Boat", Currency::fromInt(1)};
                w(t)->sheet().changed = true;
            },
            [w](QWidget *t) { return w(t)->sheet().changed; },
            [w](QWidget *t) { return w(t)->filePath(); },
            [w](QWidget *t) { return w(t)->fileReadOnly(); }};
}

Tool fundsTool()
{
    auto m = [](QWidget *t) { return static_cast<FundMenu *>(t); };
    return {"investment manager",
            ".qvs",
            QByteArray(kFundsFile),
            "The records were not saved",
            "SaveFile",
            [](Session &s) -> QWidget * { return new FundMenu(s, {}); },
            [m](QWidget *t, const std::string &p) { m(t)->openFile(p); },
            [m](QWidget *t) {
                static int n = 0;
                FundFile &l = m(t)->fundFile();
                ASSERT_EQ(addFund(l, "New " + std::to_string(++n)), FundChange::Done);
                ASSERT_EQ(addRecord(l, storedRecord(l.book.fundCount(), 'C', {2001, 1, 2},
                                                    {{}, {}, {}, Currency::fromInt(5)})),
                          FundChange::Done);
            },
            [m](QWidget *t) { return m(t)->fundFile().changed; },
            [m](QWidget *t) { return m(t)->filePath(); },
            [m](QWidget *t) { return m(t)->fileReadOnly(); }};
}

// Answers the question about a file changed on disk from its own list, so
// that a test can check its text (which names the time) by pattern.
struct DataFileDialogs : test::FakeDialogs {
    std::deque<MsgResult> changedAnswers;
    MsgResult message(QWidget *parent, const QString &text, const QString &title,
                      MsgButtons buttons, MsgIcon icon) override
    {
        if (title != QLatin1String("File Changed on Disk") || changedAnswers.empty())
            return FakeDialogs::message(parent, text, title, buttons, icon);
        messages.push_back({text, title, buttons, icon});
        const MsgResult answer = changedAnswers.front();
        changedAnswers.pop_front();
        return answer;
    }
};

class DataFiles : public ::testing::TestWithParam<Tool (*)()>
{
  protected:
    void SetUp() override
    {
        tool = GetParam()();
        QDir().mkdir(QStringLiteral("plans"));
        path = QDir::current().absoluteFilePath(QStringLiteral("plans/x") + tool.extension);
        writeFile(path, tool.file);
    }
    void TearDown() override
    {
        fake.acceptAnyMessage = true;
        for (QPointer<QWidget> &w : windows)
            delete w.data();
        QApplication::processEvents();
    }
    QWidget *start()
    {
        QWidget *w = tool.make(session);
        windows.emplace_back(w);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    void click(QWidget *w)
    {
        w->findChild<QPushButton *>(QLatin1String(tool.saveButton))->click();
        QApplication::processEvents();
    }
    void ctrlS(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }

    // The advice of the "File in Use" messages about the lock of `file`.
    static QString lockAdvice(const QString &file)
    {
        const QString lock = file + QStringLiteral(".lock");
        return QStringLiteral("Its lock file is %1, made %2. If that copy is no longer running "
                              "(it ended in a crash, or its computer was switched off), delete "
                              "the lock file and open the file again.")
            .arg(lock,
                 QFileInfo(lock).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }

    test::TempCurrentFolder folder;
    DataFileDialogs fake;
    Session session;
    Tool tool;
    QString path;
    std::vector<QPointer<QWidget>> windows;
};

TEST_P(DataFiles, SecondCopyIsToldAndCannotSilentlyWrite)
{
    QWidget *a = start();
    tool.open(a, path.toStdString());
    EXPECT_EQ(tool.filePath(a), path.toStdString());
    EXPECT_TRUE(QFile::exists(path + ".lock"));

    // The second copy is told who holds the file; Cancel keeps it empty.
    const QString holder = DataFileLock(path.toStdString()).holder();
    EXPECT_TRUE(holder.startsWith(QStringLiteral("process %1 of ").arg(::getpid())))
        << holder.toStdString();
    const QString question =
        QStringLiteral("\"x%1\" is open in another copy of the program (%2).\n\nYou may open it "
                       "read-only: you can look at it and change it here, but your changes must "
                       "be saved under another name.\n\n%3")
            .arg(tool.extension, holder, lockAdvice(path));
    QWidget *b = start();
    fake.expectMessage(question, MsgResult::Cancel);
    tool.open(b, path.toStdString());
    EXPECT_EQ(fake.messages.back().title, "File in Use");
    EXPECT_EQ(fake.messages.back().buttons, MsgButtons::ReadOnlyCancel);
    EXPECT_EQ(tool.filePath(b), "");

    // Read-only: it shows the file and says so in its title; its save asks
    // for another name, a free one in the documents folder, after saying why.
    fake.expectMessage(question, MsgResult::ReadOnly);
    tool.open(b, path.toStdString());
    EXPECT_TRUE(tool.readOnly(b));
    EXPECT_TRUE(
        b->windowTitle().startsWith(QStringLiteral("x%1 (read-only) - ").arg(tool.extension)))
        << b->windowTitle().toStdString();
    EXPECT_EQ(tool.filePath(b), path.toStdString());
    tool.change(b);
    const QString documents = QDir::home().filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents);
    writeFile(QDir(documents).filePath(QStringLiteral("x (2)") + tool.extension), "taken");
    const std::size_t asked = fake.fileRequests.size();
    fake.fileAnswer = path; // the same name again
    fake.acceptAnyMessage = true;
    ctrlS(b);
    fake.acceptAnyMessage = false;
    ASSERT_EQ(fake.fileRequests.size(), asked + 1) << "a read-only file asks for a name";
    EXPECT_EQ(fake.fileRequests.back().proposedName, QStringLiteral("x (3)") + tool.extension);
    EXPECT_EQ(QDir(fake.fileRequests.back().folder), QDir(documents));
    EXPECT_EQ(fake.messages[fake.messages.size() - 2].text,
              QStringLiteral("\"x%1\" is open read-only here: another copy of the program holds "
                             "it. Choose a name for your copy.")
                  .arg(tool.extension));
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().title, "File in Use");
    EXPECT_TRUE(fake.messages.back().text.contains(QString(tool.notSaved) +
                                                   ": the file on disk is unchanged."));
    EXPECT_EQ(readFile(path), tool.file);
    EXPECT_TRUE(tool.changed(b));

    // Another name is written, and that file is B's now.
    fake.fileAnswer = QDir::current().absoluteFilePath(QStringLiteral("plans/mine"));
    fake.expectMessage(QStringLiteral("\"x%1\" is open read-only here: another copy of the "
                                      "program holds it. Choose a name for your copy.")
                           .arg(tool.extension));
    click(b);
    const QString mine = *fake.fileAnswer + tool.extension;
    EXPECT_EQ(tool.filePath(b), mine.toStdString());
    EXPECT_FALSE(tool.readOnly(b));
    EXPECT_FALSE(tool.changed(b));
    EXPECT_TRUE(QFile::exists(mine + ".lock"));

    // The lock goes with the window.
    delete a;
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

TEST_P(DataFiles, FileChangedOnDiskIsNotOverwrittenWithoutTheQuestion)
{
    QWidget *w = start();
    tool.open(w, path.toStdString());
    tool.change(w);
    // Someone else writes the file (a sync tool, an editor).
    QByteArray theirs = tool.file;
    theirs.replace("Growth Fund", "Growth Fumd").replace("House", "Hovse");
    writeFile(path, theirs);

    const QRegularExpression question(
        QStringLiteral("^\"x%1\" has changed on disk since you opened it: another program or "
                       "another copy of this one has written it.\n\nOverwrite it with what is "
                       "in memory \\(what it holds now is kept as \"(x \\(changed on disk "
                       "\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\)\\%1)\"\\), save under "
                       "another name, or cancel\\?$")
            .arg(tool.extension));
    // Cancel: nothing written.
    fake.changedAnswers = {MsgResult::Cancel};
    ctrlS(w);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(question.match(fake.messages.back().text).hasMatch())
        << fake.messages.back().text.toStdString();
    EXPECT_EQ(fake.messages.back().buttons, MsgButtons::OverwriteSaveAsCancel);
    EXPECT_EQ(fake.messages.back().icon, MsgIcon::Warning);
    EXPECT_EQ(readFile(path), theirs);
    EXPECT_TRUE(tool.changed(w));
    EXPECT_TRUE(fake.fileRequests.empty());

    // Save under another name: the dialog, in the file's folder.
    fake.changedAnswers = {MsgResult::SaveAs};
    fake.fileAnswer.reset(); // then cancelled
    ctrlS(w);
    ASSERT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_EQ(QDir(fake.fileRequests[0].folder), QDir(QFileInfo(path).absolutePath()));
    EXPECT_EQ(readFile(path), theirs);

    // Overwrite: written, and their version is kept under the name the
    // question gave, for good: two more saves leave it as it is.
    fake.changedAnswers = {MsgResult::Overwrite};
    ctrlS(w);
    EXPECT_FALSE(tool.changed(w));
    EXPECT_NE(readFile(path), theirs);
    const QString kept = QFileInfo(path).absoluteDir().filePath(
        question.match(fake.messages.back().text).captured(1));
    EXPECT_EQ(readFile(kept), theirs) << kept.toStdString();
    for (int save = 0; save < 2; ++save) {
        tool.change(w);
        ctrlS(w); // what it wrote is what it remembers: no question
        EXPECT_FALSE(tool.changed(w));
    }
    EXPECT_EQ(fake.messages.size(), 3u);
    EXPECT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_EQ(readFile(kept), theirs);
    EXPECT_NE(readFile(QString::fromStdString(backupPath(path.toStdString()))), theirs);
}

// The writers of the tools replace nothing but a file: a file that became
// a link to a pipe, a device, a socket or a folder since it was opened is
// refused at Overwrite, and a name chosen for a save that leads to one too.
TEST_P(DataFiles, ASaveReplacesOnlyAFile)
{
    QWidget *w = start();
    tool.open(w, path.toStdString());
    for (const test::NodeCase &c : test::kNodeCases) {
        SCOPED_TRACE(c.said);
        const QString node = QDir::current().absoluteFilePath(QStringLiteral("node"));
        ASSERT_TRUE(test::makeNode(c.node, node.toStdString()));
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(node, path));
        tool.change(w);
        fake.changedAnswers = {MsgResult::Overwrite};
        fake.acceptAnyMessage = true;
        fake.messages.clear();
        ctrlS(w);
        ASSERT_FALSE(fake.messages.empty());
        EXPECT_EQ(fake.messages.back().title, "Saving Error");
        EXPECT_TRUE(fake.messages.back().text.contains(QLatin1String(c.said)))
            << fake.messages.back().text.toStdString();
        EXPECT_TRUE(test::nodeIntact(c.node, path.toStdString()));
        EXPECT_TRUE(tool.changed(w));

        // Saved under another name that leads there: refused the same way.
        const QString other =
            QDir::current().absoluteFilePath(QStringLiteral("other") + tool.extension);
        ASSERT_TRUE(QFile::link(node, other));
        fake.fileAnswer = other;
        fake.changedAnswers = {MsgResult::Overwrite};
        fake.messages.clear();
        click(w);
        EXPECT_TRUE(test::nodeIntact(c.node, other.toStdString()));
        EXPECT_TRUE(std::any_of(fake.messages.begin(), fake.messages.end(), [&](const auto &m) {
            return m.text.contains(QLatin1String(c.said));
        }));
        fake.acceptAnyMessage = false;
        QFile::remove(other);
        QFile::remove(path);
        if (c.node == test::Node::Folder)
            QDir(node).removeRecursively();
        else
            QFile::remove(node);
    }
}

// A user may delete a lock by hand (the guide says when): the copy that
// made it must not then remove the lock another copy made since.
TEST_P(DataFiles, LeavingRemovesOnlyTheLockItMade)
{
    QWidget *a = start();
    tool.open(a, path.toStdString());
    const QString lock = path + QStringLiteral(".lock");
    ASSERT_TRUE(QFile::remove(lock));
    auto b = std::make_unique<DataFileLock>(path.toStdString());
    ASSERT_EQ(b->state(), DataFileLock::State::Held);
    const QByteArray bLock = readFile(lock);
    delete a;
    QApplication::processEvents();
    EXPECT_EQ(readFile(lock), bLock);
    EXPECT_EQ(DataFileLock(path.toStdString()).state(), DataFileLock::State::HeldByOther);
    b.reset();
    EXPECT_FALSE(QFile::exists(lock));
}

// The longest name a file may have leaves no room for ".lock" or ".bak":
// the file is still locked, saved in place and backed up.
TEST_P(DataFiles, TheLongestNameIsLockedSavedAndBackedUp)
{
    const QString longPath = QDir::current().absoluteFilePath(
        QString(255 - static_cast<int>(std::strlen(tool.extension)), QLatin1Char('n')) +
        QLatin1String(tool.extension));
    writeFile(longPath, tool.file);
    QWidget *w = start();
    tool.open(w, longPath.toStdString());
    ASSERT_EQ(tool.filePath(w), longPath.toStdString());
    const QString lock = DataFileLock::lockPathFor(longPath.toStdString());
    EXPECT_TRUE(QFile::exists(lock));
    EXPECT_LE(QFileInfo(lock).fileName().toUtf8().size(), 255);
    EXPECT_EQ(DataFileLock(longPath.toStdString()).state(), DataFileLock::State::HeldByOther);

    tool.change(w);
    ctrlS(w);
    EXPECT_FALSE(tool.changed(w));
    EXPECT_NE(readFile(longPath), tool.file);
    EXPECT_EQ(readFile(QString::fromStdString(backupPath(longPath.toStdString()))), tool.file);
    delete w;
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(lock));
}

TEST_P(DataFiles, SaveGoesWhereTheFileCameFrom)
{
    // The user's file elsewhere, and one of the same name where the program
    // starts its dialog: only the user's file changes.
    writeFile(QStringLiteral("x") + tool.extension, "unrelated");
    QWidget *w = start();
    tool.open(w, path.toStdString());
    tool.change(w);
    fake.fileAnswer.reset();
    click(w);
    ASSERT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_TRUE(fake.fileRequests[0].save);
    EXPECT_EQ(fake.fileRequests[0].proposedName, QStringLiteral("x") + tool.extension);
    EXPECT_EQ(QDir(fake.fileRequests[0].folder), QDir(QFileInfo(path).absolutePath()));
    EXPECT_EQ(QDir::current(), QDir(folder.dir.path())) << "the current folder stays";

    // Ctrl+S writes in place, without the dialog.
    ctrlS(w);
    EXPECT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_FALSE(tool.changed(w));
    EXPECT_NE(readFile(path), tool.file);
    EXPECT_EQ(readFile(QStringLiteral("x") + tool.extension), "unrelated");

    // A new file's first save asks for a name, where the dialog always started.
    QWidget *fresh = start();
    tool.change(fresh);
    fake.fileAnswer.reset();
    ctrlS(fresh);
    ASSERT_EQ(fake.fileRequests.size(), 2u);
    EXPECT_EQ(fake.fileRequests[1].proposedName, "");
    EXPECT_EQ(QDir(fake.fileRequests[1].folder), QDir(folder.dir.path()));
}

TEST_P(DataFiles, StaleLockOfAGoneProcessIsTakenOver)
{
    // The lock a crashed copy left: this computer, a process that is gone.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    QByteArray contents;
    {
        QLockFile probe(QDir::current().absoluteFilePath(QStringLiteral("probe.lock")));
        ASSERT_TRUE(probe.tryLock(0));
        contents = readFile(QDir::current().absoluteFilePath(QStringLiteral("probe.lock")));
    }
    QList<QByteArray> lines = contents.split('\n');
    ASSERT_GE(lines.size(), 5);
    // This computer's name; whatever else the lock carries does not keep it:
    // a gone process, or a running one of an earlier start of the computer,
    // with another program's name and another machine id.
    struct Case {
        const char *what;
        QByteArray pid, program, machineId, bootId;
    } const cases[] = {
        {"the process is gone", QByteArray::number(child), lines[1], lines[3], lines[4]},
        {"another machine id", QByteArray::number(child), "other", "0123456789abcdef", lines[4]},
        {"an earlier start", "1", lines[1], lines[3], "00000000-0000-0000-0000-000000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path + ".lock", c.pid + '\n' + c.program + '\n' + lines[2] + '\n' + c.machineId +
                                      '\n' + c.bootId + '\n');
        QWidget *w = start();
        tool.open(w, path.toStdString()); // no question
        EXPECT_EQ(tool.filePath(w), path.toStdString());
        EXPECT_FALSE(tool.readOnly(w));
        DataFileLock second(path.toStdString());
        EXPECT_EQ(second.state(), DataFileLock::State::HeldByOther);
        delete w;
        QApplication::processEvents();
        EXPECT_FALSE(QFile::exists(path + ".lock"));
    }
}

TEST_P(DataFiles, FolderWithoutRoomForALockStillOpens)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    QWidget *w = start();
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    ASSERT_EQ(::chmod(dir.constData(), 0555), 0);
    tool.open(w, path.toStdString());
    ::chmod(dir.constData(), 0755);
    EXPECT_EQ(tool.filePath(w), path.toStdString());
    EXPECT_FALSE(tool.readOnly(w));
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

TEST_P(DataFiles, FailedSaveSaysNothingWasSaved)
{
    QWidget *w = start();
    tool.open(w, path.toStdString());
    tool.change(w);
    // A full disk: the file-size limit stands in for it.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    fake.acceptAnyMessage = true;
    ctrlS(w);
    fake.acceptAnyMessage = false;
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Saving Error");
    EXPECT_TRUE(fake.messages[0].text.endsWith(QString("\n\n") + tool.notSaved +
                                               ": the file on disk is unchanged."))
        << fake.messages[0].text.toStdString();
    EXPECT_EQ(readFile(path), tool.file);
    EXPECT_TRUE(tool.changed(w));
}

// Esc and the close button at "Changed File in Memory" go back to the work:
// the window, its changes and its changed mark stay, nothing is written.
TEST_P(DataFiles, EscAtTheLastQuestionKeepsTheWork)
{
    QWidget *w = start();
    tool.open(w, path.toStdString());
    tool.change(w);
    // The title learns of the change with the next one the window shows.
    for (auto answer : {test::pressEscape, test::closeBox}) {
        test::RealDialogs real;
        test::whenBoxShows(answer);
        w->findChild<QPushButton *>(QStringLiteral("exitButton"))->click();
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(tool.changed(w));
        EXPECT_EQ(readFile(path), tool.file);
        // The window manager's close button asks the same, and is answered so.
        test::whenBoxShows(answer);
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(tool.changed(w));
    }
    EXPECT_EQ(readFile(path), tool.file);
    EXPECT_TRUE(QFile::exists(path + ".lock")) << "the file is still held";
}

// Ctrl+S saves from any window the tool opened, not only from its own.
TEST_P(DataFiles, CtrlSSavesFromAWindowTheToolOpened)
{
    QWidget *w = start();
    tool.open(w, path.toStdString());
    tool.change(w);
    auto *sub = new QWidget(w, Qt::Window);
    auto *box = new QLineEdit(sub);
    sub->show();
    box->setFocus();
    QApplication::setActiveWindow(sub);
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(tool.changed(w));
    EXPECT_NE(readFile(path), tool.file);
    EXPECT_TRUE(box->text().isEmpty()) << "the key is not typed";
    EXPECT_TRUE(fake.fileRequests.empty());
    EXPECT_FALSE(w->windowTitle().contains(QLatin1Char('*')));

    // A window of another tool is left alone.
    QWidget *other = start();
    tool.change(other);
    QApplication::setActiveWindow(sub);
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(tool.changed(other));
}

// A folder the user cannot write: the save goes to the Save As dialog in the
// documents folder, after one line saying why; never the same error twice.
TEST(SavePlace, AFileThatCannotGoBackGoesToTheDocumentsFolder)
{
    test::TempCurrentFolder folder;
    const QString docs = folder.dir.filePath(QStringLiteral("Documents"));
    QDir().mkpath(docs);
    writeFile(QDir(docs).filePath(QStringLiteral("home (2).qvw")), "taken");
    const std::string held = "/usr/lib/thriftwell/NetSampl.QVW";
    struct Case {
        const char *what;
        std::string held;
        bool readOnly, inPlace, writable;
        std::string path, proposal;
        bool says;
    } cases[] = {
        {"Ctrl+S, writable", held, false, true, true, held, held, false},
        {"Save button, writable", held, false, false, true, "", held, false},
        {"Ctrl+S, cannot write", held, false, true, false, "",
         (docs + "/NetSampl.QVW").toStdString(), true},
        {"Save button, cannot write", held, false, false, false, "",
         (docs + "/NetSampl.QVW").toStdString(), true},
        {"read-only copy", "/home/a/home.qvw", true, true, true, "",
         (docs + "/home (3).qvw").toStdString(), true},
        {"a new file", "", false, true, true, "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SavePlace place = savePlace(c.held, c.readOnly, c.inPlace, c.writable, docs);
        EXPECT_EQ(place.path, c.path);
        EXPECT_EQ(place.proposal, c.proposal);
        EXPECT_EQ(!place.why.isEmpty(), c.says);
    }
    EXPECT_EQ(savePlace(held, false, true, false, docs).why,
              "\"NetSampl.QVW\" is in a folder you cannot write to; choose where to keep your "
              "copy.");
}

TEST_P(DataFiles, AFolderThatCannotBeWrittenLeadsToSaveAs)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    QWidget *w = start();
    tool.open(w, path.toStdString());
    tool.change(w);
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    ASSERT_EQ(::chmod(dir.constData(), 0555), 0);
    const QString why = QStringLiteral("\"x%1\" is in a folder you cannot write to; choose where "
                                       "to keep your copy.")
                            .arg(tool.extension);
    fake.expectMessage(why);
    fake.expectMessage(why); // the same folder chosen again: said, and asked again
    fake.fileAnswer = path;
    int asked = 0;
    fake.onChooseFile = [&] {
        if (++asked == 2)
            fake.fileAnswer.reset();
    };
    ctrlS(w);
    ::chmod(dir.constData(), 0755);
    ASSERT_EQ(fake.fileRequests.size(), 2u);
    EXPECT_EQ(fake.fileRequests[0].proposedName, QStringLiteral("x") + tool.extension);
    EXPECT_EQ(QDir(fake.fileRequests[0].folder), QDir(QDir::home().filePath("Documents")));
    EXPECT_EQ(readFile(path), tool.file);
    EXPECT_TRUE(tool.changed(w));
}

INSTANTIATE_TEST_SUITE_P(Tools, DataFiles, ::testing::Values(&netWorthTool, &fundsTool),
                         [](const auto &info) {
                             return std::string(info.index == 0 ? "NetWorth" : "Funds");
                         });

} // namespace
} // namespace tw
