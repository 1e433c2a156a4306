/*
 * Builds file stamps from bytes that were read and compares a remembered stamp with the file as it
 * is now. unchangedOnDisk reads the file again through the bounded reader and compares size and
 * content hash. A missing file, or an earlier stamp that is not known, counts as unchanged.
 */
#include "core/filestamp.h"

#include "core/fileread.h"

#include <cerrno>

namespace tw
{

std::uint64_t contentHash(std::string_view bytes)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // FNV-1a: each byte is xored in first, then the hash is multiplied by the prime.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

FileStamp stampOf(std::string_view bytes, std::int64_t modifiedNs)
{
    FileStamp s;
    s.known = true;
    s.size = bytes.size();
    s.modifiedNs = modifiedNs;
    s.hash = contentHash(bytes);
    return s;
}

std::optional<FileStamp> stampOfFileNow(const std::string &path, std::size_t maxBytes)
{
    const FileRead r = readBoundedFile(path, maxBytes, "too large");
    if (r.ok)
        return r.stamp;
    if (r.err == ENOENT)
        return std::nullopt;
    FileStamp unreadable; // known, but matches no content that was read
    unreadable.known = true;
    // No stamp of bytes that were read has this size, so an unreadable file always compares as
    // changed.
    unreadable.size = ~std::uint64_t(0);
    return unreadable;
}

bool unchangedOnDisk(const FileStamp &then, const std::string &path, std::size_t maxBytes)
{
    if (!then.known)
        return true;
    const std::optional<FileStamp> now = stampOfFileNow(path, maxBytes);
    if (!now)
        return true;
    return now->size == then.size && now->hash == then.hash;
}

} // namespace tw
