// The heap an undo stack keeps after 1,000 arrow-key nudges of 500 controls, in bursts of one
// press each and in one burst that folds into a single step, per control and nudge, against
// what the same run measures for the changed fields alone, for copies of the 500 records and
// for a copy of the whole set. Run: scripts/bench.sh bench_surface_edit
#include "ControlFields.h"
#include "DesignView.h"
#include "ScreenEditor.h"
#include "ScreenSetDocument.h"

#include "GridDesigner.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "HeapInUse.h"

using namespace ovra;
using bench::heapInUse;
using grid::document;
using grid::draggedControls;
using grid::editor;

namespace {

constexpr int nudges = 1000;

// The heap that the value `make` returns holds while it lives.
template <typename Make> std::size_t heapHeldBy(Make make) {
    const std::size_t before = heapInUse();
    const auto held = make();
    benchmark::DoNotOptimize(held.data());
    return heapInUse() - before;
}

void sendKey(QEvent::Type type, Qt::Key key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid::designer().view(), &event);
}

// Presses alternate right and left, so the selection ends where it began. A release after
// every press makes each its own burst; otherwise one release ends them all.
void nudgeTimes(int presses, bool releaseEach) {
    for (int press = 0; press < presses; ++press) {
        const Qt::Key key = press % 2 == 0 ? Qt::Key_Right : Qt::Key_Left;
        sendKey(QEvent::KeyPress, key);
        if (releaseEach || press == presses - 1)
            sendKey(QEvent::KeyRelease, key);
    }
}

// What a step that records only the changed field of 500 controls holds: their rectangles
// before and after.
std::vector<ControlFields::Change> rectChanges() {
    std::vector<ControlFields::Change> changes;
    changes.reserve(draggedControls);
    for (const ControlId member : editor().selection().members()) {
        const Rect rect = document().find(member)->rect;
        changes.push_back({member, ControlFields::rect, rect, rect.translated(1, 0)});
    }
    return changes;
}

std::vector<ControlRecord> selectedCopies() {
    std::vector<ControlRecord> copies;
    for (const ControlId member : editor().selection().members())
        copies.push_back(*document().find(member));
    return copies;
}

std::vector<ControlRecord> setCopy() {
    std::vector<ControlRecord> copies;
    for (const ControlRecord& record : document().controls())
        copies.push_back(record);
    return copies;
}

// Per control and nudge, and per control and undo step against each measure of the same run:
// the changed field, a copy of the record, and a copy of the set shared among the 500.
void reportMemory(benchmark::State& state, std::size_t stackBytes, int steps) {
    const double perControlStep = double(stackBytes) / (double(steps) * draggedControls);
    const double field = double(heapHeldBy(rectChanges)) / draggedControls;
    const double record = double(heapHeldBy(selectedCopies)) / draggedControls;
    const double set = double(heapHeldBy(setCopy)) / draggedControls;
    if (field <= 0) { // an allocator of its own, as under AddressSanitizer
        state.SetLabel("the heap in use is not measurable in this build");
        return;
    }
    state.counters["stack_bytes"] = double(stackBytes);
    state.counters["steps"] = steps;
    state.counters["bytes_per_control_per_nudge"] =
        double(stackBytes) / (double(nudges) * draggedControls);
    state.counters["bytes_per_control_per_step"] = perControlStep;
    state.counters["field_change_bytes"] = field;
    state.counters["record_copy_bytes"] = record;
    state.counters["step_vs_field_change"] = perControlStep / field;
    state.counters["step_vs_record_copy"] = perControlStep / record;
    state.counters["step_vs_set_copy"] = perControlStep / set;
}

// The stack after 1,000 nudges of rows 0 to 4, started empty; it must hold `expectedSteps`.
void measureNudges(benchmark::State& state, bool releaseEach, int expectedSteps) {
    if (!grid::selectDraggedByBand()) {
        state.SkipWithError("rows 0 to 4 are not selected");
        return;
    }
    QUndoStack& steps = document().undoStack();
    std::size_t stackBytes = 0;
    int count = 0;
    for (auto _ : state) {
        steps.clear();
        QCoreApplication::processEvents();
        const std::size_t before = heapInUse();
        nudgeTimes(nudges, releaseEach);
        QCoreApplication::processEvents(); // what the scene posted is not the stack's
        stackBytes = heapInUse() - before;
        count = steps.count();
    }
    if (count > 0)
        reportMemory(state, stackBytes, count);
    steps.clear();
    editor().clearSelection();
    if (count != expectedSteps)
        state.SkipWithError("the nudges did not give the expected number of undo steps");
}

// Each press an undo step of its own.
void BM_NudgeUndoMemory(benchmark::State& state) {
    measureNudges(state, true, nudges);
}

// One burst: every press folds into the first step.
void BM_NudgeUndoMemoryMerged(benchmark::State& state) {
    measureNudges(state, false, 1);
}

BENCHMARK(BM_NudgeUndoMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NudgeUndoMemoryMerged)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
