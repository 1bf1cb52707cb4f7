/*
 * Fills a FileIdentity from stat, which follows symbolic links; an empty path or a failed stat
 * returns the default identity of no file.
 */
#include "FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace ovra {

FileIdentity FileIdentity::of(const QString& path) {
    FileIdentity identity;
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return identity;
    identity.present = true;
    identity.size = info.st_size;
    identity.modifiedSeconds = info.st_mtim.tv_sec;
    identity.modifiedNanoseconds = info.st_mtim.tv_nsec;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    return identity;
}

} // namespace ovra
