#pragma once
// The data file a tool holds (a ".qvs" investment database or a ".qvw" net
// worth file): its whole path, its lock and what was last read from it or
// written to it. The two tools that keep files open and save them through
// this one piece, so both keep the same rules:
//
// - One writer per file: opening or saving takes the file's lock
//   (DataFileLock). A file another running copy holds opens read-only, if
//   the user wants it so, and its save asks for another name.
// - A file changed on disk since it was read (by anyone) is not overwritten
//   without asking; nothing is written until the question is answered, and
//   "Overwrite" keeps the other version for good (changedOnDiskPath).
// - Every save keeps a backup and writes atomically (core/safewrite.h); a
//   failed save says that nothing was saved and the file on disk is as it
//   was.
// - The save dialog starts in the folder the file came from, with its name.

#include "core/filestamp.h"
#include "widgets/dialogs.h"
#include "widgets/folderdialog.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QDateTime;
class QWidget;

namespace tw
{

class DataFileLock;

// "Changed File in Memory": asked before changes not yet saved are thrown
// away. True only for an explicit No; Yes, Esc and the box's close button go
// back to the work.
bool mayDiscardChangedFile(QWidget *parent, const QString &question, MsgIcon icon);

// Where a save goes, decided before anything is written.
struct SavePlace {
    std::string path;     // written without the dialog; empty: the dialog asks
    std::string proposal; // what the dialog proposes: a whole path, or empty
    QString why;          // one line said before the dialog; empty when none
};
// `held`: the whole path of the file in memory (empty for a new file);
// `readOnly`: it was opened while another copy held it; `inPlace`: Ctrl+S;
// `writable`: whether this process may write `held`; `documents`: the
// folder a copy of the user's own goes to when it cannot go back.
SavePlace savePlace(const std::string &held, bool readOnly, bool inPlace, bool writable,
                    const QString &documents);
// The first of "home (2).qvw", "home (3).qvw" ... that `folder` does not
// hold, as a whole path (`name` may be a whole path; its name counts).
std::string freeCopyPath(const QString &folder, const std::string &name);
// The line said when `path` cannot be written.
QString cannotWriteThere(const std::string &path);
// Where "Overwrite" keeps the version another program wrote: beside the
// file, "NAME (changed on disk 2026-12-14 21-05-09).EXT", a name no save
// takes again (" 2" and on after the time when that one is taken).
std::string changedOnDiskPath(const std::string &path, const QDateTime &when);

class DataFile
{
  public:
    struct Kind {
        FileTask saveTask;
        const char *extension; // ".qvw", given to a name typed without one
        const char *notSaved;  // "The statement was not saved" / "The records were not saved"
        std::size_t maxBytes;  // the reader's limit, for the changed-on-disk check
    };

    explicit DataFile(const Kind &kind);
    ~DataFile();
    DataFile(const DataFile &) = delete;
    DataFile &operator=(const DataFile &) = delete;

    // The whole path of the file in memory; empty when it came from no file.
    const std::string &path() const { return path_; }
    // True when the file was opened while another copy held it.
    bool readOnly() const { return readOnly_; }
    // True while this copy holds the file's lock.
    bool locked() const;

    // The right to read a file into the tool: its lock, taken (or shared
    // with the file already held), or none when no lock can be made there.
    struct Claim {
        std::string path;
        std::shared_ptr<DataFileLock> lock;
        bool readOnly = false;
    };
    // Before a file is read: takes its lock. When another copy holds it,
    // says who and offers to open it read-only; nullopt when the user
    // cancels (the tool then keeps what it has).
    std::optional<Claim> claim(QWidget *parent, const std::string &path);
    // The file was read whole: the tool holds it now (the lock of the file
    // held before, if another, goes).
    void opened(Claim claim, const FileStamp &stamp);
    // The tool drops its file (nothing in memory comes from a file now).
    void close();

    // Saves `bytes`. In place (Ctrl+S): to the file in memory without the
    // dialog, when it has one that this copy may write; otherwise, and for
    // the buttons, through the save dialog. True when the file was written.
    bool save(QWidget *parent, std::string_view bytes, bool inPlace);

  private:
    enum class Target { Write, Choose, Stop };
    Target checkTarget(QWidget *parent, const std::string &path,
                       std::shared_ptr<DataFileLock> &lock, std::string &keepOther);

    Kind kind_;
    std::string path_;
    std::shared_ptr<DataFileLock> lock_;
    FileStamp stamp_;
    bool readOnly_ = false;
};

} // namespace tw
