#pragma once
// The net worth file (".qvw"): 32 lines of comma-separated items, each
// ended by CR LF.
//
//   line 1         the two line counts, whole numbers (for information:
//                  reading recounts the lines)
//   lines 2 to 32  rows 1 to 31: asset description, asset amount,
//                  liability description, liability amount
//
// A description is a text in double quotes or empty; an amount a plain
// decimal ("500", "150.5", "-3", ".5") or empty.
//
// The reader accepts exactly that and nothing else: at most 64 KiB, a
// regular file; a byte-order mark is skipped and a file that is not valid
// UTF-8 is read as Windows-1252; empty lines after line 32 are tolerated,
// any other line refused, and so is a control byte other than tab, CR and
// LF (binary data). Amounts must be below 10^12 in magnitude (no exponents,
// "inf" or grouping) and are rounded to cents, halves to even; descriptions
// hold printable characters only (at most 200) and row 31, which no
// statement uses, must be empty. A refused file yields the cause and no
// statement, so the caller keeps what it has.

#include "core/filestamp.h"
#include "networth/networth.h"

#include <string>
#include <string_view>

namespace tw
{

inline constexpr std::size_t kMaxQvwBytes = 64 * 1024;
inline constexpr int kQvwLines = 32;

struct QvwRead {
    bool ok = false;
    Statement statement; // complete only when ok
    int line = 0;        // the file's line at fault; 0 when it is the whole file
    std::string error;   // why the file was refused, for the user (no file name)
    FileStamp stamp;     // of the bytes read, by readQvwFile
};

// The statement in a file's bytes.
QvwRead parseQvw(std::string_view bytes);
// Reads and parses the file at `path`.
QvwRead readQvwFile(const std::string &path);

struct QvwWrite {
    bool ok = false;
    std::string bytes;
    std::string error;
};

// The 32 lines of a statement. Line 1 holds the numbers of lines with a
// description among lines 1..30 (the counts a calculation finds).
QvwWrite qvwBytes(const Statement &s);
// Writes the file whole through writeFileKeepingBackup (the replaced file
// stays as its ".bak"): on failure the old file is untouched and `error`
// names the file and the cause.
bool writeQvwFile(const std::string &path, const Statement &s, std::string *error);

} // namespace tw
