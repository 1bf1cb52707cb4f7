#include "CaseName.h"
#include "DesignScene.h"
#include "FrameFixture.h"
#include "LabelSettingsDialog.h"

#include <QLineEdit>
#include <QScrollBar>

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::pressOk;
using ovra::test::triggerAction;

namespace {
// Argument-dependent lookup looks only here: this lets gtest print the cases below by name.
using ::PrintTo;

const QByteArray twoLabels = R"({"controls": [
    {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [100, 100, 200, 140]},
    {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [300, 100, 400, 140]}]})";

struct ViewCase {
    const char* what;
    qreal scale;
    int scroll; // view pixels, both scroll bars
};

const ViewCase viewCases[] = {
    {"Double", 2, 0},
    {"DoubleScrolled", 2, 100},
    {"TripleScrolled", 3, 40},
};
} // namespace

// The surface scaled and scrolled: every mouse position is a view position of a scene point.
class ScaledSurface : public FrameFixture, public testing::WithParamInterface<ViewCase> {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("two.set"), twoLabels)));
        view().scale(GetParam().scale, GetParam().scale);
        view().horizontalScrollBar()->setValue(GetParam().scroll);
        view().verticalScrollBar()->setValue(GetParam().scroll);
        ASSERT_EQ(at({100, 100}), QPoint(100, 100) * GetParam().scale -
                                      QPoint(GetParam().scroll, GetParam().scroll));
    }
    QPoint at(const QPointF& scenePoint) { return view().mapFromScene(scenePoint); }
    // Scene units covered by a distance in view pixels.
    int units(int viewPixels) { return qRound(viewPixels / GetParam().scale); }
    void dragBy(const QPoint& from, const QPoint& by) {
        QTest::mousePress(view().viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view().viewport(), from + by);
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, from + by);
    }
    // A move to where the mouse already is sends no event: step beside the point first.
    Qt::CursorShape cursorAt(const QPoint& point) {
        QTest::mouseMove(view().viewport(), point + QPoint(0, 1));
        QTest::mouseMove(view().viewport(), point);
        return view().viewport()->cursor().shape();
    }
};

TEST_P(ScaledSurface, AClickAtAControlsCentreSelectsIt) {
    for (int index : {0, 1}) {
        const Rect r = control(index).rect;
        click(at(QPointF(r.left + r.width() / 2.0, r.top + r.height() / 2.0)));
        ASSERT_EQ(selected().size(), 1u);
        EXPECT_EQ(selected().front(), &control(index));
    }
}

TEST_P(ScaledSurface, ADragMovesByTheViewDistanceInSceneUnits) {
    click(at({150, 120}));
    dragBy(at({150, 120}), QPoint(60, 30));
    EXPECT_EQ(control(0).rect, (Rect{100, 100, 200, 140}.translated(units(60), units(30))));
    EXPECT_EQ(control(1).rect, (Rect{300, 100, 400, 140}));
}

TEST_P(ScaledSurface, TheBottomRightHandleResizesInSceneUnits) {
    click(at({150, 120}));
    dragBy(at({200, 140}) + QPoint(2, 2), QPoint(60, 30));
    EXPECT_EQ(control(0).rect, (Rect{100, 100, 200 + units(60), 140 + units(30)}));
}

TEST_P(ScaledSurface, HandlesReachFiveViewPixelsOutsideTheCorner) {
    struct Reach {
        QPointF corner;
        int outwards; // view pixels away from the corner, diagonally
        Qt::CursorShape shape;
    };
    const Reach cases[] = {
        {{200, 140}, 0, Qt::SizeFDiagCursor},  {{200, 140}, 4, Qt::SizeFDiagCursor},
        {{200, 140}, 5, Qt::ArrowCursor},      {{200, 140}, 6, Qt::ArrowCursor},
        {{100, 100}, -1, Qt::SizeFDiagCursor}, {{100, 100}, -5, Qt::SizeFDiagCursor},
        {{100, 100}, -6, Qt::ArrowCursor},     {{150, 120}, 0, Qt::SizeAllCursor},
    };
    for (const Reach& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.corner.x() << "," << c.corner.y() << " by " << c.outwards);
        EXPECT_EQ(cursorAt(at(c.corner) + QPoint(1, 1) * c.outwards), c.shape);
    }
}

TEST_P(ScaledSurface, ARubberBandSelectsWhatItCoversInSceneUnits) {
    // Starts inside the view: QTest takes a press at (0, 0) for one at the centre.
    dragBy(at({60, 60}), at({450, 200}) - at({60, 60}));
    EXPECT_EQ(selected().size(), 2u);
    dragBy(at({60, 60}), at({250, 200}) - at({60, 60}));
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected().front(), &control(0));
}

TEST_P(ScaledSurface, ADoubleClickOpensTheDialogOfTheControlUnderTheMappedPoint) {
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        dynamic_cast<LabelSettingsDialog&>(dialog).textEdit()->setText(QStringLiteral("picked"));
        return pressOk(dialog);
    });
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, at({350, 120}));
    EXPECT_EQ(dialogs.dialogsRun, 1);
    EXPECT_EQ(control(1).labelText, QByteArray("picked"));
    EXPECT_EQ(control(0).labelText, QByteArray());
}

TEST_P(ScaledSurface, PlacementLandsAtTheMappedPoint) {
    place(ControlKind::Dro, at({600, 300}));
    EXPECT_EQ(controls().controls().back().rect, (Rect{600, 300, 800, 340}));
}

