#pragma once

#include <QAction>
#include <QObject>

namespace ovra::test {

// The window's action of this object name ("editUndo", "screen3"), as its menu item, tool-bar
// button and shortcut share it; null when there is none.
inline QAction* actionNamed(QObject& window, const char* name) {
    return window.findChild<QAction*>(QLatin1String(name));
}

// Triggers the action as a menu item or shortcut would: a disabled one does nothing, a
// checkable one changes its check first.
inline void triggerAction(QObject& window, const char* name) {
    QAction* action = actionNamed(window, name);
    if (!action)
        qFatal("no action named %s", name);
    action->trigger();
}

} // namespace ovra::test
