// The designer driven as a user drives it: the real main window, shown on the offscreen
// platform, fed key and mouse events, each action measured until the event loop is idle again,
// with the repaints and the set checks that follow it. Sets of 1,000, 10,000 and 100,000
// controls spread over screens 1 to 15, and a dense screen of 10,000 controls all selected.
// Times are of the whole process, so the checks' worker thread counts too.
// Run: scripts/bench.sh bench_end_to_end
#include "ControlKind.h"
#include "DesignScene.h"
#include "DesignView.h"
#include "DocumentFiles.h"
#include "FrameCommands.h"
#include "ProblemsDock.h"
#include "ScreenEditor.h"
#include "ScreenSetDocument.h"
#include "ScreenSetFile.h"
#include "SpreadControls.h"

#include "BaselinePainting.h"
#include "GuiBenchMain.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <map>

using namespace ovra;

namespace {

constexpr int denseControls = 10000;

// All on screen 1: a 100 x 100 grid of 9 x 7 labels, 10 x 8 apart.
ControlList denseControlList() {
    ControlList records;
    for (int i = 0; i < denseControls; ++i) {
        auto record = makeRecord();
        record->kind = ControlKind::Label;
        record->screenNumber = 1;
        record->labelText = "Feed";
        record->rect = Rect::fromSize((i % 100) * 10, (i / 100) * 8, 9, 7);
        records.push_back(std::move(record));
    }
    return records;
}

// A shown designer window holding one set at a time, opened through its own command.
struct Designer : BenchDesigner {
    std::map<std::int64_t, QString> paths;
    std::int64_t opened = -1;

