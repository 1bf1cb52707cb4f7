/*
 * Builds and wires the main editing window. The constructor creates the scene, previews, bitmap
 * browser, settings launcher, view and document files, then the docks, menus, tool bar, status bar
 * indicators and palette, and restores the saved layout. It then connects signals so that
 * updateCommandStates runs on each change of selection, screen, clipboard, undo index or modified
 * flag. updateCommandStates sets every action's enabled and checked state in one place from the
 * editor, document, grid and palette. The dialog helpers run through the DialogRunner, and
 * accepted results become undo steps named by stepName.
 */
#include "MainWindow.h"

#include "BitmapBrowser.h"
#include "CodePageChoice.h"
#include "CodePageMenu.h"
#include "ColourSettingsDialog.h"
#include "ControlPalette.h"
#include "ControlSettingsLauncher.h"
#include "DesignScene.h"
#include "DesignView.h"
#include "DialogRunner.h"
#include "DocumentFiles.h"
#include "FrameCommands.h"
#include "GridChoice.h"
#include "GroupNumberDialog.h"
#include "KindRegistry.h"
#include "LanguageMenu.h"
#include "LockKeyIndicators.h"
#include "OutlineDock.h"
#include "OutlineModel.h"
#include "PageDialog.h"
#include "PalettePlacement.h"
#include "PaletteWindow.h"
#include "PreviewFactory.h"
#include "ProblemsDock.h"
#include "PropertyPanel.h"
#include "RecentFileList.h"
#include "ScreenSizeMenu.h"
#include "SurfaceContextMenu.h"
#include "SurfaceIndicators.h"
#include "UserManual.h"
#include "WindowLayout.h"
#include "WindowsCodePages.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>

