// 文件 > 导入屏幕… of five screens of 700 controls, a seventh of them pictures naming twenty
// BMPs, into an empty saved set: from the dialog's OK (texts, the images copied, the undo step,
// the first screen shown) and as the whole command (reading the other set and drawing its five
// screens small for the dialog too), each against pasting the same 3,500 controls. Both sides
// are timed until the event loop is idle, with the repaints and the set check that follow.
// Run: scripts/bench.sh bench_import_screens
#include "BmpWriter.h"
#include "ControlKind.h"
#include "DesignView.h"
#include "DocumentFiles.h"
#include "ImportScreensDialog.h"
#include "ScreenImport.h"
#include "ScreenSetFile.h"

#include "GuiBenchMain.h"
#include "UntilIdle.h"

#include <QDir>
#include <QPainter>
#include <QTableWidget>

using namespace ovra;

namespace {

constexpr int screens = 5;
constexpr int perScreen = 700;
constexpr int images = 20;
constexpr std::size_t imported = std::size_t(screens) * perScreen;

ControlRecord controlNumber(int screen, int i) {
    ControlRecord record;
    const int kinds[] = {ControlKind::Label,
                         ControlKind::Button,
                         ControlKind::Dro,
                         ControlKind::Label,
                         ControlKind::Button,
                         ControlKind::Dro,
                         i % 2 ? ControlKind::BitmapPicture : ControlKind::BitmapButton};
    record.kind = kinds[i % 7];
    record.screenNumber = screen;
    record.labelText = QByteArray("Label ") + QByteArray::number(i);
    record.buttonName = QByteArray("Button ") + QByteArray::number(i);
    record.bitmapName = QStringLiteral("Panel\\image%1.bmp").arg(i % images).toLatin1();
    record.rect = Rect::fromSize((i % 28) * 36, (i / 28) * 30, 34, 28);
    return record;
}

QByteArray imageNumber(int i) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 180, 230));
    QPainter(&image).drawRect(4, 4, 55, 39);
    return test::bmp24(image);
}

// Answers the import's file dialog with the other set and ticks every screen it offers, whose
// numbers are all empty here.
class ImportRunner : public DialogRunner {
public:
    QString source;
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return source;
    }
    int runModal(QDialog& dialog) override {
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("importedScreens"));
        for (int row = 0; table && row < table->rowCount(); ++row)
            table->item(row, 0)->setCheckState(Qt::Checked);
        dialog.accept();
        return dialog.result();
    }
};

// The other set beside its Bitmaps folder, and an empty saved set in a designer window.
struct Designer {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat};
    ImportRunner runner;
    RecentFileList recent{settings};
    MainWindow frame{settings, runner, recent, "windows-1252"};
    QString here = dir.filePath(QStringLiteral("here"));
    std::vector<ControlRecord> controls;
    std::optional<ScreenImport::Source> source;

    Designer() {
        QDir(dir.path()).mkpath(QStringLiteral("there/Bitmaps/Panel"));
        QDir(dir.path()).mkpath(QStringLiteral("here"));
        for (int i = 0; i < images; ++i)
            test::writeFile(dir.filePath(QStringLiteral("there/Bitmaps/Panel/image%1.bmp").arg(i)),
                            imageNumber(i));
        ControlList records;
        for (int screen = 1; screen <= screens; ++screen) {
            for (int i = 0; i < perScreen; ++i) {
                controls.push_back(controlNumber(screen, i));
                records.push_back(makeRecord(controls.back()));
            }
        }
        runner.source = dir.filePath(QStringLiteral("there/other.set"));
        ScreenSetFile::save(runner.source, records, ScreenColours());
        const QString open = here + QStringLiteral("/open.set");
        ScreenSetFile::save(open, ControlList(), ScreenColours());
        frame.resize(1100, 900);
        frame.document().openDocument(open);
        frame.show();
        source = importer().readSource(runner.source);
        bench::runUntilIdle(frame);
    }
    ScreenImport importer() {
        return ScreenImport(frame.screenSetDocument(), frame.screenSet(), frame.document(), runner,
                            &frame);
    }
    std::size_t size() { return frame.screenSetDocument().size(); }
    // Back to the empty set on screen 1 with nothing to undo and no images copied.
    void startOver() {
        if (size() != 0)
            frame.findChild<QAction*>(QStringLiteral("editUndo"))->trigger();
        frame.screenSetDocument().undoStack().clear();
        frame.view().showScreen(1);
        QDir(here + QStringLiteral("/Bitmaps")).removeRecursively();
        bench::runUntilIdle(frame);
    }
    bool imagesCopied() {
        return QDir(here + QStringLiteral("/Bitmaps/Panel")).entryList(QDir::Files).size() ==
               images;
    }
};

Designer& designer() {
    return bench::shared<Designer>();
}

// Times `step` until the event loop is idle, after putting the set back untimed.
template <typename Step> void timeStep(benchmark::State& state, Step step, bool images) {
    Designer& d = designer();
    for (auto _ : state) {
        state.PauseTiming();
        d.startOver();
        state.ResumeTiming();
        step();
        bench::runUntilIdle(d.frame);
        state.PauseTiming();
        const bool done = d.size() == imported && (!images || d.imagesCopied());
        state.ResumeTiming();
        if (!done) {
            state.SkipWithError("the step did not bring in the 3,500 controls and their images");
            break;
        }
    }
}

void BM_PasteTheSameControls(benchmark::State& state) {
    Designer& d = designer();
    d.frame.editor().editingState().setClipboard(d.controls);
    timeStep(
        state, [&d] { d.frame.findChild<QAction*>(QStringLiteral("pasteAsIs"))->trigger(); },
        false);
}

void BM_ImportFromOk(benchmark::State& state) {
    Designer& d = designer();
    std::vector<ScreenImport::Choice> choices;
    for (qint32 screen = 1; screen <= screens; ++screen)
        choices.push_back({screen, screen});
    timeStep(
        state,
        [&] {
            if (d.importer().importChosen(*d.source, choices, {}, QStringLiteral("导入屏幕")))
                d.frame.view().showScreen(choices.front().to);
        },
        true);
}

void BM_ImportWholeCommand(benchmark::State& state) {
    Designer& d = designer();
    timeStep(
        state, [&d] { d.frame.findChild<QAction*>(QStringLiteral("importScreens"))->trigger(); },
        true);
}

} // namespace

BENCHMARK(BM_PasteTheSameControls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportFromOk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportWholeCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

static const bool fromOk = ratio::compare("BM_ImportFromOk", "BM_PasteTheSameControls", 2.0);
static const bool whole = ratio::compare("BM_ImportWholeCommand", "BM_PasteTheSameControls", 2.0);

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