    Designer() {
        frame.resize(1280, 960);
        frame.show();
        settle();
    }
    // A count of 0 is the dense screen.
    void open(std::int64_t count) {
        if (opened == count)
            return;
        auto found = paths.find(count);
        if (found == paths.end()) {
            const QString path = dir.filePath(QStringLiteral("set-%1").arg(count));
            ScreenSetFile::save(path,
                                count == 0 ? denseControlList() : bench::spreadControls(count),
                                ScreenColours());
            found = paths.emplace(count, path).first;
        }
        frame.document().openDocument(found->second);
        opened = count;
        frame.view().setFocus();
        settle();
    }
    // Everything the last action set going: posted events, repaints, the checks that wait
    // for a pause (run now rather than waited for) and what their findings repaint.
    void settle() {
        ProblemsDock& problems = frame.problemsDock();
        do {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            problems.finishPendingCheck();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        } while (problems.isChecking());
    }
    QWidget* surface() { return frame.view().viewport(); }
    void mouse(QEvent::Type type, const QPoint& at, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(at), surface()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          held, modifiers);
        QCoreApplication::sendEvent(surface(), &event);
    }
    void press(const QPoint& at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void move(const QPoint& at) { mouse(QEvent::MouseMove, at, Qt::LeftButton); }
    void release(const QPoint& at) { mouse(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    void key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(&frame.view(), &event);
    }
    // A short stack, so that memory does not grow with the iterations; never clean again.
    void trimSteps(benchmark::State& state) {
        QUndoStack& steps = frame.screenSetDocument().undoStack();
        if (steps.count() < 64)
            return;
        state.PauseTiming();
        steps.clear();
        steps.resetClean();
        settle();
        state.ResumeTiming();
    }
};

Designer& designer() {
    return bench::shared<Designer>();
}

// The middle of cell 0 of screen 1, where the spread sets' first control of the screen lies
// under the others of that cell, and 10 pixels to its right.
const QPoint grabbed(19, 16);
const QPoint dropped(29, 16);

// A turn of the event loop with nothing to do: the least any key can cost.
void BM_IdleTurn(benchmark::State& state) {
    Designer& window = designer();
    window.open(state.range(0));
    for (auto _ : state)
        window.settle();
}

// Ctrl pressed and let go over the surface, changing nothing.
void BM_LoneModifier(benchmark::State& state) {
    Designer& window = designer();
    window.open(state.range(0));
    for (auto _ : state) {
        window.key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        window.key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        window.settle();
    }
}

// A click on a control selects it; the next click selects one of another cell.
void BM_ClickSelect(benchmark::State& state) {
    Designer& window = designer();
    window.open(state.range(0));
    int step = 0;
    for (auto _ : state) {
        const QPoint at = step++ % 2 == 0 ? grabbed : grabbed + QPoint(36, 0);
        window.press(at);
        window.release(at);
        window.settle();
    }
}

// Presses the first control and moves it 10 pixels right or back, untimed: the drag ends at
// `to`.
QPoint startDrag(Designer& window, int step) {
    const QPoint from = step % 2 == 0 ? grabbed : dropped;
    const QPoint to = step % 2 == 0 ? dropped : grabbed;
    window.press(from);
    window.move(to);
    window.settle();
    return to;
}

// The release that ends a one-control drag, with the step it pushes and the checks after it.
void BM_DragRelease(benchmark::State& state) {
    Designer& window = designer();
    window.open(state.range(0));
    const QUndoStack& steps = window.frame.screenSetDocument().undoStack();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QPoint to = startDrag(window, step++);
        const int before = steps.index();
        state.ResumeTiming();
        window.release(to);
        window.settle();
        if (steps.index() == before) {
            state.SkipWithError("the release pushed no step");
            break;
        }
        window.trimSteps(state);
    }
}

// Ctrl+Z of that drag, through the window's undo command.
void BM_UndoDrag(benchmark::State& state) {
    Designer& window = designer();
    window.open(state.range(0));
    QAction& undo = *window.frame.commands().editUndo;
    for (auto _ : state) {
        state.PauseTiming();
        window.release(startDrag(window, 0));
        window.settle();
        if (!undo.isEnabled()) {
            state.SkipWithError("the drag left nothing to undo");
            break;
        }
        state.ResumeTiming();
        undo.trigger();
        window.settle();
        window.trimSteps(state);
    }
}

// From screen 1 to screen 2 and back through the tool bar's screen commands.
void BM_SwitchScreen(benchmark::State& state) {
    Designer& window = designer();
    window.open(state.range(0));
    int step = 0;
    for (auto _ : state) {
        window.frame.commands().screenAction(step++ % 2 == 0 ? 2 : 1)->trigger();
        window.settle();
    }
    window.frame.commands().screenAction(1)->trigger();
    window.settle();
}

// Ctrl+A on the dense screen.
void BM_DenseSelectAll(benchmark::State& state) {
    Designer& window = designer();
    window.open(0);
    for (auto _ : state) {
        state.PauseTiming();
        window.frame.editor().clearSelection();
        window.settle();
        state.ResumeTiming();
        window.frame.commands().selectAll->trigger();
        window.settle();
    }
}

// The dense screen all selected and grabbed by its first control.
void grabAllDense(Designer& window) {
    window.open(0);
    window.frame.commands().selectAll->trigger();
    window.settle();
    window.press(QPoint(4, 3));
    window.settle();
}

// One mouse move of a drag of all 10,000 dense controls, a pixel right or back.
void BM_DenseDragStep(benchmark::State& state) {
    Designer& window = designer();
    grabAllDense(window);
    if (window.frame.editor().selection().size() != std::size_t(denseControls)) {
        state.SkipWithError("not every control was selected");
        return;
    }
    window.move(QPoint(5, 3));
    window.settle();
    if (!window.frame.designScene().dragFeedback()) {
        state.SkipWithError("the press started no drag");
        return;
    }
    int step = 1;
    for (auto _ : state) {
        window.move(QPoint(step++ % 2 == 0 ? 5 : 4, 3));
        window.settle();
    }
    window.release(QPoint(4, 3)); // where it started: no step
    window.settle();
}

// What a drag step must repaint, painted with a bare QPainter into an image of the surface:
// the strips along the edges of the dragged group's outline, before and after the step, each
// with the controls and the selection handles that lie in it.
void BM_DenseDragStepBaseline(benchmark::State& state) {
    const ControlList records = denseControlList();
    QImage image(1280, 960, QImage::Format_RGB32);
    const baseline::Fonts fonts;
    const QRect bounds(0, 0, 999, 799);
    int step = 0;
    for (auto _ : state) {
        const int dx = step++ % 2 == 0 ? 1 : -1;
        QRegion strips;
        for (const QRect& outline : {bounds, bounds.translated(dx, 0)}) {
            const QRect area = outline.adjusted(-2, -2, 2, 2);
            strips += QRect(area.left(), area.top(), area.width(), 4);
            strips += QRect(area.left(), area.bottom() - 3, area.width(), 4);
            strips += QRect(area.left(), area.top(), 4, area.height());
            strips += QRect(area.right() - 3, area.top(), 4, area.height());
        }
        QPainter painter(&image);
        painter.setClipRegion(strips);
        painter.fillRect(strips.boundingRect(), QColor(240, 240, 240));
        for (const auto& record : records) {
            const QRect r = toQRect(record->rect);
            if (!strips.intersects(r.adjusted(-3, -3, 3, 3)))
                continue;
            baseline::paintControl(painter, record->kind, r, fonts);
            painter.setPen(Qt::black);
            painter.drawRect(r.adjusted(-3, -3, 3, 3));
        }
        painter.setPen(Qt::DotLine);
        painter.drawRect(bounds.translated(dx, 0));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void spread(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000)->Arg(10000)->Arg(100000);
    benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void dense(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_IdleTurn)->Apply(spread);
BENCHMARK(BM_LoneModifier)->Apply(spread);
BENCHMARK(BM_ClickSelect)->Apply(spread);
BENCHMARK(BM_DragRelease)->Apply(spread);
BENCHMARK(BM_UndoDrag)->Apply(spread);
BENCHMARK(BM_SwitchScreen)->Apply(spread);
BENCHMARK(BM_DenseSelectAll)->Apply(dense);
BENCHMARK(BM_DenseDragStep)->Apply(dense);
BENCHMARK(BM_DenseDragStepBaseline)->Apply(dense);

const bool compared = ratio::compare("BM_LoneModifier/100000", "BM_IdleTurn/100000", 2) &&
                      ratio::compare("BM_DragRelease/100000", "BM_DragRelease/1000", 2) &&
                      ratio::compare("BM_UndoDrag/100000", "BM_UndoDrag/1000", 2) &&
                      ratio::compare("BM_DenseDragStep", "BM_DenseDragStepBaseline", 2) &&
                      ratio::compare("BM_ClickSelect/100000", "BM_ClickSelect/1000") &&
                      ratio::compare("BM_SwitchScreen/100000", "BM_SwitchScreen/1000");

bool goalMissed = false;

// Every pair with a goal, and a drag step against a 60 Hz frame: MISSED beside each goal not
// met, and the program exits 1.
const bool judged = ratio::addTable([](const ratio::Recorder& recorder) {
    for (const ratio::Pair& pair : ratio::pairs()) {
        const auto measured = recorder.wallPerIteration(pair.measured);
        const auto baseline = recorder.wallPerIteration(pair.baseline);
        if (pair.goal <= 0 || (!measured && !baseline))
            continue; // informative, or left out by the command line's filter
        const bool met = measured && baseline && *measured / *baseline <= pair.goal;
        std::printf("%s against %s: %.2f, goal at most %.2f: %s\n", pair.measured.c_str(),
                    pair.baseline.c_str(), measured && baseline ? *measured / *baseline : 0.0,
                    pair.goal, met ? "met" : "MISSED");
        goalMissed = goalMissed || !met;
    }
    if (const auto step = recorder.wallPerIteration("BM_DenseDragStep")) {
        const bool met = *step < 1.0 / 60;
        std::printf("BM_DenseDragStep: %.2f ms a step, goal under %.2f ms: %s\n", *step * 1000,
                    1000.0 / 60, met ? "met" : "MISSED");
        goalMissed = goalMissed || !met;
    }
    std::fflush(stdout);
});

} // namespace

int main(int argc, char** argv) {
    const int status = runGuiBenchmarks(argc, argv);
    return status != 0 || goalMissed ? 1 : 0;
}
