// Hit test, rubber band and one group-drag step on a 10,000-control set, each against a bare
// loop over the same rectangles (and, for the drag, the repaint of the same area).
// Run: scripts/bench.sh bench_surface_edit
#include "DesignScene.h"
#include "DesignView.h"
#include "DialogRunner.h"
#include "MainWindow.h"
#include "RecentFileList.h"
#include "RectTracker.h"

#include "GridDesigner.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

using namespace ovra;

namespace {

using grid::designer;
using grid::draggedControls;

// What any hit test has to do: look at every rectangle once.
void BM_BareLoopBaseline(benchmark::State& state) {
    const ControlList& list = designer().controls().controlList;
    const QPoint point(505, 404);
    for (auto _ : state) {
        const ControlRecord* best = nullptr;
        qint64 smallest = 1000000;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const Rect& r = (*it)->rect;
            if (point.x() >= r.left && point.x() < r.right && point.y() >= r.top &&
                point.y() < r.bottom && r.area() < smallest) {
                smallest = r.area();
                best = it->get();
            }
        }
        benchmark::DoNotOptimize(best);
    }
}

// What any band selection has to do: test every rectangle and collect those inside.
void BM_BareBandBaseline(benchmark::State& state) {
    const ControlList& list = designer().controls().controlList;
    const Rect band{0, 0, 500, 400};
    std::vector<ControlRecord*> inside;
    for (auto _ : state) {
        inside.clear();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (band.contains((*it)->rect))
                inside.push_back(it->get());
        }
        benchmark::DoNotOptimize(inside.data());
    }
}

void BM_ClickAt(benchmark::State& state) {
    ControlSet& controls = designer().controls();
    for (auto _ : state)
        benchmark::DoNotOptimize(controls.clickAt({505, 404}, ControlSet::controlKeyFlag, true));
}

void BM_RubberBand(benchmark::State& state) {
    ControlSet& controls = designer().controls();
    for (auto _ : state) {
        controls.finishRubberBand({0, 0, 500, 400});
        benchmark::DoNotOptimize(controls.selection.members().data());
        state.PauseTiming();
        controls.clearSelection();
        state.ResumeTiming();
    }
}

QImage& canvas() {
    static QImage image(1100, 900, QImage::Format_RGB32);
    return image;
}

// Repaints the outline strips of a rectangle from the scene, as the view does after a move.
void repaintOutline(DesignScene& scene, const Rect& rect) {
    QPainter painter(&canvas());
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
    DesignScene& scene = designer().frame.view().designScene();
    int step = 0;
    for (auto _ : state) {
        repaintOutline(scene, groupRect(step));
        repaintOutline(scene, groupRect(step + 1));
        ++step;
    }
}

void BM_GroupDragStep(benchmark::State& state) {
    ControlSet& controls = designer().controls();
    controls.clearSelection();
    for (int i = 0; i < draggedControls; ++i)
        controls.addToSelection(controls.controlList[std::size_t(i)].get());
    DesignScene& scene = designer().frame.view().designScene();
    int step = 0;
    for (auto _ : state) {
        scene.setDragFeedback(groupRect(step + 1));
        repaintOutline(scene, groupRect(step));
        repaintOutline(scene, groupRect(step + 1));
        ++step;
    }
    scene.setDragFeedback(std::nullopt);
    controls.clearSelection();
}

BENCHMARK(BM_BareLoopBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBandBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintAreaBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupDragStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv, grid::dropDesigner);
}
