#pragma once

#include <QHash>
#include <QObject>

class QAction;

namespace ovra {

// Every command of the menus, tool bar and accelerators as one action per command number,
// with its caption, status-bar prompt, tool tip, shortcuts and icon.
class FrameCommands : public QObject {
    Q_OBJECT
public:
    explicit FrameCommands(QObject* parent);

    QAction* action(int commandId) const;
    QList<int> commandIds() const { return actions.keys(); }

signals:
    void triggered(int commandId);

private:
    QAction* add(int commandId, const QString& text, const QString& prompt = {});
    void addScreenCommands();
    void addArrangementCommands();
    void addShortcuts();

    QHash<int, QAction*> actions;
};

} // namespace ovra