namespace ovra {

// Members are built in declaration order, which this list follows. context reads codePageChoice,
// and the scene takes screenEditor, built from controlDocument by its default initializer.
// previews needs the scene and the document's colours. Reordering the member declarations would
// hand one of these an object not yet built.
MainWindow::MainWindow(QSettings& settings, DialogRunner& runner, RecentFileList& recentFiles,
                       const QByteArray& codePageOverride)
    : runner(runner), recentFiles(recentFiles),
      codePageChoice(std::make_unique<CodePageChoice>(
          settings, CodePage::defaultNameFor(QLocale::system()), codePageOverride)),
      context(codePageOverride.isEmpty() ? codePageChoice->fallback() : codePageOverride),
      scene(new DesignScene(screenEditor, context, this)),
      previews(std::make_unique<PreviewFactory>(*scene, context, controlDocument.colours())),
      browser(std::make_unique<BitmapBrowser>(settings, runner, context)),
      settingsLauncher(std::make_unique<ControlSettingsLauncher>(screenEditor, *scene, context,
                                                                 runner, *browser, this)),
      designView(new DesignView(screenEditor, *scene, this)),
      doc(new DocumentFiles(controlDocument, screenEditor.editingState(), context, *codePageChoice,
                            runner, this)),
      frameCommands(new FrameCommands(this)) {
    // The scene draws previews through this provider; the destructor clears it again.
    scene->setPreviewProvider(previews.get());
    setWindowIcon(QIcon(QStringLiteral(":/images/app-icon.png")));
    setCentralWidget(designView);
    // Runs before buildProblemsDock, which reads screenSizeMenu->current(). The outline also has
    // to exist before that dock can tabify with it.
    buildScreenFrame(settings);
    outline = new OutlineDock(screenEditor, *settingsLauncher, context, this);
    addDockWidget(Qt::RightDockWidgetArea, outline);
    // The outline's delete request runs the same action as the menu, so both paths go through the
    // same command.
    connect(outline, &OutlineDock::deleteRequested, frameCommands->deleteSelection,
            &QAction::trigger);
    panel = new PropertyPanel(screenEditor, *settingsLauncher, *browser, context, this);
    addDockWidget(Qt::RightDockWidgetArea, panel);
    // The panel's fields need the room more than the list does, and both need room for
    // their captions; a saved layout overrides this.
    resizeDocks({outline, panel}, {2, 3}, Qt::Vertical);
    // Gives the right dock area an initial width of 320.
    resizeDocks({outline}, {320}, Qt::Horizontal);
    buildProblemsDock();
    connect(panel, &PropertyPanel::screenColoursRequested, frameCommands->screenColours,
            &QAction::trigger);
    languages = new LanguageMenu(settings, runner, this);
    manual = new UserManual(runner, settings, this);
    buildMenus();
    buildToolBar();
    statusBar()->showMessage(tr("准备"));
    codePageLabel = new QLabel(this);
    statusBar()->addPermanentWidget(codePageLabel);
    // surfaceIndicators and lockKeys stay null until here, so updateCommandStates checks both
    // before refreshing them.
    surfaceIndicators = new SurfaceIndicators(*statusBar(), this);
    lockKeys = new LockKeyIndicators(*statusBar(), this);
    connect(designView, &DesignView::zoomChanged, surfaceIndicators, &SurfaceIndicators::showZoom);
    buildPalette(settings);
    contextMenu = new SurfaceContextMenu(*frameCommands, this);
    connect(designView, &DesignView::contextMenuRequested, this, [this](const QPoint& at) {
        // States are brought up to date before the menu opens, so its items match the current
        // selection.
        updateCommandStates();
        contextMenu->popup(at);
    });
    layout = std::make_unique<WindowLayout>(settings, *this);
    layout->restore();

    connectCommands();
    connect(designView, &DesignView::captionChanged, this, &QWidget::setWindowTitle);
    // What the commands' states follow: the selection, the screen and the clipboard here; the
    // set's steps through the undo stack's index below, which every change of it moves.
    const EditingState& editing = screenEditor.editingState();
    connect(&editing, &EditingState::selectionChanged, this, &MainWindow::updateCommandStates);
    connect(&editing, &EditingState::screenChanged, this, &MainWindow::updateCommandStates);
    connect(&editing, &EditingState::clipboardChanged, this, &MainWindow::updateCommandStates);
    connect(designView, &DesignView::countReported, this,
            [this](const QString& text, const QString& caption) {
                this->runner.showMessage(designView, text, caption, QMessageBox::NoIcon,
                                         QMessageBox::Ok);
            });
    connect(designView, &DesignView::propertiesRequested, this, [this](const QPointF& point) {
        const qreal handleSize = designView->sceneHandleSize();
        settingsLauncher->openPropertiesAt(point, handleSize);
    });
    // The previews draw the document's colours.
    connect(&controlDocument, &ScreenSetDocument::coloursChanged, scene,
            [this] { scene->repaintEverything(); });
    QUndoStack& steps = controlDocument.undoStack();
    connect(&steps, &QUndoStack::indexChanged, this, &MainWindow::updateCommandStates);
    // Settings dialogs repaint the whole surface through this callback when they change a control.
    settingsLauncher->repaintSurface = [this] { scene->repaintEverything(); };
    connect(doc, &DocumentFiles::titleChanged, this, &MainWindow::updateTitle);
    connect(doc, &DocumentFiles::modifiedChanged, this, &MainWindow::updateCommandStates);
    connect(doc, &DocumentFiles::fileUsed, this, [this](const QString& fileName) {
        // The list stores native separators. openRecentFile turns them back before opening and
        // removes an entry by the same native form.
        this->recentFiles.add(QDir::toNativeSeparators(fileName));
        rebuildRecentFiles();
    });
    connect(doc, &DocumentFiles::codePageChanged, this, &MainWindow::showCodePage);
    connect(doc, &DocumentFiles::textsToDecodeAgain, designView, &DesignView::rebuildPreviews);
    connect(codePages, &CodePageMenu::chosen, doc, &DocumentFiles::changeCodePage);
    connect(doc, &DocumentFiles::codePageChanged, &outline->outline(), &OutlineModel::refreshTexts);
    connect(doc, &DocumentFiles::codePageChanged, panel, &PropertyPanel::refresh);
    // The signals above only report later changes, so the code page, title and command states are
    // shown once here.
    showCodePage(context.codePage.name());
    updateTitle(doc->title());
    updateCommandStates();
}

void MainWindow::showCodePage(const QByteArray& name) {
    codePages->showCurrent(name);
    const auto page = WindowsCodePages::find(name);
    // A name that WindowsCodePages does not know is shown as its raw bytes read as Latin-1.
    codePageLabel->setText(page ? page->caption() : QString::fromLatin1(name));
}

MainWindow::~MainWindow() {
    // The scene outlives these members: its previews let go of the records first.
    scene->setPreviewProvider(nullptr);
    controlDocument.takeAll();
}

void MainWindow::updateTitle(const QString& documentTitle) {
    setWindowTitle(documentTitle + QStringLiteral(" - Ovra3Screen"));
}

// The controller's screen drawn on the surface, its size remembered per file.
void MainWindow::buildScreenFrame(QSettings& settings) {
    screenSizeMenu = new ScreenSizeMenu(settings, this);
    gridChoice = std::make_unique<GridChoice>(
        settings, [view = designView](const GridSettings& grid) { view->setGrid(grid); });
    scene->setShowsScreenFrame(true);
    connect(screenSizeMenu, &ScreenSizeMenu::sizeChanged, scene, &DesignScene::setScreenFrame);
    connect(doc, &DocumentFiles::fileUsed, screenSizeMenu, &ScreenSizeMenu::fileUsed);
    connect(&controlDocument, &ScreenSetDocument::controlsReset, screenSizeMenu,
            &ScreenSizeMenu::reset);
    // When the set's controls are reset, the trial window kept from the last trial is also let go.
    connect(&controlDocument, &ScreenSetDocument::controlsReset, this,
            &MainWindow::discardTrialWindow);
}

// Beside the outline, sharing its place as a tab.
void MainWindow::buildProblemsDock() {
    problems = new ProblemsDock(screenEditor, context, this);
    tabifyDockWidget(outline, problems);
    outline->raise();
    // sizeChanged reports only later changes, so the dock starts from the current size.
    problems->setScreenSize(screenSizeMenu->current());
    connect(screenSizeMenu, &ScreenSizeMenu::sizeChanged, problems, &ProblemsDock::setScreenSize);
    connect(doc, &DocumentFiles::codePageChanged, problems, &ProblemsDock::scheduleCheck);
    connect(doc, &DocumentFiles::fileUsed, problems, &ProblemsDock::scheduleCheck);
    connect(problems, &ProblemsDock::findingsChanged, this,
            [this](const FindingMarks::Worst& worst) { designView->showFindingMarks(worst); });
}

void MainWindow::buildPalette(QSettings& settings) {
    palette = new PaletteWindow(settings, this);
    palette->setFirstPlaceFinder([this](const QSize& frame) {
        // The palette's first position is worked out from the window, view and screen frame at the
        // time it is asked for.
        return PalettePlacement::of(*this, *designView, scene->screenFrame()).placeFor(frame);
    });
    connect(&palette->buttons(), &ControlPalette::placementChosen, this,
            [this](const KindEntry& kind) {
                designView->armPlacement(kind.placement);
                updateCommandStates();
            });
    // A button dragged onto the surface places its kind as a click after the button would.
    designView->setPlacementLookup([](qint32 kind) -> std::optional<PlacementRequest> {
        if (const KindEntry* entry = KindRegistry::forKind(kind))
            return entry->placement;
        return std::nullopt;
    });
    connect(palette, &PaletteWindow::closedByUser, this, [this] {
        // A palette closed by hand clears paletteWanted, which unticks its item and keeps
        // showEvent from bringing it back.
        paletteWanted = false;
        updateCommandStates();
    });
}

ControlPalette& MainWindow::paletteButtons() {
    return palette->buttons();
}

// The palette is a window of its own: it follows the main window in and out of view.
void MainWindow::setPaletteWanted(bool wanted) {
    paletteWanted = wanted;
    // While the main window is hidden, a wanted palette stays hidden until showEvent shows it.
    palette->setVisible(wanted && isVisible());
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (paletteWanted)
        palette->show();
}

void MainWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // Only a hide the program itself asks for hides the palette; a spontaneous one from the window
    // system leaves it as it is.
    if (!event->spontaneous())
        palette->hide();
}

