// The surface holds items for the shown screen and the persistent controls only; other
// screens cost nothing until they are shown, their image files included.
#include "BmpWriter.h"
#include "ControlKind.h"
#include "FrameFixture.h"
#include "KindRegistry.h"
#include "PreviewFactory.h"
#include "TestFiles.h"

#include <QDir>
#include <QGraphicsItem>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {

// Screen 1: three controls, screen 2: two, screen 3: four, persistent: one.
const QByteArray multiScreenSet = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "rect": [0, 0, 100, 40]},
    {"kind": 7, "screenNumber": 2, "rect": [0, 50, 100, 70]},
    {"kind": 4, "screenNumber": 1, "rect": [0, 80, 60, 100]},
    {"kind": 6, "screenNumber": 3, "rect": [0, 110, 16, 126]},
    {"kind": 6, "screenNumber": 3, "rect": [20, 110, 36, 126]},
    {"kind": 7, "screenNumber": 0, "rect": [200, 0, 300, 20]},
    {"kind": 9, "screenNumber": 3, "rect": [0, 130, 370, 155]},
    {"kind": 4, "screenNumber": 2, "rect": [0, 160, 60, 180]},
    {"kind": 1, "screenNumber": 1, "rect": [0, 190, 100, 230]},
    {"kind": 7, "screenNumber": 3, "rect": [0, 240, 100, 260]}]})";

} // namespace

class ShownScreen : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("set"), multiScreenSet)));
    }
    qsizetype itemCount() { return qsizetype(frame.designScene().previewIndex().size()); }
    QPointF itemPosition(const ControlRecord& record) {
        const auto* item = dynamic_cast<const QGraphicsItem*>(previewOf(record));
        return item ? item->pos() : QPointF(-1, -1);
    }
};

TEST_F(ShownScreen, ItemsFollowTheScreenShown) {
    EXPECT_EQ(itemCount(), 4) << "screen 1 and the persistent label after opening";
    const std::pair<const char*, qsizetype> steps[] = {
        {"screen3", 5}, {"screen2", 3}, {"screen9", 1}, {"persistentScreen", 1}, {"screen1", 4}};
    for (const auto& [command, items] : steps) {
        triggerAction(frame, command);
        EXPECT_EQ(itemCount(), items) << command;
    }
}

TEST_F(ShownScreen, UndoOfAnEditOnAnotherScreenShowsWhenThatScreenIsShown) {
    const ControlRecord& label = control(1); // screen 2
    triggerAction(frame, "screen2");
    change(label, [](ControlRecord& value) { value.rect = {40, 300, 140, 320}; });
    EXPECT_EQ(itemPosition(label), QPointF(40, 300));
    triggerAction(frame, "screen1");
    controls().undoStack().undo();
    EXPECT_EQ(itemCount(), 4) << "the undo made no item on screen 1";
    EXPECT_EQ(previewOf(label), nullptr);
    triggerAction(frame, "screen2");
    EXPECT_EQ(itemCount(), 3);
    EXPECT_EQ(itemPosition(label), QPointF(0, 50));
    triggerAction(frame, "screen1");
    controls().undoStack().redo();
    triggerAction(frame, "screen2");
    EXPECT_EQ(itemPosition(label), QPointF(40, 300));
}

TEST_F(ShownScreen, UndoOfADeleteOnAnotherScreenBringsTheItemBackThere) {
    triggerAction(frame, "screen3");
    editor().selectAll();
    triggerAction(frame, "deleteSelection");
    EXPECT_EQ(itemCount(), 1);
    triggerAction(frame, "screen1");
    controls().undoStack().undo();
    EXPECT_EQ(itemCount(), 4);
    triggerAction(frame, "screen3");
    EXPECT_EQ(itemCount(), 5);
}

// Hundreds of previews going in one step leave the scene whole and come back whole.
TEST(ShownScreenMany, DeletingHundredsOfControlsAndUndoingKeepsOneItemPerShownControl) {
    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    RecentFileList recent(settings);
    MainWindow frame(settings, dialogs, recent, "windows-1252");
    ControlList records;
    for (int i = 0; i < 700; ++i) {
        auto record = makeRecord();
        record->kind = i % 2 == 0 ? ControlKind::Label : ControlKind::Led;
        record->screenNumber = i % 7 == 0 ? 2 : 1;
        record->rect = Rect::fromSize(i % 40 * 20, i / 40 * 20, 16, 16);
        records.push_back(std::move(record));
    }
    const QString path = dir.filePath(QStringLiteral("many"));
    ASSERT_FALSE(ScreenSetFile::save(path, records, ScreenColours()));
    ASSERT_TRUE(frame.document().openDocument(path));
    DesignScene& scene = frame.designScene();
    ScreenSetDocument& document = frame.screenSetDocument();
    ASSERT_EQ(scene.previewIndex().size(), 600u);
    // Every other control of screen 1 goes.
    std::vector<ControlId> doomed;
    for (std::size_t i = 0; i < document.size(); ++i) {
        if (document.at(i).screenNumber == 1 && i % 2 == 1)
            doomed.push_back(document.idAt(i));
    }
    ASSERT_GT(doomed.size(), 256u);
    ASSERT_TRUE(document.removeControls(QStringLiteral("delete"), doomed));
    const auto expectOneItemPerShownControl = [&](qsizetype count) {
        EXPECT_EQ(qsizetype(scene.previewIndex().size()), count);
        for (const ControlRecord& record : document.controls()) {
            const bool shown = record.screenNumber == 1;
            EXPECT_EQ(scene.previewOf(document.idOf(record)) != nullptr, shown);
        }
    };
    expectOneItemPerShownControl(600 - qsizetype(doomed.size()));
    document.undoStack().undo();
    expectOneItemPerShownControl(600);
    document.undoStack().redo();
    expectOneItemPerShownControl(600 - qsizetype(doomed.size()));
}

// Images are read through the previews that show them, so the count of files read says which
// screens were drawn.
TEST(ShownScreenImages, AnotherScreensImagesAreNotReadUntilItIsShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Bitmaps")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char* name : {"one.bmp", "two.bmp", "three.bmp"})
        ASSERT_TRUE(
            test::writeFile(dir.filePath(QStringLiteral("Bitmaps/") + name), test::bmp24(picture)));
    ScreenSetContext context("windows-1252");
    context.screenSetFolder = dir.path() + QLatin1Char('/');
    ScreenSetDocument document;
    ScreenEditor editor(document, KindRegistry::facts());
    DesignScene scene(editor, context);
    PreviewFactory factory(scene, context, document.colours());
    scene.setPreviewProvider(&factory);
    ControlList records;
    for (const auto& [screen, name] :
         {std::pair<qint32, const char*>{1, "one.bmp"}, {2, "two.bmp"}, {2, "three.bmp"}}) {
        auto record = makeRecord();
        record->kind = ControlKind::BitmapPicture;
        record->screenNumber = screen;
        record->rect = {0, 0, 8, 8};
        record->bitmapName = name;
        records.push_back(std::move(record));
    }
    document.replaceAll(std::move(records));
    EXPECT_EQ(factory.bitmapFilesRead(), 1) << "only screen 1's image";
    editor.editingState().setCurrentScreen(2);
    scene.applyPageVisibility();
    EXPECT_EQ(factory.bitmapFilesRead(), 3);
    editor.editingState().setCurrentScreen(1);
    scene.applyPageVisibility();
    EXPECT_EQ(factory.bitmapFilesRead(), 3) << "a file read before is not read again";
    scene.setPreviewProvider(nullptr);
}
