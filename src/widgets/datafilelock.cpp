#include "widgets/datafilelock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>

namespace tw
{

QString DataFileLock::lockPathFor(const std::string &path)
{
    const QFileInfo info(QString::fromStdString(path));
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical) + QStringLiteral(".lock");
}

DataFileLock::DataFileLock(const std::string &path) : lockPath_(lockPathFor(path))
{
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Stale only when its process is gone from this computer: a copy that
    // holds a file for hours still holds it.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        state_ = State::Held;
        return;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        state_ = State::NotPossible;
        return;
    }
    state_ = State::HeldByOther;
    qint64 pid = 0;
    QString host, program;
    if (lock_->getLockInfo(&pid, &host, &program)) {
        holder_ = QStringLiteral("process %1").arg(pid);
        if (!program.isEmpty())
            holder_ += QStringLiteral(" of %1").arg(program);
        if (!host.isEmpty())
            holder_ += QStringLiteral(" on the computer \"%1\"").arg(host);
        return;
    }
    // A lock file that says nothing (its writer ended between making and
    // filling it) and has stayed so for a while is nobody's.
    const QFileInfo info(lockPath_);
    if (info.lastModified().secsTo(QDateTime::currentDateTime()) > 10 &&
        lock_->removeStaleLockFile() && lock_->tryLock(0)) {
        state_ = State::Held;
        return;
    }
    holder_ = QStringLiteral("a program that left no name in %1").arg(lockPath_);
}

DataFileLock::~DataFileLock() = default; // QLockFile unlocks what it holds

} // namespace tw
