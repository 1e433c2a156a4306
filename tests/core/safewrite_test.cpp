#include "core/safewrite.h"

#include "support/nonregularfiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

class SafeWrite : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tw-safewrite-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // Make everything removable again after the read-only cases.
        std::error_code ec;
        for (auto &e : fs::recursive_directory_iterator(dir_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    std::string path(const std::string &name) const { return (dir_ / name).string(); }

    static std::string read(const std::string &p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const std::string &p, const std::string &bytes)
    {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Every name in a folder, hidden ones included: leftover temporary
    // files show up here.
    static std::set<std::string> names(const fs::path &folder)
    {
        std::set<std::string> out;
        for (auto &e : fs::directory_iterator(folder))
            out.insert(e.path().filename().string());
        return out;
    }
    static mode_t modeOf(const std::string &p)
    {
        struct stat st {
        };
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }

    fs::path dir_;
};

TEST_F(SafeWrite, CreatesAndReplacesTheFileLeavingNothingElse)
{
    std::string target = path("data.qvs");
    std::string error;
    ASSERT_TRUE(tw::writeFileAtomically(target, "first\r\n", &error)) << error;
    EXPECT_EQ(read(target), "first\r\n");
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(target), 0666 & ~mask);

    ASSERT_TRUE(tw::writeFileAtomically(target, "second\r\n", &error)) << error;
    EXPECT_EQ(read(target), "second\r\n");
    ASSERT_TRUE(tw::writeFileAtomically(target, "", &error)) << error;
    EXPECT_EQ(read(target), "");
    EXPECT_EQ(names(dir_), std::set<std::string>{"data.qvs"});
}

TEST_F(SafeWrite, KeepsThePermissionsOfTheFileItReplaces)
{
    std::string target = path("Personal.twl");
    put(target, "old");
    ::chmod(target.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(tw::writeFileAtomically(target, "new", &error)) << error;
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
}

TEST_F(SafeWrite, ReplacesTheFileALinkNamesAndKeepsTheLink)
{
    std::string real = path("real.qvw");
    std::string link = path("link.qvw");
    put(real, "old");
    fs::create_symlink(real, link);
    std::string error;
    ASSERT_TRUE(tw::writeFileAtomically(link, "new", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(real), "new");
    EXPECT_EQ(names(dir_), (std::set<std::string>{"link.qvw", "real.qvw"}));
}

// A save through a link to something that is not a file (as a settings
// file linked to a device would be) must leave that thing in place: the
// save, its backup and a backup name taken by such a node alike.
TEST_F(SafeWrite, OnlyAnOrdinaryFileIsReplaced)
{
    using tw::test::Node;
    for (const tw::test::NodeCase &c : tw::test::kNodeCases) {
        SCOPED_TRACE(c.said);
        const std::string node = path("node");
        const std::string link = path("link.qvw");
        ASSERT_TRUE(tw::test::makeNode(c.node, node));
        fs::create_symlink(node, link);
        std::string error;
        EXPECT_FALSE(tw::writeFileAtomically(link, "new", &error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_NE(error.find("link.qvw"), std::string::npos) << error;
        EXPECT_FALSE(tw::writeFileKeepingBackup(link, "new", &error));
        EXPECT_TRUE(tw::test::nodeIntact(c.node, link));

        // The backup's name leads there: the file keeps its bytes.
        const std::string file = path("file.qvw");
        put(file, "old");
        fs::create_symlink(node, tw::backupPath(file));
        EXPECT_FALSE(tw::writeFileKeepingBackup(file, "new", &error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(read(file), "old");
        EXPECT_TRUE(tw::test::nodeIntact(c.node, tw::backupPath(file)));
        EXPECT_EQ(names(dir_),
                  (std::set<std::string>{"file.qvw", "file.qvw.bak", "link.qvw", "node"}));
        for (const auto &name : names(dir_))
            fs::remove(dir_ / name);
    }
}

// A name of 255 bytes leaves no room for ".bak" or ".lock": the side files
// get a shortened name that fits and is the same for every copy, and two
// long names that differ only at their end get two.
TEST_F(SafeWrite, SideFilesOfTheLongestNamesFit)
{
    const std::string longName = std::string(251, 'n') + ".qvw";
    const std::string target = path(longName);
    put(target, "old");
    std::string error;
    ASSERT_TRUE(tw::writeFileKeepingBackup(target, "new", &error)) << error;
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(read(tw::backupPath(target)), "old");

    struct Case {
        std::string stem, tail;
    } const cases[] = {
        {longName, ".bak"},
        {longName, ".lock"},
        {"short.qvw", ".bak"},
    };
    for (const Case &c : cases) {
        const std::string name = tw::fittedFileName(c.stem, c.tail);
        EXPECT_LE(name.size(), tw::kMaxFileNameBytes) << name;
        EXPECT_TRUE(name.ends_with(c.tail)) << name;
        EXPECT_EQ(name, tw::fittedFileName(c.stem, c.tail));
        if (c.stem.size() + c.tail.size() <= tw::kMaxFileNameBytes) {
            EXPECT_EQ(name, c.stem + c.tail);
        } else {
            EXPECT_NE(name.find('~'), std::string::npos) << name;
        }
    }
    // The cut falls inside a two-byte "\xc3\xa9" and moves before it.
    std::string accents = std::string(232, 'x');
    for (int i = 0; i < 12; ++i)
        accents += "\xc3\xa9";
    const std::string fitted = tw::fittedFileName(accents + ".qvs", ".lock");
    EXPECT_EQ(fitted.substr(0, fitted.find('~')), std::string(232, 'x'));
    EXPECT_NE(tw::fittedFileName(std::string(253, 'a') + "1", ".bak"),
              tw::fittedFileName(std::string(253, 'a') + "2", ".bak"));
    EXPECT_EQ(tw::sidePath("/a/b/short.qvw", ".lock"), "/a/b/short.qvw.lock");
}

// Every length at which the disk could give out: the child process may
// write only `limit` bytes, so the write fails part way (or at once). The
// old file must keep its bytes, no temporary file may stay, and the child
// must end normally (not be killed by SIGXFSZ) with the failure reported.
TEST_F(SafeWrite, AWriteCutShortAtAnyLengthLeavesTheOldFileIntact)
{
    std::string target = path("data.qvs");
    const std::string oldBytes = "2,1,\"All Records\",\"31\"\r\n\"Old Fund\",\" 1\"\r\n";
    std::string newBytes;
    for (int i = 0; i < 12; ++i)
        newBytes += "1,12.5,-100,50,0,-1150,\"S\",#1997-06-02#\r\n";

    for (std::size_t limit = 0; limit <= newBytes.size(); ++limit) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        put(target, oldBytes);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            struct rlimit rl {
                limit, limit
            };
            if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
                ::_exit(3);
            std::string error;
            bool ok = tw::writeFileAtomically(target, newBytes, &error);
            ssize_t n = ::write(pipeFds[1], error.data(), error.size());
            (void)n;
            ::_exit(ok ? 0 : 1);
        }
        ::close(pipeFds[1]);
        std::string error;
        char buf[256];
        for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
            error.append(buf, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "child killed by signal " << WTERMSIG(status);

        if (limit < newBytes.size()) {
            EXPECT_EQ(WEXITSTATUS(status), 1);
            EXPECT_EQ(read(target), oldBytes);
            EXPECT_NE(error.find(target), std::string::npos) << error;
            EXPECT_NE(error.find("larger than the system allows"), std::string::npos) << error;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << error;
            EXPECT_EQ(read(target), newBytes);
        }
        ASSERT_EQ(names(dir_), std::set<std::string>{"data.qvs"});
    }
}

TEST_F(SafeWrite, KeepsOneGenerationOfBackupAsPrivateAsTheFile)
{
    const std::string target = path("MYFILE.QVS");
    const std::string backup = path("MYFILE.QVS.bak");
    EXPECT_EQ(tw::backupPath(target), backup);
    std::string error;
    ASSERT_TRUE(tw::writeFileKeepingBackup(target, "first", &error)) << error;
    EXPECT_EQ(names(dir_), std::set<std::string>{"MYFILE.QVS"}) << "a new file has no backup";

    ::chmod(target.c_str(), 0600);
    ASSERT_TRUE(tw::writeFileKeepingBackup(target, "second", &error)) << error;
    EXPECT_EQ(read(target), "second");
    EXPECT_EQ(read(backup), "first");
    EXPECT_EQ(modeOf(backup), 0600u);

    ASSERT_TRUE(tw::writeFileKeepingBackup(target, "third", &error)) << error;
    EXPECT_EQ(read(target), "third");
    EXPECT_EQ(read(backup), "second");
    EXPECT_EQ(names(dir_), (std::set<std::string>{"MYFILE.QVS", "MYFILE.QVS.bak"}));
}

// Whatever step fails, the replaced contents stay whole on the disk: in the
// file while the backup is not written, and in both once it is.
TEST_F(SafeWrite, AFailedSaveKeepingABackupLosesNothing)
{
    const std::string target = path("net.qvw");
    const std::string backup = path("net.qvw.bak");
    put(target, "old");

    // The backup cannot be written (a folder has its name): the file stays.
    fs::create_directory(backup);
    std::string error;
    EXPECT_FALSE(tw::writeFileKeepingBackup(target, "new", &error));
    EXPECT_NE(error.find("backup"), std::string::npos) << error;
    EXPECT_NE(error.find("a folder has that name"), std::string::npos) << error;
    EXPECT_EQ(read(target), "old");
    fs::remove(backup);

    // The backup is written, the new file is too large for the limit: the
    // file and its backup both hold the old contents.
    const std::string newBytes(4096, 'n');
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit rl {
            1024, 1024
        };
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
            ::_exit(3);
        std::string childError;
        ::_exit(tw::writeFileKeepingBackup(target, newBytes, &childError) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(read(backup), "old");
    EXPECT_EQ(names(dir_), (std::set<std::string>{"net.qvw", "net.qvw.bak"}));
}

TEST_F(SafeWrite, UnwritablePlacesFailWithTheirCauseAndCreateNothing)
{
    fs::create_directory(dir_ / "folder");
    put(path("folder/inside"), "keep");
    put(path("plain"), "keep");
    struct Case {
        std::string target;
        const char *why;
    } const cases[] = {
        {path("missing/data.qvs"), "the folder does not exist"},
        {path("plain/data.qvs"), "a part of the path is not a folder"},
        {path("folder"), "a folder has that name"},
        {path("folder/"), "a folder has that name"},
        {"", "no file name"},
    };
    for (const auto &c : cases) {
        std::string error;
        EXPECT_FALSE(tw::writeFileAtomically(c.target, "new", &error)) << c.target;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find(c.target), std::string::npos) << error;
    }
    EXPECT_EQ(names(dir_), (std::set<std::string>{"folder", "plain"}));
    EXPECT_EQ(names(dir_ / "folder"), std::set<std::string>{"inside"});
    EXPECT_EQ(read(path("plain")), "keep");
}

// Root writes into any folder and over any file, so these need an
// ordinary user.
TEST_F(SafeWrite, ReadOnlyFolderOrFileIsLeftAsItWas)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores permission bits";
    std::string target = path("data.qvs");
    put(target, "old");

    ::chmod(target.c_str(), 0444);
    std::string error;
    EXPECT_FALSE(tw::writeFileAtomically(target, "new", &error));
    EXPECT_NE(error.find("the file is read-only"), std::string::npos) << error;
    EXPECT_EQ(read(target), "old");

    ::chmod(target.c_str(), 0644);
    ::chmod(dir_.c_str(), 0555);
    EXPECT_FALSE(tw::writeFileAtomically(target, "new", &error));
    EXPECT_NE(error.find("the folder is read-only"), std::string::npos) << error;
    ::chmod(dir_.c_str(), 0755);
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(names(dir_), std::set<std::string>{"data.qvs"});
}

TEST_F(SafeWrite, PutsBackTheCallersSignalHandling)
{
    struct sigaction mine {
    }, now{}, before{};
    mine.sa_handler = SIG_DFL;
    sigemptyset(&mine.sa_mask);
    ASSERT_EQ(::sigaction(SIGXFSZ, &mine, &before), 0);
    std::string error;
    ASSERT_TRUE(tw::writeFileAtomically(path("x"), "x", &error)) << error;
    ::sigaction(SIGXFSZ, &before, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

} // namespace
