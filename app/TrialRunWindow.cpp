#include "TrialRunWindow.h"

#include "CachedPanelToolBar.h"
#include "DesignScene.h"
#include "KindRegistry.h"
#include "MachinePanel.h"
#include "PreviewFactory.h"
#include "ScreenSetContext.h"
#include "ToolTable.h"
#include "TrialView.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>

namespace ovra {

namespace {
constexpr int framesPerSecond = 60;
// A longer pause, such as a debugger stop, must not throw the machine far ahead at once.
constexpr double longestFrame = 0.25;
// Slices of "to the end": simulated seconds per step, and the wall time one frame may spend.
constexpr double endSlice = 0.05;
constexpr qint64 endBudgetMilliseconds = 25;
} // namespace

const std::vector<qint32>& TrialRunWindow::screens() {
    static const std::vector<qint32> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 50};
    return all;
}

TrialRunWindow::TrialRunWindow(ScreenSetDocument& document, const ScreenSetContext& context,
                               const QString& setPath, DialogRunner& runner, QWidget* parent,
                               const QString& starterSet)
    : QMainWindow(parent), document(document), context(context),
      trialEditor(document, KindRegistry::facts()) {
    setObjectName(QStringLiteral("trialRunWindow"));
    setWindowTitle(tr("试运行"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAcceptDrops(true);
    trialScene = new DesignScene(trialEditor, context, this);
    trialScene->setShowsEditingMarks(false);
    previews = std::make_unique<PreviewFactory>(*trialScene, context, document.colours());
    previews->showMachine(&simulated);
    trialView = new TrialView(*trialScene, trialEditor, context, simulated, this);
    setCentralWidget(trialView);
    connect(trialView, &TrialView::leaveAsked, this, &QWidget::close);
    connect(trialView, &TrialView::hotKeyShared, this, [this](qint32 key, int controls) {
        simulated.report(MachineMessageCode::HotKeyShared,
                         {QString::number(key), QString::number(controls)});
    });
    connect(trialView, &TrialView::buttonWithoutFunction, this, [this](const QString& caption) {
        simulated.report(MachineMessageCode::ButtonWithoutFunction, {caption});
    });
    buildToolBar();
    buildMachineDock(setPath, runner);
    panel->readSimulationBeside(starterSet);
    readToolTable(setPath.isEmpty() ? starterSet : setPath);
    frames.setInterval(1000 / framesPerSecond);
    connect(&frames, &QTimer::timeout, this, &TrialRunWindow::tick);
}

// The previews draw the records and the machine: they go first.
TrialRunWindow::~TrialRunWindow() {
    frames.stop();
    dropPreviews();
}

void TrialRunWindow::enter(const QSize& size, qint32 firstScreen) {
    screenSize = size;
    const qint32 screen = firstScreen == 0 ? 1 : firstScreen;
    // The set may have changed since the last trial: its previews are made anew, once, for the
    // screen the trial starts on rather than for the one the last trial ended on.
    trialEditor.editingState().setCurrentScreen(screen);
    trialScene->setPreviewProvider(previews.get());
    trialScene->rebuildPreviews();
    showScreen(screen);
    // The scene's queued updates are passed on while the window is hidden, so that showing it
    // paints once rather than once for the window and again for the updates.
    QCoreApplication::sendPostedEvents(trialScene, QEvent::MetaCall);
    if (const PlannedProgram* program = simulated.program())
        emit programRead(simulated.programFileName(), program->messages());
    sinceLastFrame.start();
    frames.start();
}

void TrialRunWindow::dropPreviews() {
    trialScene->setPreviewProvider(nullptr);
}

void TrialRunWindow::buildToolBar() {
    // Shown anew on every entry: the bar's own painting is kept between trials.
    auto* bar = new CachedPanelToolBar(tr("试运行"), this);
    addToolBar(bar);
    bar->setObjectName(QStringLiteral("trialToolBar"));
    bar->addWidget(new QLabel(tr("画面"), bar));
    screenChooser = new QComboBox(bar);
    screenChooser->setObjectName(QStringLiteral("trialScreenChooser"));
    for (const qint32 screen : screens())
        screenChooser->addItem(QString::number(screen), screen);
    bar->addWidget(screenChooser);
    connect(screenChooser, &QComboBox::activated, this,
            [this](int index) { showScreen(screenChooser->itemData(index).toInt()); });
    auto* leave = new QAction(tr("结束试运行"), this);
    leave->setObjectName(QStringLiteral("leaveTrial"));
    leave->setToolTip(tr("结束试运行 (F5, Esc)"));
    // From anywhere in the window: the machine's panel keeps the focus after its buttons.
    leave->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Escape)});
    leave->setShortcutContext(Qt::WindowShortcut);
    connect(leave, &QAction::triggered, this, &QWidget::close);
    bar->addAction(leave);
}

