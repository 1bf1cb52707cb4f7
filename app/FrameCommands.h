#pragma once

#include <QHash>
#include <QObject>

#include <string_view>

#include <optional>

class QAction;
class QActionGroup;

namespace ovra {

// Every command of the menus, tool bar and accelerators as one action per command number,
// with its caption, status-bar prompt, tool tip, shortcuts and icon.
class FrameCommands : public QObject {
    Q_OBJECT
public:
    explicit FrameCommands(QObject* parent);

    QAction* action(int commandId) const;
    // By the command's name, which is also the action's object name: "editUndo", "screen3".
    QAction* action(std::string_view name) const;
    QList<int> commandIds() const { return actions.keys(); }
    // The button of the screen being designed shows pressed; a screen without one, none.
    void markCurrentScreen(qint32 screen);
    QAction* checkedScreenAction() const;
    // The command that shows this screen, 0 when no button does.
    static int screenCommand(qint32 screen);
    // The screen a command shows, nothing for any other command.
    static std::optional<qint32> screenOf(int commandId);
    // An action property naming the action to assistive tools where its caption is empty; the
    // tool bar gives it to the action's button.
    static constexpr const char* accessibleNameProperty = "accessibleName";

signals:
    void triggered(int commandId);

private:
    QAction* add(int commandId, const QString& text, const QString& prompt = {});
    void addScreenCommands();
    void addArrangementCommands();
    void addShortcuts();
    void screenButtonToggled(int commandId, bool pressed);

    QHash<int, QAction*> actions;
    QActionGroup* screens = nullptr;
    // Set while the program itself presses a screen button: that is no request to switch.
    bool marking = false;
};

} // namespace ovra
