// Zoom around the mouse, its limits and status, and the controller's screen frame with its
// size remembered per file.
#include "CaseName.h"
#include "DesignScene.h"
#include "FrameFixture.h"
#include "ScreenSizeMenu.h"
#include "SurfaceIndicators.h"

#include <QScrollBar>
#include <QWheelEvent>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {
// Argument-dependent lookup looks only here: this lets gtest print the cases below by name.
using ::PrintTo;

// A single label on screen 1 gives the scene content to scroll over, and its rectangle from
// (100,100) to (200,140) is the hit target at 4x.
const QByteArray oneLabel = R"({"controls": [
    {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [100, 100, 200, 140]}]})";

struct WheelCase {
    const char* what;
    int notches; // positive zooms in
    QPoint at;   // viewport pixels
    qreal zoom;  // expected afterwards
};

// The expected values show the steps in use: one notch from 1 gives 1.25 and three give 2.0, by
// way of 1.25 and 1.5. Twenty notches stop at the limits of 8 and 0.25, and one notch out from 2
// gives 1.5.
const WheelCase wheelCases[] = {
    {"InOnce", 1, {400, 300}, 1.25},        {"InThrice", 3, {700, 500}, 2.0},
    {"InToTheLimit", 20, {300, 200}, 8.0},  {"OutOnce", -1, {400, 300}, 1.5}, // from 200%
    {"OutToTheLimit", -20, {50, 60}, 0.25},
};

} // namespace

class Zooming : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("one.set"), oneLabel)));
    }
    void wheel(const QPoint& at, int notches, Qt::KeyboardModifiers modifiers) {
        // Each notch is a vertical angle delta of 120 with no pixel delta, and the event is sent
        // straight to the viewport with the given modifiers.
        QWheelEvent event(at, view().viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(view().viewport(), &event);
    }
};

class ZoomingByWheel : public Zooming, public testing::WithParamInterface<WheelCase> {};

