#include "StarterCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace ovra {

namespace {

// The installed copy first, then the build tree, where the starters are built beside the
// program's own folder.
QString defaultBuiltInFolder() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const char* relative : {"../share/ovra3screen/templates", "../templates"}) {
        const QString folder = program.absoluteFilePath(QLatin1String(relative));
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    }
    return {};
}

QString defaultUserFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/templates");
}

// Files that go with a set rather than being one: simulation tables, tool files, notes.
bool isCompanionFile(const QFileInfo& file) {
    static const QStringList suffixes{QStringLiteral("json"), QStringLiteral("txt"),
                                      QStringLiteral("md"), QStringLiteral("png")};
    return suffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

QFileInfoList setFilesIn(const QDir& folder) {
    QFileInfoList sets;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name))
        if (!isCompanionFile(file))
            sets.append(file);
    return sets;
}

// The folders one level down, except the image folders, whatever their case.
QFileInfoList subfoldersOf(const QDir& folder) {
    QFileInfoList folders;
    for (const QFileInfo& sub : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (sub.fileName().compare(QStringLiteral("Bitmaps"), Qt::CaseInsensitive) != 0)
            folders.append(sub);
    return folders;
}

void sortByName(std::vector<Starter>& starters) {
    std::sort(starters.begin(), starters.end(), [](const Starter& a, const Starter& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
}

} // namespace

StarterCatalog::StarterCatalog() : builtIns(defaultBuiltInFolder()), users(defaultUserFolder()) {}

void StarterCatalog::setFolders(const QString& builtInFolder, const QString& userFolder) {
    builtIns = builtInFolder;
    users = userFolder;
}

std::vector<Starter> StarterCatalog::starters() const {
    std::vector<Starter> all = builtInStarters();
    std::vector<Starter> own = userStarters();
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// Each built-in starter is a folder "<machine>-<width>x<height>" holding the set "<machine>".
std::vector<Starter> StarterCatalog::builtInStarters() const {
    std::vector<Starter> found;
    if (builtIns.isEmpty())
        return found;
    for (const QFileInfo& folder : subfoldersOf(QDir(builtIns))) {
        const QString machine = folder.fileName().section(QLatin1Char('-'), 0, 0);
        const QFileInfo set(QDir(folder.absoluteFilePath()).filePath(machine));
        if (set.isFile())
            found.push_back({builtInName(folder.fileName()), set.absoluteFilePath(), true});
    }
    return found;
}

std::vector<Starter> StarterCatalog::userStarters() const {
    std::vector<Starter> found;
    const QDir root(users);
    if (users.isEmpty() || !root.exists())
        return found;
    const auto add = [&](const QFileInfo& file) {
        found.push_back(
            {root.relativeFilePath(file.absoluteFilePath()), file.absoluteFilePath(), false});
    };
    for (const QFileInfo& file : setFilesIn(root))
        add(file);
    for (const QFileInfo& folder : subfoldersOf(root))
        for (const QFileInfo& file : setFilesIn(QDir(folder.absoluteFilePath())))
            add(file);
    sortByName(found);
    return found;
}

QString StarterCatalog::builtInName(const QString& folderName) {
    const QString machine = folderName.section(QLatin1Char('-'), 0, 0);
    const QString size =
        folderName.section(QLatin1Char('-'), 1).replace(QLatin1Char('x'), QChar(0x00D7));
    QString kind = machine;
    if (machine == QLatin1String("mill"))
        kind = tr("三轴铣床");
    else if (machine == QLatin1String("lathe"))
        kind = tr("两轴车床");
    return size.isEmpty() ? kind : tr("%1 (%2)").arg(kind, size);
}

} // namespace ovra
