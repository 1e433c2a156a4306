#include "widgets/datafilelock.h"

#include "core/safewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw
{

namespace
{

// A lock file is a few short lines; anything longer is not one of ours.
constexpr qsizetype kMaxLockBytes = 4096;

// The contents of the lock file, or null when there is none to read (gone,
// not an ordinary file). Not blocking: a pipe put there must not hang.
QByteArray readLock(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    struct stat st {
    };
    QByteArray bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes = QByteArray(""); // empty, not null: the file is there
        char buf[kMaxLockBytes];
        ssize_t n = 0;
        while ((n = ::read(fd, buf, sizeof buf)) > 0 && bytes.size() < kMaxLockBytes)
            bytes.append(buf, n);
    }
    ::close(fd);
    return bytes;
}

struct LockInfo {
    bool known = false; // the lines could be read
    qint64 pid = 0;
    QString program, host;
    QByteArray bootId;
};

// The lines the toolkit's lock files hold too: process, program, computer,
// machine id, boot id.
LockInfo lockInfo(const QByteArray &contents)
{
    LockInfo info;
    const QList<QByteArray> lines = contents.split('\n');
    if (lines.size() < 3)
        return info;
    bool number = false;
    info.pid = lines[0].trimmed().toLongLong(&number);
    if (!number || info.pid <= 0)
        return info;
    info.known = true;
    info.program = QString::fromUtf8(lines[1]);
    info.host = QString::fromUtf8(lines[2]);
    if (lines.size() > 4)
        info.bootId = lines[4].trimmed();
    return info;
}

bool processGone(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A lock of this computer whose process is gone, or one made before the
// computer was last started, holds nothing. Machine ids and program names
// may differ (a cloned system, another version): they do not keep it.
bool staleHere(const LockInfo &info)
{
    if (!info.known || info.host != QSysInfo::machineHostName())
        return false;
    const QByteArray boot = QSysInfo::bootUniqueId();
    if (!info.bootId.isEmpty() && !boot.isEmpty() && info.bootId != boot)
        return true;
    return info.pid != QCoreApplication::applicationPid() && processGone(info.pid);
}

// Something unique to this one lock, so that a lock made again later by
// the same process is told from it.
QByteArray creationMark()
{
    static unsigned counter = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return QByteArray::number(static_cast<qint64>(
               std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())) +
           '-' + QByteArray::number(++counter);
}

} // namespace

QString DataFileLock::lockPathFor(const std::string &path)
{
    const QFileInfo info(QString::fromStdString(path));
    const QString canonical = info.canonicalFilePath();
    const QString file = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    return QFile::decodeName(
        QByteArray::fromStdString(sidePath(QFile::encodeName(file).toStdString(), ".lock")));
}

DataFileLock::DataFileLock(const std::string &path) : lockPath_(lockPathFor(path))
{
    // Twice at most: once more after a stale lock went.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (tryCreate()) {
            state_ = State::Held;
            return;
        }
        if (state_ == State::NotPossible)
            return;
        const QByteArray contents = readLock(lockPath_);
        if (contents.isNull())
            continue; // its holder removed it meanwhile
        if (!takeOverIfStale(contents))
            break;
    }
    state_ = State::HeldByOther;
    made_ = QFileInfo(lockPath_).lastModified();
    const LockInfo info = lockInfo(readLock(lockPath_));
    if (!info.known) {
        holder_ = QStringLiteral("a program that left no name in %1")
                      .arg(QDir::toNativeSeparators(lockPath_));
        return;
    }
    holder_ = QStringLiteral("process %1").arg(info.pid);
    if (!info.program.isEmpty())
        holder_ += QStringLiteral(" of %1").arg(info.program);
    if (!info.host.isEmpty())
        holder_ += QStringLiteral(" on the computer \"%1\"").arg(info.host);
}

bool DataFileLock::tryCreate()
{
    const QByteArray name = QFile::encodeName(lockPath_);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        state_ = errno == EEXIST ? State::HeldByOther : State::NotPossible;
        return false;
    }
    const QByteArray contents = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                QCoreApplication::applicationName().toUtf8() + '\n' +
                                QSysInfo::machineHostName().toUtf8() + '\n' +
                                QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() +
                                '\n' + creationMark() + '\n';
    const bool whole = ::write(fd, contents.constData(),
                               static_cast<std::size_t>(contents.size())) == contents.size();
    ::close(fd);
    if (!whole) { // a full disk: a lock that says nothing would block others
        ::unlink(name.constData());
        state_ = State::NotPossible;
        return false;
    }
    written_ = contents;
    return true;
}

bool DataFileLock::takeOverIfStale(const QByteArray &contents)
{
    bool stale = staleHere(lockInfo(contents));
    // A lock file that says nothing (its writer ended between making and
    // filling it) and has stayed so for a while is nobody's.
    if (!stale && !lockInfo(contents).known)
        stale = QFileInfo(lockPath_).lastModified().secsTo(QDateTime::currentDateTime()) > 10;
    // Removed only while it still holds what was judged: another copy may
    // have taken it over just now.
    return stale && readLock(lockPath_) == contents &&
           ::unlink(QFile::encodeName(lockPath_).constData()) == 0;
}

QString DataFileLock::clearingAdvice() const
{
    return QStringLiteral("Its lock file is %1, made %2. If that copy is no longer running (it "
                          "ended in a crash, or its computer was switched off), delete the lock "
                          "file and open the file again.")
        .arg(QDir::toNativeSeparators(lockPath_),
             made_.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

DataFileLock::~DataFileLock()
{
    // A lock the user deleted and another copy made again is that copy's.
    if (state_ == State::Held && readLock(lockPath_) == written_)
        ::unlink(QFile::encodeName(lockPath_).constData());
}

} // namespace tw
