#include "core/fileread.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace tw
{

namespace
{
FileRead failed(std::string why)
{
    FileRead r;
    r.error = std::move(why);
    return r;
}
} // namespace

FileRead readBoundedFile(const std::string &path, std::size_t maxBytes, const std::string &tooLarge)
{
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0)
        return failed(std::string("the file cannot be opened (") + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode))
        return failed("it is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return failed("it is not an ordinary file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return failed(tooLarge);
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return failed(std::string("the file cannot be opened (") + std::strerror(errno) + ")");
    FileRead r;
    r.bytes.assign(maxBytes + 1, '\0');
    const std::size_t got = std::fread(r.bytes.data(), 1, r.bytes.size(), file);
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed)
        return failed("the file could not be read");
    r.bytes.resize(got);
    r.ok = true;
    return r;
}

} // namespace tw
