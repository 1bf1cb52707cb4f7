/*
 * Runs an open-file dialog that starts at the last chosen file's folder and turns the choice into
 * a name relative to its Bitmaps folder. The chosen path is stored even when it lies outside a
 * Bitmaps folder, so the next browse starts from it.
 */
#include "BitmapBrowser.h"

#include "BitmapPath.h"
#include "DialogRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ovra {

namespace {
const QString bmpPathKey = QStringLiteral("Preferences/BMPPath");
} // namespace

BitmapBrowser::BitmapBrowser(QSettings& settings, DialogRunner& runner)
    : settings(settings), runner(runner) {}

// "C:\" where such a folder exists, the home folder elsewhere.
QString BitmapBrowser::defaultStartPath() {
    return QDir(QStringLiteral("C:/")).exists() ? QStringLiteral("C:\\") : QDir::homePath();
}

QString BitmapBrowser::startPath() const {
    const QString stored = settings.value(bmpPathKey).toString();
    // With nothing stored yet, the dialog starts at the default path.
    if (stored.isEmpty())
        return defaultStartPath();
    const QFileInfo info(QDir::fromNativeSeparators(stored));
    // A stored folder is used as it is; a stored file gives its folder, so "/data/Bitmaps/a.bmp"
    // starts the dialog in "/data/Bitmaps".
    return info.isDir() ? info.filePath() : info.absolutePath();
}

bool BitmapBrowser::browse(QWidget* owner, QString& target) {
    const QString chosen = runner.getOpenFileName(owner, QStringLiteral("打开"), startPath(),
                                                  QStringLiteral("Image Files(*.*) (*)"));
    // Cancelling returns false and leaves both target and the stored path untouched.
    if (chosen.isEmpty())
        return false;
    // The path is made native before the Bitmaps folder is searched and before it is stored, so
    // both see the same separators.
    const QString path = QDir::toNativeSeparators(chosen);
    const qsizetype start = BitmapPath::findBitmapsRelativeName(path);
    if (start < 0) {
        runner.showMessage(
            owner, QStringLiteral("Bitmaps must be in a Bitmaps folder or sub-folder"),
            DialogRunner::applicationTitle(), QMessageBox::Critical, QMessageBox::Ok);
        target.clear();
    } else {
        target = BitmapPath::relativeName(path, start);
    }
    settings.setValue(bmpPathKey, path);
    // Writes the setting out at once instead of waiting for the settings object to save it later.
    settings.sync();
    return true;
}

} // namespace ovra
