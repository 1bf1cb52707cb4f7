#pragma once

#include <QByteArray>
#include <QString>

namespace ovra {

// Files read and written on the user's behalf. Only regular files of bounded size are read,
// so a name that leads to a pipe or a device can neither block nor exhaust memory. Writing
// replaces only a regular file (or makes a new one), atomically and with its permissions kept,
// and never a device, a pipe or a folder.
class RegularFile {
public:
    static constexpr qint64 screenSetLimit = qint64(1) << 30;
    static constexpr qint64 bitmapLimit = qint64(256) << 20;

    // Each returns an empty text on success, else the reason for the user.
    static QString read(const QString& path, qint64 maxBytes, QByteArray& bytes);
    static QString replace(const QString& path, const QByteArray& bytes);

    // Where a write to `path` lands: symbolic links followed to their final target, which need
    // not exist yet.
    static QString finalTarget(const QString& path);
};

} // namespace ovra