void MainWindow::openRecentFile(const QString& fileName) {
    // A cancelled save prompt leaves everything as it was. A file that fails to open drops out of
    // the recent list.
    if (!doc->saveModified())
        return;
    if (!doc->openDocument(QDir::fromNativeSeparators(fileName))) {
        recentFiles.remove(fileName);
        rebuildRecentFiles();
    }
}

// Escape keeps the screen being designed.
void MainWindow::runPageDialog() {
    PageDialog dialog(runner, this);
    if (runner.runModal(dialog) == QDialog::Accepted)
        designView->showScreen(dialog.pageValue);
}

void MainWindow::runGroupDialog() {
    GroupNumberDialog dialog(runner, this);
    // The selection is checked after the dialog, so an accepted dialog with nothing selected makes
    // no step.
    if (runner.runModal(dialog) != QDialog::Accepted || screenEditor.selection().empty())
        return;
    screenEditor.setGroup(stepName(frameCommands->setGroup), dialog.groupValue);
}

// New colours show at once while the dialog is open; OK makes them one undo step and
// cancelling brings the document's back.
void MainWindow::runColourDialog() {
    const ScreenColours saved = controlDocument.colours();
    ScreenColours chosen = saved;
    ColourSettingsDialog dialog(runner, chosen, this);
    // Shown by the document itself, without an undo step until OK.
    connect(&dialog, &ColourSettingsDialog::coloursChanged, &controlDocument,
            &ScreenSetDocument::applyColours);
    const bool accepted = runner.runModal(dialog) == QDialog::Accepted;
    // The document's colours go back to the saved ones first. On OK, changeColours then records
    // one step from the saved colours to `chosen`, and on cancel this restore is all that happens.
    controlDocument.applyColours(saved);
    if (accepted)
        controlDocument.changeColours(stepName(frameCommands->screenColours), chosen);
}

