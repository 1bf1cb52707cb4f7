// What each action of MainWindow's menus, tool bar and accelerators does.
#include "MainWindow.h"

#include "CodePageChoice.h"
#include "DesignScene.h"
#include "DesignView.h"
#include "DialogRunner.h"
#include "DocumentFiles.h"
#include "FrameCommands.h"
#include "GridChoice.h"
#include "PaletteWindow.h"
#include "ProblemsDock.h"
#include "ScreenImport.h"
#include "ScreenSizeDialog.h"
#include "ScreenSizeMenu.h"
#include "ScreenSizeStep.h"
#include "SetScaling.h"
#include "StarterDialog.h"
#include "TrialRunWindow.h"
#include "TrialView.h"
#include "UserManual.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>

namespace ovra {

void MainWindow::whenTriggered(QAction* action, std::function<void()> command) {
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
        command();
        updateCommandStates();
    });
}

void MainWindow::connectCommands() {
    connectFileCommands();
    connectEditCommands();
    connectViewCommands();
    connectArrangementCommands();
    connect(frameCommands, &FrameCommands::screenChosen, this, [this](qint32 screen) {
        designView->showScreen(screen);
        updateCommandStates();
    });
}

void MainWindow::connectFileCommands() {
    const FrameCommands& c = *frameCommands;
    whenTriggered(c.fileNew, [this] {
        if (doc->saveModified())
            doc->newDocument();
    });
    whenTriggered(c.fileNewFromTemplate, [this] { runStarterDialog(); });
    whenTriggered(c.fileOpen, [this] { doc->fileOpen(); });
    whenTriggered(c.fileSave, [this] { doc->fileSave(); });
    whenTriggered(c.fileSaveAs, [this] { doc->fileSaveAs(); });
    whenTriggered(c.importScreens, [this] { runScreenImport(); });
    whenTriggered(c.appExit, [this] { close(); });
    whenTriggered(c.appAbout, [this] { emit aboutRequested(); });
    whenTriggered(c.userManual, [this] { manual->openForContext(); });
}

void MainWindow::connectEditCommands() {
    const FrameCommands& c = *frameCommands;
    whenTriggered(c.editUndo, [this] { controlDocument.undoStack().undo(); });
    whenTriggered(c.editRedo, [this] { controlDocument.undoStack().redo(); });
    whenTriggered(c.editCopy, [this] { designView->copyCommand(); });
    whenTriggered(c.editCut, [this] { designView->cutCommand(); });
    whenTriggered(c.editPaste, [this] { designView->pasteCommand(true); });
    whenTriggered(c.pasteAsIs, [this] { designView->pasteCommand(false); });
    whenTriggered(c.deleteSelection, [this] {
        designView->editCommand(
            [this] { screenEditor.deleteSelection(stepName(frameCommands->deleteSelection)); });
    });
    whenTriggered(c.bitmapsToTop, [this] {
        designView->editCommand([this] {
            screenEditor.bitmapsToTop(stepName(frameCommands->bitmapsToTop));
            scene->raiseCurrentScreenFirstOnTop();
        });
    });
    whenTriggered(c.unlock, [this] { designView->unlockCommand(); });
    whenTriggered(c.lock, [this] { designView->lockCommand(); });
    whenTriggered(c.retrieve, [this] { designView->retrieveCommand(); });
    whenTriggered(c.scaleToScreenSize, [this] { runScaleDialog(); });
    whenTriggered(c.selectAll,
                  [this] { designView->editCommand([this] { screenEditor.selectAll(); }); });
    whenTriggered(c.bringToFront, [this] {
        designView->editCommand(
            [this] { screenEditor.bringToFront(stepName(frameCommands->bringToFront)); });
    });
    whenTriggered(c.sendToBack, [this] {
        designView->editCommand(
            [this] { screenEditor.sendToBack(stepName(frameCommands->sendToBack)); });
    });
    whenTriggered(c.controlProperties, [this] { openSelectedProperties(); });
    whenTriggered(c.setGroup, [this] { runGroupDialog(); });
    whenTriggered(c.screenColours, [this] { runColourDialog(); });
    connect(c.runTrial, &QAction::triggered, this, &MainWindow::toggleTrialRun);
}

