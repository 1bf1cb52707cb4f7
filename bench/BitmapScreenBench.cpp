// A screen of 200 bitmap pictures, each a 100 KB BMP: loading the set, and switching to that
// screen up to its painted frame, against painting the same 200 images directly.
// Run: scripts/bench.sh bench_bitmap_screen
#include "BmpWriter.h"
#include "ControlKind.h"
#include "DesignScene.h"
#include "DesignView.h"
#include "DialogRunner.h"
#include "DocumentFiles.h"
#include "MainWindow.h"
#include "RecentFileList.h"
#include "ScreenSetFile.h"

#include "GuiBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

using namespace ovra;

namespace {

constexpr int pictureCount = 200;
const QSize surfaceSize(1024, 768);

// 24-bit 190 x 175 pixels is just over 100 KB on disk.
QImage pictureNumber(int i) {
    QImage image(190, 175, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
    QPainter painter(&image);
    painter.drawEllipse(10, 10, 170, 155);
    return image;
}

struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("pictures.set"));
    std::vector<QImage> images;
    Fixture() {
        QDir(dir.path()).mkpath(QStringLiteral("Bitmaps"));
        ControlList records;
        for (int i = 0; i < pictureCount; ++i) {
            const QString name = QStringLiteral("p%1.bmp").arg(i);
            images.push_back(pictureNumber(i));
            test::writeFile(dir.filePath(QStringLiteral("Bitmaps/") + name),
                            test::bmp24(images.back()));
            auto record = makeRecord();
            record->kind = ControlKind::BitmapPicture;
            record->screenNumber = 2;
            record->bitmapName = name.toLatin1();
            record->rect = Rect::fromSize((i % 20) * 50, (i / 20) * 75, 48, 72);
            records.push_back(std::move(record));
        }
        ScreenSetFile::save(path, records, ScreenColours());
    }
};

Fixture& fixture() {
    return bench::shared<Fixture>();
}

using Designer = BenchDesigner;

void BM_PaintImagesBaseline(benchmark::State& state) {
    QImage canvas(surfaceSize, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), QColor(240, 240, 240));
        for (int i = 0; i < pictureCount; ++i)
            painter.drawImage(QRect((i % 20) * 50, (i / 20) * 75, 48, 72),
                              fixture().images[std::size_t(i)]);
    }
}

void BM_OpenPictureSet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto designer = std::make_unique<Designer>(); // a fresh loader: every file is read
        state.ResumeTiming();
        designer->frame.document().openDocument(fixture().path);
        state.PauseTiming();
        designer.reset();
        state.ResumeTiming();
    }
}

void BM_SwitchToPictureScreen(benchmark::State& state) {
    Designer designer;
    designer.frame.document().openDocument(fixture().path);
    DesignView& view = designer.frame.view();
    for (auto _ : state) {
        view.showScreen(1);
        view.showScreen(2);
        benchmark::DoNotOptimize(view.designScene().renderArea(surfaceSize).constBits());
    }
}

BENCHMARK(BM_PaintImagesBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPictureSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToPictureScreen)->Unit(benchmark::kMillisecond);

const bool compared = ratio::compare("BM_SwitchToPictureScreen", "BM_PaintImagesBaseline");

} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
