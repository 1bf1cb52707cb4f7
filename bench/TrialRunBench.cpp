// The trial run's costs on a 10,000-control set whose screen 1 is a busy screen of 700
// controls, in the designer's own window on the offscreen platform.
// - One 60 Hz frame of the running screen: the machine advanced 1/60 s, the previews told to
//   follow it, and what changed painted into the view's window, against painting every preview
//   of that screen into the same window once. Goal: under 0.5x.
// - Entering the trial with F5's command up to its first painted frame and leaving it until
//   its window is hidden and its previews dropped, against a screen switch in the designer up
//   to its painted frame. Goal: within 2x. The first trial of a set, whose window is made and
//   destroyed, is reported beside it.
// Both sides of each pair paint through a window's backing store and count their paints; the
// designer's view is grown to show the whole screen, as the trial's does, so a switch paints
// all 700 previews too.
// Run: scripts/bench.sh bench_trial_run
#include "DesignView.h"
#include "DocumentFiles.h"
#include "ProblemsDock.h"
#include "ScreenSetFile.h"
#include "SimulatedMachine.h"
#include "TrialRunWindow.h"
#include "TrialView.h"

#include "GuiBenchMain.h"
#include "TrialScreens.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QPaintEvent>

using namespace ovra;

namespace {

constexpr int setControls = 10000;
constexpr double frameSeconds = 1.0 / 60;
const QSize screenSize(1024, 768);

// Screen 1 the running screen; screens 2 to 15 more of the same up to 10,000 controls.
ControlList makeSet() {
    ControlList records;
    for (qint32 screen = 1; qint32(records.size()) < setControls; ++screen) {
        for (RecordPtr& record : trialscreens::runningScreen(screen)) {
            if (qint32(records.size()) < setControls)
                records.push_back(std::move(record));
        }
    }
    return records;
}

// Counts the paint events a widget gets and the pixels they cover.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels += double(rect.width()) * rect.height();
        }
        return false;
    }
    qint64 paints = 0;
    double pixels = 0;
};

// A first frame counts when it covered the controller's whole screen, not a corner of it.
bool wholeScreenPainted(const PaintCounter& counter) {
    return counter.paints > 0 && counter.pixels >= double(screenSize.width()) * screenSize.height();
}

