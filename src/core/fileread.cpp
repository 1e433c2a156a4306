/*
 * Reads a file through one open descriptor. readOpened opens it without blocking, checks with
 * fstat that it is an ordinary file, and can refuse it by size. It then reads up to one byte past
 * the limit and stamps the bytes with their hash and modification time. readBoundedFile passes a
 * size message, so a larger file is refused; readFileStart passes none, so a larger file is cut.
 * readTextFile gives readBoundedFile the limit and message of its rules. textStart applies the
 * same limit and message to bytes already in memory, refuses a UTF-16 byte-order mark when a
 * reason is given, and strips a UTF-8 one.
 */
#include "core/fileread.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw
{

namespace
{
FileRead failed(std::string why, int err = 0)
{
    FileRead r;
    r.error = std::move(why);
    // Only the open failure passes err, so a caller can tell a missing file (ENOENT) from other
    // failures.
    r.err = err;
    return r;
}

// Closes the descriptor whatever path the read takes.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::int64_t modifiedNs(const struct stat &st)
{
    // Seconds and nanoseconds become one count; e.g. 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Opens, checks the type of what was opened and reads at most `maxBytes`
// + 1 bytes (`refuseAbove`: a larger file is refused by its size first).
FileRead readOpened(const std::string &path, std::size_t maxBytes, const std::string *refuseAbove)
{
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        const int err = errno;
        return failed(std::string("the file cannot be opened (") + std::strerror(err) + ")", err);
    }
    struct stat st {
    };
    if (::fstat(file.fd, &st) != 0)
        return failed(std::string("the file cannot be read (") + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode))
        return failed("it is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return failed("it is not an ordinary file");
    if (refuseAbove && static_cast<unsigned long long>(st.st_size) > maxBytes)
        return failed(*refuseAbove);

    FileRead r;
    // One byte more than the limit is read, so a file that grew past maxBytes after fstat shows up
    // as too long instead of looking complete.
    r.bytes.resize(maxBytes + 1);
    std::size_t got = 0;
    while (got < r.bytes.size()) {
        const ssize_t n = ::read(file.fd, r.bytes.data() + got, r.bytes.size() - got);
        // The descriptor is non-blocking, so an interrupted or not-yet-ready read is simply tried
        // again.
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            return failed(std::string("the file could not be read (") + std::strerror(errno) + ")");
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // With refuseAbove the extra byte stays in, for the parser to refuse; without it the result is
    // cut to maxBytes, e.g. 10 bytes read with a limit of 8 give 8.
    r.bytes.resize(refuseAbove ? got : (got > maxBytes ? maxBytes : got));
    r.stamp = stampOf(r.bytes, modifiedNs(st));
    r.ok = true;
    return r;
}
} // namespace

FileRead readBoundedFile(const std::string &path, std::size_t maxBytes, const std::string &tooLarge)
{
    return readOpened(path, maxBytes, &tooLarge);
}

FileRead readFileStart(const std::string &path, std::size_t maxBytes)
{
    return readOpened(path, maxBytes, nullptr);
}

FileRead readTextFile(const std::string &path, const TextRules &rules)
{
    return readBoundedFile(path, rules.maxBytes, std::string(rules.tooLarge));
}

TextStart textStart(std::string_view bytes, const TextRules &rules)
{
    TextStart r;
    if (bytes.size() > rules.maxBytes) {
        r.error = std::string(rules.tooLarge);
        return r;
    }
    if (!rules.utf16.empty() && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))) {
        r.error = std::string(rules.utf16);
        return r;
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    r.ok = true;
    r.text = bytes;
    return r;
}

} // namespace tw
