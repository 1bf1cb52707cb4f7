/*
 * Exercises ControlSet's arrangement commands on ControlSetFixture. These align edges, match
 * sizes, spread evenly, set a group, delete, and raise bitmaps. Rect values read left, top, right,
 * bottom. Align and match take the control selected last as the reference and move the other
 * members while keeping each one's size. Spreading sorts members by one edge, keeps the first and
 * last edges, and places the rest at truncated even steps.
 */
#include "ControlSetFixture.h"

#include <limits>

using namespace ovra;
using ovra::test::ControlSetFixture;

class Arrangement : public ControlSetFixture {};

// With b selected last, a's left moves from 10 to b's 50 and a keeps its width of 50, so its right
// becomes 100.
TEST_F(Arrangement, AlignLeftFollowsTheControlSelectedLast) {
    ControlRecord& a = add({10, 0, 60, 20});
    ControlRecord& b = add({50, 40, 80, 60});
    select({&a, &b});
    set.alignLeft();
    EXPECT_EQ(a.rect, (Rect{50, 0, 100, 20}));
    EXPECT_EQ(b.rect, (Rect{50, 40, 80, 60}));

    // a is put back because the first alignment moved it. With the order reversed, a is the
    // reference and b moves to left 10 while keeping its width of 30.
    a.rect = {10, 0, 60, 20};
    select({&b, &a});
    set.alignLeft();
    EXPECT_EQ(b.rect, (Rect{10, 40, 40, 60}));
}

struct AlignCase {
    const char* what;
    // A pointer to a no-argument ControlSet member function, called through set.* in the test
    // body.
    void (ControlSet::*operation)();
    Rect member;
    Rect expected;
};

class ArrangementToReference : public ControlSetFixture,
                               public testing::WithParamInterface<AlignCase> {};

