// Hit test, rubber band and one group-drag step on a 10,000-control set, each against a bare
// loop over the same rectangles (and, for the drag, the repaint of the same area).
// Run: scripts/bench.sh bench_surface_edit
#include "DesignScene.h"
#include "EdgeIndex.h"
#include "RectTracker.h"
#include "ScreenEditor.h"

#include "GridDesigner.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <unordered_set>

using namespace ovra;

namespace {

using grid::document;
using grid::draggedControls;
using grid::editor;

// What any hit test has to do: look at every rectangle once.
void BM_BareLoopBaseline(benchmark::State& state) {
    const ControlView controls = document().controls();
    const QPoint point(505, 404);
    for (auto _ : state) {
        const ControlRecord* best = nullptr;
        qint64 smallest = 1000000;
        for (std::size_t i = controls.size(); i-- > 0;) {
            const Rect& r = controls[i].rect;
            if (point.x() >= r.left && point.x() < r.right && point.y() >= r.top &&
                point.y() < r.bottom && r.area() < smallest) {
                smallest = r.area();
                best = &controls[i];
            }
        }
        benchmark::DoNotOptimize(best);
    }
}

// What any band selection has to do: test every rectangle and collect those inside.
void BM_BareBandBaseline(benchmark::State& state) {
    const ControlView controls = document().controls();
    const Rect band{0, 0, 500, 400};
    std::vector<const ControlRecord*> inside;
    for (auto _ : state) {
        inside.clear();
        for (std::size_t i = controls.size(); i-- > 0;) {
            if (band.contains(controls[i].rect))
                inside.push_back(&controls[i]);
        }
        benchmark::DoNotOptimize(inside.data());
    }
}

void BM_ClickAt(benchmark::State& state) {
    ScreenEditor& screen = editor();
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.clickAt({505, 404}, Qt::ControlModifier, true));
    screen.clearSelection();
}

void BM_RubberBand(benchmark::State& state) {
    ScreenEditor& screen = editor();
    for (auto _ : state) {
        screen.finishRubberBand({0, 0, 500, 400});
        benchmark::DoNotOptimize(screen.selection().members().data());
        state.PauseTiming();
        screen.clearSelection();
        state.ResumeTiming();
    }
}

// Repaints the outline strips of a rectangle from the scene, as the view does after a move.
void repaintOutline(DesignScene& scene, const Rect& rect) {
    QPainter painter(&grid::designer().canvas);
    const QRect area = toQRect(rect).adjusted(-2, -2, 2, 2);
    for (const QRect& strip : {QRect(area.left(), area.top(), area.width(), 4),
                               QRect(area.left(), area.bottom() - 3, area.width(), 4),
                               QRect(area.left(), area.top(), 4, area.height()),
                               QRect(area.right() - 3, area.top(), 4, area.height())})
        scene.render(&painter, strip, strip);
}

Rect groupRect(int step) {
    return Rect::fromSize(step % 7, step % 5, 500, 40);
}

void BM_RepaintAreaBaseline(benchmark::State& state) {
    DesignScene& scene = grid::designer().scene();
    int step = 0;
    for (auto _ : state) {
        repaintOutline(scene, groupRect(step));
        repaintOutline(scene, groupRect(step + 1));
        ++step;
    }
}

// One mouse move of a drag: the dotted outline moves, the selection frames repaint under it.
void BM_GroupDragStep(benchmark::State& state) {
    ScreenEditor& screen = editor();
    screen.clearSelection();
    for (ControlId id : grid::draggedIds())
        screen.addToSelection(id);
    DesignScene& scene = grid::designer().scene();
    int step = 0;
    for (auto _ : state) {
        scene.setDragFeedback(groupRect(step + 1));
        repaintOutline(scene, groupRect(step));
        repaintOutline(scene, groupRect(step + 1));
        ++step;
    }
    scene.setDragFeedback(std::nullopt);
    screen.clearSelection();
}

// The same step with guides: the moved group is matched against the edges and centres of the
// other 9,500 controls and the frame, and the guide lines it touches are drawn.
EdgeIndex guidesOfOthers() {
    EdgeIndex index;
    const ControlView controls = document().controls();
    const std::vector<ControlId> dragged = grid::draggedIds();
    const std::unordered_set<ControlId> moving(dragged.begin(), dragged.end());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!moving.contains(document().idAt(i)))
            index.add(controls[i].rect);
    }
    index.addFrame(QSize(1024, 768));
    index.finish();
    return index;
}

void BM_GuidedDragStep(benchmark::State& state) {
    ScreenEditor& screen = editor();
    screen.clearSelection();
    for (ControlId id : grid::draggedIds())
        screen.addToSelection(id);
    const EdgeIndex index = guidesOfOthers();
    DesignScene& scene = grid::designer().scene();
    int step = 0;
    for (auto _ : state) {
        const Rect moved = groupRect(step + 1);
        const auto x = index.matchX(moved, 5);
        const auto y = index.matchY(moved, 5);
        scene.setGuides(x ? std::optional<qint64>(x->line) : std::nullopt,
                        y ? std::optional<qint64>(y->line) : std::nullopt);
        scene.setDragFeedback(moved.translated(x ? x->shift : 0, y ? y->shift : 0));
        repaintOutline(scene, groupRect(step));
        repaintOutline(scene, groupRect(step + 1));
        ++step;
    }
    scene.setGuides(std::nullopt, std::nullopt);
    scene.setDragFeedback(std::nullopt);
    screen.clearSelection();
}

// Once per drag, when the mouse goes down on the group.
void BM_GuideIndexAtDragStart(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(guidesOfOthers());
}

BENCHMARK(BM_BareLoopBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBandBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintAreaBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuidedDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuideIndexAtDragStart)->Unit(benchmark::kMicrosecond);

const bool compared = ratio::compare("BM_ClickAt", "BM_BareLoopBaseline") &&
                      ratio::compare("BM_RubberBand", "BM_BareBandBaseline") &&
                      ratio::compare("BM_GroupDragStep", "BM_RepaintAreaBaseline") &&
                      ratio::compare("BM_GuidedDragStep", "BM_GroupDragStep", 2);

} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
