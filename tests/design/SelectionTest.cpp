/*
 * Covers how ControlSet picks and changes its selection from pointer and keyboard input. hitTest
 * chooses among overlapping controls. clickAt takes modifier flags and returns a Click whose then
 * field tells the caller what to do next: nothing, a rubber band, a group drag or a resize. Later
 * finish calls complete a rubber band or a group drag. Further tests cover the tracker cursor,
 * nudging, locking and unlocking, and pulling off-screen controls back. Locked controls and
 * controls on other screens are never selected.
 */
#include "ControlSetFixture.h"

#include <limits>

using namespace ovra;
using ovra::test::ControlSetFixture;

class Selecting : public ControlSetFixture {};

// The smaller control wins inside the larger one. The two 20 by 20 twins overlap at (210, 10),
// where the later-added twinB wins. twinA is named only to be the earlier twin.
TEST_F(Selecting, SmallestControlUnderThePointWinsAndLaterWinsOnATie) {
    ControlRecord& big = add({0, 0, 100, 100});
    ControlRecord& small = add({10, 10, 30, 30});
    ControlRecord& twinA = add({200, 0, 220, 20});
    ControlRecord& twinB = add({205, 5, 225, 25});
    EXPECT_EQ(set.hitTest({15, 15}).record, &small);
    EXPECT_EQ(set.hitTest({50, 50}).record, &big);
    EXPECT_EQ(set.hitTest({210, 10}).record, &twinB);
    (void)twinA;
}

// 1000 x 1000 is a million square pixels, so the click passes through to a rubber band. A band
// enclosing the whole control still selects it.
TEST_F(Selecting, ControlOfAMillionSquarePixelsIsNeverHitButCanBeBanded) {
    ControlRecord& huge = add({0, 0, 1000, 1000});
    const auto click = plainClick({500, 500});
    EXPECT_FALSE(click.hit);
    EXPECT_EQ(click.then, ControlSet::Click::Then::RubberBand);
    set.finishRubberBand({-5, -5, 1001, 1001});
    EXPECT_TRUE(set.isSelected(&huge));
    expectInvariants();
}

// The full-range rectangle's area is far past the limit and must not wrap into a small number. The
// normal control is still found, and nothing is hit at (500, 500).
TEST_F(Selecting, ExtremeRectanglesDoNotOverflowTheHitTest) {
    constexpr qint32 lo = std::numeric_limits<qint32>::min();
    constexpr qint32 hi = std::numeric_limits<qint32>::max();
    add({lo, lo, hi, hi});
    ControlRecord& normal = add({10, 10, 20, 20});
    EXPECT_EQ(set.hitTest({15, 15}).record, &normal);
    EXPECT_EQ(set.hitTest({500, 500}).record, nullptr);
}

TEST_F(Selecting, HandleJustOutsideAnUnselectedControlSelectsItAloneAndResizes) {
    ControlRecord& other = add({300, 300, 350, 350});
    ControlRecord& target = add({100, 100, 200, 140});
    select({&other});
    const auto click = plainClick({202, 120}); // the right handle, outside the rectangle
    EXPECT_TRUE(click.hit);
    EXPECT_EQ(click.then, ControlSet::Click::Then::Resize);
    EXPECT_EQ(click.record, &target);
    EXPECT_EQ(click.handle, 5);
    EXPECT_EQ(set.selection.members(), std::vector<ControlRecord*>{&target});
    expectInvariants();
}

// start is the bounding rectangle of both members. Moving it by (7, -3) moves each member by the
// same amount, and b's preview follows.
TEST_F(Selecting, PlainClickOnASelectedControlKeepsTheGroupAndDragsIt) {
    ControlRecord& a = add({0, 0, 50, 20});
    ControlRecord& b = add({100, 100, 150, 120});
    select({&a, &b});
    const auto click = plainClick({10, 10});
    EXPECT_EQ(click.then, ControlSet::Click::Then::DragGroup);
    EXPECT_EQ(click.start, (Rect{0, 0, 150, 120}));
    set.finishGroupDrag(click.start, click.start.translated(7, -3));
    EXPECT_EQ(a.rect, (Rect{7, -3, 57, 17}));
    EXPECT_EQ(b.rect, (Rect{107, 97, 157, 117}));
    EXPECT_EQ(static_cast<test::FakePreview&>(*set.previewOf(b)).movedTo, b.rect);
}

