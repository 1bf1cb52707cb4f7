#include "WindowLayout.h"

#include <QMainWindow>
#include <QSettings>

namespace ovra {

namespace {
const QString stateKey = QStringLiteral("Window/state");
const QString geometryKey = QStringLiteral("Window/geometry");
} // namespace

void WindowLayout::restore() {
    const QByteArray geometry = settings.value(geometryKey).toByteArray();
    if (!geometry.isEmpty())
        window.restoreGeometry(geometry);
    const QByteArray state = settings.value(stateKey).toByteArray();
    if (!state.isEmpty())
        window.restoreState(state);
}

void WindowLayout::save() {
    settings.setValue(geometryKey, window.saveGeometry());
    settings.setValue(stateKey, window.saveState());
    settings.sync();
}

} // namespace ovra