void MainWindow::connectViewCommands() {
    const FrameCommands& c = *frameCommands;
    whenTriggered(c.viewToolBar, [this] { toolBar->setVisible(!toolBar->isVisible()); });
    whenTriggered(c.viewStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    whenTriggered(c.togglePalette, [this] { setPaletteWanted(!paletteWanted); });
    whenTriggered(c.pageDialog, [this] { runPageDialog(); });
    whenTriggered(c.zoomIn, [this] { designView->zoomIn(); });
    whenTriggered(c.zoomOut, [this] { designView->zoomOut(); });
    whenTriggered(c.zoomReset, [this] { designView->resetZoom(); });
    whenTriggered(c.showGrid, [this] { gridChoice->toggleShown(); });
    whenTriggered(c.snapToGrid, [this] { gridChoice->toggleSnaps(); });
    whenTriggered(c.snapToGuides, [this] { gridChoice->toggleGuides(); });
}

// Alignment, size and spacing relative to the last selected control, one undo step each
// named after its command.
void MainWindow::connectArrangementCommands() {
    const FrameCommands& c = *frameCommands;
    const std::pair<QAction*, ScreenEditor::Arrange> arrangements[] = {
        {c.alignLeft, &Arrangement::alignLeft},
        {c.alignRight, &Arrangement::alignRight},
        {c.alignTop, &Arrangement::alignTop},
        {c.alignBottom, &Arrangement::alignBottom},
        {c.matchHeight, &Arrangement::matchHeight},
        {c.matchWidth, &Arrangement::matchWidth},
        {c.spreadHorizontally, &Arrangement::spreadHorizontally},
        {c.spreadVertically, &Arrangement::spreadVertically},
    };
    for (const auto& [action, arrangement] : arrangements) {
        whenTriggered(action, [this, action, arrangement] {
            designView->editCommand([this, action, arrangement] {
                screenEditor.arrange(stepName(action), arrangement);
            });
        });
    }
}

// Every control of every screen moves from the frame's size to the chosen one as one undo
// step with the frame's size, so that undo brings both back; the problems dock comes forward to
// show which captions no longer fit.
void MainWindow::runScaleDialog() {
    const QSize from = screenSizeMenu->current();
    ScreenSizeDialog dialog(from, this);
    if (runner.runModal(dialog) != QDialog::Accepted)
        return;
    const QSize to = dialog.chosenSize();
    std::vector<ControlId> ids;
    ids.reserve(controlDocument.size());
    for (std::size_t i = 0; i < controlDocument.size(); ++i)
        ids.push_back(controlDocument.idAt(i));
    const QString name = stepName(frameCommands->scaleToScreenSize);
    QUndoStack& steps = controlDocument.undoStack();
    steps.beginMacro(name);
    controlDocument.changeControls(name, ids, [&](std::vector<ControlRecord>& values) {
        SetScaling::scaleAll(values, from, to);
    });
    steps.push(new ScreenSizeStep(*screenSizeMenu, from, to));
    steps.endMacro();
    problems->show();
    problems->raise();
}

// The first screen that received controls comes into view.
void MainWindow::runScreenImport() {
    ScreenImport import(controlDocument, context, *doc, runner, this);
    const QString name = stepName(frameCommands->importScreens);
    if (const std::optional<qint32> screen = import.run(name, screenSizeMenu->current()))
        designView->showScreen(*screen);
}

// The open set is offered to be saved only once a starter is chosen, so Cancel asks nothing;
// the screen frame takes the starter's size.
void MainWindow::runStarterDialog() {
    StarterDialog dialog(starters, codePageChoice->fallback(), this);
    if (runner.runModal(dialog) != QDialog::Accepted)
        return;
    const std::optional<Starter> starter = dialog.chosen();
    if (starter && doc->saveModified() && doc->openStarter(starter->setFile))
        screenSizeMenu->adopt(dialog.chosenSize());
}

// The trial takes the designer's screen and leaves the designer as it found it. It is modal to
// this window, so nothing is edited while it runs.
void MainWindow::toggleTrialRun() {
    if (trialRunning) {
        trial->close();
        return;
    }
    // The kept window reads the simulation file beside the set it was made for.
    if (trial && trialSetPath != doc->pathName())
        discardTrialWindow();
    const bool made = !trial;
    if (made)
        makeTrialWindow();
    trialRunning = true;
    trial->setLanguage(problems->problemsModel().findingLanguage());
    const QSize screenSize = screenSizeMenu->current();
    const bool resized = screenSize != trialScreenSize;
    trialScreenSize = screenSize;
    trial->enter(screenSize, screenEditor.currentScreen());
    // The whole controller screen shows; a size the user gave the window is kept until the
    // screen's size changes.
    if (made || resized)
        trial->resize(trial->sizeHint());
    // The palette floats above every window of the designer: it would cover the trial.
    palette->hide();
    trial->show();
    trial->activateWindow();
    trial->view().setFocus();
}

void MainWindow::makeTrialWindow() {
    trialSetPath = doc->pathName();
    trial = new TrialRunWindow(controlDocument, context, trialSetPath, runner, this,
                               doc->starterSetFile());
    trial->setWindowFlag(Qt::Window);
    trial->setWindowModality(Qt::WindowModal);
    connect(trial, &TrialRunWindow::programRead, problems, &ProblemsDock::showProgramMessages);
    connect(trial, &TrialRunWindow::left, this, [this] {
        trialRunning = false;
        problems->showProgramMessages({}, {});
        palette->setVisible(paletteWanted && isVisible());
        activateWindow();
    });
}

// Another set, or the same one read anew: its trial starts from a machine at rest.
void MainWindow::discardTrialWindow() {
    if (!trial || trialRunning)
        return;
    delete trial;
    trial = nullptr;
}

} // namespace ovra
