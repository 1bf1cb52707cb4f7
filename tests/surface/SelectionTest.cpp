#include "CaseName.h"
#include "ScreenEditorFixture.h"

#include <limits>

using namespace ovra;
using ovra::test::ScreenEditorFixture;

class Selecting : public ScreenEditorFixture {};

TEST_F(Selecting, SmallestControlUnderThePointWinsAndLaterWinsOnATie) {
    const ControlRecord& big = add({0, 0, 100, 100});
    const ControlRecord& small = add({10, 10, 30, 30});
    const ControlRecord& twinA = add({200, 0, 220, 20});
    const ControlRecord& twinB = add({205, 5, 225, 25});
    EXPECT_EQ(editor.hitTest({15, 15}).control, idOf(small));
    EXPECT_EQ(editor.hitTest({50, 50}).control, idOf(big));
    EXPECT_EQ(editor.hitTest({210, 10}).control, idOf(twinB));
    (void)twinA;
}

TEST_F(Selecting, ControlOfAMillionSquarePixelsIsNeverHitButCanBeBanded) {
    const ControlRecord& huge = add({0, 0, 1000, 1000});
    const auto click = plainClick({500, 500});
    EXPECT_FALSE(click.hit);
    EXPECT_EQ(click.then, ScreenEditor::Click::Then::RubberBand);
    editor.finishRubberBand({-5, -5, 1001, 1001});
    EXPECT_TRUE(isSelected(huge));
    expectInvariants();
}

TEST_F(Selecting, ExtremeRectanglesDoNotOverflowTheHitTest) {
    constexpr qint32 lo = std::numeric_limits<qint32>::min();
    constexpr qint32 hi = std::numeric_limits<qint32>::max();
    add({lo, lo, hi, hi});
    const ControlRecord& normal = add({10, 10, 20, 20});
    EXPECT_EQ(editor.hitTest({15, 15}).control, idOf(normal));
    EXPECT_EQ(editor.hitTest({500, 500}).control, 0u);
}

TEST_F(Selecting, HandleJustOutsideAnUnselectedControlSelectsItAloneAndResizes) {
    const ControlRecord& other = add({300, 300, 350, 350});
    const ControlRecord& target = add({100, 100, 200, 140});
    select({&other});
    const auto click = plainClick({202, 120}); // the right handle, outside the rectangle
    EXPECT_TRUE(click.hit);
    EXPECT_EQ(click.then, ScreenEditor::Click::Then::Resize);
    EXPECT_EQ(click.control, idOf(target));
    EXPECT_EQ(click.handle, RectTracker::Hit::Right);
    EXPECT_EQ(selected(), std::vector<const ControlRecord*>{&target});
    expectInvariants();
}

TEST_F(Selecting, PlainClickOnASelectedControlKeepsTheGroupAndDragsIt) {
    const ControlRecord& a = add({0, 0, 50, 20});
    const ControlRecord& b = add({100, 100, 150, 120});
    select({&a, &b});
    const auto click = plainClick({10, 10});
    EXPECT_EQ(click.then, ScreenEditor::Click::Then::DragGroup);
    EXPECT_EQ(click.start, (Rect{0, 0, 150, 120}));
    editor.finishGroupDrag(QStringLiteral("move"), click.start, click.start.translated(7, -3));
    EXPECT_EQ(a.rect, (Rect{7, -3, 57, 17}));
    EXPECT_EQ(b.rect, (Rect{107, 97, 157, 117}));
}

TEST_F(Selecting, CtrlClickOnASelectedControlRemovesItAndTheReferenceMark) {
    const ControlRecord& a = add({0, 0, 50, 20});
    const ControlRecord& b = add({100, 0, 150, 20});
    const ControlRecord& c = add({200, 0, 250, 20});
    select({&a, &b, &c});
    EXPECT_TRUE(ctrlClick({110, 10}).hit);
    EXPECT_EQ(selected(), (std::vector<const ControlRecord*>{&a, &c}));
    EXPECT_EQ(marked(), nullptr);
    editor.arrange(QStringLiteral("arrange"), &Arrangement::alignLeft);
    EXPECT_EQ(lefts(selected()), (std::vector<qint32>{0, 200})) << "no reference";
    expectInvariants();
}

struct LockedClick {
    const char* what;
    Qt::KeyboardModifiers modifiers;
    bool marksModified;
};

class SelectionLocked : public ScreenEditorFixture,
                        public testing::WithParamInterface<LockedClick> {};