// The tool table the set's simulation file names.
void TrialRunWindow::readToolTable(const QString& setPath) {
    // The panel has read the simulation file, logged what is wrong with it and handed the
    // machine its OEM tables; the tool file it names is read once, here.
    const QString toolFile = panel->oemTables().toolTableFile;
    if (setPath.isEmpty() || toolFile.isEmpty())
        return;
    std::vector<MachineMessage> messages;
    simulated.setToolTable(
        ToolTable::readFile(QFileInfo(setPath).dir().filePath(toolFile), messages));
    for (const MachineMessage& message : messages)
        simulated.report(message.code, message.arguments, message.line);
}

qint32 TrialRunWindow::shownScreen() const {
    return trialView->shownScreen();
}

void TrialRunWindow::showScreen(qint32 screen) {
    trialEditor.editingState().setCurrentScreen(screen);
    trialScene->applyPageVisibility();
    trialScene->setSceneRect(0, 0, screenSize.width(), screenSize.height());
    trialView->showScreen();
    const int index = screenChooser->findData(screen);
    screenChooser->setCurrentIndex(index);
}

void TrialRunWindow::tick() {
    const double real = double(sinceLastFrame.restart()) / 1000.0;
    advance(real);
}

void TrialRunWindow::advance(double realSeconds) {
    if (toEnd) {
        QElapsedTimer budget;
        budget.start();
        while (simulated.activity() == MachineActivity::Running &&
               budget.elapsed() < endBudgetMilliseconds)
            simulated.step(endSlice);
        toEnd = simulated.activity() == MachineActivity::Running;
    } else {
        simulated.step(std::min(realSeconds, longestFrame) * speed);
    }
    followMachine();
}

// Only the controls whose picture changed repaint; an OEM action may have asked for a screen.
void TrialRunWindow::followMachine() {
    if (const std::optional<qint32> screen = simulated.takeScreenRequest())
        showScreen(*screen);
    trialScene->followMachine();
    panel->refresh();
}

bool TrialRunWindow::loadProgram(const QString& path) {
    return panel->loadProgram(path) && !simulated.program()->hasErrors();
}

void TrialRunWindow::setLanguage(FindingLanguage language) {
    panel->setLanguage(language);
}

// The machine's panel: program, cycle buttons, speed of time, readouts, OEM tables and log.
void TrialRunWindow::buildMachineDock(const QString& setPath, DialogRunner& runner) {
    panel = new MachinePanel(simulated, setPath, runner, this);
    auto* dock = new QDockWidget(tr("机床"), this);
    dock->setObjectName(QStringLiteral("machineDock"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(panel);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    connect(panel, &MachinePanel::speedChosen, this, &TrialRunWindow::setSpeed);
    connect(panel, &MachinePanel::runToEndAsked, this, &TrialRunWindow::runToEnd);
    connect(panel, &MachinePanel::programMessages, this,
            [this](const std::vector<MachineMessage>& messages) {
                emit programRead(simulated.programFileName(), messages);
            });
}

void TrialRunWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// A program dropped on the window is loaded, as with 载入G代码.
void TrialRunWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    loadProgram(urls.front().toLocalFile());
    event->acceptProposedAction();
}

void TrialRunWindow::closeEvent(QCloseEvent* event) {
    frames.stop();
    QMainWindow::closeEvent(event);
    emit left();
}

// Dropped once the window is off the screen: while it shows, taking them would repaint it.
void TrialRunWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        dropPreviews();
}

} // namespace ovra
