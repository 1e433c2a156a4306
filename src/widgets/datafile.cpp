/*
 * Keeps a window's document file: a lock claimed against other copies of the program, the
 * read-only state that follows when another copy holds it, and a stamp of the file on disk so a
 * save can see whether something else wrote it. claim runs before the file is read, and its Claim
 * is handed to opened once reading succeeds. save works out a place with savePlace, asks for a
 * name where needed, checks the target with checkTarget, then writes with a backup and records the
 * new path, lock and stamp; close forgets them all. The free functions build names for copies: a
 * numbered free name and a stamped name for a version changed on disk.
 */
#include "widgets/datafile.h"

#include "core/fileread.h"
#include "core/safewrite.h"
#include "widgets/datafilelock.h"
#include "widgets/dialogs.h"
#include "widgets/hourglass.h"
#include "widgets/userfiles.h"

#include <QDir>
#include <QDateTime>
#include <QFileInfo>

#include <sys/stat.h>

namespace tw
{

namespace
{
const char *const kInUseTitle = "File in Use";

QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}

// The file name alone, without its folder, in double quotes, as every message here shows it.
QString quotedName(const std::string &path)
{
    return QLatin1Char('"') + QFileInfo(qs(path)).fileName() + QLatin1Char('"');
}

// The version another program wrote, kept for good beside the file before
// it is overwritten (the backup is replaced by the next save).
bool keepOtherVersion(const std::string &path, const std::string &keep, std::string *error)
{
    // keep is set only when the user chose to overwrite a file changed on disk; otherwise it is
    // empty and nothing is copied.
    if (keep.empty())
        return true;
    struct stat st {
    };
    // Gone, or no file at all (the save refuses that): nothing to keep.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    // Reads as many bytes as stat has just reported, so the copy holds the file as it stood at
    // that moment.
    const FileRead other = readFileStart(path, static_cast<std::size_t>(st.st_size));
    if (!other.ok) {
        if (error)
            *error = "The version on disk could not be kept: " + other.error;
        return false;
    }
    // The copy goes to its own name, so the file itself is untouched until the save writes over
    // it.
    return writeFileAtomically(keep, other.bytes, error);
}

// Modification time in nanoseconds, or 0 when stat fails: 5 s and 250 ns give 5000000250.
std::int64_t modifiedNsNow(const std::string &path)
{
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
} // namespace

bool mayDiscardChangedFile(QWidget *parent, const QString &question, MsgIcon icon)
{
    // Only a No answer lets the caller discard the changes in memory; any other answer keeps them.
    return dialogs().message(parent, question, QStringLiteral("Changed File in Memory"),
                             MsgButtons::YesNoKeepsWork, icon) == MsgResult::No;
}

// An empty path in the result means the save dialog must be shown, starting at proposal; why, when
// set, is told first. The cases are tried in order: a new file, a read-only one, one that cannot
// be written, and only then the held file, which is written straight back only for an in-place
// save.
SavePlace savePlace(const std::string &held, bool readOnly, bool inPlace, bool writable,
                    const QString &documents)
{
    SavePlace place;
    if (held.empty())
        return place; // a new file: the dialog, where the user's files go
    if (readOnly) {
        place.proposal = freeCopyPath(documents, held);
        place.why = QStringLiteral("%1 is open read-only here: another copy of the program holds "
                                   "it. Choose a name for your copy.")
                        .arg(quotedName(held));
        return place;
    }
    if (!writable) {
        place.proposal = QDir(documents).filePath(QFileInfo(qs(held)).fileName()).toStdString();
        place.why = cannotWriteThere(held);
        return place;
    }
    place.proposal = held;
    if (inPlace)
        place.path = held;
    return place;
}

// Tries "stem (2).ext", "stem (3).ext" and so on until a name is free: "data.csv" with "data
// (2).csv" taken gives "data (3).csv". A name without a suffix gets no dot; the loop ends only on
// a free name.
std::string freeCopyPath(const QString &folder, const std::string &name)
{
    const QFileInfo file(qs(name));
    const QString stem = file.completeBaseName();
    const QString ext = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QDir dir(folder);
    for (int n = 2;; ++n) {
        const QString candidate =
            dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext));
        if (!QFileInfo::exists(candidate))
            return candidate.toStdString();
    }
}

QString cannotWriteThere(const std::string &path)
{
    const QFileInfo file(qs(path));
    // A file marked read-only in a folder of the user's own is not a folder
    // problem.
    if (file.exists() && folderWritable(file.absolutePath()))
        return QStringLiteral("%1 is marked read-only; choose where to keep your copy.")
            .arg(quotedName(path));
    return QStringLiteral("%1 is in a folder you cannot write to; choose where to keep your copy.")
        .arg(quotedName(path));
}