TEST_P(SelectionLocked, LockedControlsNeverJoinTheSelection) {
    const ControlRecord& free = add({0, 0, 50, 20});
    const ControlRecord& locked = add({100, 0, 150, 20});
    setLocked(locked);
    select({&free});
    const auto click = editor.clickAt({110, 10}, GetParam().modifiers, true);
    EXPECT_EQ(click.hit, GetParam().marksModified);
    EXPECT_EQ(click.then, ScreenEditor::Click::Then::Nothing);
    EXPECT_FALSE(isSelected(locked));
    EXPECT_EQ(marked(), nullptr) << "the reference mark is gone";
    EXPECT_EQ(locked.rect, (Rect{100, 0, 150, 20}));
    expectInvariants();
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionLocked,
                         testing::Values(LockedClick{"Plain", Qt::NoModifier, false},
                                         LockedClick{"Ctrl", Qt::ControlModifier, true},
                                         LockedClick{"Shift", Qt::ShiftModifier, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Selecting, PlainClickOnALockedControlClearsTheSelection) {
    const ControlRecord& free = add({0, 0, 50, 20});
    const ControlRecord& locked = add({100, 0, 150, 20});
    setLocked(locked);
    select({&free});
    plainClick({110, 10});
    EXPECT_TRUE(selected().empty());
}

TEST_F(Selecting, ClickOnEmptyGroundWithAModifierKeepsTheSelection) {
    const ControlRecord& a = add({0, 0, 50, 20});
    select({&a});
    for (const Qt::KeyboardModifier flags : {Qt::ShiftModifier, Qt::ControlModifier}) {
        const auto click = editor.clickAt({500, 500}, flags, true);
        EXPECT_EQ(click.then, ScreenEditor::Click::Then::Nothing);
        EXPECT_TRUE(isSelected(a));
    }
    plainClick({500, 500});
    EXPECT_TRUE(selected().empty());
}

TEST_F(Selecting, RubberBandTakesWhollyInsideControlsOfTheCurrentScreenOnly) {
    editor.editingState().setCurrentScreen(2);
    const ControlRecord& inside = add({10, 10, 50, 30}, 2);
    const ControlRecord& partly = add({90, 10, 130, 30}, 2);
    const ControlRecord& persistent = add({20, 40, 60, 60}, 0);
    const ControlRecord& locked = add({20, 70, 60, 90}, 2);
    setLocked(locked);
    editor.finishRubberBand({100, 100, 0, 0}); // dragged up and to the left
    EXPECT_EQ(selected(), std::vector<const ControlRecord*>{&inside});
    EXPECT_FALSE(isSelected(partly));
    EXPECT_FALSE(isSelected(persistent));
    expectInvariants();
}

TEST_F(Selecting, TrackerHitComesFromTheLastControlOfferingOne) {
    add({0, 0, 100, 100});
    add({50, 50, 150, 150});
    add({0, 0, 10, 10}, 3); // another screen never shows a cursor
    EXPECT_EQ(editor.trackerHitAt({60, 60}), RectTracker::Hit::Body);
    EXPECT_EQ(editor.trackerHitAt({152, 100}), RectTracker::Hit::Right);
    EXPECT_EQ(editor.trackerHitAt({400, 400}), std::nullopt);
}

TEST_F(Selecting, NudgeMovesTheSelectionAndRepaintsOncePerBurst) {
    const ControlRecord& a = add({0, 0, 50, 20});
    const ControlRecord& b = add({100, 0, 150, 20});
    select({&a, &b});
    EXPECT_TRUE(editor.nudgeSelection(QStringLiteral("nudge"), 1, 0));
    EXPECT_FALSE(editor.nudgeSelection(QStringLiteral("nudge"), 0, 3));
    EXPECT_EQ(a.rect, (Rect{1, 3, 51, 23}));
    EXPECT_EQ(b.rect, (Rect{101, 3, 151, 23}));
    const int steps = document.undoStack().count();
    editor.endNudgeBurst();
    EXPECT_TRUE(editor.nudgeSelection(QStringLiteral("nudge"), -1, 0));
    EXPECT_EQ(document.undoStack().count(), steps + 1) << "a new burst is a step of its own";
    document.undoStack().undo();
    document.undoStack().undo();
    EXPECT_EQ(a.rect, (Rect{0, 0, 50, 20})) << "one burst is one step";
}

TEST_F(Selecting, UnlockCountsLockedControlsOfThisScreenAndThePersistentOnes) {
    editor.editingState().setCurrentScreen(5);
    for (qint32 screen : {5, 0, 3}) {
        setLocked(add({0, 0, 10, 10}, screen));
    }
    EXPECT_TRUE(editor.hasLockedVisibleControl());
    EXPECT_EQ(editor.unlockVisibleControls(QStringLiteral("step")), 2);
    EXPECT_TRUE(document.at(2).locked);
    EXPECT_FALSE(editor.hasLockedVisibleControl());
}

// The count of locked shown controls follows each change, once the shown lists are found.
TEST_F(Selecting, LockedShownCountFollowsLockingAndUndo) {
    editor.editingState().setCurrentScreen(5);
    const ControlRecord& shown = add({0, 0, 10, 10}, 5);
    add({20, 0, 30, 10}, 6);
    EXPECT_FALSE(editor.hasLockedVisibleControl());
    setLocked(shown);
    EXPECT_TRUE(editor.hasLockedVisibleControl());
    document.undoStack().undo();
    EXPECT_FALSE(editor.hasLockedVisibleControl());
    setLocked(document.at(1));
    EXPECT_FALSE(editor.hasLockedVisibleControl()) << "screen 6 is not shown";
}

TEST_F(Selecting, LockLocksTheSelectionAndClearsIt) {
    const ControlRecord& a = add({0, 0, 50, 20});
    const ControlRecord& b = add({100, 0, 150, 20});
    select({&a, &b});
    EXPECT_EQ(editor.lockSelection(QStringLiteral("step")), 2);
    EXPECT_TRUE(a.locked && b.locked);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(editor.lockSelection(QStringLiteral("step")), 0);
}

TEST_F(Selecting, RetrieveBringsOffScreenControlsBackInACascade) {
    editor.editingState().setCurrentScreen(2);
    const ControlRecord& wide = add({1000, 5, 1040, 25}, 2);
    const ControlRecord& low = add({5, 780, 25, 805}, 0);
    const ControlRecord& other = add({2000, 2000, 2010, 2010}, 3);
    const ControlRecord& inside = add({0, 0, 1023, 799}, 2);
    EXPECT_EQ(editor.retrieveOffScreenControls(QStringLiteral("step")), 2);
    EXPECT_EQ(wide.rect, (Rect{30, 30, 70, 50}));
    EXPECT_EQ(low.rect, (Rect{40, 40, 60, 65}));
    EXPECT_EQ(other.rect, (Rect{2000, 2000, 2010, 2010}));
    EXPECT_EQ(inside.rect, (Rect{0, 0, 1023, 799}));
}

TEST_F(Selecting, RetrieveKeepsHugeSizesWithoutOverflow) {
    constexpr qint32 hi = std::numeric_limits<qint32>::max();
    const ControlRecord& huge = add({std::numeric_limits<qint32>::min(), 0, hi, hi});
    EXPECT_EQ(editor.retrieveOffScreenControls(QStringLiteral("step")), 1);
    EXPECT_EQ(huge.rect.left, 30);
    EXPECT_EQ(huge.rect.right, hi);
}

// Hit tests keep what they know of the screen between events; every kind of change, and its
// undo, must still reach them.
TEST_F(Selecting, HitTestsFollowEveryChangeOfTheSetAndOfTheScreen) {
    const ControlRecord& first = add({0, 0, 50, 50});
    const ControlId firstId = idOf(first);
    const auto hitAt = [this](QPointF point) { return editor.hitTest(point).control; };
    EXPECT_EQ(hitAt({10, 10}), firstId);

    change(first, [](ControlRecord& value) { value.rect = {100, 0, 150, 50}; });
    EXPECT_EQ(hitAt({10, 10}), 0u) << "moved away";
    EXPECT_EQ(hitAt({110, 10}), firstId) << "where it moved to";
    document.undoStack().undo();
    EXPECT_EQ(hitAt({10, 10}), firstId) << "the move undone";
    change(first, [](ControlRecord& value) { value.screenNumber = 0; });
    EXPECT_EQ(hitAt({10, 10}), 0u) << "made persistent";
    document.undoStack().undo();
    EXPECT_EQ(hitAt({10, 10}), firstId) << "on its screen again";

    change(first, [](ControlRecord& value) { value.screenNumber = 2; });
    EXPECT_EQ(hitAt({10, 10}), 0u) << "moved to another screen";
    editor.editingState().setCurrentScreen(2);
    EXPECT_EQ(hitAt({10, 10}), firstId) << "that screen shown";
    editor.editingState().setCurrentScreen(1);
    document.undoStack().undo();
    EXPECT_EQ(hitAt({10, 10}), firstId) << "the move undone";

    const ControlRecord& twin = add({0, 0, 50, 50});
    const ControlId twinId = idOf(twin);
    EXPECT_EQ(hitAt({10, 10}), twinId) << "inserted, and later wins on a tie";
    select({&first});
    ASSERT_TRUE(editor.bringToFront(QStringLiteral("front")));
    EXPECT_EQ(hitAt({10, 10}), firstId) << "reordered";

    select({&first});
    ASSERT_TRUE(editor.deleteSelection(QStringLiteral("delete")));
    EXPECT_EQ(hitAt({10, 10}), twinId) << "removed";
    document.undoStack().undo();
    EXPECT_EQ(hitAt({10, 10}), firstId) << "the removal undone";

    document.replaceAll(ControlList{});
    EXPECT_EQ(hitAt({10, 10}), 0u) << "everything replaced";
}
