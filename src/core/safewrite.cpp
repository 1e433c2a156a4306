#include "core/safewrite.h"

#include "core/filestamp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw
{

std::string fileErrorCause(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EFBIG:
        return "the file would be larger than the system allows";
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return "the folder is read-only (no permission to write there)";
    case ENOENT:
        return "the folder does not exist";
    case ENOTDIR:
        return "a part of the path is not a folder";
    case EISDIR:
        return "a folder has that name";
    case ENAMETOOLONG:
        return "the name is too long";
    case EIO:
        return "the disk reported an input/output error";
    case EMFILE:
    case ENFILE:
        return "too many files are open";
    default:
        return std::strerror(err);
    }
}

namespace
{

bool failWith(std::string *error, const std::string &path, int err)
{
    if (error)
        *error = "Could not save \"" + path + "\": " + fileErrorCause(err) + ".";
    return false;
}

// What stands where a file was expected, for the user.
const char *nodeKind(mode_t mode)
{
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a pipe (FIFO)";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISDIR(mode))
        return "a folder";
    return "a special file";
}

bool refuseNotAFile(std::string *error, const std::string &path, mode_t mode)
{
    if (error)
        *error = "Could not save \"" + path + "\": it is " + nodeKind(mode) +
                 ", not a file: nothing was written.";
    return false;
}

// Ignores SIGXFSZ while alive, so a write beyond RLIMIT_FSIZE fails with
// EFBIG instead of ending the process; the old handling comes back after.
class FileSizeSignalIgnored
{
  public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore {
        };
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        saved_ = sigaction(SIGXFSZ, &ignore, &old_) == 0;
    }
    ~FileSizeSignalIgnored()
    {
        if (saved_)
            sigaction(SIGXFSZ, &old_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored &) = delete;
    FileSizeSignalIgnored &operator=(const FileSizeSignalIgnored &) = delete;

  private:
    struct sigaction old_ {
    };
    bool saved_ = false;
};

bool writeAll(int fd, std::string_view bytes, int *err)
{
    const char *p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // Large writes in slices: some systems refuse a single huge count.
        std::size_t chunk = left < (std::size_t(1) << 30) ? left : (std::size_t(1) << 30);
        ssize_t n = ::write(fd, p, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        if (n == 0) { // no progress and no error: treat as a full disk
            *err = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFile(int fd, int *err)
{
    for (;;) {
        if (::fsync(fd) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EINVAL) // a file system without fsync: nothing to flush
            return true;
        *err = errno;
        return false;
    }
}

// Makes the rename itself durable; the new file is already complete, so a
// failure here is not reported.
void syncFolder(const std::string &dir)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    while (::fsync(fd) != 0 && errno == EINTR) {
    }
    ::close(fd);
}

// Eight letters or digits for a temporary name: 36^8 names, so a clash with
// a leftover file of an earlier run is as unlikely as with mkstemp. Where
// the kernel gives no random bytes the clock stands in: O_EXCL still
// refuses a name that is taken, and the next attempt reads the clock anew.
std::string randomTail()
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t bits = 0;
    if (::getentropy(&bits, sizeof bits) != 0)
        bits =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string tail(8, 'x');
    for (char &c : tail) {
        c = kChars[bits % (sizeof kChars - 1)];
        bits /= sizeof kChars - 1;
    }
    return tail;
}

} // namespace

bool writeFileAtomically(const std::string &path, std::string_view bytes, std::string *error)
{
    if (path.empty()) {
        if (error)
            *error = "Could not save: no file name was given.";
        return false;
    }

    std::string target = path;
    struct stat st {
    };
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file the link names and keep the link.
        if (char *real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }

    std::size_t slash = target.rfind('/');
    std::string dir =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty() || base == "." || base == "..")
        return failWith(error, path, EISDIR);