TEST_P(ScaledSurface, HandlesAreDrawnFiveDevicePixelsWide) {
    editor().selectControl(idOf(control(0)));
    const QImage shown = view().viewport()->grab().toImage();
    const QPoint corner = at({200, 140}); // the bottom-right handle starts here
    const QColor black(Qt::black);
    for (int along = 0; along < 5; ++along) {
        EXPECT_EQ(shown.pixelColor(corner + QPoint(along, 2)), black) << along;
        EXPECT_EQ(shown.pixelColor(corner + QPoint(2, along)), black) << along;
    }
    EXPECT_NE(shown.pixelColor(corner + QPoint(5, 2)), black);
    EXPECT_NE(shown.pixelColor(corner + QPoint(2, 5)), black);
    // The frame is one device pixel just outside the body.
    const QPoint leftEdge = at({100, 105});
    EXPECT_EQ(shown.pixelColor(leftEdge + QPoint(-1, 0)), black);
    EXPECT_NE(shown.pixelColor(leftEdge + QPoint(-2, 0)), black);
    EXPECT_NE(shown.pixelColor(leftEdge), black);
}

INSTANTIATE_TEST_SUITE_P(Views, ScaledSurface, testing::ValuesIn(viewCases),
                         [](const auto& info) { return std::string(info.param.what); });

struct SceneCase {
    const char* what;
    Rect extra; // a control of screen 1 besides the two labels
    qint32 screen;
    QSizeF sceneSize;
};

const SceneCase sceneCases[] = {
    {"Inside", {500, 400, 600, 440}, 1, {1024, 768}},
    {"BeyondTheEdges", {1200, 900, 1300, 940}, 1, {1300, 940}},
    {"OnAnotherScreen", {1200, 900, 1300, 940}, 2, {1024, 768}},
    {"Absurd", {100, 100, 2000000000, 2000000000}, 1, {32767, 32767}},
};

// The scene holds every control shown, within bounds, and scrolling reaches them.
class SceneExtent : public FrameFixture, public testing::WithParamInterface<SceneCase> {};

TEST_P(SceneExtent, HoldsTheShownControlsWithinBounds) {
    const SceneCase& c = GetParam();
    const QByteArray json = QStringLiteral(R"({"controls": [
        {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [100, 100, 200, 140]},
        {"kind": 7, "screenNumber": %1, "labelText": "", "rect": [%2, %3, %4, %5]}]})")
                                .arg(c.screen)
                                .arg(c.extra.left)
                                .arg(c.extra.top)
                                .arg(c.extra.right)
                                .arg(c.extra.bottom)
                                .toUtf8();
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("extent.set"), json)));
    EXPECT_EQ(view().designScene().sceneRect(), QRectF(QPointF(0, 0), c.sceneSize));
}

INSTANTIATE_TEST_SUITE_P(Controls, SceneExtent, testing::ValuesIn(sceneCases),
                         [](const auto& info) { return std::string(info.param.what); });

class BeyondTheScreen : public FrameFixture {
protected:
    void openFarControl() {
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("far.set"), R"({"controls": [
            {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [1200, 900, 1300, 940]}]})")));
    }
    QSizeF sceneSize() { return view().designScene().sceneRect().size(); }
};

TEST_F(BeyondTheScreen, TheSceneFollowsEditsAndTheirUndo) {
    openFarControl();
    editor().selectControl(idOf(control(0)));
    triggerAction(frame, "deleteSelection");
    EXPECT_EQ(sceneSize(), QSizeF(1024, 768));
    triggerAction(frame, "editUndo");
    EXPECT_EQ(sceneSize(), QSizeF(1300, 940));
}

// The scene is sized again only when an edit reaches its edge: each step here must leave it
// holding exactly the controls, however far the farthest one moves.
TEST_F(BeyondTheScreen, TheSceneFollowsMovesOfItsFarthestControls) {
    ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("two.set"), R"({"controls": [
        {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [1200, 900, 1300, 940]},
        {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [1100, 800, 1150, 850]}]})")));
    struct Step {
        const char* what;
        std::size_t control;
        Rect to;
        QSizeF scene;
    };
    const Step steps[] = {
        {"the nearer one moves inside", 1, {1105, 805, 1155, 855}, {1300, 940}},
        {"the farthest moves in", 0, {1000, 700, 1100, 740}, {1155, 855}},
        {"the nearer one moves out", 1, {1400, 1000, 1450, 1050}, {1450, 1050}},
        {"the nearer one moves far in", 1, {10, 10, 60, 50}, {1100, 768}},
    };
    for (const Step& step : steps) {
        change(control(step.control), [&](ControlRecord& r) { r.rect = step.to; });
        EXPECT_EQ(sceneSize(), step.scene) << step.what;
    }
    triggerAction(frame, "editUndo");
    EXPECT_EQ(sceneSize(), QSizeF(1450, 1050)) << "undone";
}

// Beyond the controller's screen the surface is darker, right to the window's edge.
TEST_F(BeyondTheScreen, TheBackgroundFillsAWindowLargerThanTheScene) {
    ASSERT_LT(view().designScene().sceneRect().right(), view().viewport()->width() - 10);
    const QImage shown = view().viewport()->grab().toImage();
    const QPoint outside(view().viewport()->width() - 5, view().viewport()->height() - 5);
    EXPECT_EQ(shown.pixel(outside), DesignScene::outsideColour(shown.pixelColor(500, 500)).rgb());
}

TEST_F(BeyondTheScreen, ScrollingReachesAControlPastTheWindowsEdge) {
    openFarControl();
    view().horizontalScrollBar()->setValue(view().horizontalScrollBar()->maximum());
    view().verticalScrollBar()->setValue(view().verticalScrollBar()->maximum());
    const QPoint centre = view().mapFromScene(QPointF(1250, 920));
    ASSERT_TRUE(view().viewport()->rect().contains(centre));
    click(centre);
    EXPECT_EQ(selected().size(), 1u);
}
