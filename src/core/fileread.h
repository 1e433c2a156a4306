#pragma once
// Reading a small file whole, for the readers of outside text: a file far
// larger than anything the program writes is refused before it is read.

#include <cstddef>
#include <string>

namespace tw
{

struct FileRead {
    bool ok = false;
    std::string bytes;
    std::string error; // why it was not read, in the user's words
};

// The bytes of an ordinary file of at most `maxBytes`. A missing or
// unreadable file, a folder, a device, or a file above the limit (the reason
// `tooLarge`) fails. A file that grows past the limit while it is read is
// cut at maxBytes + 1 bytes, so the caller's parser refuses it.
FileRead readBoundedFile(const std::string &path, std::size_t maxBytes,
                         const std::string &tooLarge);

} // namespace tw
