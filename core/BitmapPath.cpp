#include "BitmapPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringTokenizer>

namespace ovra {

QString BitmapPath::composed(const QString& screenSetFolder, const QString& name) {
    return screenSetFolder + QStringLiteral("\\Bitmaps\\") + name;
}

bool BitmapPath::takesBmpRoute(const QString& composedPath) {
    return composedPath.contains(QLatin1String("bmp"), Qt::CaseSensitive);
}

namespace {

// PATH_MAX on Linux, the longest path of any file system the designer runs on.
constexpr qsizetype longestPath = 4096;

// The entry of `folder` named `component`: exactly if it exists, else ignoring case; none when
// neither is there.
std::optional<QString> matchComponent(const QString& folder, QStringView component) {
    const QDir dir(folder);
    const QString exact = component.toString();
    if (dir.exists(exact))
        return exact;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(component, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}

} // namespace

bool BitmapPath::isLongerThanAnyPath(const QString& name) {
    return name.size() > longestPath || name.toUtf8().size() > longestPath;
}

QString BitmapPath::resolve(const QString& screenSetFolder, const QString& name) {
    QString below = QStringLiteral("Bitmaps/") + name;
    below.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString path = QDir::fromNativeSeparators(screenSetFolder);
    if (path.isEmpty())
        path = QStringLiteral(".");
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (isLongerThanAnyPath(name))
        return path + below;
    for (const QStringView component : QStringTokenizer(below, QLatin1Char('/'))) {
        if (component.isEmpty())
            continue;
        const std::optional<QString> entry = matchComponent(path, component);
        if (!entry) {
            path += below.mid(component.data() - below.constData());
            break;
        }
        path += *entry + QLatin1Char('/');
    }
    return QDir::cleanPath(path);
}

std::optional<QString> BitmapPath::resolveInside(const QString& screenSetFolder,
                                                 const QString& name) {
    if (isLongerThanAnyPath(name))
        return std::nullopt;
    QString separated = name;
    separated.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // No file name holds a NUL; the file system would see the name cut short there.
    if (separated.startsWith(QLatin1Char('/')) || separated.contains(QChar(0)))
        return std::nullopt;
    // A name that climbs out on paper is refused before any folder outside is looked at.
    const QString cleaned = QDir::cleanPath(QStringLiteral("Bitmaps/") + separated);
    if (!cleaned.startsWith(QLatin1String("Bitmaps/"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString folder = QFileInfo(resolve(screenSetFolder, QString())).canonicalFilePath();
    const QString file = QFileInfo(resolve(screenSetFolder, name)).canonicalFilePath();
    if (folder.isEmpty() || file.isEmpty())
        return std::nullopt;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!file.startsWith(prefix) || file.size() == prefix.size())
        return std::nullopt;
    return file;
}

qsizetype BitmapPath::findBitmapsRelativeName(const QString& path) {
    static const QString marker = QStringLiteral("bitmaps\\");
    const qsizetype length = marker.size();
    for (qsizetype i = 0; i < path.size() - length; ++i) {
        QString window = path.mid(i, length);
#ifndef Q_OS_WIN
        window.replace(QLatin1Char('/'), QLatin1Char('\\'));
#endif
        if (window.compare(marker, Qt::CaseInsensitive) == 0)
            return i + length;
    }
    return -1;
}

QString BitmapPath::relativeName(const QString& path, qsizetype start) {
    QString name = path.mid(start);
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return name;
}

} // namespace ovra
