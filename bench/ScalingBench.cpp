// How the designer scales with the size of a set: 1,000 to 1,000,000 controls spread over the
// persistent controls and screens 1 to 15. Opening a set up to its first frame, switching
// screens and rendering one screen as the tool does, each against reading the file and
// painting the shown screen straight with QPainter in the same run; a scattered delete and its
// undo; choosing the cursor on a mouse move against testing the screen's controls alone; the
// heap the designer holds against the heap of the records alone; and the time per
// control at each size.
// Run: scripts/bench.sh bench_scaling
#include "ControlKind.h"
#include "DesignScene.h"
#include "DesignView.h"
#include "DocumentFiles.h"
#include "RectTracker.h"
#include "ScreenCells.h"
#include "ScreenRenderer.h"
#include "ScreenSetContext.h"
#include "ScreenSetFile.h"

#include "BaselinePainting.h"
#include "GuiBenchMain.h"
#include "HeapInUse.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <map>
#include <string>

using namespace ovra;
using bench::heapInUse;

namespace {

const QSize surfaceSize(1024, 768);
const std::int64_t sizes[] = {1000, 10000, 100000, 1000000};

// One control in fifty is persistent; the others go round screens 1 to 15, each screen a grid
// of 34 x 28 cells over and over again.
qint32 screenOf(std::int64_t i) {
    return i % 50 == 0 ? 0 : qint32(1 + i % 15);
}

ControlList makeControls(std::int64_t count) {
    const qint32 kinds[] = {ControlKind::Dro, ControlKind::Label, ControlKind::MdiLine,
                            ControlKind::Button, ControlKind::Led};
    ControlList records;
    records.reserve(std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        auto record = makeRecord();
        record->kind = kinds[(i / 16) % 5];
        record->screenNumber = screenOf(i);
        const std::int64_t cell = (i / 16) % screencells::cellsPerScreen;
        record->rect = screencells::cell(cell);
        record->buttonName = "Go";
        record->labelText = "Feed";
        records.push_back(std::move(record));
    }
    return records;
}

// One file per size, written when first asked for.
struct Sets {
    QTemporaryDir dir;
    std::map<std::int64_t, QString> paths;

    const QString& pathFor(std::int64_t count) {
        auto found = paths.find(count);
        if (found == paths.end()) {
            const QString path = dir.filePath(QStringLiteral("set-%1").arg(count));
            ScreenSetFile::save(path, makeControls(count), ScreenColours());
            found = paths.emplace(count, path).first;
        }
        return found->second;
    }
};

Sets& sets() {
    return bench::shared<Sets>();
}

// A designer window that holds one of the sets, opened when another is asked for.
struct Designer : BenchDesigner {
    std::int64_t opened = -1;

    void open(std::int64_t count) {
        if (opened == count)
            return;
        frame.document().openDocument(sets().pathFor(count));
        opened = count;
    }
    QImage firstFrame() { return frame.designScene().renderArea(surfaceSize); }
};

Designer& designer() {
    return bench::shared<Designer>();
}

ScreenSetData loadSet(std::int64_t count) {
    ScreenSetData data;
    ScreenSetFile::load(sets().pathFor(count), CodePage("windows-1252"), data);
    return data;
}

// The same fills and texts as the previews, straight into an image: what any drawing of one
// screen has to do, with the walk over the set that finds its controls.
void paintScreen(QImage& image, const ControlList& records, qint32 screen) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(240, 240, 240));
    const baseline::Fonts fonts;
    for (const auto& record : records) {
        if (record->screenNumber == screen || record->screenNumber == 0)
            baseline::paintControl(painter, record->kind, toQRect(record->rect), fonts);
    }
}

void BM_ReadAndPaintBaseline(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    sets().pathFor(count);
    QImage image(surfaceSize, QImage::Format_RGB32);
    for (auto _ : state) {
        ScreenSetData data = loadSet(count);
        paintScreen(image, data.records, 1);
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming(); // the records go outside the measure, as in the designer's
        data.records.clear();
        state.ResumeTiming();
    }
}

