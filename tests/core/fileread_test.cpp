// Every reader of outside text opens a file once, without blocking, and
// reads only an ordinary file: a FIFO, a folder, a device or a file it may
// not read is refused with its cause. A FIFO that blocked the reader would
// hang the test, so each read runs on a thread of its own and a read that
// does not come back in time fails the test instead.

#include "core/fileread.h"
#include "core/filestamp.h"
#include "core/settings.h"
#include "funds/priceimport.h"
#include "funds/qvsfile.h"
#include "networth/history.h"
#include "networth/qvwfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw
{
namespace
{

namespace fs = std::filesystem;

struct TempFolder {
    fs::path path;
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tw-fileread-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::permissions(path / "locked", fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
    std::string file(const std::string &name, const std::string &bytes) const
    {
        const std::string p = (path / name).string();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

// The reader's answer ("ok" or its error), or nullopt when it did not come
// back within five seconds. A reader stuck on a FIFO is let go by opening
// the FIFO's other end, so the test program can end.
std::optional<std::string> readWithin(const std::function<std::string()> &read,
                                      const std::string &fifoToRelease)
{
    auto task = std::make_shared<std::packaged_task<std::string()>>(read);
    std::future<std::string> answer = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return answer.get();
    if (!fifoToRelease.empty()) {
        const int fd = ::open(fifoToRelease.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        answer.wait_for(std::chrono::seconds(5));
    }
    return std::nullopt;
}

struct Reader {
    const char *name;
    std::function<std::string(const std::string &path)> read; // "ok" or the error
};

const Reader kReaders[] = {
    {"bounded read",
     [](const std::string &p) {
         FileRead r = readBoundedFile(p, 1024, "too large");
         return r.ok ? std::string("ok") : r.error;
     }},
    {"investment database",
     [](const std::string &p) {
         QvsRead r = readQvsFile(p);
         return r.ok ? std::string("ok") : r.error;
     }},
    {"net worth file",
     [](const std::string &p) {
         QvwRead r = readQvwFile(p);
         return r.ok ? std::string("ok") : r.error;
     }},
    {"net worth history",
     [](const std::string &p) {
         HistoryRead r = readHistoryFile(p);
         return r.ok ? std::string("ok") : r.error;
     }},
    {"price list",
     [](const std::string &p) {
         PriceList r = readPriceListFile(p, {"Growth Fund"});
         return r.ok ? std::string("ok") : r.error;
     }},
    {"settings",
     [](const std::string &p) {
         SettingsRead r = readSettingsFile(p);
         return r.unreadable.empty() ? std::string("ok") : r.unreadable;
     }},
};

TEST(FileRead, EveryReaderRefusesWhatIsNotAnOrdinaryFileWithoutBlocking)
{
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string fifo = (dir.path / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (dir.path / "folder").string();
    fs::create_directory(folder);
    const std::string loop = (dir.path / "loop").string();
    fs::create_symlink(loop, loop);
    const std::string locked = dir.file("locked", "\"$\",0,\"\",0\r\n");
    fs::permissions(locked, fs::perms::none);
    const bool root = ::geteuid() == 0; // root reads a file whatever its bits

    struct Case {
        const char *what;
        std::string path;
        std::string cause; // found in the reader's message
    } cases[] = {
        {"a FIFO", fifo, "it is not an ordinary file"},
        {"a folder", folder, "it is a folder, not a file"},
        {"/dev/zero", "/dev/zero", "it is not an ordinary file"},
        {"a symbolic link loop", loop, "Too many levels of symbolic links"},
        {"an unreadable file", locked, "Permission denied"},
    };
    for (const Reader &reader : kReaders) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ", " + c.what);
            if (root && c.path == locked)
                continue;
            const std::string path = c.path;
            const auto read = reader.read;
            const std::optional<std::string> answer =
                readWithin([read, path] { return read(path); }, c.path == fifo ? fifo : "");
            ASSERT_TRUE(answer) << "the reader did not come back";
            EXPECT_NE(answer->find(c.cause), std::string::npos) << *answer;
        }
    }
}

TEST(FileRead, StampTellsAChangedFileFromATouchedOne)
{
    TempFolder dir;
    const std::string path = dir.file("x.qvw", "first version");
    const FileRead first = readBoundedFile(path, 1024, "too large");
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.stamp.size, 13u);
    EXPECT_EQ(first.stamp.hash, contentHash("first version"));
    EXPECT_TRUE(unchangedOnDisk(first.stamp, path, 1024));

    struct Case {
        const char *what;
        std::function<void()> change;
        bool unchanged;
    } cases[] = {
        {"touched, same bytes",
         [&] { fs::last_write_time(path, fs::last_write_time(path) + std::chrono::hours(1)); },
         true},
        {"same size, other bytes", [&] { dir.file("x.qvw", "other version"); }, false},
        {"grown", [&] { dir.file("x.qvw", "first version, longer"); }, false},
        {"made a folder",
         [&] {
             fs::remove(path);
             fs::create_directory(path);
         },
         false},
        {"removed", [&] { fs::remove_all(path); }, true}, // writing it again loses nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dir.file("x.qvw", "first version");
        c.change();
        EXPECT_EQ(unchangedOnDisk(first.stamp, path, 1024), c.unchanged);
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Nothing read yet: nothing to compare.
    EXPECT_TRUE(unchangedOnDisk(FileStamp{}, path, 1024));
}

TEST(FileRead, ReadersKeepTheStampOfWhatTheyRead)
{
    TempFolder dir;
    std::string rows;
    for (int k = 1; k <= 31; ++k)
        rows += ",,,\r\n";
    const std::string qvw = "0,0\r\n" + rows;
    const QvwRead netWorth = readQvwFile(dir.file("x.qvw", qvw));
    ASSERT_TRUE(netWorth.ok) << netWorth.error;
    EXPECT_EQ(netWorth.stamp.hash, contentHash(qvw));
    const std::string qvs = "0,0,\"All Records\",\"31\"\r\n";
    const QvsRead funds = readQvsFile(dir.file("x.qvs", qvs));
    ASSERT_TRUE(funds.ok) << funds.error;
    EXPECT_EQ(funds.stamp.size, qvs.size());
    EXPECT_EQ(funds.stamp.hash, contentHash(qvs));
}

} // namespace
} // namespace tw
