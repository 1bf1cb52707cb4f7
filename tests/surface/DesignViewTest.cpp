/*
 * Tests, through the frame fixture, how the design view places controls from the palette and
 * switches screens. Arming a kind and then clicking adds one control at the click point on the
 * current screen, sized by its kind, unselected, and marks the document modified. Screen commands
 * change which screens are shown and the window title but leave the document unmodified. A window
 * resize leaves control rectangles and the scene-to-view mapping as they were.
 */
#include "ControlKind.h"
#include "FrameFixture.h"

using namespace ovra;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

class OnTheSurface : public FrameFixture {};

// The Dro clicked at (100, 60) ends at (300, 100), so its default size is 200 by 40. The placement
// state goes from Armed to Placed, and only one control results.
TEST_F(OnTheSurface, PaletteThenClickPlacesAnUnselectedControlOnTheCurrentScreen) {
    triggerAction(frame, "screen2");
    arm(ControlKind::Dro);
    EXPECT_EQ(view().placementPending(), DesignView::Placement::Armed);
    click(QPoint(100, 60));

    ASSERT_EQ(controls().size(), 1u);
    const ControlRecord& dro = controls().controls().back();
    EXPECT_EQ(dro.kind, ControlKind::Dro);
    EXPECT_EQ(dro.rect, (Rect{100, 60, 300, 100}));
    EXPECT_EQ(dro.screenNumber, 2);
    EXPECT_FALSE(editor().isSelected(idOf(dro)));
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(view().placementPending(), DesignView::Placement::Placed);

    click(QPoint(150, 70)); // a second click does not place again
    EXPECT_EQ(controls().size(), 1u);
}

// Arming twice keeps only the last kind: the Label clicked at (10, 10) spans to (80, 30), a
// default of 70 by 30.
TEST_F(OnTheSurface, SecondPaletteButtonWins) {
    arm(ControlKind::Button);
    arm(ControlKind::Label);
    click(QPoint(10, 10));
    ASSERT_EQ(controls().size(), 1u);
    EXPECT_EQ(controls().at(0).kind, ControlKind::Label);
    EXPECT_EQ(controls().at(0).rect, (Rect{10, 10, 80, 30}));
}

TEST_F(OnTheSurface, GcodeListFromThePaletteGetsItsLineCountAndBorder) {
    // A GcodeList clicked at (5, 5) gets oemCode 10 and a 400 by 300 rectangle ending at (405,
    // 305).
    const ControlRecord& list = place(ControlKind::GcodeList, QPoint(5, 5));
    EXPECT_EQ(list.kind, ControlKind::GcodeList);
    EXPECT_EQ(list.oemCode, 10);
    EXPECT_EQ(list.rect, (Rect{5, 5, 405, 305}));
}

TEST_F(OnTheSurface, SwitchingScreensShowsThatScreenAndThePersistentControls) {
    triggerAction(frame, "screen3");
    place(ControlKind::Dro, QPoint(0, 0));
    triggerAction(frame, "screen4");
    place(ControlKind::Dro, QPoint(0, 50));
    triggerAction(frame, "persistentScreen");
    place(ControlKind::Label, QPoint(0, 100));

    triggerAction(frame, "screen3");
    // A numbered screen is shown together with screen 0, the persistent controls, listed after it.
    // The persistent screen is shown alone.
    EXPECT_EQ(screensShown(), (std::vector<qint32>{3, 0}));
    triggerAction(frame, "screen4");
    EXPECT_EQ(screensShown(), (std::vector<qint32>{4, 0}));
    EXPECT_TRUE(selected().empty());
    // Titles are compared exactly, with their leading spaces and spelling as the frame sets them.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("        Currenly designing Window # 4 "));

    triggerAction(frame, "persistentScreen");
    EXPECT_EQ(screensShown(), (std::vector<qint32>{0}));
    EXPECT_EQ(frame.windowTitle(),
              QStringLiteral("        Currenly designing Persistant Controls"));
    // Screen commands reach at least screen 50, and the editor's current screen follows them.
    triggerAction(frame, "screen50");
    EXPECT_EQ(editor().currentScreen(), 50);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("        Currenly designing Window # 50 "));
}

TEST_F(OnTheSurface, ScreenCommandsDoNotMarkTheDocumentModified) {
    triggerAction(frame, "screen4");
    triggerAction(frame, "persistentScreen");
    EXPECT_FALSE(doc().isModified());
    EXPECT_FALSE(enabled("fileSave"));
}

TEST_F(OnTheSurface, ResizingTheWindowNeverMovesOrScalesControls) {
    const ControlRecord& dro = place(ControlKind::Dro, QPoint(40, 30));
    frame.resize(700, 500);
    QCoreApplication::processEvents();
    // The Dro keeps its 200 by 40 rectangle, and scene point (40, 30) still maps to view point
    // (40, 30), so the resize neither scales nor offsets the scene.
    EXPECT_EQ(dro.rect, (Rect{40, 30, 240, 70}));
    EXPECT_EQ(view().mapFromScene(QPointF(40, 30)), QPoint(40, 30));
}
