// Undo on a 10,000-control set, each against a baseline of the same run: undo and redo of
// pasting 10,000 controls against the paste; a whole drag of 500 controls with its undo step
// against the same drag without one; the heap an undo stack of 1,000 nudges keeps against
// copies of the records. Run: scripts/bench.sh bench_surface_edit
#include "CommandIds.h"
#include "DesignScene.h"
#include "DesignView.h"
#include "MainWindow.h"
#include "RectTracker.h"

#include "GridDesigner.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

#include <malloc.h>

using namespace ovra;
using grid::designer;
using grid::totalControls;

namespace {

ControlSet& controls() {
    return designer().controls();
}

void run(int command) {
    designer().frame.runCommand(command);
}

bool holds(std::size_t count) {
    return controls().controlList.size() == count;
}

// Back to the opened controls with nothing to undo, so no step is deleted while timed.
void forgetPaste() {
    if (holds(2 * totalControls))
        run(Command::editUndo);
    controls().undoStack.clear();
    QCoreApplication::processEvents();
}

bool selectAndCopyAll() {
    const bool selected = grid::selectAllByBand();
    run(Command::editCopy);
    return selected && controls().clipboardList.size() == std::size_t(totalControls);
}

bool pasteAll() {
    if (!selectAndCopyAll())
        return false;
    run(Command::editPaste);
    return holds(2 * totalControls);
}

// Times `step` and the turn of the event loop it asks for after an untimed `prepare`, checks that
// it left `expected` controls and goes back to the opened set untimed.
template <typename Prepare, typename Step>
void timeStep(benchmark::State& state, Prepare prepare, Step step, std::size_t expected,
              const char* failure) {
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = prepare();
        QCoreApplication::processEvents(); // as between two commands of a user
        state.ResumeTiming();
        step();
        QCoreApplication::processEvents(); // the scene polishes and indexes its new items
        state.PauseTiming();
        const bool done = ready && holds(expected);
        forgetPaste();
        state.ResumeTiming();
        if (!done) {
            state.SkipWithError(failure);
            break;
        }
    }
}

constexpr std::size_t pastedCount = 2 * totalControls;
constexpr char pasteFailure[] = "the paste did not add 10,000 controls";

void BM_CopyAndPasteAll(benchmark::State& state) {
    const auto copyAndPaste = [] {
        run(Command::editCopy);
        run(Command::editPaste);
    };
    timeStep(state, grid::selectAllByBand, copyAndPaste, pastedCount, pasteFailure);
}

void BM_PasteAll(benchmark::State& state) {
    const auto paste = [] { run(Command::editPaste); };
    timeStep(state, selectAndCopyAll, paste, pastedCount, pasteFailure);
}

void BM_UndoPasteAll(benchmark::State& state) {
    const auto undo = [] { run(Command::editUndo); };
    timeStep(state, pasteAll, undo, totalControls,
             "the undo did not take the 10,000 pasted controls away");
}

void BM_RedoPasteAll(benchmark::State& state) {
    const auto pasteAndUndo = [] {
        const bool pasted = pasteAll();
        run(Command::editUndo);
        return pasted && holds(totalControls);
    };
    const auto redo = [] { run(Command::editRedo); };
    timeStep(state, pasteAndUndo, redo, pastedCount,
             "the redo did not bring the 10,000 pasted controls back");
}

QImage& canvas() {
    static QImage image(1100, 900, QImage::Format_RGB32);
    return image;
}

// Inside the last control of row 0 and clear of every handle of its neighbours: a press there
// drags the group.
const QPoint grabPoint(997, 1);

// Rows 0 to 4 before and after a move of one pixel either way, with the handles around them.
void repaintDraggedRows() {
    QPainter painter(&canvas());
    const QRect area(-7, -7, 1016, 53);
    designer().frame.view().designScene().render(&painter, area, area);
}

bool grabsTheGroup(const QPoint& point) {
    const ControlSet::Hit hit = controls().hitTest(point);
    return hit.record && controls().isSelected(hit.record) && hit.code == RectTracker::hitMiddle;
}

// Iterations alternate one pixel right and one back, so the group stays where it was.
QPoint dragTarget(const QPoint& from, int iteration) {
    return from + QPoint(iteration % 2 == 0 ? 1 : -1, 0);
}