std::string changedOnDiskPath(const std::string &path, const QDateTime &when)
{
    const QFileInfo info(qs(path));
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot counts as part of the stem, so a name like ".cfg" has no extension and the
    // stamp goes after the whole name.
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    // The stamp uses hyphens in the time, giving names like "data (changed on disk <date>
    // HH-mm-ss).csv", with a number before the closing bracket from the second try on.
    const QString stamp = QStringLiteral(" (changed on disk %1")
                              .arg(when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    // A path without a slash gives a bare name, with no folder in front.
    const QString folder = path.find('/') == std::string::npos ? QString() : info.path() + '/';
    // Two saves within a second keep two copies.
    for (int n = 1;; ++n) {
        const QString tail =
            stamp + (n > 1 ? QStringLiteral(" %1)").arg(n) : QStringLiteral(")")) + ext;
        const std::string candidate =
            (folder +
             QString::fromStdString(fittedFileName(stem.toStdString(), tail.toStdString())))
                .toStdString();
        struct stat st {
        };
        // lstat is used, so even a dangling link counts as a taken name.
        if (::lstat(candidate.c_str(), &st) != 0)
            return candidate;
    }
}

DataFile::DataFile(const Kind &kind) : kind_(kind) {}

DataFile::~DataFile() = default;

bool DataFile::locked() const
{
    // False both when no lock could be made and when another copy holds it.
    return lock_ && lock_->state() == DataFileLock::State::Held;
}

std::optional<DataFile::Claim> DataFile::claim(QWidget *parent, const std::string &path)
{
    Claim c;
    c.path = path;
    // Opening again the file already held: its lock stays.
    if (locked() && DataFileLock::lockPathFor(path) == lock_->lockPath()) {
        c.lock = lock_;
        return c;
    }
    auto lock = std::make_shared<DataFileLock>(path);
    switch (lock->state()) {
    case DataFileLock::State::Held:
        c.lock = std::move(lock);
        return c;
    case DataFileLock::State::NotPossible:
        // A folder where no lock can be made (read-only, say) still lets the
        // file be read; the check before a save still guards it.
        return c;
    case DataFileLock::State::HeldByOther:
        break;
    }
    const MsgResult answer = dialogs().message(
        parent,
        QStringLiteral("%1 is open in another copy of the program (%2).\n\n"
                       "You may open it read-only: you can look at it and change it here, but "
                       "your changes must be saved under another name.\n\n%3")
            .arg(quotedName(path), lock->holder(), lock->clearingAdvice()),
        QLatin1String(kInUseTitle), MsgButtons::ReadOnlyCancel, MsgIcon::Warning);
    // Any answer but ReadOnly cancels the open.
    if (answer != MsgResult::ReadOnly)
        return std::nullopt;
    c.readOnly = true;
    return c;
}

void DataFile::opened(Claim claim, const FileStamp &stamp)
{
    // The previous lock is replaced; it ends only once nothing else shares it.
    path_ = std::move(claim.path);
    lock_ = std::move(claim.lock);
    readOnly_ = claim.readOnly;
    stamp_ = stamp;
}

void DataFile::close()
{
    path_.clear();
    lock_.reset();
    readOnly_ = false;
    stamp_ = {};
}

DataFile::Target DataFile::checkTarget(QWidget *parent, const std::string &path,
                                       std::shared_ptr<DataFileLock> &lock, std::string &keepOther)
{
    // Whether the target maps to the same lock as the file this window holds.
    const bool own =
        !path_.empty() && DataFileLock::lockPathFor(path) == DataFileLock::lockPathFor(path_);
    if (own && locked()) {
        lock = lock_;
    } else {
        auto claimed = std::make_shared<DataFileLock>(path);
        if (claimed->state() == DataFileLock::State::HeldByOther) {
            const bool exists = QFileInfo::exists(qs(path));
            dialogs().message(
                parent,
                QStringLiteral("%1 is open in another copy of the program (%2), which may save "
                               "it.\n\n%3: %4 Save under another name, or close "
                               "the file in the other copy and save again.\n\n%5")
                    .arg(quotedName(path), claimed->holder(), QLatin1String(kind_.notSaved),
                         exists ? QStringLiteral("the file on disk is unchanged.")
                                : QStringLiteral("no file was made."),
                         claimed->clearingAdvice()),
                QLatin1String(kInUseTitle), MsgButtons::Ok, MsgIcon::Warning);
            return Target::Stop;
        }
        if (claimed->state() == DataFileLock::State::Held)
            lock = std::move(claimed);
    }
    // Only the held file is checked for outside changes, and only when its stamp is known; a new
    // target has nothing to compare with.
    if (own && stamp_.known && !unchangedOnDisk(stamp_, path, kind_.maxBytes)) {
        // The keep name is worked out before asking, so the question can name it.
        const std::string keep = changedOnDiskPath(path, QDateTime::currentDateTime());
        const MsgResult answer = dialogs().message(
            parent,
            QStringLiteral("%1 has changed on disk since you opened it: another program or "
                           "another copy of this one has written it.\n\n"
                           "Overwrite it with what is in memory (what it holds now is kept as "
                           "%2), save under another name, or cancel?")
                .arg(quotedName(path), quotedName(keep)),
            QStringLiteral("File Changed on Disk"), MsgButtons::OverwriteSaveAsCancel,
            MsgIcon::Warning);
        switch (answer) {
        case MsgResult::Overwrite:
            keepOther = keep;
            return Target::Write;
        case MsgResult::SaveAs:
            return Target::Choose;
        default:
            return Target::Stop;
        }
    }
    return Target::Write;
}

bool DataFile::save(QWidget *parent, std::string_view bytes, bool inPlace)
{
    // With no file held, writable counts as true, so savePlace sends the save to the dialog.
    const SavePlace place = savePlace(path_, readOnly_, inPlace,
                                      path_.empty() || mayWriteFile(path_), documentsFolder());
    std::string path = place.path;
    std::string proposal = place.proposal;
    if (!place.why.isEmpty())
        dialogs().message(parent, place.why, QLatin1String(kSaveDialogTitle), MsgButtons::Ok,
                          MsgIcon::Information);
    // Each pass ends by writing, returning false, or going back to the dialog with path cleared.
    for (;;) {
        if (path.empty()) {
            const std::optional<ChosenFile> chosen = chooseFile(kind_.saveTask, proposal, parent);
            if (!chosen)
                return false;
            // A folder that cannot take the file is said now, not by a
            // failed write; the dialog comes back in the documents folder.
            if (!mayWriteFile(chosen->path)) {
                dialogs().message(parent, cannotWriteThere(chosen->path),
                                  QLatin1String(kSaveDialogTitle), MsgButtons::Ok,
                                  MsgIcon::Information);
                proposal = QDir(documentsFolder())
                               .filePath(QFileInfo(qs(chosen->path)).fileName())
                               .toStdString();
                continue;
            }
            QString chosenPath = qs(chosen->path);
            if (QFileInfo(chosenPath).suffix().isEmpty()) {
                // The dialog asked about the name as typed, not this one.
                chosenPath += QLatin1String(kind_.extension);
                // Adding the extension to the name of the file already held asks nothing, since
                // that file is the one being saved.
                const bool own =
                    !path_.empty() && DataFileLock::lockPathFor(chosenPath.toStdString()) ==
                                          DataFileLock::lockPathFor(path_);
                if (!own && QFileInfo::exists(chosenPath) &&
                    dialogs().message(parent,
                                      QStringLiteral("%1 already exists.\nDo you want to replace "
                                                     "it?")
                                          .arg(QFileInfo(chosenPath).fileName()),
                                      QLatin1String(kSaveDialogTitle), MsgButtons::YesNo,
                                      MsgIcon::Warning) != MsgResult::Yes)
                    continue;
            }
            path = chosenPath.toStdString();
        }
        std::shared_ptr<DataFileLock> lock;
        std::string keepOther;
        const Target target = checkTarget(parent, path, lock, keepOther);
        if (target == Target::Stop)
            return false;
        if (target == Target::Choose) {
            path.clear();
            continue;
        }
        // Read before writing, so a failure can say whether the disk file is unchanged or none was
        // made.
        const bool existed = QFileInfo::exists(qs(path));
        std::string error;
        Hourglass hourglass;
        // The disk version is copied first; if that copy fails nothing is written.
        if (!keepOtherVersion(path, keepOther, &error) ||
            !writeFileKeepingBackup(path, bytes, &error)) {
            lock.reset(); // a new file's lock is not kept while the message is up
            hourglass.done();
            dialogs().message(parent,
                              qs(error) + QStringLiteral("\n\n") + QLatin1String(kind_.notSaved) +
                                  (existed ? QStringLiteral(": the file on disk is unchanged.")
                                           : QStringLiteral(": no file was made.")),
                              QStringLiteral("Saving Error"), MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
        // Only after a successful write does the window take the new path and its lock and stop
        // being read-only.
        path_ = path;
        lock_ = std::move(lock);
        readOnly_ = false;
        // The stamp pairs the bytes just written with the time stat reports right after the write,
        // so the next save sees only later changes.
        stamp_ = stampOf(bytes, modifiedNsNow(path));
        return true;
    }
}

} // namespace tw
