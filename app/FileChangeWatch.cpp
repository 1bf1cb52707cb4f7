#include "FileChangeWatch.h"

#include <QFileInfo>

namespace ovra {

FileChangeWatch::FileChangeWatch(QObject* parent) : QObject(parent) {
    settle.setSingleShot(true);
    settle.setInterval(settleMilliseconds);
    connect(&settle, &QTimer::timeout, this, &FileChangeWatch::lookNow);
    // The folder too: a file replaced by a rename, as atomic saves do, drops out of the
    // watcher, and a file deleted and written anew comes back only in its folder.
    connect(&watcher, &QFileSystemWatcher::fileChanged, &settle, qOverload<>(&QTimer::start));
    connect(&watcher, &QFileSystemWatcher::directoryChanged, &settle, qOverload<>(&QTimer::start));
}

void FileChangeWatch::follow(const QString& followed, const FileIdentity& identity) {
    settle.stop();
    if (const QStringList watched = watcher.files() + watcher.directories(); !watched.isEmpty())
        watcher.removePaths(watched);
    path = followed;
    known = identity;
    reported = identity;
    watchPath();
}

void FileChangeWatch::watchPath() {
    if (path.isEmpty())
        return;
    if (!watcher.files().contains(path) && QFileInfo::exists(path))
        watcher.addPath(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (!watcher.directories().contains(folder))
        watcher.addPath(folder);
}

bool FileChangeWatch::changedOnDisk() const {
    const FileIdentity now = FileIdentity::of(path);
    return !path.isEmpty() && now.exists() && now != known;
}

void FileChangeWatch::lookNow() {
    watchPath();
    const FileIdentity now = FileIdentity::of(path);
    if (path.isEmpty() || !now.exists() || now == known || now == reported)
        return;
    reported = now;
    emit changed();
}

} // namespace ovra
