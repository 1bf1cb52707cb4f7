#include "RecoveryStore.h"

#include "ScreenSetFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

namespace ovra {

namespace {
const QString copySuffix = QStringLiteral(".set");

// Age never makes a lock stale: only an owner that no longer runs does.
std::unique_ptr<QLockFile> makeLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

QString withSuffix(const QString& copyPath, const char* suffix) {
    return copyPath.chopped(copySuffix.size()) + QLatin1String(suffix);
}

bool writeNote(const QString& path, const QString& originalPath, const QByteArray& codePage) {
    QJsonObject note;
    note.insert(QStringLiteral("originalPath"), originalPath);
    note.insert(QStringLiteral("codePage"), QString::fromLatin1(codePage));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(note).toJson());
    return file.commit();
}

QJsonObject readNote(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
} // namespace

RecoveryStore::RecoveryStore(const QString& folder)
    : base(folder), id(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

QString RecoveryStore::entryPath(const QString& entryId, const char* suffix) const {
    return QDir(base).filePath(entryId + QLatin1String(suffix));
}

QString RecoveryStore::copyPath() const {
    return entryPath(id, ".set");
}

bool RecoveryStore::hasCopy() const {
    return QFileInfo::exists(copyPath());
}

bool RecoveryStore::ensureLocked() {
    if (ownLock)
        return true;
    if (!QDir().mkpath(base))
        return false;
    auto lock = makeLock(entryPath(id, ".lock"));
    if (!lock->tryLock(0))
        return false;
    ownLock = std::move(lock);
    return true;
}

// The note goes first: a copy on disk always has the path it belongs to.
ScreenSetError RecoveryStore::write(ControlView records, const ScreenColours& colours,
                                    const QString& originalPath, const QByteArray& codePage) {
    if (!ensureLocked() || !writeNote(entryPath(id, ".json"), originalPath, codePage))
        return ScreenSetError{ScreenSetError::Kind::SaveFailed, copyPath(), {}};
    return ScreenSetFile::save(copyPath(), records, colours);
}

// Also what an interrupted save left; the lock file goes when it is unlocked.
void RecoveryStore::removeEntryFiles(const QString& copyPath) {
    const QFileInfo copy(copyPath);
    const QString prefix = copy.completeBaseName() + QLatin1Char('.');
    const QString lock = prefix + QStringLiteral("lock");
    for (const QFileInfo& file :
         copy.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Files)) {
        if (file.fileName() != lock)
            QFile::remove(file.absoluteFilePath());
    }
}

void RecoveryStore::discard() {
    removeEntryFiles(copyPath());
    if (ownLock)
        ownLock->unlock();
    ownLock.reset();
}

// A run killed during its first write leaves a note and a lock but no copy: nothing to offer,
// so its files would pile up unseen.
void RecoveryStore::removeOrphanEntries() {
    const QDir folder(base);
    QSet<QString> withCopy;
    QSet<QString> others;
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QString entry = name.section(QLatin1Char('.'), 0, 0);
        if (QUuid::fromString(entry).isNull())
            continue; // not one of ours
        if (name == entry + copySuffix)
            withCopy.insert(entry);
        else if (entry != id)
            others.insert(entry);
    }
    for (const QString& entry : others) {
        if (withCopy.contains(entry))
            continue;
        std::unique_ptr<QLockFile> lock = makeLock(entryPath(entry, ".lock"));
        if (!lock->tryLock(0))
            continue; // its instance is still running and about to write its copy
        removeEntryFiles(entryPath(entry, ".set"));
        lock->unlock();
    }
}

std::vector<RecoveryStore::LeftCopy> RecoveryStore::claimLeftCopies() {
    removeOrphanEntries();
    std::vector<LeftCopy> left;
    const QFileInfoList copies =
        QDir(base).entryInfoList({QStringLiteral("*") + copySuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& copy : copies) {
        const QString copyFile = copy.absoluteFilePath();
        if (copyFile == QFileInfo(copyPath()).absoluteFilePath())
            continue;
        std::unique_ptr<QLockFile> lock = makeLock(withSuffix(copyFile, ".lock"));
        if (!lock->tryLock(0))
            continue; // its instance is still running
        const QJsonObject note = readNote(withSuffix(copyFile, ".json"));
        left.push_back({copyFile, note.value(QStringLiteral("originalPath")).toString(),
                        note.value(QStringLiteral("codePage")).toString().toLatin1(),
                        std::move(lock)});
    }
    return left;
}

void RecoveryStore::remove(LeftCopy& left) {
    removeEntryFiles(left.copyPath);
    if (left.lock)
        left.lock->unlock();
    left.lock.reset();
}

} // namespace ovra
