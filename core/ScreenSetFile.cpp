#include "ScreenSetFile.h"

#include "CodePage.h"
#include "RegularFile.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"
#include "WindowsCodePages.h"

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

// Wide texts are converted while reading: a guess other than the fallback means reading again.
ScreenSetError ScreenSetFile::loadGuessingCodePage(const QString& path, const QByteArray& fallback,
                                                   ScreenSetData& into, QByteArray& used) {
    QByteArray bytes;
    if (ScreenSetError error = readBytes(path, bytes))
        return error;
    used = fallback;
    if (bytes.isEmpty())
        return {};
    // Colours the file does not hold keep those `into` has.
    ScreenSetData data;
    data.colours = into.colours;
    if (ScreenSetError error = ScreenSetReader(CodePage(fallback)).read(bytes, data))
        return error;
    const QByteArray guessed = WindowsCodePages::guessForSet(data.records).value_or(fallback);
    if (guessed != fallback) {
        data = ScreenSetData();
        data.colours = into.colours;
        if (ScreenSetError error = ScreenSetReader(CodePage(guessed)).read(bytes, data))
            return error;
        used = guessed;
    }
    into = std::move(data);
    return {};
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
