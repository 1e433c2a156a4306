#pragma once
// One writer per data file: a tool that holds a ".qvs" or ".qvw" file takes
// a lock beside it, NAME.lock, which records the process, the program, the
// computer, its machine and boot ids and a mark of this one lock (the lines
// the toolkit's own lock files hold, so older copies read it too). A second
// copy of the program finds the lock and is told who holds the file.
//
// A lock left by a copy that ended without removing it (a crash, a power
// cut) is taken over when it names this computer and its process is gone
// (or the computer has been started again since), whatever else it
// carries. A lock made on another computer (a shared network folder) is
// never taken over on a guess: its holder removes it, or the user deletes
// it once sure that no copy there still has the file open; the message
// names the file and says so.
//
// A copy removes only the lock it made itself: one the user deleted and
// another copy made again is that copy's.

#include <QDateTime>
#include <QString>

#include <string>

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
    ~DataFileLock(); // removes the lock when it is still the one made here
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    State state() const { return state_; }
    // The lock file's path ("/home/u/x.qvw.lock").
    const QString &lockPath() const { return lockPath_; }
    // Who holds the file, for the user: "process 1234 of Thriftwell on the
    // computer \"pc\"". Empty unless HeldByOther.
    const QString &holder() const { return holder_; }
    // For HeldByOther: the lock file, when it was made and how to clear it,
    // a paragraph of the "File in Use" message.
    QString clearingAdvice() const;

    // The lock file beside a data file: beside the file a symbolic link
    // names, so two links to one file share one lock. A name too long for
    // ".lock" gets a shortened one (core/safewrite.h sidePath), the same
    // in every copy.
    static QString lockPathFor(const std::string &path);

  private:
    bool tryCreate();
    bool takeOverIfStale(const QByteArray &contents);

    QString lockPath_;
    QString holder_;
    QDateTime made_;
    QByteArray written_; // what this copy wrote into the lock it holds
    State state_ = State::NotPossible;
};

} // namespace tw
