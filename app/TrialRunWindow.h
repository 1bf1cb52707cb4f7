#pragma once

#include "ScreenEditor.h"
#include "SimulatedMachine.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <memory>

class QComboBox;
class QDockWidget;

namespace ovra {

class DesignScene;
class DialogRunner;
class MachinePanel;
class PreviewFactory;
class TrialView;
struct ScreenSetContext;

// 试运行: the set running against the simulated machine in a window of its own, at the
// controller's screen size. It reads the set and never changes it: it keeps its own screen and
// no selection, so leaving returns the designer exactly as it was. Between trials the window
// stays, hidden and without previews, so that edits in the designer cost it nothing.
class TrialRunWindow : public QMainWindow {
    Q_OBJECT
public:
    // An untitled set begun from a starter takes its simulation and tool files from beside
    // `starterSet`, and never writes them there.
    TrialRunWindow(ScreenSetDocument& document, const ScreenSetContext& context,
                   const QString& setPath, DialogRunner& runner, QWidget* parent = nullptr,
                   const QString& starterSet = {});
    ~TrialRunWindow() override;

    // Starts a trial on the given screen at the controller's screen size: the previews are made
    // from the set as it is now and the clock runs. The machine goes on from where the last
    // trial of this window left it, its program still loaded.
    void enter(const QSize& screenSize, qint32 firstScreen);

    SimulatedMachine& machine() { return simulated; }
    TrialView& view() { return *trialView; }
    DesignScene& scene() { return *trialScene; }
    MachinePanel& machinePanel() { return *panel; }
    // The panel's texts and the log in the interface's language.
    void setLanguage(FindingLanguage language);
    qint32 shownScreen() const;

    // Moves the machine on by `realSeconds` of the user's time at the chosen speed, then shows
    // what changed. The window's timer calls it about 60 times a second; tests call it directly.
    void advance(double realSeconds);
    void showScreen(qint32 screen);
    void setSpeed(double factor) { speed = factor; }
    // Plays the program as fast as the machine can, a slice per frame so the window answers.
    void runToEnd() { toEnd = true; }

    // Reads and plans a G-code program; what is wrong with it goes to the machine's log.
    bool loadProgram(const QString& path);

    // The screens a set can show, in the chooser's order.
    static const std::vector<qint32>& screens();

signals:
    // The window closed: by F5, Escape or its close box.
    void left();
    // A program was read: what is wrong with it, each message at its line.
    void programRead(const QString& name, const std::vector<MachineMessage>& messages);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildToolBar();
    void buildMachineDock(const QString& setPath, DialogRunner& runner);
    void readToolTable(const QString& setPath);
    void followMachine();
    void tick();
    void dropPreviews();

    ScreenSetDocument& document;
    const ScreenSetContext& context;
    ScreenEditor trialEditor;
    SimulatedMachine simulated;
    DesignScene* trialScene = nullptr;
    std::unique_ptr<PreviewFactory> previews;
    TrialView* trialView = nullptr;
    QComboBox* screenChooser = nullptr;
    MachinePanel* panel = nullptr;
    QSize screenSize;
    QTimer frames;
    QElapsedTimer sinceLastFrame;
    double speed = 1;
    bool toEnd = false;
};

} // namespace ovra
