// The grid: drawn when shown, drags and placement land on it when snapping is on (Alt held
// suspends it), and Shift and Ctrl with the arrow keys move by the spacing and resize.
#include "CaseName.h"
#include "DesignScene.h"
#include "FrameFixture.h"

#include <QScrollBar>

using namespace ovra;
using ovra::test::actionNamed;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {
// Argument-dependent lookup looks only here: this lets gtest print the cases below by name.
using ::PrintTo;

// A single label on screen 1 at (103, 104)-(203, 144). It sits off the 10-pixel grid, so any
// snapping shows in its coordinates.
const QByteArray oneLabel = R"({"controls": [
    {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [103, 104, 203, 144]}]})";

struct SnapCase {
    const char* what;
    bool snaps;
    Qt::KeyboardModifiers modifiers;
    Rect moved;   // after dragging the body by (26, 13)
    Rect resized; // after dragging the bottom-right handle by (26, 13)
};

// Unsnapped, a drag by (26, 13) moves the label from (103, 104) to (129, 117). Snapped, its
// top-left lands on (130, 120) with its size kept, and the resized corner moves from (229, 157) to
// (230, 160).
const SnapCase snapCases[] = {
    {"Off", false, {}, {129, 117, 229, 157}, {103, 104, 229, 157}},
    {"On", true, {}, {130, 120, 230, 160}, {103, 104, 230, 160}},
    {"OnButAltHeld", true, Qt::AltModifier, {129, 117, 229, 157}, {103, 104, 229, 157}},
};

} // namespace

class Grid : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("one.set"), oneLabel)));
    }
    // Sends a press, one move with the left button held, and a release, so the view sees a drag of
    // a single step. The move event is built by hand so that it carries the held button and the
    // modifiers.
    void drag(const QPoint& from, const QPoint& by, Qt::KeyboardModifiers modifiers) {
        QTest::mousePress(view().viewport(), Qt::LeftButton, modifiers, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(from + by),
                         view().viewport()->mapToGlobal(QPointF(from + by)), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(view().viewport(), &move);
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, modifiers, from + by);
    }
    void key(Qt::Key which, Qt::KeyboardModifiers modifiers) {
        QTest::keyPress(view().viewport(), which, modifiers);
    }
    void release(Qt::Key which) { QTest::keyRelease(view().viewport(), which); }
};

class GridSnapping : public Grid, public testing::WithParamInterface<SnapCase> {};

TEST_P(GridSnapping, DragsLandOnTheGridUnlessSuspended) {
    setSnapping(GetParam().snaps);
    // (150, 120) lies inside the label's body, so this drag moves the whole label.
    drag({150, 120}, {26, 13}, GetParam().modifiers);
    EXPECT_EQ(control(0).rect, GetParam().moved);
    triggerAction(frame, "editUndo");
    // Undo must restore the original rectangle before the resize half starts.
    ASSERT_EQ(control(0).rect, (Rect{103, 104, 203, 144}));
    // The click selects the label so that its handles exist. (205, 146) lies on the bottom-right
    // handle, just past the corner at (203, 144).
    click({150, 120});
    drag({205, 146}, {26, 13}, GetParam().modifiers);
    EXPECT_EQ(control(0).rect, GetParam().resized);
}

