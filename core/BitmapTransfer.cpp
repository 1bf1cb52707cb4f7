#include "BitmapTransfer.h"

#include "BitmapPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <optional>

namespace ovra {

std::vector<BitmapTransfer::File> BitmapTransfer::plan(const QStringList& names,
                                                       const QString& fromSetFolder,
                                                       const QString& toSetFolder,
                                                       QStringList& missing) {
    std::vector<File> files;
    QSet<QString> seen;
    for (const QString& name : names) {
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        const std::optional<QString> source = BitmapPath::resolveInside(fromSetFolder, name);
        const QString target = BitmapPath::resolve(toSetFolder, name);
        if (!source || !QFileInfo(*source).isFile() || !writableInside(target, toSetFolder)) {
            missing.append(name);
            continue;
        }
        File file{name, *source, target, File::State::New};
        if (QFileInfo::exists(target))
            file.state = sameBytes(*source, target) ? File::State::Same : File::State::Different;
        files.push_back(std::move(file));
    }
    return files;
}

// The nearest folder that exists on the way to the target must lie inside the Bitmaps folder
// (or be the set's own folder, when Bitmaps is still to be made), and an existing target must
// be a file there: a link leading out would have the copy written elsewhere.
bool BitmapTransfer::writableInside(const QString& target, const QString& toSetFolder) {
    const QString bitmaps = BitmapPath::resolve(toSetFolder, QString());
    const QString folder = QFileInfo(bitmaps).canonicalFilePath();
    const QString setFolder = QFileInfo(toSetFolder).canonicalFilePath();
    if (QFileInfo::exists(target)) {
        const QString file = QFileInfo(target).canonicalFilePath();
        return !folder.isEmpty() && QFileInfo(target).isFile() &&
               file.startsWith(folder + QLatin1Char('/'));
    }
    QFileInfo up(QFileInfo(target).absolutePath());
    while (!up.exists() && up.absoluteFilePath() != up.absolutePath())
        up = QFileInfo(up.absolutePath());
    const QString nearest = up.canonicalFilePath();
    if (folder.isEmpty())
        return nearest == setFolder;
    return nearest == folder || nearest.startsWith(folder + QLatin1Char('/'));
}

bool BitmapTransfer::sameBytes(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly))
        return false;
    while (!first.atEnd()) {
        if (first.read(1 << 16) != second.read(1 << 16))
            return false;
    }
    return true;
}

// A new file is copied without the flush to disk a replacement takes: there is no old file to
// keep whole, and twenty flushes would cost more than the rest of an import.
QString BitmapTransfer::copy(const File& file) {
    QFile source(file.source);
    // A folder that cannot be made shows as the target failing to open.
    QDir().mkpath(QFileInfo(file.target).absolutePath());
    if (file.state == File::State::New) {
        if (!source.copy(file.target))
            return source.errorString();
        return {};
    }
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    QSaveFile target(file.target);
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            return source.errorString();
        if (target.write(block) != block.size())
            return target.errorString();
    }
    if (!target.commit())
        return target.errorString();
    return {};
}

} // namespace ovra