// With the reference mark gone, alignLeft has no control to align to and leaves the lefts at 0 and
// 200.
TEST_F(Selecting, CtrlClickOnASelectedControlRemovesItAndTheReferenceMark) {
    ControlRecord& a = add({0, 0, 50, 20});
    ControlRecord& b = add({100, 0, 150, 20});
    ControlRecord& c = add({200, 0, 250, 20});
    select({&a, &b, &c});
    EXPECT_TRUE(ctrlClick({110, 10}).hit);
    EXPECT_EQ(set.selection.members(), (std::vector<ControlRecord*>{&a, &c}));
    EXPECT_EQ(set.selection.marked(), nullptr);
    set.alignLeft();
    EXPECT_EQ(lefts(set.selection.members()), (std::vector<qint32>{0, 200})) << "no reference";
    expectInvariants();
}

struct LockedClick {
    const char* what;
    int keyFlags;
    // The expected value of click.hit for the flags in keyFlags.
    bool marksModified;
};

class SelectionLocked : public ControlSetFixture,
                        public testing::WithParamInterface<LockedClick> {};

// Only Ctrl and Shift clicks report a hit. In every case the locked control stays out of the
// selection and does not move.
TEST_P(SelectionLocked, LockedControlsNeverJoinTheSelection) {
    ControlRecord& free = add({0, 0, 50, 20});
    ControlRecord& locked = add({100, 0, 150, 20});
    locked.locked = true;
    select({&free});
    const auto click = set.clickAt({110, 10}, GetParam().keyFlags, true);
    EXPECT_EQ(click.hit, GetParam().marksModified);
    EXPECT_EQ(click.then, ControlSet::Click::Then::Nothing);
    EXPECT_FALSE(set.isSelected(&locked));
    EXPECT_EQ(set.selection.marked(), nullptr) << "the reference mark is gone";
    EXPECT_EQ(locked.rect, (Rect{100, 0, 150, 20}));
    expectInvariants();
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionLocked,
                         testing::Values(LockedClick{"Plain", 0, false},
                                         LockedClick{"Ctrl", ControlSet::controlKeyFlag, true},
                                         LockedClick{"Shift", ControlSet::shiftKeyFlag, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Selecting, PlainClickOnALockedControlClearsTheSelection) {
    ControlRecord& free = add({0, 0, 50, 20});
    ControlRecord& locked = add({100, 0, 150, 20});
    locked.locked = true;
    select({&free});
    plainClick({110, 10});
    EXPECT_TRUE(set.selection.members().empty());
}

// A Shift or Ctrl click on empty ground does nothing, while a plain click there clears the
// selection.
TEST_F(Selecting, ClickOnEmptyGroundWithAModifierKeepsTheSelection) {
    ControlRecord& a = add({0, 0, 50, 20});
    select({&a});
    for (int flags : {ControlSet::shiftKeyFlag, ControlSet::controlKeyFlag}) {
        const auto click = set.clickAt({500, 500}, flags, true);
        EXPECT_EQ(click.then, ControlSet::Click::Then::Nothing);
        EXPECT_TRUE(set.isSelected(&a));
    }
    plainClick({500, 500});
    EXPECT_TRUE(set.selection.members().empty());
}

TEST_F(Selecting, RubberBandTakesWhollyInsideControlsOfTheCurrentScreenOnly) {
    set.currentScreen = 2;
    ControlRecord& inside = add({10, 10, 50, 30}, 2);
    ControlRecord& partly = add({90, 10, 130, 30}, 2);
    ControlRecord& persistent = add({20, 40, 60, 60}, 0);
    ControlRecord& locked = add({20, 70, 60, 90}, 2);
    locked.locked = true;
    // Reversed corners must give the same band as (0, 0)-(100, 100). The control reaching to 130
    // is only partly inside. The persistent screen-0 control and the locked one are excluded even
    // though they lie inside.
    set.finishRubberBand({100, 100, 0, 0}); // dragged up and to the left
    EXPECT_EQ(set.selection.members(), std::vector<ControlRecord*>{&inside});
    EXPECT_FALSE(set.isSelected(&partly));
    EXPECT_FALSE(set.isSelected(&persistent));
    expectInvariants();
}

TEST_F(Selecting, TrackerCursorComesFromTheLastControlOfferingOne) {
    add({0, 0, 100, 100});
    add({50, 50, 150, 150});
    add({0, 0, 10, 10}, 3); // another screen never shows a cursor
    // (60, 60) lies in both bodies and the later control answers 8. (152, 100) is two pixels right
    // of the second control's right edge at its middle, which is its right handle, 5.
    EXPECT_EQ(set.setTrackerCursor({60, 60}), 8);
    EXPECT_EQ(set.setTrackerCursor({152, 100}), 5);
    EXPECT_EQ(set.setTrackerCursor({400, 400}), std::nullopt);
}

TEST_F(Selecting, NudgeMovesTheSelectionAndRepaintsOncePerBurst) {
    ControlRecord& a = add({0, 0, 50, 20});
    ControlRecord& b = add({100, 0, 150, 20});
    select({&a, &b});
    // Only the first nudge of a burst returns true. The moves add up, so both controls end at (+1,
    // +3).
    EXPECT_TRUE(set.nudgeSelection(1, 0));
    EXPECT_FALSE(set.nudgeSelection(0, 3));
    EXPECT_EQ(a.rect, (Rect{1, 3, 51, 23}));
    EXPECT_EQ(static_cast<test::FakePreview&>(*set.previewOf(b)).movedTo, (Rect{101, 3, 151, 23}));
}

TEST_F(Selecting, UnlockCountsLockedControlsOfThisScreenAndThePersistentOnes) {
    set.currentScreen = 5;
    for (qint32 screen : {5, 0, 3}) {
        add({0, 0, 10, 10}, screen).locked = true;
    }
    EXPECT_TRUE(set.hasLockedVisibleControl());
    // The locked controls sit on screens 5, 0 and 3 with screen 5 current, so only the first two
    // count and the screen-3 one at index 2 stays locked.
    EXPECT_EQ(set.unlockVisibleControls(), 2);
    EXPECT_TRUE(set.controlList[2]->locked);
    EXPECT_FALSE(set.hasLockedVisibleControl());
}

TEST_F(Selecting, LockLocksTheSelectionAndClearsIt) {
    ControlRecord& a = add({0, 0, 50, 20});
    ControlRecord& b = add({100, 0, 150, 20});
    select({&a, &b});
    // Returns the number locked and empties the selection, so a second call finds nothing to lock.
    EXPECT_EQ(set.lockSelection(), 2);
    EXPECT_TRUE(a.locked && b.locked);
    EXPECT_TRUE(set.selection.members().empty());
    EXPECT_EQ(set.lockSelection(), 0);
}

TEST_F(Selecting, RetrieveBringsOffScreenControlsBackInACascade) {
    set.currentScreen = 2;
    ControlRecord& wide = add({1000, 5, 1040, 25}, 2);
    ControlRecord& low = add({5, 780, 25, 805}, 0);
    ControlRecord& other = add({2000, 2000, 2010, 2010}, 3);
    ControlRecord& inside = add({0, 0, 1023, 799}, 2);
    // A rectangle reaching right 1023 and bottom 799 stays where it is, while right 1040 or bottom
    // 805 counts as off screen. The two moved controls cascade to (30, 30) and (40, 40), each
    // keeping its size. The screen-3 control is untouched.
    EXPECT_EQ(set.retrieveOffScreenControls(), 2);
    EXPECT_EQ(wide.rect, (Rect{30, 30, 70, 50}));
    EXPECT_EQ(low.rect, (Rect{40, 40, 60, 65}));
    EXPECT_EQ(other.rect, (Rect{2000, 2000, 2010, 2010}));
    EXPECT_EQ(inside.rect, (Rect{0, 0, 1023, 799}));
}

TEST_F(Selecting, RetrieveKeepsHugeSizesWithoutOverflow) {
    constexpr qint32 hi = std::numeric_limits<qint32>::max();
    ControlRecord& huge = add({std::numeric_limits<qint32>::min(), 0, hi, hi});
    // The width, 2^32 - 1, does not fit in qint32. The left edge comes to 30 and the right edge
    // stays at hi instead of wrapping.
    EXPECT_EQ(set.retrieveOffScreenControls(), 1);
    EXPECT_EQ(huge.rect.left, 30);
    EXPECT_EQ(huge.rect.right, hi);
}
