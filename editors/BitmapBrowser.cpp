#include "BitmapBrowser.h"

#include "BitmapPath.h"
#include "BitmapTransfer.h"
#include "DialogRunner.h"
#include "ScreenSetContext.h"
#include "SettingsDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace ovra {

namespace {
const QString bmpPathKey = QStringLiteral("Preferences/BMPPath");

// A free name in the folder for the file, or the name of an identical copy already there.
QString copyTarget(const QDir& folder, const QString& source) {
    const QFileInfo info(source);
    QString name = info.fileName();
    for (int n = 2; folder.exists(name); ++n) {
        if (BitmapTransfer::sameBytes(source, folder.filePath(name)))
            break;
        name =
            info.suffix().isEmpty()
                ? QStringLiteral("%1-%2").arg(info.completeBaseName()).arg(n)
                : QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
    }
    return name;
}
} // namespace

BitmapBrowser::BitmapBrowser(QSettings& settings, DialogRunner& runner,
                             const ScreenSetContext& context)
    : settings(settings), runner(runner), context(context) {}

// "C:\" where such a folder exists, the home folder elsewhere.
QString BitmapBrowser::defaultStartPath() {
    return QDir(QStringLiteral("C:/")).exists() ? QStringLiteral("C:\\") : QDir::homePath();
}

QString BitmapBrowser::startPath() const {
    const QString stored = settings.value(bmpPathKey).toString();
    if (stored.isEmpty())
        return defaultStartPath();
    const QFileInfo info(QDir::fromNativeSeparators(stored));
    return info.isDir() ? info.filePath() : info.absolutePath();
}

QString BitmapBrowser::bitmapsFolder() const {
    return BitmapPath::resolve(context.screenSetFolder, QString());
}

void BitmapBrowser::warn(QWidget* owner, const QString& text) {
    runner.showMessage(owner, text, DialogRunner::applicationTitle(), QMessageBox::Warning,
                       QMessageBox::Ok);
}

bool BitmapBrowser::browse(QWidget* owner, QString& target) {
    const QString chosen =
        runner.getOpenFileName(owner, tr("打开"), startPath(), tr("Image Files(*.*) (*)"));
    if (chosen.isEmpty())
        return false;
    settings.setValue(bmpPathKey, QDir::toNativeSeparators(chosen));
    settings.sync();
    if (context.screenSetFolder.isEmpty()) {
        warn(owner, tr("请先保存屏幕集: 图片要放在屏幕集旁边的 Bitmaps 文件夹中."));
        return false;
    }
    const QString folder = QFileInfo(bitmapsFolder()).canonicalFilePath();
    const QString file = QFileInfo(chosen).canonicalFilePath();
    QString name;
    if (!folder.isEmpty() && file.startsWith(folder + QLatin1Char('/')))
        name = file.mid(folder.size() + 1);
    else if (!offerCopy(owner, chosen, name))
        return false;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!nameStorable(owner, name))
        return false;
    target = name;
    return true;
}

// Only files in the set's own Bitmaps folder reach the controller.
bool BitmapBrowser::offerCopy(QWidget* owner, const QString& chosen, QString& copied) {
    const QString folderPath = bitmapsFolder();
    const auto answer = runner.showMessage(
        owner,
        tr("%1 不在屏幕集的 Bitmaps 文件夹中.\n要把它复制到 %2 吗?")
            .arg(QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(folderPath)),
        DialogRunner::applicationTitle(), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    const QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral("."))) {
        warn(owner, tr("无法创建文件夹 %1.").arg(QDir::toNativeSeparators(folderPath)));
        return false;
    }
    const QString name = copyTarget(folder, chosen);
    const QString destination = folder.filePath(name);
    QFile source(chosen);
    if (!QFileInfo::exists(destination) && !source.copy(destination)) {
        warn(owner, tr("无法复制 %1 到 %2.\n%3")
                        .arg(QDir::toNativeSeparators(chosen),
                             QDir::toNativeSeparators(destination), source.errorString()));
        return false;
    }
    copied = name;
    return true;
}

bool BitmapBrowser::nameStorable(QWidget* owner, const QString& name) {
    const QStringList missing = context.codePage.charactersNotStorable(name);
    if (missing.isEmpty())
        return true;
    warn(owner, SettingsDialog::notStorableMessage(context.codePage.name(), missing));
    return false;
}

} // namespace ovra
