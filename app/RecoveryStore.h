#pragma once

#include "ControlView.h"
#include "ScreenSetError.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

namespace ovra {

class ScreenColours;

// Recovery copies in one folder. Each running instance owns one entry, named by a fresh id:
// the copy of the set, a small JSON note with the set's path and code page, and a lock file
// that holds while the instance lives. An entry whose lock can be taken belongs to a run that
// ended without removing it, so another instance running at the same time is never robbed.
class RecoveryStore {
public:
    // An entry left by an earlier run, locked by this store until it is restored or removed.
    struct LeftCopy {
        QString copyPath;
        QString originalPath; // empty for an untitled set
        QByteArray codePage;
        std::unique_ptr<QLockFile> lock;
    };

    explicit RecoveryStore(const QString& folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // The application's data folder, where the program keeps its copies.
    static QString defaultFolder();

    const QString& folder() const { return base; }
    QString copyPath() const;
    bool hasCopy() const;

    ScreenSetError write(ControlView records, const ScreenColours& colours,
                         const QString& originalPath, const QByteArray& codePage);
    // Removes this instance's copy, if any.
    void discard();

    // Entries of runs that ended without removing them, newest first. Entries left without a
    // copy by runs that ended are removed.
    std::vector<LeftCopy> claimLeftCopies();
    static void remove(LeftCopy& left);

private:
    QString entryPath(const QString& id, const char* suffix) const;
    bool ensureLocked();
    void removeOrphanEntries();
    static void removeEntryFiles(const QString& copyPath);

    QString base;
    QString id;
    std::unique_ptr<QLockFile> ownLock;
};

} // namespace ovra
