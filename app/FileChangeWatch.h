#pragma once

#include "FileIdentity.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace ovra {

// Notices when another program changes the open file on disk. The version the designer read or
// wrote last is the known one, so its own saves are no change; each new version is reported
// once, however many signals the system sends while it is written.
class FileChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit FileChangeWatch(QObject* parent);

    // Follows `path`, whose version on disk is `known`; an empty path follows nothing.
    void follow(const QString& path, const FileIdentity& known);
    // Another version than the known one is on disk now.
    bool changedOnDisk() const;
    // Looks at the file at once, as a settled signal of the system does: tells of a version
    // neither known nor told of before.
    void lookNow();

    // How long the file has to stay quiet before a change counts, so that a file written in
    // several steps is looked at once it is whole.
    static constexpr int settleMilliseconds = 150;

signals:
    void changed();

private:
    void watchPath();

    QFileSystemWatcher watcher;
    QTimer settle;
    QString path;
    FileIdentity known;
    FileIdentity reported;
};

} // namespace ovra