// The reference, selected last, is (200, 300)-(260, 340): 60 wide and 40 high.
TEST_P(ArrangementToReference, ReshapesEveryMemberAndLeavesTheReference) {
    // Worked rows. Right: width 50 ends at 260, so left becomes 210. Bottom: height 20 ends at
    // 340, so top becomes 320. MatchHeight keeps the bottom at 120 and takes height 40, giving top
    // 80. MatchWidth keeps left 5 and takes width 60, giving right 65.
    ControlRecord& member = add(GetParam().member);
    ControlRecord& reference = add({200, 300, 260, 340});
    select({&member, &reference});
    (set.*GetParam().operation)();
    EXPECT_EQ(member.rect, GetParam().expected);
    EXPECT_EQ(reference.rect, (Rect{200, 300, 260, 340}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrangementToReference,
    testing::Values(
        AlignCase{"Left", &ControlSet::alignLeft, {0, 0, 50, 20}, {200, 0, 250, 20}},
        AlignCase{"Right", &ControlSet::alignRight, {0, 0, 50, 20}, {210, 0, 260, 20}},
        AlignCase{"Top", &ControlSet::alignTop, {0, 0, 50, 20}, {0, 300, 50, 320}},
        AlignCase{"Bottom", &ControlSet::alignBottom, {0, 0, 50, 20}, {0, 320, 50, 340}},
        AlignCase{"MatchHeight", &ControlSet::matchHeight, {0, 100, 50, 120}, {0, 80, 50, 120}},
        AlignCase{"MatchWidth", &ControlSet::matchWidth, {5, 5, 50, 20}, {5, 5, 65, 20}}),
    [](const auto& info) { return std::string(info.param.what); });

// The reference's top and bottom are both 30. Even a left alignment, which does not use height, is
// skipped, so a stays where it was.
TEST_F(Arrangement, ReferenceWithNoHeightDoesNothing) {
    ControlRecord& a = add({0, 0, 50, 20});
    ControlRecord& flat = add({100, 30, 150, 30});
    select({&a, &flat});
    set.alignLeft();
    EXPECT_EQ(a.rect, (Rect{0, 0, 50, 20}));
}

struct SpreadCase {
    const char* what;
    // Left edges of 20 by 10 controls in selection order; expected lists the resulting lefts in
    // the same order.
    std::vector<qint32> edges;
    std::vector<qint32> expected;
};

class ArrangementSpread : public ControlSetFixture,
                          public testing::WithParamInterface<SpreadCase> {};

TEST_P(ArrangementSpread, HorizontalSpacingTruncates) {
    std::vector<ControlRecord*> members;
    for (qint32 left : GetParam().edges)
        members.push_back(&add(Rect::fromSize(left, 0, 20, 10)));
    // The selection is rebuilt one member at a time so its order follows the row's edges.
    set.clearSelection();
    for (ControlRecord* member : members)
        set.addToSelection(member);
    set.spreadHorizontally();
    EXPECT_EQ(lefts(members), GetParam().expected);
    for (const ControlRecord* member : members)
        EXPECT_EQ(member->rect.width(), 20);
}

// Truncated row: the span 101 - 10 = 91, halved, truncates to 45, so the edges become 10, 55 and
// 100, and the last control also moves in to 100. Unordered row: members are sorted by edge first,
// so the one at 50 goes to 55. HugeLeftEdges row: the step is 100000 / 2 = 50000.
INSTANTIATE_TEST_SUITE_P(Cases, ArrangementSpread,
                         testing::Values(SpreadCase{"Even", {10, 50, 100}, {10, 55, 100}},
                                         SpreadCase{"Truncated", {10, 50, 101}, {10, 55, 100}},
                                         SpreadCase{"Unordered", {100, 10, 50}, {100, 10, 55}},
                                         SpreadCase{"TwoDoNothing", {10, 80}, {10, 80}},
                                         SpreadCase{"HugeLeftEdgesIgnoreTheStartBound",
                                                    {100000, 0, 50},
                                                    {100000, 0, 50000}}),
                         [](const auto& info) { return std::string(info.param.what); });

// The step is (40 - 10) / 2 = 15, so the second control in sorted order lands at 25.
TEST_F(Arrangement, EqualEdgesPutTheLaterSelectedMemberFirst) {
    ControlRecord& a = add({10, 0, 30, 10});
    ControlRecord& b = add({10, 20, 30, 30});
    ControlRecord& c = add({40, 40, 60, 50});
    select({&a, &b, &c});
    set.spreadHorizontally(); // order b, a, c: b stays, a moves to 25
    EXPECT_EQ(b.rect.left, 10);
    EXPECT_EQ(a.rect.left, 25);
    EXPECT_EQ(c.rect.left, 40);
}

// The bottoms 100, 130 and 200 give a step of 50, so b's bottom goes to 150 and its height of 30
// puts its top at 120.
TEST_F(Arrangement, VerticalSpreadUsesBottomEdges) {
    ControlRecord& a = add({0, 80, 10, 100});
    ControlRecord& b = add({0, 100, 10, 130});
    ControlRecord& c = add({0, 150, 10, 200});
    select({&a, &b, &c});
    set.spreadVertically();
    EXPECT_EQ(a.rect, (Rect{0, 80, 10, 100}));
    EXPECT_EQ(b.rect, (Rect{0, 120, 10, 150}));
    EXPECT_EQ(c.rect, (Rect{0, 150, 10, 200}));
}

// Lefts 0 to 148 plus 1490 give a step of 1490 / 149 = 10, so members[1] goes from 1 to 10. The
// count of 150 shows the spread handles more than a hundred members.
TEST_F(Arrangement, SpreadsMoreThanAHundredControls) {
    std::vector<ControlRecord*> members;
    for (int i = 0; i < 150; ++i)
        members.push_back(&add(Rect::fromSize(i == 149 ? 1490 : i, 0, 5, 5)));
    set.clearSelection();
    for (ControlRecord* member : members)
        set.addToSelection(member);
    set.spreadHorizontally();
    EXPECT_EQ(members[1]->rect.left, 10);
    EXPECT_EQ(members[149]->rect.left, 1490);
}

// The span from lo to hi - 10 is larger than qint32 can hold, so these checks pass only if the
// spacing is worked out without 32-bit wraparound. After the spread, alignRight uses c, selected
// last, as the reference, and matchHeight takes c's height of 10.
TEST_F(Arrangement, ExtremeEdgesDoNotOverflow) {
    constexpr qint32 lo = std::numeric_limits<qint32>::min();
    constexpr qint32 hi = std::numeric_limits<qint32>::max();
    ControlRecord& a = add({lo, lo, lo + 10, lo + 10});
    ControlRecord& b = add({0, 0, 10, 10});
    ControlRecord& c = add({hi - 10, hi - 10, hi, hi});
    select({&a, &b, &c});
    set.spreadHorizontally();
    set.spreadVertically();
    set.alignRight();
    set.matchHeight();
    // The truncating spacing leaves the last control one pixel short of the largest edge.
    EXPECT_EQ(c.rect.right, hi - 1);
    for (const ControlRecord* member : {&a, &b, &c}) {
        EXPECT_EQ(member->rect.width(), 10);
        EXPECT_LE(member->rect.top, member->rect.bottom);
    }
}

// setGroup writes droGroup only on selected members and leaves the selection as it was.
TEST_F(Arrangement, GroupIsGivenToEveryMember) {
    ControlRecord& a = add({0, 0, 10, 10});
    ControlRecord& b = add({20, 0, 30, 10});
    ControlRecord& c = add({40, 0, 50, 10});
    select({&a, &b});
    set.setGroup(4);
    EXPECT_EQ(a.droGroup, 4);
    EXPECT_EQ(b.droGroup, 4);
    EXPECT_EQ(c.droGroup, 0);
    EXPECT_EQ(set.selection.members().size(), 2u);
}

// The second deleteSelection removes nothing, so a delete leaves no member behind for a later call
// to act on.
TEST_F(Arrangement, DeleteRemovesTheSelectionAndKeepsTheOrder) {
    ControlRecord& a = add({0, 0, 10, 10});
    ControlRecord& b = add({20, 0, 30, 10});
    ControlRecord& c = add({40, 0, 50, 10});
    select({&b});
    set.deleteSelection();
    ASSERT_EQ(set.controlList.size(), 2u);
    EXPECT_EQ(set.controlList[0].get(), &a);
    EXPECT_EQ(set.controlList[1].get(), &c);
    set.deleteSelection();
    EXPECT_EQ(set.controlList.size(), 2u);
}

// Bitmaps move to the front of the list in their original order. The rest keep their relative
// order, including the bitmap on screen 4, which is not moved to the front. hidden is also absent
// from the raised list.
TEST_F(Arrangement, BitmapsToTopRegroupsTheListAndTheStackingOrder) {
    ControlRecord& l1 = add({0, 0, 10, 10}, 1, ControlKind::Label);
    ControlRecord& b1 = add({0, 0, 10, 10}, 1, ControlKind::BitmapPicture);
    ControlRecord& d1 = add({0, 0, 10, 10}, 1, ControlKind::Dro);
    ControlRecord& hidden = add({0, 0, 10, 10}, 4, ControlKind::BitmapPicture);
    ControlRecord& b2 = add({0, 0, 10, 10}, 1, ControlKind::BitmapPicture);
    ControlRecord& persistent = add({0, 0, 10, 10}, 0, ControlKind::Label);
    set.bitmapsToTop();
    std::vector<ControlRecord*> order;
    for (const auto& record : set.controlList)
        order.push_back(record.get());
    EXPECT_EQ(order, (std::vector<ControlRecord*>{&b1, &b2, &l1, &d1, &hidden, &persistent}));
    // Raised from last to first, so B1 ends on top; the persistent label keeps its place.
    EXPECT_EQ(previews.raised, (std::vector<const ControlRecord*>{&d1, &l1, &b2, &b1}));
}