// Press, move and release through the view, which records the move as an undo step.
void BM_WholeDragRecorded(benchmark::State& state) {
    if (!grid::selectDraggedByBand() || !grabsTheGroup(grabPoint)) {
        state.SkipWithError("rows 0 to 4 are not selected and grabbed");
        return;
    }
    controls().undoStack.clear();
    QPoint at = grabPoint;
    int iteration = 0;
    for (auto _ : state) {
        const QPoint to = dragTarget(at, iteration++);
        grid::dragMouse(at, to);
        repaintDraggedRows();
        at = to;
        state.PauseTiming();
        const bool recorded = controls().undoStack.count() == 1;
        controls().undoStack.clear();
        state.ResumeTiming();
        if (!recorded) {
            state.SkipWithError("the drag was not recorded");
            break;
        }
    }
    controls().clearSelection();
}

// The same press, move and release on the control set and scene alone: no view, no undo step.
void BM_WholeDragUnrecorded(benchmark::State& state) {
    if (!grid::selectDraggedByBand() || !grabsTheGroup(grabPoint)) {
        state.SkipWithError("rows 0 to 4 are not selected and grabbed");
        return;
    }
    DesignScene& scene = designer().frame.view().designScene();
    QPoint at = grabPoint;
    int iteration = 0;
    for (auto _ : state) {
        const QPoint to = dragTarget(at, iteration++);
        const ControlSet::Click click = controls().clickAt(at, 0, true);
        const Rect end = click.start.translated(to.x() - at.x(), 0);
        scene.setDragFeedback(click.start);
        scene.setDragFeedback(end);
        scene.setDragFeedback(std::nullopt);
        controls().finishGroupDrag(click.start, end);
        repaintDraggedRows();
        at = to;
    }
    controls().clearSelection();
}

// The parts of recording a drag: the values of all 10,000 controls before it ...
void BM_SnapshotAll(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(controls().snapshot());
}

// ... and the difference of 500 moved controls from those values.
void BM_DifferenceOfDrag(benchmark::State& state) {
    if (!grid::selectDraggedByBand()) {
        state.SkipWithError("rows 0 to 4 are not selected");
        return;
    }
    const ControlSet::Snapshot before = controls().snapshot();
    controls().finishGroupDrag(controls().selectionBounds(),
                               controls().selectionBounds().translated(1, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(controls().editSince(before));
    controls().finishGroupDrag(controls().selectionBounds(),
                               controls().selectionBounds().translated(-1, 0));
    controls().clearSelection();
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // large blocks are mapped apart from the arena
}

// The heap that the value `make` returns holds while it lives.
template <typename Make> std::size_t heapHeldBy(Make make) {
    const std::size_t before = heapInUse();
    const auto held = make();
    benchmark::DoNotOptimize(held);
    return heapInUse() - before;
}

// One burst of one arrow key: a press and its release, as a tap gives.
void tapKey(Qt::Key key) {
    DesignView& view = designer().frame.view();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QCoreApplication::sendEvent(&view, &release);
}

// Taps alternate right and left, so the selection ends where it began.
void nudgeTimes(int taps) {
    for (int tap = 0; tap < taps; ++tap)
        tapKey(tap % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
}

constexpr int nudges = 1000;

// The heap the undo stack keeps after 1,000 nudges of 500 controls, each an undo step of its
// own, against a copy of the 500 records and a snapshot of all 10,000.
void BM_NudgeUndoMemory(benchmark::State& state) {
    if (!grid::selectDraggedByBand()) {
        state.SkipWithError("rows 0 to 4 are not selected");
        return;
    }
    nudgeTimes(2); // every control has its id before the measure
    std::size_t stackBytes = 0;
    int steps = 0;
    for (auto _ : state) {
        controls().undoStack.clear();
        const std::size_t before = heapInUse();
        nudgeTimes(nudges);
        stackBytes = heapInUse() - before;
        steps = controls().undoStack.count();
    }
    const std::size_t selectedCopy = heapHeldBy([] {
        std::vector<ControlRecord> copies;
        for (const ControlRecord* member : controls().selection.members())
            copies.push_back(*member);
        return copies;
    });
    const std::size_t wholeCopy = heapHeldBy([] { return controls().snapshot(); });
    controls().undoStack.clear();
    controls().clearSelection();
    if (steps != nudges)
        state.SkipWithError("the nudges were not 1,000 undo steps");
    state.counters["stack_bytes"] = double(stackBytes);
    state.counters["bytes_per_nudge_per_control"] =
        double(stackBytes) / (double(nudges) * grid::draggedControls);
    state.counters["copy_of_500_bytes"] = double(selectedCopy);
    state.counters["copy_of_set_bytes"] = double(wholeCopy);
}

// Each iteration pastes or undoes 10,000 controls untimed as well.
BENCHMARK(BM_CopyAndPasteAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PasteAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UndoPasteAll)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RedoPasteAll)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WholeDragUnrecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeDragRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapshotAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DifferenceOfDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NudgeUndoMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
