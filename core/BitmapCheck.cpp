#include "BitmapCheck.h"

#include "BitmapPath.h"
#include "BmpDecoder.h"
#include "ControlKind.h"
#include "PreviewMeasure.h"
#include "RegularFile.h"
#include "ScreenSetContext.h"

#include <QDir>
#include <QFileInfo>

namespace ovra {

namespace {

bool showsBitmap(qint32 kind) {
    return kind == ControlKind::BitmapPicture || kind == ControlKind::BitmapButton;
}

// A name that leaves the Bitmaps folder on paper: absolute, or climbing out with "..".
bool climbsOut(const QString& name) {
    QString separated = name;
    separated.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (separated.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(separated))
        return true;
    const QString cleaned = QDir::cleanPath(QStringLiteral("Bitmaps/") + separated);
    return !cleaned.startsWith(QLatin1String("Bitmaps/"));
}

// The path a case-sensitive file system opens for the name, letter for letter.
QString exactPath(const QString& folder, const QString& name) {
    QString separated = QStringLiteral("Bitmaps/") + name;
    separated.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base =
        folder.isEmpty() ? QStringLiteral(".") : QDir::fromNativeSeparators(folder);
    return QDir::cleanPath(base + QLatin1Char('/') + separated);
}

} // namespace

void BitmapCheck::check(const ControlRecord& control, qsizetype index,
                        std::vector<SetFinding>& into) {
    if (!showsBitmap(control.kind))
        return;
    auto found = verdicts.find(control.bitmapName);
    if (found == verdicts.end())
        found = verdicts.emplace(control.bitmapName, verdictOn(control.bitmapName)).first;
    if (const Verdict& verdict = found->second; verdict.code)
        into.push_back(SetFinding{*verdict.code, control.screenNumber, index, verdict.arguments});
}

BitmapCheck::Verdict BitmapCheck::verdictOn(const QByteArray& storedName) const {
    const QString name = context.codePage.decode(storedName);
    if (name.isEmpty())
        return {FindingCode::BitmapNameEmpty, {}};
    if (climbsOut(name))
        return {FindingCode::BitmapOutsideFolder, {name}};
    // Cleaned on paper such a name might lead to a file; the file system would refuse it.
    if (BitmapPath::isLongerThanAnyPath(name))
        return {FindingCode::BitmapMissing, {name}};
    const std::optional<QString> inside = BitmapPath::resolveInside(context.screenSetFolder, name);
    if (!inside) {
        // There, but only through a link that leads out of the folder.
        const bool exists = QFileInfo::exists(BitmapPath::resolve(context.screenSetFolder, name));
        return {exists ? FindingCode::BitmapOutsideFolder : FindingCode::BitmapMissing, {name}};
    }
    return verdictOnFile(name, *inside);
}

BitmapCheck::Verdict BitmapCheck::verdictOnFile(const QString& name, const QString& path) const {
    if (!QFileInfo(path).isFile())
        return {FindingCode::BitmapMissing, {name}};
    if (!decodes(name, path))
        return {FindingCode::BitmapNotDecodable, {name}};
    const QString exact = exactPath(context.screenSetFolder, name);
    if (!QFileInfo::exists(exact)) {
        const QString found = BitmapPath::resolve(context.screenSetFolder, name);
        const QString bitmaps = BitmapPath::resolve(context.screenSetFolder, QString());
        return {FindingCode::BitmapNameCaseDiffers, {name, QDir(bitmaps).relativeFilePath(found)}};
    }
    return {};
}

bool BitmapCheck::decodes(const QString& name, const QString& path) const {
    QByteArray bytes;
    if (!RegularFile::read(path, RegularFile::bitmapLimit, bytes).isEmpty())
        return false;
    if (BitmapPath::takesBmpRoute(BitmapPath::composed(context.screenSetFolder, name))) {
        PixelBuffer pixels;
        return BmpDecoder::decode(bytes, pixels) == BmpError::None;
    }
    // Without the picture reader nothing can be said against the file.
    return !measure || measure->pictureDecodes(bytes, QFileInfo(path).suffix());
}

} // namespace ovra
