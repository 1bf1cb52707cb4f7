#include "ScreenSetFile.h"

#include "CodePage.h"
#include "RegularFile.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"

#include <QDir>
#include <QFileInfo>

namespace ovra {

namespace {
ScreenSetError fileError(ScreenSetError::Kind kind, const QString& path, const QString& detail) {
    ScreenSetError error;
    error.kind = kind;
    error.fileName = QDir::toNativeSeparators(path);
    error.detail = detail;
    return error;
}
} // namespace

ScreenSetError ScreenSetFile::readBytes(const QString& path, QByteArray& bytes) {
    const QString reason = RegularFile::read(path, RegularFile::screenSetLimit, bytes);
    if (!reason.isEmpty())
        return fileError(ScreenSetError::Kind::FileSystem, path, reason);
    return {};
}

ScreenSetError ScreenSetFile::load(const QString& path, const CodePage& codePage,
                                   ScreenSetData& into) {
    QByteArray bytes;
    if (ScreenSetError error = readBytes(path, bytes))
        return error;
    if (bytes.isEmpty())
        return {};
    return ScreenSetReader(codePage).read(bytes, into);
}

ScreenSetError ScreenSetFile::loadGuessingCodePage(const QString& path, const QByteArray& fallback,
                                                   ScreenSetData& into, QByteArray& used) {
    QByteArray bytes;
    if (ScreenSetError error = readBytes(path, bytes))
        return error;
    return ScreenSetReader::readGuessingCodePage(bytes, fallback, into, used);
}

ScreenSetError ScreenSetFile::saveBytes(const QString& path, const QByteArray& bytes) {
    const QString reason = RegularFile::replace(path, bytes);
    if (!reason.isEmpty())
        return fileError(ScreenSetError::Kind::SaveFailed, path, reason);
    return {};
}

ScreenSetError ScreenSetFile::save(const QString& path, ControlView records,
                                   const ScreenColours& colours) {
    return saveBytes(path, ScreenSetWriter::write(records, colours));
}

QString ScreenSetFile::folderOf(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace ovra