void BM_PaintScreenBaseline(benchmark::State& state) {
    const ScreenSetData data = loadSet(state.range(0));
    QImage image(surfaceSize, QImage::Format_RGB32);
    qint32 screen = 2;
    for (auto _ : state) {
        paintScreen(image, data.records, screen);
        benchmark::DoNotOptimize(image.constBits());
        screen = screen == 2 ? 3 : 2;
    }
}

// Opening through the designer's own command up to the painted first frame; the set before
// goes while the clock stands.
void BM_OpenToFirstFrame(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    sets().pathFor(count);
    Designer& window = designer();
    for (auto _ : state) {
        state.PauseTiming();
        ControlList old = window.frame.screenSetDocument().takeAll();
        old.clear();
        window.opened = -1;
        state.ResumeTiming();
        window.open(count);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.firstFrame().constBits());
    }
    if (window.frame.screenSetDocument().size() != std::size_t(count))
        state.SkipWithError("the set did not open whole");
}

void BM_ScreenSwitch(benchmark::State& state) {
    Designer& window = designer();
    window.open(state.range(0));
    qint32 screen = 2;
    for (auto _ : state) {
        window.frame.view().showScreen(screen);
        QCoreApplication::processEvents(); // what the event loop does before it paints
        benchmark::DoNotOptimize(window.firstFrame().constBits());
        screen = screen == 2 ? 3 : 2;
    }
    window.frame.view().showScreen(1);
}

// As the tool renders: the file read, then one screen drawn without a window.
void BM_RenderOneScreen(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    sets().pathFor(count);
    ScreenSetContext context("windows-1252");
    for (auto _ : state) {
        ScreenSetData data = loadSet(count);
        benchmark::DoNotOptimize(ScreenRenderer::render(data, context, 1, surfaceSize).constBits());
        state.PauseTiming();
        data.records.clear();
        state.ResumeTiming();
    }
}

// Every other control of the shown screen deleted and the deletion undone, as one step each:
// the list, the surface and the outline follow scattered runs of controls.
void BM_ScatteredDeleteAndUndo(benchmark::State& state) {
    Designer& window = designer();
    window.open(state.range(0));
    QCoreApplication::processEvents();
    ScreenSetDocument& document = window.frame.screenSetDocument();
    std::vector<ControlId> doomed;
    std::size_t onScreen = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        if (document.at(i).screenNumber == 1 && onScreen++ % 2 == 0)
            doomed.push_back(document.idAt(i));
    }
    const std::size_t before = document.size();
    for (auto _ : state) {
        document.removeControls(QStringLiteral("delete"), doomed);
        QCoreApplication::processEvents();
        document.undoStack().undo();
        QCoreApplication::processEvents();
        state.PauseTiming();
        document.undoStack().clear();
        state.ResumeTiming();
    }
    if (document.size() != before)
        state.SkipWithError("the undo did not bring every control back");
}

// Points over the screen, as a mouse crossing it would pass.
std::vector<QPointF> hoverPoints() {
    std::vector<QPointF> points;
    for (int i = 0; i < 64; ++i)
        points.emplace_back((i * 131) % surfaceSize.width(), (i * 71) % surfaceSize.height());
    return points;
}

// What any hover over one screen must do: test each control of that screen at each point.
void BM_HoverBaseline(benchmark::State& state) {
    const ScreenSetData data = loadSet(state.range(0));
    std::vector<Rect> onScreen;
    for (const auto& record : data.records) {
        if (record->screenNumber == 1)
            onScreen.push_back(record->rect);
    }
    const std::vector<QPointF> points = hoverPoints();
    for (auto _ : state) {
        int found = 0;
        for (const QPointF& point : points) {
            for (const Rect& rect : onScreen)
                found += RectTracker::hitTest(rect, point, RectTracker::defaultHandleSize) !=
                         RectTracker::Hit::Nothing;
        }
        benchmark::DoNotOptimize(found);
    }
}

