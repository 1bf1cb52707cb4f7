// Dragging a palette button onto the surface: the button hands over its kind once the mouse
// has moved past the drag distance, and the surface places that kind where it is dropped, as
// one undo step, refusing drags that are not ours.
#include "ControlKind.h"
#include "ControlPalette.h"
#include "FrameFixture.h"
#include "KindMimeData.h"
#include "KindRegistry.h"

#include <QMimeData>
#include <QScrollBar>

using namespace ovra;
using ovra::test::actionNamed;
using ovra::test::FrameFixture;
using ovra::test::triggerAction;

namespace {

// The surface as the drop finds it.
struct SurfaceState {
    qreal zoom;
    QPoint scroll;
    bool snaps;
    Qt::KeyboardModifiers modifiers; // held at the drop
};

// What is dragged from the palette, and where it lands in viewport pixels.
struct Dropped {
    qint32 button; // the kind of the palette button
    QPoint at;
};

struct Placed {
    qint32 kind;
    Rect rect;
};

struct DropCase {
    const char* what;
    SurfaceState surface;
    Dropped dropped;
    Placed placed;
};

// At 200% scrolled by (100, 40), the viewport pixel (175, 65) shows the design pixel (137, 52).
const DropCase dropCases[] = {
    {"Zoom100",
     {1, {0, 0}, false, {}},
     {ControlKind::Dro, {137, 52}},
     {ControlKind::Dro, {137, 52, 337, 92}}},
    {"Zoom100Snapped",
     {1, {0, 0}, true, {}},
     {ControlKind::Label, {137, 52}},
     {ControlKind::Label, {140, 50, 210, 70}}},
    {"Zoom200Scrolled",
     {2, {100, 40}, false, {}},
     {ControlKind::Button, {175, 65}},
     {ControlKind::Button, {137, 52, 197, 72}}},
    {"Zoom200ScrolledSnapped",
     {2, {100, 40}, true, {}},
     {ControlKind::Led, {175, 65}},
     {ControlKind::Led, {140, 50, 156, 66}}},
    {"Zoom200SnappingSuspendedByAlt",
     {2, {100, 40}, true, Qt::AltModifier},
     {ControlKind::GcodeList, {175, 65}},
     {ControlKind::GcodeList, {137, 52, 537, 352}}},
};

struct RefusedCase {
    const char* what;
    const char* format;
    const char* bytes;
};

const RefusedCase refusedCases[] = {
    {"ForeignType", "text/plain", "1"},
    {"UnknownKind", "application/x-ovra3screen-kind", "12345"},
    {"NotANumber", "application/x-ovra3screen-kind", "dro"},
};

} // namespace