TEST_P(ZoomingByWheel, KeepsTheScenePointUnderTheMouse) {
    const WheelCase& c = GetParam();
    // Zoom-out cases start from 200% so there is room to zoom out around the same point.
    if (c.notches < 0)
        view().zoomTo(2, QPointF(c.at)); // room to zoom out around a point
    const QPointF before = view().mapToScene(c.at);
    wheel(c.at, c.notches, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view().zoom(), c.zoom);
    // Scrolling stops at the scene's edges; elsewhere the point stays within a view pixel.
    const QPoint now = view().mapFromScene(before);
    // The point is checked only when both scroll bars can move and the zoom is at least 1; a
    // tolerance of 2 Manhattan pixels allows for rounding.
    const bool scrollable =
        view().horizontalScrollBar()->maximum() > 0 && view().verticalScrollBar()->maximum() > 0;
    if (scrollable && c.zoom >= 1) {
        EXPECT_LE((now - c.at).manhattanLength(), 2) << "at " << now.x() << "," << now.y();
    }
    // The status shows the zoom rounded to a whole percent, so 1.25 reads 125%.
    EXPECT_EQ(frame.indicators().zoomText(), QStringLiteral("缩放: %1%").arg(qRound(c.zoom * 100)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomingByWheel, testing::ValuesIn(wheelCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Zooming, TheWheelAloneScrollsAndDoesNotZoom) {
    // Zoom 3 gives the vertical scroll bar room to move. Two notches down without Ctrl must raise
    // its value and leave the zoom alone.
    view().zoomTo(3, QPointF(10, 10));
    const int scrolled = view().verticalScrollBar()->value();
    wheel({300, 300}, -2, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(view().zoom(), 3);
    EXPECT_GT(view().verticalScrollBar()->value(), scrolled);
}

TEST_F(Zooming, CommandsStepThroughTheLevelsAndResetToActualSize) {
    triggerAction(frame, "zoomIn");
    EXPECT_DOUBLE_EQ(view().zoom(), 1.25);
    triggerAction(frame, "zoomOut");
    triggerAction(frame, "zoomOut");
    EXPECT_DOUBLE_EQ(view().zoom(), 0.75);
    triggerAction(frame, "zoomReset");
    EXPECT_DOUBLE_EQ(view().zoom(), 1);
    EXPECT_EQ(frame.indicators().zoomText(), QStringLiteral("缩放: 100%"));
}

TEST_F(Zooming, AControlIsHitWhereItIsDrawnAtAnyZoom) {
    // At 4x with both scroll bars at 0, the scene point (150,120) inside the label is mapped to
    // viewport pixels and clicked there. A handle of 5 pixels on screen then spans 5/4 of a scene
    // unit.
    view().zoomTo(4, QPointF(0, 0));
    view().horizontalScrollBar()->setValue(0);
    view().verticalScrollBar()->setValue(0);
    click(view().mapFromScene(QPointF(150, 120)));
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_NEAR(view().sceneHandleSize(), 5.0 / 4, 1e-9) << "handles keep their size on screen";
}

class ScreenFrame : public FrameFixture {
protected:
    void choose(const char* name) {
        // The size action is found by its object name in the screen-size menu and triggered, as a
        // menu choice would be.
        frame.screenSizes().findChild<QAction*>(QLatin1String(name))->trigger();
    }
    QSize frameSize() { return view().designScene().screenFrame(); }
};

TEST_F(ScreenFrame, TheChosenSizeIsDrawnAndRememberedForItsFile) {
    const QString first = writeSet(QStringLiteral("first.set"), oneLabel);
    const QString second = writeSet(QStringLiteral("second.set"), oneLabel);
    // The size is remembered per file. The first file keeps 1280x1024, the second starts again
    // from 1024x768 and is given 800x600, reopening the first brings back its size and checks its
    // menu action, and a new set returns to the default.
    EXPECT_EQ(frameSize(), QSize(1024, 768)) << "the default";
    ASSERT_TRUE(doc().openDocument(first));
    choose("screenSize1280x1024");
    EXPECT_EQ(frameSize(), QSize(1280, 1024));
    // The scene must be at least as wide as the frame so the whole frame can be scrolled to.
    EXPECT_GE(view().designScene().sceneRect().width(), 1280);
    ASSERT_TRUE(doc().openDocument(second));
    EXPECT_EQ(frameSize(), QSize(1024, 768)) << "another file starts from the default";
    choose("screenSize800x600");
    ASSERT_TRUE(doc().openDocument(first));
    EXPECT_EQ(frameSize(), QSize(1280, 1024));
    EXPECT_TRUE(frame.screenSizes().actionFor(QSize(1280, 1024))->isChecked());
    triggerAction(frame, "fileNew");
    EXPECT_EQ(frameSize(), QSize(1024, 768));
}

TEST_F(ScreenFrame, AnUntitledSetKeepsItsSizeWhenFirstSaved) {
    choose("screenSize1920x1080");
    // The queued file name answers the save-as dialog. Reopening that file after a new set proves
    // the size chosen while it was untitled was stored under its new name.
    dialogs.fileNames.push_back(dir.filePath(QStringLiteral("new.set")));
    triggerAction(frame, "fileSaveAs");
    triggerAction(frame, "fileNew");
    ASSERT_TRUE(doc().openDocument(dir.filePath(QStringLiteral("new.set"))));
    EXPECT_EQ(frameSize(), QSize(1920, 1080));
}

// Inside the frame the screen colour, outside a darker one, and a grey line between.
TEST_F(ScreenFrame, TheFrameAndTheDarkerOutsideArePainted) {
    choose("screenSize800x600");
    // The pixels are sampled from the grabbed viewport at zoom 1 with an 800 by 600 frame.
    // (400,300) is inside the frame and (799,300) is the last inside column. (900,300) and
    // (400,700) lie outside it, and (800,300) falls on the grey line.
    const QImage shown = view().viewport()->grab().toImage();
    const QColor inside = shown.pixelColor(400, 300);
    EXPECT_EQ(shown.pixel(900, 300), DesignScene::outsideColour(inside).rgb());
    EXPECT_EQ(shown.pixel(400, 700), DesignScene::outsideColour(inside).rgb());
    EXPECT_NE(inside.rgb(), DesignScene::outsideColour(inside).rgb());
    EXPECT_EQ(shown.pixel(799, 300), inside.rgb());
    EXPECT_EQ(shown.pixel(800, 300), QColor(90, 90, 90).rgb());
}