// The designer choosing the cursor at each point, as it does on every mouse move.
void BM_Hover(benchmark::State& state) {
    Designer& window = designer();
    window.open(state.range(0));
    QCoreApplication::processEvents();
    ScreenEditor& editor = window.frame.editor();
    const std::vector<QPointF> points = hoverPoints();
    for (auto _ : state) {
        int found = 0;
        for (const QPointF& point : points)
            found += editor.trackerHitAt(point).has_value();
        benchmark::DoNotOptimize(found);
    }
}

// The heap of the designer holding the set after its first frame, against that of the records
// alone, read into a list as the file holds them.
void BM_DesignerHeap(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    sets().pathFor(count);
    Designer& window = designer();
    window.frame.screenSetDocument().takeAll();
    window.opened = -1;
    malloc_trim(0);
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        std::size_t records = 0;
        {
            const ScreenSetData data = loadSet(count);
            records = heapInUse() - before;
        }
        window.open(count);
        benchmark::DoNotOptimize(window.firstFrame().constBits());
        const std::size_t designerHeap = heapInUse() - before;
        state.counters["records_MB"] = double(records) / 1e6;
        state.counters["designer_MB"] = double(designerHeap) / 1e6;
        state.counters["ratio"] = double(designerHeap) / double(records);
    }
}

void sizesOf(benchmark::internal::Benchmark* benchmark) {
    for (const std::int64_t count : sizes)
        benchmark->Arg(count);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadAndPaintBaseline)->Apply(sizesOf);
BENCHMARK(BM_OpenToFirstFrame)->Apply(sizesOf);
BENCHMARK(BM_PaintScreenBaseline)->Apply(sizesOf);
BENCHMARK(BM_ScreenSwitch)->Apply(sizesOf);
BENCHMARK(BM_RenderOneScreen)->Apply(sizesOf);
BENCHMARK(BM_ScatteredDeleteAndUndo)->Apply(sizesOf);
BENCHMARK(BM_HoverBaseline)->Apply(sizesOf);
BENCHMARK(BM_Hover)->Apply(sizesOf);
BENCHMARK(BM_DesignerHeap)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

const bool compared =
    ratio::compare("BM_OpenToFirstFrame/1000000", "BM_ReadAndPaintBaseline/1000000", 3) &&
    ratio::compare("BM_ScreenSwitch/100000", "BM_PaintScreenBaseline/100000", 2) &&
    ratio::compare("BM_RenderOneScreen/1000000", "BM_ReadAndPaintBaseline/1000000", 2) &&
    ratio::compare("BM_Hover/1000000", "BM_HoverBaseline/1000000", 2);

std::string nameAt(const char* measure, std::int64_t count) {
    std::string name = measure;
    name += '/';
    name += std::to_string(count);
    return name;
}

// Time per control at each size, and at each size against 10,000 controls: flat within 2x is
// the goal from 10,000 up for opening, switching and rendering; the delete is shown beside them.
void printScaling(const ratio::Recorder& recorder) {
    const std::pair<const char*, bool> measures[] = {{"BM_OpenToFirstFrame", true},
                                                     {"BM_ScreenSwitch", true},
                                                     {"BM_RenderOneScreen", true},
                                                     {"BM_ScatteredDeleteAndUndo", false},
                                                     {"BM_Hover", false}};
    std::printf("\n| measure | controls | ms | ns per control | per control vs 10k |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const auto& [measure, hasGoal] : measures) {
        const auto reference = recorder.wallPerIteration(nameAt(measure, 10000));
        for (const std::int64_t count : sizes) {
            const auto wall = recorder.wallPerIteration(nameAt(measure, count));
            if (!wall)
                continue;
            const double perControl = *wall / double(count);
            std::printf("| %s | %lld | %.2f | %.1f |", measure, static_cast<long long>(count),
                        *wall * 1e3, perControl * 1e9);
            if (!reference || count < 10000) {
                std::printf(" |\n");
                continue;
            }
            const double growth = perControl / (*reference / 1e4);
            if (hasGoal)
                std::printf(" %.2f (goal at most 2: %s) |\n", growth,
                            growth <= 2 ? "met" : "not met");
            else
                std::printf(" %.2f |\n", growth);
        }
    }
}

const bool tabled = ratio::addTable(printScaling);

} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