// An undo step is named after its command, without the menu's access key.
QString MainWindow::stepName(const QAction* action) const {
    QString text = action->text();
    // Removes a parenthesised access key, then any remaining ampersand. For example "Group(&G)"
    // gives "Group" and "&Delete" gives "Delete".
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return text.remove(QLatin1Char('&')).trimmed();
}

QMenu& MainWindow::surfaceMenu() {
    return *contextMenu;
}

void MainWindow::openSelectedProperties() {
    if (screenEditor.selection().size() == 1)
        settingsLauncher->openProperties(screenEditor.selection().members().front());
}

void MainWindow::updateCommandStates() {
    FrameCommands& c = *frameCommands;
    // An unchanged set begun from a starter can still be saved, since it has no file of its own
    // yet.
    c.fileSave->setEnabled(doc->isModified() || doc->startedFromStarter());
    // These two actions are always disabled.
    c.unusedA->setEnabled(false);
    c.unusedB->setEnabled(false);
    const bool selection = !screenEditor.selection().empty();
    const bool clipboard = !screenEditor.clipboard().empty();
    c.editCopy->setEnabled(selection);
    c.editCut->setEnabled(selection);
    c.lock->setEnabled(selection);
    c.bringToFront->setEnabled(selection);
    c.sendToBack->setEnabled(selection);
    // Properties opens for exactly one selected control, as openSelectedProperties requires.
    c.controlProperties->setEnabled(screenEditor.selection().size() == 1);
    c.editPaste->setEnabled(clipboard);
    c.pasteAsIs->setEnabled(clipboard);
    c.unlock->setEnabled(screenEditor.hasLockedVisibleControl());
    updateUndoActions();
    // toolBar is null until buildToolBar sets it, which reads as unchecked.
    c.viewToolBar->setChecked(toolBar && !toolBar->isHidden());
    c.viewStatusBar->setChecked(!statusBar()->isHidden());
    c.togglePalette->setChecked(paletteWanted);
    c.showGrid->setChecked(gridChoice->current().shown);
    c.snapToGrid->setChecked(gridChoice->current().snaps);
    c.snapToGuides->setChecked(gridChoice->current().guides);
    c.markCurrentScreen(screenEditor.currentScreen());
    if (surfaceIndicators)
        surfaceIndicators->refresh(screenEditor);
    if (lockKeys)
        lockKeys->refresh();
}

// The items name the step they take back or make again.
void MainWindow::updateUndoActions() {
    const QUndoStack& steps = controlDocument.undoStack();
    QAction* undo = frameCommands->editUndo;
    QAction* redo = frameCommands->editRedo;
    undo->setEnabled(steps.canUndo());
    redo->setEnabled(steps.canRedo());
    // Each item gets the name of the step it acts on, the name that stepName gave it.
    undo->setText(steps.canUndo() ? tr("撤销 %1").arg(steps.undoText()) : tr("撤销"));
    redo->setText(steps.canRedo() ? tr("重做 %1").arg(steps.redoText()) : tr("重做"));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // If the user cancels the save prompt, the close is refused. Only an accepted close saves the
    // layout and emits closeAccepted.
    if (!doc->saveModified()) {
        event->ignore();
        return;
    }
    event->accept();
    layout->save();
    emit closeAccepted();
}

} // namespace ovra
