#pragma once
// What a tool read from (or last wrote to) its data file, kept so that a
// save can tell whether someone else changed the file since: another copy
// of the program without a lock, a sync tool, another editor.
//
// The content decides: the size and a hash of the bytes. The modification
// time is kept for the message, but alone it proves nothing (sync tools
// touch it without a change, coarse file systems miss a change within
// their tick).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw
{

struct FileStamp {
    bool known = false; // false: nothing was read or written yet
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // since the epoch
    std::uint64_t hash = 0;      // of the bytes
};

// FNV-1a, 64 bits: a change of the bytes changes it for all practical
// purposes (this guards against accidents, not against an attacker).
std::uint64_t contentHash(std::string_view bytes);

// The stamp of `bytes` as a file modified at `modifiedNs`.
FileStamp stampOf(std::string_view bytes, std::int64_t modifiedNs);

// The stamp of the file at `path` now, read through the bounded reader
// (`maxBytes`); nullopt when there is no file there. A file that cannot be
// read (or a folder, a device) gives a stamp that matches nothing.
std::optional<FileStamp> stampOfFileNow(const std::string &path, std::size_t maxBytes);

// True when the file at `path` still holds what `then` describes. A file
// that is gone counts as unchanged: writing it again loses nothing.
bool unchangedOnDisk(const FileStamp &then, const std::string &path, std::size_t maxBytes);

} // namespace tw
