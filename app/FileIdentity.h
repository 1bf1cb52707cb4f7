#pragma once

#include <QString>
#include <QtGlobal>

namespace ovra {

// Which version of a file is on disk, told apart without reading it: its size, its
// modification time and the inode the name leads to. Another program's save changes at least
// one of them; an atomic save, which renames a new file over the old one, always changes the
// inode. Symbolic links are followed, as saving follows them.
class FileIdentity {
public:
    // An absent or unreadable file has the identity of no file.
    static FileIdentity of(const QString& path);

    bool exists() const { return present; }
    bool operator==(const FileIdentity&) const = default;

private:
    bool present = false;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    quint64 device = 0;
    quint64 inode = 0;
};

} // namespace ovra
