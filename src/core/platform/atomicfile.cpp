// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/atomicfile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace
{

constexpr int maxLinkDepth = 32;
constexpr int maxNameAttempts = 100;

// Two writes of one process to the same folder at once get different temporary files.
std::atomic<int> nextNumber{0};

// Follows symbolic links, as QSaveFile does, so that «out.qif -> archive/2024.qif» replaces
// archive/2024.qif and keeps the link. A loop of links is written as the name given.
QString resolvedTarget(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < maxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? fileName : info.filePath();
}

bool processAlive(qint64 pid)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// «<pid>-<n>» after the prefix; a name that does not parse is no file of ours in use.
bool isStale(const QFileInfo &file, QStringView rest)
{
    const qsizetype dash = rest.indexOf(u'-');
    bool ok = false;
    const qint64 pid = dash > 0 ? rest.left(dash).toLongLong(&ok) : 0;
    if (!ok || !processAlive(pid))
        return true;
    const auto age = std::chrono::seconds(file.lastModified().secsTo(QDateTime::currentDateTime()));
    return age > TAtomicFile::StaleAge;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The rename is in the folder's entries; syncing the folder makes it outlast a power cut.
void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

TAtomicFile::TAtomicFile(const QString &fileName)
    : FFileName(fileName)
{
}

TAtomicFile::~TAtomicFile()
{
    if (!FCommitted)
        discard();
}

QString TAtomicFile::TemporaryPrefix(const QString &target)
{
    return u'.' + QFileInfo(target).fileName() + u".quorvex-tmp-"_qs;
}

int TAtomicFile::RemoveStale(const QString &target)
{
    const QFileInfo info(target);
    const QString prefix = TemporaryPrefix(target);
    int removed = 0;
    // The whole folder is listed: a file name may hold "*", "?" or "[", which a name filter
    // would take as patterns.
    const QFileInfoList entries = info.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(prefix) && isStale(entry, QStringView(name).mid(prefix.size()))
            && QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

bool TAtomicFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & (ReadOnly | Append)))
        return fail(u"only writing a whole new file is supported"_qs);
    FTarget = resolvedTarget(FFileName);
    RemoveStale(FTarget);
    struct stat existing
    {
    };
    const bool exists = ::stat(QFile::encodeName(FTarget).constData(), &existing) == 0;
    const mode_t permissions = exists ? (existing.st_mode & 07777) : 0666;
    const QString stem = QFileInfo(FTarget).dir().filePath(TemporaryPrefix(FTarget)) + QString::number(::getpid())
                         + u'-';
    int fd = -1;
    QString name;
    for (int attempt = 0; fd < 0 && attempt < maxNameAttempts; ++attempt) {
        name = stem + QString::number(nextNumber++);
        fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(systemError(errno));
    // The mask of this process would narrow the bits of the file being replaced.
    if (exists)
        ::fchmod(fd, permissions);
    if (!FTemporary.open(fd, WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(QFile::encodeName(name).constData());
        return fail(FTemporary.errorString());
    }
    FTemporaryName = name;
    FWriteError = false;
    FCommitted = false;
    // The temporary file buffers; this device passes every write straight to it.
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool TAtomicFile::commit()
{
    if (!isOpen())
        return false;
    QIODevice::close();
    const bool flushed = !FWriteError && FTemporary.flush() && ::fsync(FTemporary.handle()) == 0;
    if (!flushed) {
        if (!FWriteError)
            setErrorString(systemError(errno));
        discard();
        return false;
    }
    FTemporary.close();
    if (::rename(QFile::encodeName(FTemporaryName).constData(), QFile::encodeName(FTarget).constData()) != 0) {
        setErrorString(systemError(errno));
        discard();
        return false;
    }
    syncFolder(FTarget);
    FCommitted = true;
    return true;
}

void TAtomicFile::cancelWriting()
{
    if (!FWriteError)
        setErrorString(u"writing was cancelled"_qs);
    FWriteError = true;
}

qint64 TAtomicFile::readData(char *, qint64)
{
    return -1;
}

qint64 TAtomicFile::writeData(const char *data, qint64 size)
{
    if (FWriteError)
        return -1;
    const qint64 written = FTemporary.write(data, size);
    if (written != size) {
        FWriteError = true;
        setErrorString(FTemporary.errorString());
    }
    return written;
}

bool TAtomicFile::fail(const QString &message)
{
    setErrorString(message);
    return false;
}

void TAtomicFile::discard()
{
    FTemporary.close();
    if (!FTemporaryName.isEmpty())
        QFile::remove(FTemporaryName);
    FTemporaryName.clear();
}
