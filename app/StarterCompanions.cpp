#include "StarterCompanions.h"

#include "BitmapPath.h"
#include "BitmapTransfer.h"
#include "DialogRunner.h"
#include "SimulationFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ovra {

namespace {

std::optional<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Empty on success, else what went wrong.
QString copyFile(const QString& from, const QString& to) {
    const std::optional<QByteArray> bytes = readAll(from);
    if (!bytes)
        return StarterCompanions::tr("无法读取 %1").arg(QDir::toNativeSeparators(from));
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return StarterCompanions::tr("无法创建文件夹 %1")
            .arg(QDir::toNativeSeparators(QFileInfo(to).absolutePath()));
    QSaveFile file(to);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        return StarterCompanions::tr("无法写入 %1: %2")
            .arg(QDir::toNativeSeparators(to), file.errorString());
    return {};
}

} // namespace

StarterCompanions::StarterCompanions(DialogRunner& runner, QWidget* dialogParent)
    : runner(runner), dialogParent(dialogParent) {}

std::vector<StarterCompanions::Copy> StarterCompanions::copiesFor(const QString& starterSet,
                                                                  const QString& savedSet) {
    std::vector<Copy> copies;
    const QString fromFolder = QFileInfo(starterSet).absolutePath();
    const QString toFolder = QFileInfo(savedSet).absolutePath();
    addBitmaps(fromFolder, toFolder, copies);
    addSimulation(starterSet, savedSet, copies);
    return copies;
}

// Images go into the saved set's Bitmaps folder, or into the one it has in another case.
void StarterCompanions::addBitmaps(const QString& fromFolder, const QString& toFolder,
                                   std::vector<Copy>& copies) {
    const QString from = BitmapPath::resolve(fromFolder, QString());
    if (!QFileInfo(from).isDir())
        return;
    const QDir to(BitmapPath::resolve(toFolder, QString()));
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        copies.push_back({file, to.filePath(QDir(from).relativeFilePath(file))});
    }
}

// The simulation file takes the saved set's name; the tool file it names keeps its own, and is
// copied only when it lies inside the starter's folder.
void StarterCompanions::addSimulation(const QString& starterSet, const QString& savedSet,
                                      std::vector<Copy>& copies) {
    const QString simulation = SimulationFile::pathBeside(starterSet);
    if (!QFileInfo(simulation).isFile())
        return;
    copies.push_back({simulation, SimulationFile::pathBeside(savedSet)});
    const QString toolFile = SimulationFile::readFile(simulation).tables.toolTableFile;
    const QString cleaned = QDir::cleanPath(toolFile);
    if (toolFile.isEmpty() || QDir::isAbsolutePath(cleaned) ||
        cleaned.startsWith(QLatin1String("..")))
        return;
    const QDir from = QFileInfo(starterSet).absoluteDir();
    const QDir to = QFileInfo(savedSet).absoluteDir();
    copies.push_back({from.filePath(cleaned), to.filePath(cleaned)});
}

bool StarterCompanions::copyBeside(const QString& starterSet, const QString& savedSet) {
    std::vector<Copy> wanted;
    QStringList differing;
    for (const Copy& copy : copiesFor(starterSet, savedSet)) {
        const QFileInfo from(copy.first);
        const QFileInfo to(copy.second);
        if (!from.isFile() || from.canonicalFilePath() == to.canonicalFilePath())
            continue;
        if (to.exists() && BitmapTransfer::sameBytes(copy.first, copy.second))
            continue;
        if (to.exists())
            differing << QDir::toNativeSeparators(copy.second);
        wanted.push_back(copy);
    }
    const bool replace = differing.isEmpty() || agreeToReplace(differing);
    QStringList failures;
    for (const Copy& copy : wanted) {
        if (!replace && QFileInfo::exists(copy.second))
            continue;
        if (const QString failure = copyFile(copy.first, copy.second); !failure.isEmpty())
            failures << failure;
    }
    if (failures.isEmpty())
        return true;
    runner.showMessage(dialogParent,
                       tr("画面集已保存, 但模板的文件没有全部复制到它旁边:\n%1")
                           .arg(failures.join(QLatin1Char('\n'))),
                       DialogRunner::applicationTitle(), QMessageBox::Warning, QMessageBox::Ok);
    return false;
}

bool StarterCompanions::agreeToReplace(const QStringList& differing) {
    const auto answer = runner.showMessage(
        dialogParent,
        tr("保存的画面集旁边已有这些文件, 内容与模板的不同:\n%1\n\n是: 用模板的文件替换它们\n"
           "否: 保留现有的文件")
            .arg(differing.join(QLatin1Char('\n'))),
        DialogRunner::applicationTitle(), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
}

} // namespace ovra