// Each instance is named after the case's what string.
INSTANTIATE_TEST_SUITE_P(Cases, GridSnapping, testing::ValuesIn(snapCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Grid, PlacementLandsOnTheGridWhenSnapping) {
    setSnapping(true);
    // The label clicked at (37, 52) lands on (40, 50), the nearest grid point.
    EXPECT_EQ(place(ControlKind::Label, {37, 52}).rect.left, 40);
    EXPECT_EQ(controls().controls().back().rect.top, 50);
    arm(ControlKind::Label);
    // With Alt held, the label is placed at the raw click point even while snapping is on.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::AltModifier, {37, 52});
    EXPECT_EQ(controls().controls().back().rect.left, 37) << "Alt places where clicked";
}

// Shift with an arrow moves by the 10-pixel spacing: (103, 104) becomes (113, 114). Ctrl with an
// arrow resizes by one pixel: two rights add 2 to the right edge, and an up takes 1 from the
// bottom.
TEST_F(Grid, ShiftArrowMovesByTheSpacingAndCtrlArrowResizesEachBurstOneStep) {
    click({150, 120});
    // The undo count is taken before the keys so that only the entries they add are counted.
    const int steps = controls().undoStack().count();
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    release(Qt::Key_Down);
    EXPECT_EQ(control(0).rect, (Rect{113, 114, 213, 154}));
    key(Qt::Key_Right, Qt::ControlModifier);
    key(Qt::Key_Right, Qt::ControlModifier);
    key(Qt::Key_Up, Qt::ControlModifier);
    release(Qt::Key_Up);
    EXPECT_EQ(control(0).rect, (Rect{113, 114, 215, 153}));
    // Each burst of presses ended by a key release adds a single undo entry, so the Shift burst
    // and the Ctrl burst add two.
    EXPECT_EQ(controls().undoStack().count(), steps + 2);
    triggerAction(frame, "editUndo");
    // One undo reverts the whole Ctrl burst, back to the rectangle left by the Shift burst.
    EXPECT_EQ(control(0).rect, (Rect{113, 114, 213, 154}));
}

TEST_F(Grid, CtrlArrowNeverShrinksBelowAPixel) {
    click({150, 120});
    // 120 presses are more than the label's 100-pixel width, yet the width stops at 1.
    for (int i = 0; i < 120; ++i)
        key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(control(0).rect.width(), 1);
}

TEST_F(Grid, ShownGridIsDrawnAndRemembered) {
    const QImage plain = view().viewport()->grab().toImage();
    triggerAction(frame, "showGrid");
    EXPECT_TRUE(actionNamed(frame, "showGrid")->isChecked());
    // Toggling the grid also stores its state in the settings under Grid/shown.
    EXPECT_TRUE(settings.value(QStringLiteral("Grid/shown")).toBool());
    const QImage gridded = view().viewport()->grab().toImage();
    // Grid lines fall on multiples of the 10-pixel spacing: x = 20 lies on one and x = 25 between
    // two.
    EXPECT_NE(gridded.pixel(20, 505), plain.pixel(20, 505)) << "a grid line at x = 20";
    EXPECT_EQ(gridded.pixel(25, 505), plain.pixel(25, 505)) << "between the lines";
    triggerAction(frame, "showGrid");
    // A second toggle hides the grid, and the pixel returns to its plain colour.
    EXPECT_EQ(view().viewport()->grab().toImage().pixel(20, 505), plain.pixel(20, 505));
}

namespace {

// A label to drag and one to line up with, 200 pixels lower.
const QByteArray twoLabels = R"({"controls": [
    {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [103, 104, 203, 144]},
    {"kind": 7, "screenNumber": 1, "labelText": "", "rect": [150, 304, 250, 344]}]})";

struct GuideCase {
    const char* what;
    bool guides;
    Qt::KeyboardModifiers modifiers;
    // The view's scale. A scale of 2 halves the tolerance in design pixels.
    qreal zoom;
    QPoint by;   // view pixels
    qint32 left; // of the dragged label afterwards
    bool guideShown;
};

const GuideCase guideCases[] = {
    // Left edges 3 pixels apart after the move: it snaps to 150.
    {"Snaps", true, {}, 1, {44, 0}, 150, true},
    {"Off", false, {}, 1, {44, 0}, 147, false},
    {"AltSuspends", true, Qt::AltModifier, 1, {44, 0}, 147, false},
    // Right edge 203 + 40 = 243 is 7 pixels from 250: too far at 100%.
    {"TooFar", true, {}, 1, {40, 0}, 143, false},
    // At 200% the 5 view pixels are 2.5 design pixels: 2 away snaps, 3 away does not.
    {"ZoomedNear", true, {}, 2, {90, 0}, 150, true},
    {"ZoomedFar", true, {}, 2, {88, 0}, 147, false},
};

} // namespace

// This calls FrameFixture::SetUp directly, not Grid::SetUp, so the one-label set is not opened
// first. The two-label set is opened in its place.
class Guides : public Grid, public testing::WithParamInterface<GuideCase> {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("two.set"), twoLabels)));
    }
};

TEST_P(Guides, ADragLinesUpWithAnotherControlsEdge) {
    const GuideCase& c = GetParam();
    if (c.guides)
        triggerAction(frame, "snapToGuides");
    // Zooming about the origin and scrolling to zero make the mapping from scene to view
    // predictable at each zoom.
    view().zoomTo(c.zoom, QPointF(0, 0));
    view().horizontalScrollBar()->setValue(0);
    view().verticalScrollBar()->setValue(0);
    // The press point is inside the first label's body. Its half-pixel offset keeps it inside
    // after mapping at either zoom.
    const QPoint from = view().mapFromScene(QPointF(150.5, 120.5));
    QTest::mousePress(view().viewport(), Qt::LeftButton, c.modifiers, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + c.by), QPointF(from + c.by),
                     view().viewport()->mapToGlobal(QPointF(from + c.by)), Qt::NoButton,
                     Qt::LeftButton, c.modifiers);
    QCoreApplication::sendEvent(view().viewport(), &move);
    // The guide is sampled before the release, because it is cleared once the drag ends.
    const bool shownWhileDragging = view().designScene().guideLines().first.has_value();
    QTest::mouseRelease(view().viewport(), Qt::LeftButton, c.modifiers, from + c.by);
    EXPECT_EQ(control(0).rect.left, c.left);
    // Guide snapping only shifts the label, so its width stays at 100.
    EXPECT_EQ(control(0).rect.width(), 100);
    EXPECT_EQ(shownWhileDragging, c.guideShown);
    EXPECT_FALSE(view().designScene().guideLines().first.has_value()) << "gone after the drag";
}

INSTANTIATE_TEST_SUITE_P(Cases, Guides, testing::ValuesIn(guideCases),
                         [](const auto& info) { return std::string(info.param.what); });
