// diff of two 100,000-control screen sets with 1% of the controls changed, against loading both
// sets as the tool loads them: the whole command, report included, should cost at most twice
// the loads. Two layouts: a thousand screens laid out as real ones are, and sixteen screens
// crowded past any real use. A missed goal prints MISSED and the program exits 1.
// Run: scripts/bench.sh bench_set_diff
#include "CodePage.h"
#include "CommandLineTool.h"
#include "ControlKind.h"
#include "RatioSummary.h"
#include "ScreenSetFile.h"
#include "ScreenSetWriter.h"
#include "SetDiff.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace ovra;

namespace {

constexpr int controlCount = 100000;
constexpr qint32 kinds[] = {ControlKind::Dro, ControlKind::Button, ControlKind::Label,
                            ControlKind::Led, ControlKind::BitmapButton};

enum class Layout { Spread, Crowded };

RecordPtr controlAt(int i, Layout layout) {
    auto record = makeRecord();
    record->kind = kinds[i % 5];
    const int place = i % 100;
    if (layout == Layout::Spread) {
        record->screenNumber = i / 100 % 1000;
        record->rect = Rect::fromSize(place % 10 * 100 + 4, place / 10 * 75 + 4, 90, 40);
    } else {
        record->screenNumber = i % 16;
        record->rect = Rect::fromSize(i / 16 % 100 * 10, i / 1600 % 76 * 10, 90, 40);
    }
    record->functionCode = record->kind == ControlKind::Label ? -1 : i % 200;
    if (record->kind == ControlKind::Button || record->kind == ControlKind::BitmapButton)
        record->buttonName = "Cycle " + QByteArray::number(i);
    if (record->kind == ControlKind::Label)
        record->labelText = "Axis " + QByteArray::number(i);
    return record;
}

// One control in a hundred differs: a third moved, a third with a new caption, a third
// removed with as many new ones added at the end.
ControlList changedCopy(const ControlList& original, Layout layout) {
    ControlList changed;
    int removed = 0;
    for (int i = 0; i < int(original.size()); ++i) {
        auto record = makeRecord(*original[std::size_t(i)]);
        if (i % 300 == 37) {
            record->rect = record->rect.translated(30, 5);
        } else if (i % 300 == 137) {
            record->buttonName = "Changed " + QByteArray::number(i);
            record->labelText = "Changed " + QByteArray::number(i);
        } else if (i % 300 == 237) {
            ++removed;
            continue;
        }
        changed.push_back(std::move(record));
    }
    for (int i = 0; i < removed; ++i)
        changed.push_back(controlAt(controlCount + i * 7, layout));
    return changed;
}

struct Sets {
    QTemporaryDir dir;
    QString before = dir.filePath(QStringLiteral("before.set"));
    QString after = dir.filePath(QStringLiteral("after.set"));
    explicit Sets(Layout layout) {
        ControlList original;
        for (int i = 0; i < controlCount; ++i)
            original.push_back(controlAt(i, layout));
        ScreenSetFile::save(before, original, ScreenColours());
        ScreenSetFile::save(after, changedCopy(original, layout), ScreenColours());
    }
};

Sets& sets(Layout layout) {
    static Sets spread(Layout::Spread);
    static Sets crowded(Layout::Crowded);
    return layout == Layout::Spread ? spread : crowded;
}

Layout layoutOf(const benchmark::State& state) {
    return state.range(0) == 0 ? Layout::Spread : Layout::Crowded;
}

// As the tool loads a set whose page nobody named: guessed from its texts.
void loadAsTheToolDoes(const QString& path, ScreenSetData& data, QByteArray& used) {
    ScreenSetFile::loadGuessingCodePage(path, "windows-1252", data, used);
}

void BM_LoadBoth(benchmark::State& state) {
    const Sets& files = sets(layoutOf(state));
    for (auto _ : state) {
        ScreenSetData before;
        ScreenSetData after;
        QByteArray used;
        loadAsTheToolDoes(files.before, before, used);
        loadAsTheToolDoes(files.after, after, used);
        benchmark::DoNotOptimize(after.records.data());
    }
}

// The whole command as a user runs it, loading, pairing and the text report.
void BM_Diff(benchmark::State& state) {
    const Sets& files = sets(layoutOf(state));
    qsizetype printed = 0;
    CommandLineTool tool(
        [&printed](const QByteArray& bytes) {
            printed += bytes.size();
            return true;
        },
        [](const QByteArray&) { return true; });
    for (auto _ : state) {
        if (tool.run({QStringLiteral("diff"), files.before, files.after}) !=
            CommandLineTool::SetsDiffer)
            state.SkipWithError("diff found no difference");
    }
    state.counters["report_bytes"] = double(printed) / double(state.iterations());
}

// The comparison alone, on loaded sets.
void BM_CompareOnly(benchmark::State& state) {
    const Sets& files = sets(layoutOf(state));
    ScreenSetData before;
    ScreenSetData after;
    QByteArray used;
    loadAsTheToolDoes(files.before, before, used);
    loadAsTheToolDoes(files.after, after, used);
    const CodePage page(used);
    for (auto _ : state) {
        const SetDiff diff = SetDiff::compare(before, page, after, page);
        benchmark::DoNotOptimize(diff.controls.data());
    }
}

BENCHMARK(BM_LoadBoth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diff)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const bool compared = ratio::compare("BM_Diff/0", "BM_LoadBoth/0", 2) &&
                      ratio::compare("BM_Diff/1", "BM_LoadBoth/1", 2) &&
                      ratio::compare("BM_CompareOnly/0", "BM_LoadBoth/0") &&
                      ratio::compare("BM_CompareOnly/1", "BM_LoadBoth/1");

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool met = ratio::runAndCompare();
    benchmark::Shutdown();
    return compared && met ? 0 : 1;
}
