/*
 * Stores and looks up the code page remembered for each screen-set file in QSettings. A
 * command-line override takes precedence over any stored choice.
 */
#include "CodePageChoice.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace ovra {

CodePageChoice::CodePageChoice(QSettings& settings, QByteArray fallback, QByteArray override)
    : settings(settings), fallbackName(std::move(fallback)), overrideName(std::move(override)) {}

// Paths hold the settings' own separators: the key is the path, percent-encoded.
QString CodePageChoice::keyFor(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // For example, an absolute path with slashes becomes a single key under CodePages/ with those
    // slashes percent-encoded, so the settings do not split it into groups.
    return QStringLiteral("CodePages/") + QString::fromLatin1(QUrl::toPercentEncoding(absolute));
}

QByteArray CodePageChoice::fixedFor(const QString& path) const {
    if (!overrideName.isEmpty())
        return overrideName;
    if (path.isEmpty())
        return {};
    return settings.value(keyFor(path)).toByteArray();
}

void CodePageChoice::remember(const QString& path, const QByteArray& name) {
    if (path.isEmpty())
        return;
    settings.setValue(keyFor(path), name);
    // Written to disk at once so the choice is kept even if the run ends abruptly.
    settings.sync();
}

} // namespace ovra
