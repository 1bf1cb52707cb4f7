// Checking a 100,000-control screen set against loading it: the checks should cost at most
// twice the load, which frees what it loaded inside its clock as the checks free their
// findings. Two layouts: screens laid out as real ones are, and one crowded past any real
// use. A missed goal prints MISSED and the program exits 1. Run: scripts/bench.sh
// bench_set_check
#include "BmpWriter.h"
#include "CodePage.h"
#include "ControlKind.h"
#include "KindRegistry.h"
#include "PreviewTextMeasure.h"
#include "RatioSummary.h"
#include "ScreenSetContext.h"
#include "ScreenSetFile.h"
#include "ScreenSetWriter.h"
#include "SetChecker.h"
#include "TimedLoad.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace ovra;

namespace {

constexpr int controlCount = 100000;
constexpr qint32 kinds[] = {ControlKind::Dro,          ControlKind::Button,
                            ControlKind::BitmapButton, ControlKind::Label,
                            ControlKind::Led,          ControlKind::BitmapPicture,
                            ControlKind::MdiLine,      ControlKind::GcodeList,
                            ControlKind::Toolpath,     ControlKind::Joystick};

// A thousand screens of a hundred controls each, as a real screen is laid out: every kind on
// a 10 x 10 grid of 100 x 75 cells, sized to fit its cell, and one fault in about every
// fifty controls. Screen 0 holds a hundred persistent controls shown with every screen.
ControlList spreadRecords() {
    struct Shape {
        qint32 kind;
        int width;
        int height;
    };
    constexpr Shape shapes[] = {
        {ControlKind::Dro, 90, 40},          {ControlKind::Button, 80, 40},
        {ControlKind::BitmapButton, 80, 40}, {ControlKind::Label, 90, 20},
        {ControlKind::Led, 16, 16},          {ControlKind::BitmapPicture, 50, 50},
        {ControlKind::MdiLine, 90, 40},      {ControlKind::GcodeList, 90, 70},
        {ControlKind::Toolpath, 90, 70},     {ControlKind::Joystick, 70, 70}};
    ControlList records;
    for (int i = 0; i < controlCount; ++i) {
        const int place = i % 100;
        const Shape& shape = shapes[(i / 100 + place) % 10];
        auto record = makeRecord();
        record->kind = shape.kind;
        record->screenNumber = i / 100 % 1000; // screen 0 first, then 1 to 999
        record->functionCode = i % 53 == 0 ? -1 : i % 30;
        record->rect =
            Rect::fromSize(place % 10 * 100 + 4, place / 10 * 75 + 4, shape.width, shape.height);
        // Letters on each screen, Ctrl+letters on the persistent one.
        const qint32 modifier = record->screenNumber == 0 ? 0x8000 : 0;
        record->hotKeyCode = place % 4 == 0 ? modifier + 0x41 + place / 4 : 0;
        record->buttonName = QByteArray("Go ") + QByteArray::number(i % 97);
        record->labelText = QByteArray("Feed ") + QByteArray::number(i % 89);
        record->bitmapName = QByteArray("set\\picture") + QByteArray::number(i % 6) + ".bmp";
        record->oemCode = shape.kind == ControlKind::GcodeList ? 3 : 0;
        record->droFormat = i % 61 == 0 ? "%s" : "%+.4f";
        records.push_back(std::move(record));
    }
    return records;
}

// Every control on the sixteen screens 0 to 15, about 6,000 to a screen, overlapping
// heavily: the worst case for the search for hidden controls. It has about a finding a
// control (106,110, on seven controls in ten), and a third of its controls are hidden; the
// other two thirds are compared with every control drawn after them that might cover them.
ControlList crowdedRecords() {
    ControlList records;
    for (int i = 0; i < controlCount; ++i) {
        auto record = makeRecord();
        record->kind = kinds[i % 10];
        record->screenNumber = i % 16;
        record->functionCode = i % 7 == 0 ? -1 : i % 30;
        record->rect = Rect::fromSize(i * 37 % 1000, i * 53 % 740, 40 + i % 90, 20 + i % 50);
        record->hotKeyCode = i % 5 == 0 ? 0x30 + i % 200 : 0;
        record->buttonName = QByteArray("Button ") + QByteArray::number(i % 500);
        record->labelText = QByteArray("Label text ") + QByteArray::number(i % 300);
        record->bitmapName = QByteArray("set\\picture") + QByteArray::number(i % 6) + ".bmp";
        record->droFormat = i % 11 == 0 ? "%s" : "%+.4f";
        records.push_back(std::move(record));
    }
    return records;
}

// Both sets beside one Bitmaps folder holding five of the six pictures they name.
struct Fixture {
    QTemporaryDir dir;
    QString spread = dir.filePath(QStringLiteral("spread.set"));
    QString crowded = dir.filePath(QStringLiteral("crowded.set"));
    Fixture() {
        QDir(dir.path()).mkpath(QStringLiteral("Bitmaps/set"));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        for (int i = 0; i < 5; ++i)
            test::writeFile(dir.filePath(QStringLiteral("Bitmaps/set/picture%1.bmp").arg(i)),
                            test::bmp24(image));
        ScreenSetFile::saveBytes(spread, ScreenSetWriter::write(spreadRecords(), ScreenColours()));
        ScreenSetFile::saveBytes(crowded,
                                 ScreenSetWriter::write(crowdedRecords(), ScreenColours()));
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void timeChecks(benchmark::State& state, const QString& path) {
    ScreenSetContext context("windows-1252");
    context.screenSetFolder = ScreenSetFile::folderOf(path);
    ScreenSetData data;
    ScreenSetFile::load(path, context.codePage, data);
    std::size_t found = 0;
    for (auto _ : state) {
        const PreviewTextMeasure measure; // as each run in the designer and the tool starts
        found = SetChecker(context, QSize(1024, 768), KindRegistry::facts(), &measure)
                    .check(data.records)
                    .size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["findings"] = double(found);
}

void BM_LoadSpread(benchmark::State& state) {
    bench::timeLoads(state, fixture().spread);
}
void BM_CheckSpread(benchmark::State& state) {
    timeChecks(state, fixture().spread);
}
void BM_LoadCrowded(benchmark::State& state) {
    bench::timeLoads(state, fixture().crowded);
}
void BM_CheckCrowded(benchmark::State& state) {
    timeChecks(state, fixture().crowded);
}

BENCHMARK(BM_LoadSpread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSpread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCrowded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckCrowded)->Unit(benchmark::kMillisecond);
const bool compared = ratio::compare("BM_CheckSpread", "BM_LoadSpread", 2.0) &&
                      ratio::compare("BM_CheckCrowded", "BM_LoadCrowded", 2.0);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv); // the fonts the checks measure with
    benchmark::Initialize(&argc, argv);
    const bool met = ratio::runAndCompare();
    benchmark::Shutdown();
    return compared && met ? 0 : 1;
}