    bool exists = false;
    mode_t mode = 0;
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return failWith(error, path, EISDIR);
        // The rename would put an ordinary file in place of a device or a
        // pipe that other programs rely on.
        if (!S_ISREG(st.st_mode))
            return refuseNotAFile(error, path, st.st_mode);
        exists = true;
        mode = st.st_mode & 07777;
        // A file marked read-only stays as it is, as it would when
        // opened for writing in place.
        if (::access(target.c_str(), W_OK) != 0 && errno == EACCES) {
            if (error)
                *error = "Could not save \"" + path + "\": the file is read-only.";
            return false;
        }
    }

    FileSizeSignalIgnored sigxfsz;

    // A hidden name next to the target; the base is shortened so the
    // temporary name stays within the file system's name limit.
    // The tail is random, as mkstemp makes it, so nothing about earlier
    // writes is kept; O_EXCL still refuses a name that is taken, and the
    // mode of a new file still passes through the umask.
    const std::string prefix = (dir == "/" ? "/" : dir + "/") + "." + base.substr(0, 100) + ".tmp" +
                               std::to_string(::getpid()) + "-";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix + randomTail();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return failWith(error, path, errno);
    }
    if (fd < 0)
        return failWith(error, path, EEXIST);

    int err = 0;
    bool ok = true;
    // Best effort: a file system without permission bits keeps its own.
    if (exists)
        (void)::fchmod(fd, mode);
    if (!writeAll(fd, bytes, &err) || !syncFile(fd, &err))
        ok = false;
    // After a successful fsync an interrupted close has still released the
    // descriptor and the data is on disk.
    if (::close(fd) != 0 && errno != EINTR && ok) {
        err = errno;
        ok = false;
    }
    // Something else may have been put in the file's place while it was
    // written: look again just before the rename.
    if (ok && ::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        ::unlink(temp.c_str());
        return S_ISDIR(st.st_mode) ? failWith(error, path, EISDIR)
                                   : refuseNotAFile(error, path, st.st_mode);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failWith(error, path, err);
    }
    syncFolder(dir);
    return true;
}

std::string fittedFileName(std::string_view stem, std::string_view tail)
{
    if (stem.size() + tail.size() <= kMaxFileNameBytes)
        return std::string(stem) + std::string(tail);
    // The same on every computer and in every run.
    const std::uint64_t hash = contentHash(stem);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string mark = "~";
    for (int shift = 60; shift >= 0; shift -= 4)
        mark += kHex[(hash >> shift) & 0xF];
    const std::size_t room = kMaxFileNameBytes > tail.size() + mark.size()
                                 ? kMaxFileNameBytes - tail.size() - mark.size()
                                 : 0;
    std::size_t keep = std::min(room, stem.size());
    // Not in the middle of a UTF-8 character.
    while (keep > 0 && keep < stem.size() &&
           (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80)
        --keep;
    return std::string(stem.substr(0, keep)) + mark + std::string(tail);
}

std::string sidePath(const std::string &path, std::string_view suffix)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, start) + fittedFileName(std::string_view(path).substr(start), suffix);
}

std::string backupPath(const std::string &path)
{
    return sidePath(path, ".bak");
}

namespace
{

// The whole of a regular file; false with errno's cause when it cannot be
// read.
bool readWhole(const std::string &path, std::string &bytes, int *err)
{
    // Not blocking, and checked on what was opened: a FIFO swapped in for
    // the file since it was looked at must not hang the save.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *err = errno;
        return false;
    }
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return false;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0) {
            *err = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

} // namespace

bool writeFileKeepingBackup(const std::string &path, std::string_view bytes, std::string *error)
{
    struct stat st {
    };
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return writeFileAtomically(path, bytes, error); // nothing to keep
    // A file the save may not replace keeps its old backup too.
    if (::access(path.c_str(), W_OK) != 0 && errno == EACCES) {
        if (error)
            *error = "Could not save \"" + path + "\": the file is read-only.";
        return false;
    }
    std::string old;
    int err = 0;
    if (!readWhole(path, old, &err)) {
        if (error)
            *error = "Could not read \"" + path +
                     "\" to keep it as the backup: " + fileErrorCause(err) + ".";
        return false;
    }
    const std::string backup = backupPath(path);
    // The backup is as private as the file it keeps.
    const mode_t mode = st.st_mode & 07777;
    struct stat bst {
    };
    bool placeholder = false;
    if (::stat(backup.c_str(), &bst) != 0) {
        int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::close(fd);
            placeholder = true;
        }
    } else if (S_ISREG(bst.st_mode) && (bst.st_mode & 07777) != mode) {
        (void)::chmod(backup.c_str(), mode);
    }
    std::string backupError;
    if (!writeFileAtomically(backup, old, &backupError)) {
        if (placeholder)
            ::unlink(backup.c_str());
        if (error)
            *error = "The backup of the file could not be written. " + backupError;
        return false;
    }
    return writeFileAtomically(path, bytes, error);
}

} // namespace tw
