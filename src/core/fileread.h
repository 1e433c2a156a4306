#pragma once
// Reading a small file whole, for the readers of outside text: a file far
// larger than anything the program writes is refused before it is read.
//
// The file is opened once, without blocking and without becoming the
// controlling terminal, and its type is checked on the open descriptor,
// never on the name: a FIFO, a device or a folder swapped in for the file
// between a check and the open is refused instead of read (a FIFO would
// block for ever, /dev/zero never ends).

#include "core/filestamp.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tw
{

struct FileRead {
    bool ok = false;
    std::string bytes;
    std::string error; // why it was not read, in the user's words
    int err = 0;       // the system's error number when the open failed, else 0
    FileStamp stamp;   // of what was read, when ok
};

// The bytes of an ordinary file of at most `maxBytes`. A missing or
// unreadable file, a folder, a device, or a file above the limit (the reason
// `tooLarge`) fails. A file that grows past the limit while it is read is
// cut at maxBytes + 1 bytes, so the caller's parser refuses it.
FileRead readBoundedFile(const std::string &path, std::size_t maxBytes,
                         const std::string &tooLarge);

// As readBoundedFile, but a longer file is not refused: its first
// `maxBytes` bytes are the result (for a line of settings, where what
// follows is ignored anyway).
FileRead readFileStart(const std::string &path, std::size_t maxBytes);

// What a reader of outside text checks before it reads a line: the size, a
// UTF-16 text (known by its byte-order mark), and a UTF-8 byte-order mark
// that a text editor may put in front.
struct TextRules {
    std::size_t maxBytes = static_cast<std::size_t>(-1);
    std::string_view tooLarge; // why a text above maxBytes is refused
    std::string_view utf16;    // why a UTF-16 text is refused; empty: not looked for
};

struct TextStart {
    bool ok = false;
    std::string_view text; // the bytes without their byte-order mark, when ok
    std::string error;     // else why they are refused
};

// The text of `bytes` by `rules`: the view points into `bytes`.
TextStart textStart(std::string_view bytes, const TextRules &rules);

// readBoundedFile with the size limit and message of `rules`, so that a file
// is refused in the same words as the same bytes handed to textStart.
FileRead readTextFile(const std::string &path, const TextRules &rules);

} // namespace tw
