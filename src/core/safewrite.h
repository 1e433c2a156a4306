#pragma once
// The one way every file of the program is written.
//
// The bytes go to a new temporary file in the target's folder, which is
// written in full, flushed to the disk and closed, each step checked, and
// only then renamed over the target. A failure at any step removes the
// temporary file and leaves the old file exactly as it was.
//
// A write past the process's file-size limit raises SIGXFSZ, which would
// end the program. The routine ignores that signal while it runs (and puts
// the previous handling back before it returns), so such a write fails with
// EFBIG and is reported like any other failure. The program has one thread,
// so changing the handling for the duration is safe.

#include <cstddef>
#include <string>
#include <string_view>

namespace tw
{

// Replaces (or creates) the file at `path` with `bytes`. Only an ordinary
// file is replaced: a device, a pipe, a socket or a folder at `path` (or
// where its link leads) is refused with a message that names it, and
// nothing is written. An existing file
// keeps its permission bits; a new one gets the usual 0666 less the umask.
// An existing file we may not write (marked read-only) is left alone and
// the call fails.
// A symbolic link is followed, so the file it names is replaced, not the
// link. On failure returns false and, when `error` is given, a message that
// names the file and the cause (e.g. "the disk is full").
bool writeFileAtomically(const std::string &path, std::string_view bytes, std::string *error);

// The longest file name (in bytes) the usual file systems take.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// `stem` followed by `tail` as one file name. A name that would be longer
// than kMaxFileNameBytes keeps the start of `stem` and "~" with a hash of
// the whole stem in place of the rest, so that it fits and every copy of
// the program arrives at the same name for the same stem.
std::string fittedFileName(std::string_view stem, std::string_view tail);

// A file kept beside `path` under its whole name and `suffix` ("x.qvw" and
// ".lock" give "x.qvw.lock"), fitted by fittedFileName.
std::string sidePath(const std::string &path, std::string_view suffix);

// The name of the backup `writeFileKeepingBackup` keeps of `path`: the
// file's whole name with ".bak" added ("MYFILE.QVS.bak"), so that the
// backups of two files that differ only in their extension never meet.
// A name too long for that is fitted (sidePath).
std::string backupPath(const std::string &path);

// Replaces the file at `path` as writeFileAtomically does, keeping the file
// it replaces as backupPath(path) (one generation: an older backup is
// replaced). The backup is written first, through writeFileAtomically, and
// the file only when the backup is whole, so at every moment the replaced
// contents are whole on the disk, in the file or in its backup. The backup
// gets the file's permission bits. A new file (nothing at `path`) gets no
// backup. When the backup cannot be written the file is left as it was and
// `error` says why.
bool writeFileKeepingBackup(const std::string &path, std::string_view bytes, std::string *error);

// The cause of a failed file operation in the user's words ("the disk is
// full", "a folder has that name" ...), from an errno value.
std::string fileErrorCause(int err);

} // namespace tw
