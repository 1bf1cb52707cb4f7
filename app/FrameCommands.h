#pragma once

#include <QObject>

#include <array>

class QAction;
class QActionGroup;

namespace ovra {

// Every command of the menus, tool bar and accelerators as one action with its caption,
// status-bar prompt, tool tip, shortcuts and icon. Each action's object name is the name of
// its member here ("editUndo"); the screen buttons are "screen1" to "screen15",
// "persistentScreen" and "screen50".
class FrameCommands : public QObject {
    Q_OBJECT
public:
    explicit FrameCommands(QObject* parent);

    QAction* fileNew = nullptr;
    QAction* fileNewFromTemplate = nullptr;
    QAction* fileOpen = nullptr;
    QAction* fileSave = nullptr;
    QAction* fileSaveAs = nullptr;
    QAction* importScreens = nullptr;
    QAction* appExit = nullptr;
    QAction* appAbout = nullptr;
    QAction* userManual = nullptr;
    QAction* editUndo = nullptr;
    QAction* editRedo = nullptr;
    QAction* editCut = nullptr;
    QAction* editCopy = nullptr;
    QAction* editPaste = nullptr;
    QAction* pasteAsIs = nullptr;
    QAction* bitmapsToTop = nullptr;
    QAction* unlock = nullptr;
    QAction* lock = nullptr;
    QAction* retrieve = nullptr;
    QAction* scaleToScreenSize = nullptr;
    QAction* deleteSelection = nullptr;
    QAction* controlProperties = nullptr;
    QAction* selectAll = nullptr;
    QAction* bringToFront = nullptr;
    QAction* sendToBack = nullptr;
    QAction* pageDialog = nullptr;
    QAction* viewToolBar = nullptr;
    QAction* viewStatusBar = nullptr;
    QAction* togglePalette = nullptr;
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* zoomReset = nullptr;
    QAction* showGrid = nullptr;
    QAction* snapToGrid = nullptr;
    QAction* snapToGuides = nullptr;
    // Two tool-bar buttons that stay disabled.
    QAction* unusedA = nullptr;
    QAction* unusedB = nullptr;
    QAction* alignTop = nullptr;
    QAction* alignBottom = nullptr;
    QAction* alignLeft = nullptr;
    QAction* alignRight = nullptr;
    QAction* matchHeight = nullptr;
    QAction* matchWidth = nullptr;
    QAction* spreadHorizontally = nullptr;
    QAction* spreadVertically = nullptr;
    QAction* setGroup = nullptr;
    QAction* screenColours = nullptr;
    QAction* runTrial = nullptr;

    // The button of a screen: 1 to 15, the persistent controls (0) and 50; none for others.
    QAction* screenAction(qint32 screen) const;
    // The button of the screen being designed shows pressed; a screen without one, none.
    void markCurrentScreen(qint32 screen);
    // An action property naming the action to assistive tools where its caption is empty; the
    // tool bar gives it to the action's button.
    static constexpr const char* accessibleNameProperty = "accessibleName";

signals:
    // A screen button became pressed, by a click, a key or an assistive tool.
    void screenChosen(qint32 screen);

private:
    QAction* add(const char* name, const QString& text, const QString& prompt = {});
    void addScreenCommands();
    void addArrangementCommands();
    void addShortcuts();
    void screenButtonToggled(qint32 screen, bool pressed);

    // Persistent, 1 to 15 and 50: the screens with a tool-bar button, in that order.
    static constexpr std::array<qint32, 17> screensWithButtons{0, 1,  2,  3,  4,  5,  6,  7, 8,
                                                               9, 10, 11, 12, 13, 14, 15, 50};
    std::array<QAction*, screensWithButtons.size()> screenActions{};
    QActionGroup* screens = nullptr;
    // Set while the program itself presses a screen button: that is no request to switch.
    bool marking = false;
};

} // namespace ovra
