/*
 * Decides, before QApplication starts, whether its platform plugin can find a display. available
 * takes the -platform option, or else QT_QPA_PLATFORM, and hands each ';'-separated entry to
 * platformWorks. With neither set, it accepts a working xcb or wayland.
 */
#include "DisplayCheck.h"

#include <QStringList>

namespace ovra {

bool DisplayCheck::platformWorks(const QString& entry, const QProcessEnvironment& environment,
                                 const QString& display) {
    // Only the plugin name before any ':' is judged; whatever follows the colon is dropped.
    const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
    // xcb works with a -display option or a DISPLAY variable; wayland and its variants need
    // WAYLAND_DISPLAY.
    if (name == QLatin1String("xcb"))
        return !display.isEmpty() || !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    if (name.startsWith(QLatin1String("wayland")))
        return !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    // offscreen, minimal, vnc, linuxfb, eglfs and the like draw without a display server.
    return !name.isEmpty();
}

bool DisplayCheck::available(const QProcessEnvironment& environment, const QString& platform,
                             const QString& display) {
    const QString chosen =
        platform.isEmpty() ? environment.value(QStringLiteral("QT_QPA_PLATFORM")) : platform;
    // A blank choice, such as "  ", is checked as both xcb and wayland.
    if (chosen.trimmed().isEmpty())
        return platformWorks(QStringLiteral("xcb"), environment, display) ||
               platformWorks(QStringLiteral("wayland"), environment, display);
    // Qt tries a list such as "wayland;xcb" in turn.
    const QStringList entries = chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        if (platformWorks(entry, environment, display))
            return true;
    }
    return false;
}

QString DisplayCheck::missingText() {
    return QStringLiteral("no display to show the window on: set DISPLAY or WAYLAND_DISPLAY, "
                          "or QT_QPA_PLATFORM=offscreen to run without one");
}

} // namespace ovra