class PaletteDrop : public FrameFixture {
protected:
    // A drag entering the surface and moving to `at`; true when the surface would take it.
    bool dragOver(const QMimeData& data, const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(view().viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(view().viewport(), &move);
        return enter.isAccepted() && move.isAccepted() && move.dropAction() == Qt::CopyAction;
    }
    // The drop alone: the application hands it to the widget that took the drag's enter.
    bool release(const QMimeData& data, const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
        QDropEvent event(at, Qt::CopyAction, &data, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(view().viewport(), &event);
        return event.isAccepted();
    }
    // A whole drag onto the surface; true when both the drag and the drop were taken.
    bool drop(const QMimeData& data, const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
        const bool taken = dragOver(data, at, modifiers);
        return release(data, at, modifiers) && taken;
    }
    std::unique_ptr<QMimeData> dragDataOf(qint32 kind) {
        return frame.paletteButtons().button(kind)->dragData();
    }
    QUndoStack& undoStack() { return controls().undoStack(); }
};

class DropPlacement : public PaletteDrop, public testing::WithParamInterface<DropCase> {};

TEST_P(DropPlacement, PlacesTheKindWithItsCornerAtTheDropPoint) {
    const DropCase& c = GetParam();
    const SurfaceState& surface = c.surface;
    setSnapping(surface.snaps);
    ASSERT_EQ(actionNamed(frame, "snapToGrid")->isChecked(), surface.snaps);
    view().zoomTo(surface.zoom, QPointF(0, 0));
    view().horizontalScrollBar()->setValue(surface.scroll.x());
    view().verticalScrollBar()->setValue(surface.scroll.y());
    ASSERT_EQ(view().zoom(), surface.zoom);
    ASSERT_EQ(QPoint(view().horizontalScrollBar()->value(), view().verticalScrollBar()->value()),
              surface.scroll);

    EXPECT_TRUE(drop(*dragDataOf(c.dropped.button), c.dropped.at, surface.modifiers));

    ASSERT_EQ(controls().size(), 1u);
    EXPECT_EQ(control(0).kind, c.placed.kind);
    EXPECT_EQ(control(0).rect, c.placed.rect);
    EXPECT_EQ(control(0).screenNumber, editor().currentScreen());
    EXPECT_TRUE(doc().isModified());
}

INSTANTIATE_TEST_SUITE_P(Cases, DropPlacement, testing::ValuesIn(dropCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PaletteDrop, DropIsOneUndoStepAndEndsAsAClickPlacementDoes) {
    place(ControlKind::Dro, {10, 10});
    const ControlRecord clicked = control(0);
    const QString clickStep = undoStack().undoText();
    const bool clickedSelected = editor().isSelected(idOf(control(0)));
    triggerAction(frame, "editUndo");
    ASSERT_EQ(controls().size(), 0u);

    EXPECT_TRUE(drop(*dragDataOf(ControlKind::Dro), {10, 10}));
    ASSERT_EQ(controls().size(), 1u);
    EXPECT_EQ(control(0), clicked) << "the same record as a click placement makes";
    EXPECT_EQ(undoStack().undoText(), clickStep);
    EXPECT_EQ(editor().isSelected(idOf(control(0))), clickedSelected);

    triggerAction(frame, "editUndo");
    EXPECT_EQ(controls().size(), 0u);
    EXPECT_FALSE(doc().isModified());
    triggerAction(frame, "editRedo");
    EXPECT_EQ(controls().size(), 1u);
}

TEST_F(PaletteDrop, DropLeavesAnArmedPaletteButtonArmed) {
    arm(ControlKind::Label);
    EXPECT_TRUE(drop(*dragDataOf(ControlKind::Dro), {300, 300}));
    EXPECT_EQ(view().placementPending(), DesignView::Placement::Armed);
    click({20, 30});
    ASSERT_EQ(controls().size(), 2u);
    EXPECT_EQ(control(1).kind, ControlKind::Label);
    EXPECT_EQ(control(1).rect, (Rect{20, 30, 90, 50}));
}

class RefusedDrop : public PaletteDrop, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDrop, LeavesTheSetAlone) {
    QMimeData data;
    data.setData(QString::fromLatin1(GetParam().format), GetParam().bytes);
    EXPECT_FALSE(dragOver(data, {100, 100}));
    // The drop is checked on its own too, should one reach the surface after another's enter.
    ASSERT_TRUE(dragOver(*dragDataOf(ControlKind::Dro), {100, 100}));
    EXPECT_FALSE(release(data, {100, 100}));
    EXPECT_EQ(controls().size(), 0u);
    EXPECT_EQ(undoStack().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDrop, testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Every kind of the registry has its button, which carries that kind and nothing else.
TEST(PaletteButtonData, CarriesOnlyItsKindUnderOurType) {
    ControlPalette palette;
    for (const KindEntry& entry : KindRegistry::entries()) {
        PaletteButton* button = palette.button(entry.kind);
        ASSERT_NE(button, nullptr) << entry.paletteCaption;
        const auto data = button->dragData();
        EXPECT_EQ(data->formats(), QStringList{KindMimeData::type()});
        EXPECT_EQ(KindMimeData::kindOf(*data), entry.kind);
    }
}

struct PressCase {
    const char* what;
    int beyondDragDistance; // pixels moved past the system's drag distance
};

const PressCase pressCases[] = {
    {"Still", -1000},
    {"JustShortOfTheDragDistance", -1},
    {"AtTheDragDistance", 0},
    {"WellPastTheDragDistance", 20},
};

class PaletteButtonDrag : public testing::TestWithParam<PressCase> {};

// A press, a move with the button held, and a release on the button.
TEST_P(PaletteButtonDrag, ClicksOnlyWhenTheMouseStaysWithinTheDragDistance) {
    ControlPalette palette;
    palette.show();
    PaletteButton* button = palette.button(ControlKind::Dro);
    std::vector<qint32> chosen;
    QObject::connect(&palette, &ControlPalette::placementChosen,
                     [&chosen](const KindEntry& kind) { chosen.push_back(kind.kind); });
    const int distance =
        std::max(0, QApplication::startDragDistance() + GetParam().beyondDragDistance);
    const bool drags = GetParam().beyondDragDistance >= 0;
    const QPoint from(5, 10);
    const QPoint to = from + QPoint(distance, 0);
    ASSERT_TRUE(button->rect().contains(to));

    QTest::mousePress(button, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), button->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(button, &move);
    EXPECT_EQ(button->isDown(), !drags) << "a drag lets go of the button";
    QTest::mouseRelease(button, Qt::LeftButton, {}, to);

    EXPECT_EQ(chosen, drags ? std::vector<qint32>{} : std::vector<qint32>{ControlKind::Dro});
}

INSTANTIATE_TEST_SUITE_P(Cases, PaletteButtonDrag, testing::ValuesIn(pressCases),
                         [](const auto& info) { return std::string(info.param.what); });
