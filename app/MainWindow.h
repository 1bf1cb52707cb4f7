#pragma once

#include "KindRegistry.h"
#include "ScreenEditor.h"
#include "ScreenSetContext.h"
#include "ScreenSetDocument.h"
#include "StarterCatalog.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSettings;
class QToolBar;

namespace ovra {

class DocumentFiles;
class DesignView;
class ControlPalette;
class PaletteWindow;
class SurfaceIndicators;
class DesignScene;
class DialogRunner;
class FrameCommands;
class LockKeyIndicators;
class LanguageMenu;
class OutlineDock;
class ProblemsDock;
class PropertyPanel;
class BitmapBrowser;
class CodePageChoice;
class CodePageMenu;
class PreviewFactory;
class ControlSettingsLauncher;
class GridChoice;
class SurfaceContextMenu;
class TrialRunWindow;
class UserManual;
class WindowLayout;
class RecentFileList;
class ScreenSizeMenu;

// The main window: the design view, the menu, tool bar, status bar and the floating control
// palette. It owns the screen set being edited; each command's action is connected to what
// it does.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // An empty code page reads each set in its remembered or guessed page; any other name is
    // used for every set, as the command line's --codepage asks.
    MainWindow(QSettings& settings, DialogRunner& runner, RecentFileList& recentFiles,
               const QByteArray& codePageOverride);
    ~MainWindow() override;

    DesignView& view() { return *designView; }
    DocumentFiles& document() { return *doc; }
    ScreenSetDocument& screenSetDocument() { return controlDocument; }
    ScreenEditor& editor() { return screenEditor; }
    DesignScene& designScene() { return *scene; }
    ScreenSetContext& screenSet() { return context; }
    FrameCommands& commands() { return *frameCommands; }
    PaletteWindow& paletteBar() { return *palette; }
    ControlPalette& paletteButtons();
    SurfaceIndicators& indicators() { return *surfaceIndicators; }
    ControlSettingsLauncher& properties() { return *settingsLauncher; }
    PropertyPanel& propertyPanel() { return *panel; }
    ProblemsDock& problemsDock() { return *problems; }
    LanguageMenu& languageMenu() { return *languages; }
    CodePageMenu& codePageMenu() { return *codePages; }
    ScreenSizeMenu& screenSizes() { return *screenSizeMenu; }
    UserManual& userManual() { return *manual; }
    // Where 文件 > 从模板新建… finds the starters.
    StarterCatalog& starterCatalog() { return starters; }
    QMenu& surfaceMenu();
    // The running trial, while there is one.
    TrialRunWindow* trialRun() { return trialRunning ? trial : nullptr; }
    // 试运行: starts the trial of the set, or ends the one running.
    void toggleTrialRun();
    // Lets go of the window kept from the last trial, so that the next starts from a machine
    // at rest; a running trial stays.
    void discardTrialWindow();

    // Brings every command's enabled and checked state up to date.
    void updateCommandStates();

signals:
    void aboutRequested();
    // The window closes for good: the user saved or gave up the changes.
    void closeAccepted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildPalette(QSettings& settings);
    void buildScreenFrame(QSettings& settings);
    void buildProblemsDock();
    void setPaletteWanted(bool wanted);
    void rebuildRecentFiles();
    void openRecentFile(const QString& fileName);
    void runPageDialog();
    void runGroupDialog();
    void runColourDialog();
    void runScaleDialog();
    void runStarterDialog();
    void runScreenImport();
    void openSelectedProperties();
    void connectCommands();
    void makeTrialWindow();
    void connectFileCommands();
    void connectEditCommands();
    void connectViewCommands();
    void connectArrangementCommands();
    // The action runs `command`, then every action's state follows what it changed.
    void whenTriggered(QAction* action, std::function<void()> command);
    void updateTitle(const QString& documentTitle);
    void updateUndoActions();
    QString stepName(const QAction* action) const;
    void showCodePage(const QByteArray& name);

    DialogRunner& runner;
    RecentFileList& recentFiles;
    std::unique_ptr<CodePageChoice> codePageChoice;
    ScreenSetContext context;
    ScreenSetDocument controlDocument;
    ScreenEditor screenEditor{controlDocument, KindRegistry::facts()};
    DesignScene* scene;
    std::unique_ptr<PreviewFactory> previews;
    std::unique_ptr<BitmapBrowser> browser;
    std::unique_ptr<ControlSettingsLauncher> settingsLauncher;
    DesignView* designView;
    DocumentFiles* doc;
    FrameCommands* frameCommands;
    QToolBar* toolBar = nullptr;
    PaletteWindow* palette = nullptr;
    OutlineDock* outline = nullptr;
    ProblemsDock* problems = nullptr;
    PropertyPanel* panel = nullptr;
    LanguageMenu* languages = nullptr;
    bool paletteWanted = true;
    SurfaceIndicators* surfaceIndicators = nullptr;
    QMenu* fileMenu = nullptr;
    QList<QAction*> recentActions;
    QAction* recentPlaceholder = nullptr;
    LockKeyIndicators* lockKeys = nullptr;
    CodePageMenu* codePages = nullptr;
    ScreenSizeMenu* screenSizeMenu = nullptr;
    std::unique_ptr<GridChoice> gridChoice;
    StarterCatalog starters;
    // Kept between trials of the same set, hidden.
    TrialRunWindow* trial = nullptr;
    UserManual* manual = nullptr;
    QString trialSetPath;
    QSize trialScreenSize;
    bool trialRunning = false;
    SurfaceContextMenu* contextMenu = nullptr;
    std::unique_ptr<WindowLayout> layout;
    QLabel* codePageLabel = nullptr;
};

} // namespace ovra