// What the event loop does between two frames, without its timers: the scene's queued work,
// then the window's update request, which paints.
void deliverPosted() {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

struct TrialDesigner : BenchDesigner {
    QString setPath = dir.filePath(QStringLiteral("big.set"));
    QString programPath = dir.filePath(QStringLiteral("pocket.nc"));

    TrialDesigner() {
        ScreenSetFile::save(setPath, makeSet(), ScreenColours());
        QFile program(programPath);
        if (program.open(QIODevice::WriteOnly))
            program.write(trialscreens::pocketProgram(20000));
        program.close();
        frame.document().openDocument(setPath);
        frame.show();
        // The designer shows the whole screen, as the trial does: the docks and bars take their
        // share, so the window grows until the view's viewport has the screen's size.
        QWidget* viewport = frame.view().viewport();
        for (int i = 0; i < 4 && viewport->size() != screenSize; ++i) {
            frame.resize(frame.size() + screenSize - viewport->size());
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        // The set's checks end before anything is measured: their slices would otherwise land
        // in whichever benchmark runs.
        frame.problemsDock().finishPendingCheck();
    }
    bool ready() {
        return frame.screenSetDocument().size() == std::size_t(setControls) &&
               frame.view().viewport()->size() == screenSize && !frame.problemsDock().isChecking();
    }

    TrialRunWindow* enter() {
        if (!frame.trialRun())
            frame.toggleTrialRun();
        return frame.trialRun();
    }
    void leave() {
        if (frame.trialRun())
            frame.toggleTrialRun();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TrialDesigner& designer() {
    return bench::shared<TrialDesigner>();
}

// The trial on screen 1 with the program running, past its first frames.
TrialRunWindow* runningTrial(benchmark::State& state) {
    TrialDesigner& window = designer();
    if (!window.ready()) {
        state.SkipWithError("the set did not open");
        return nullptr;
    }
    TrialRunWindow* trial = window.enter();
    if (trial->machine().activity() != MachineActivity::Running) {
        if (!trial->loadProgram(window.programPath)) {
            state.SkipWithError("the program did not load");
            return nullptr;
        }
        trial->machine().cycleStart();
    }
    for (int warm = 0; warm < 10; ++warm) {
        QCoreApplication::processEvents();
        trial->advance(frameSeconds);
    }
    deliverPosted();
    return trial;
}

void reportPaints(benchmark::State& state, const PaintCounter& counter, const QWidget& viewport) {
    const double frames = double(state.iterations());
    state.counters["paints per frame"] = double(counter.paints) / frames;
    state.counters["share of the view painted"] =
        counter.pixels / frames / (double(viewport.width()) * viewport.height());
    if (counter.paints == 0)
        state.SkipWithError("nothing was painted");
}

// `frame` once an iteration on the running trial, with what the trial's view paints counted.
template <typename Frame> void paintFrames(benchmark::State& state, Frame frame) {
    TrialRunWindow* trial = runningTrial(state);
    if (!trial)
        return;
    QWidget* viewport = trial->view().viewport();
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    for (auto _ : state)
        frame(*trial);
    viewport->removeEventFilter(&counter);
    reportPaints(state, counter, *viewport);
}

void BM_RunningFrame(benchmark::State& state) {
    paintFrames(state, [&state](TrialRunWindow& trial) {
        trial.advance(frameSeconds);
        deliverPosted();
        if (trial.machine().activity() != MachineActivity::Running) {
            state.PauseTiming();
            trial.machine().cycleStart();
            state.ResumeTiming();
        }
    });
}

void BM_RepaintAllPreviews(benchmark::State& state) {
    paintFrames(state, [](TrialRunWindow& trial) {
        trial.view().viewport()->update();
        deliverPosted();
    });
}

enum class TrialWindow { Kept, MadeEachTime };
enum class Machine { AtRest, Running };

// F5 in, the first frame painted, F5 out. A kept window is hidden; one made each time is
// destroyed, as for the first trial of a set. The machine starts at rest, or with the program
// running from an earlier trial.
void enterAndLeave(benchmark::State& state, TrialWindow made, Machine machine) {
    TrialDesigner& window = designer();
    window.leave();
    window.frame.discardTrialWindow();
    if (machine == Machine::Running) {
        if (!runningTrial(state))
            return;
        window.leave();
    }
    if (!window.ready()) {
        state.SkipWithError("the set did not open");
        return;
    }
    window.frame.view().showScreen(1);
    QCoreApplication::processEvents();
    qint64 firstFrames = 0;
    for (auto _ : state) {
        if (made == TrialWindow::MadeEachTime)
            window.frame.discardTrialWindow();
        PaintCounter counter;
        TrialRunWindow* trial = window.enter();
        trial->view().viewport()->installEventFilter(&counter);
        QCoreApplication::processEvents();
        firstFrames += wholeScreenPainted(counter) ? 1 : 0;
        window.leave();
    }
    state.counters["first frames painted"] = double(firstFrames) / double(state.iterations());
    if (firstFrames != state.iterations())
        state.SkipWithError("a trial did not paint its first frame");
}

void BM_EnterAndLeaveTrial(benchmark::State& state) {
    enterAndLeave(state, TrialWindow::Kept, Machine::AtRest);
}

// Reported beside the goal: the first trial of a set, and a trial whose machine runs a
// 20,000-line program, whose toolpath is drawn whole on entering.
void BM_FirstTrialOfTheSet(benchmark::State& state) {
    enterAndLeave(state, TrialWindow::MadeEachTime, Machine::AtRest);
}

void BM_EnterAndLeaveRunningTrial(benchmark::State& state) {
    enterAndLeave(state, TrialWindow::Kept, Machine::Running);
}

// Screens 1 and 2 in turn, each up to its painted frame.
void BM_ScreenSwitch(benchmark::State& state) {
    TrialDesigner& window = designer();
    window.leave();
    if (!window.ready()) {
        state.SkipWithError("the designer does not show the whole screen");
        return;
    }
    DesignView& view = window.frame.view();
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    qint32 screen = 2;
    for (auto _ : state) {
        view.showScreen(screen);
        QCoreApplication::processEvents();
        screen = screen == 2 ? 1 : 2;
    }
    view.viewport()->removeEventFilter(&counter);
    view.showScreen(1);
    reportPaints(state, counter, *view.viewport());
}

BENCHMARK(BM_RepaintAllPreviews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunningFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterAndLeaveTrial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstTrialOfTheSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterAndLeaveRunningTrial)->Unit(benchmark::kMillisecond);

const bool compared = ratio::compare("BM_RunningFrame", "BM_RepaintAllPreviews", 0.5) &&
                      ratio::compare("BM_EnterAndLeaveTrial", "BM_ScreenSwitch", 2.0) &&
                      ratio::compare("BM_FirstTrialOfTheSet", "BM_ScreenSwitch") &&
                      ratio::compare("BM_EnterAndLeaveRunningTrial", "BM_ScreenSwitch");

} // namespace

int main(int argc, char** argv) {
    return compared ? runGuiBenchmarks(argc, argv) : 1;
}
