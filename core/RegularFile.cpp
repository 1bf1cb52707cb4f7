#include "RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

QString errnoText(int code) {
    return qt_error_string(code);
}

QString notRegular(mode_t mode) {
    const char* what = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "not a file";
    return QStringLiteral("not a regular file (%1)").arg(QLatin1String(what));
}

QString tooLarge(qint64 maxBytes) {
    const bool gigabytes = maxBytes >= (qint64(1) << 30);
    const qint64 amount = gigabytes ? maxBytes >> 30 : maxBytes >> 20;
    return amount > 0 ? QStringLiteral("larger than the limit of %1 %2")
                            .arg(amount)
                            .arg(QLatin1String(gigabytes ? "GB" : "MB"))
                      : QStringLiteral("larger than the limit of %1 bytes").arg(maxBytes);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

ssize_t readSome(int fd, char* into, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(fd, into, room);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// Reads to the end straight into the result, sized by what the file held when opened; only a
// file that grows while it is read takes the detour through a chunk, and one that grows past
// the limit is refused.
QString readAll(int fd, qint64 expected, qint64 maxBytes, QByteArray& bytes) {
    QByteArray data(qsizetype(expected), Qt::Uninitialized);
    qsizetype used = 0;
    char chunk[64 * 1024];
    for (;;) {
        const bool full = used == data.size();
        const ssize_t got = full
                                ? readSome(fd, chunk, sizeof chunk)
                                : readSome(fd, data.data() + used, std::size_t(data.size() - used));
        if (got < 0)
            return errnoText(errno);
        if (got == 0)
            break;
        if (full) {
            if (used + got > maxBytes)
                return tooLarge(maxBytes);
            data.append(chunk, qsizetype(got));
        }
        used += qsizetype(got);
    }
    data.truncate(used);
    bytes = std::move(data);
    return {};
}

// QSaveFile sometimes reports a failed write as "Unknown error"; errno, taken right after the
// failing call, then names the real cause, such as a full disk.
QString reasonOf(const QFileDevice& file, int savedErrno) {
    const QString text = file.errorString();
    const bool vague = text.isEmpty() ||
                       text == QCoreApplication::translate("QIODevice", "Unknown error") ||
                       text == QLatin1String("Unknown error");
    return vague && savedErrno != 0 ? errnoText(savedErrno) : text;
}

// What stops a file from being written at `target`, as the system says it: QSaveFile's own
// text for an existing file it may not replace ("Existing file ... is not writable") names
// neither the cause, such as a read-only file system, nor leaves it in errno. The folder must
// take the temporary file too.
int writeBlocker(const QString& target) {
    const QByteArray file = QFile::encodeName(target);
    if (::access(file.constData(), F_OK) == 0 && ::access(file.constData(), W_OK) != 0)
        return errno;
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    return ::access(folder.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

} // namespace

QString RegularFile::read(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    struct stat named {};
    // Opening a named pipe for reading waits for a writer, so look before opening.
    if (::stat(native.constData(), &named) != 0)
        return errnoText(errno);
    if (!S_ISREG(named.st_mode))
        return notRegular(named.st_mode);
    // Non-blocking and checked again once open: the name may have been replaced meanwhile.
    const Descriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0)
        return errnoText(errno);
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0)
        return errnoText(errno);
    if (!S_ISREG(opened.st_mode))
        return notRegular(opened.st_mode);
    if (opened.st_size > maxBytes)
        return tooLarge(maxBytes);
    return readAll(file.fd, opened.st_size, maxBytes, bytes);
}

QString RegularFile::finalTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

QString RegularFile::replace(const QString& path, const QByteArray& bytes) {
    const QString target = finalTarget(path);
    struct stat existing {};
    if (::lstat(QFile::encodeName(target).constData(), &existing) == 0) {
        if (S_ISLNK(existing.st_mode))
            return errnoText(ELOOP);
        if (!S_ISREG(existing.st_mode))
            return notRegular(existing.st_mode);
    }
    QSaveFile file(target);
    errno = 0;
    // Unbuffered: a buffered write that fails while commit() flushes it goes unnoticed, and
    // the file cut short would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int openErrno = errno;
        const int blocker = writeBlocker(target);
        return blocker != 0 ? errnoText(blocker) : reasonOf(file, openErrno);
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString reason = reasonOf(file, errno);
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit())
        return reasonOf(file, errno);
    return {};
}

} // namespace ovra
