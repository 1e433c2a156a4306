#pragma once
// One writer per data file: a tool that holds a ".qvs" or ".qvw" file takes
// a lock beside it, NAME.lock (the toolkit's lock file, which records the
// process, the host and the program). A second copy of the program finds
// the lock and is told who holds the file. A lock left by a copy that ended
// without removing it (a crash, a power cut) is found stale when its process
// is gone from this computer, and is taken over. A lock made on another
// computer (a shared network folder) is never taken over on a guess: its
// holder removes it, or the user deletes NAME.lock once sure that no copy
// there still has the file open.

#include <QString>

#include <memory>
#include <string>

class QLockFile;

namespace tw
{

class DataFileLock
{
  public:
    enum class State {
        Held,        // this copy holds the file
        HeldByOther, // another running copy holds it: see holder()
        NotPossible, // no lock can be made there (a read-only folder)
    };

    // Tries to lock the data file at `path`, at once, without waiting.
    explicit DataFileLock(const std::string &path);
    ~DataFileLock(); // releases a held lock
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    State state() const { return state_; }
    // The lock file's path ("/home/u/x.qvw.lock").
    const QString &lockPath() const { return lockPath_; }
    // Who holds the file, for the user: "process 1234 of Thriftwell on the
    // computer \"pc\"". Empty unless HeldByOther.
    const QString &holder() const { return holder_; }

    // The lock file beside a data file: beside the file a symbolic link
    // names, so two links to one file share one lock.
    static QString lockPathFor(const std::string &path);

  private:
    std::unique_ptr<QLockFile> lock_;
    QString lockPath_;
    QString holder_;
    State state_ = State::NotPossible;
};

} // namespace tw
