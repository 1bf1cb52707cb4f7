#include "CaseName.h"
#include "ScreenEditorFixture.h"

#include <limits>

using namespace ovra;
using ovra::test::ScreenEditorFixture;

class Arranging : public ScreenEditorFixture {};

TEST_F(Arranging, AlignLeftFollowsTheControlSelectedLast) {
    const ControlRecord& a = add({10, 0, 60, 20});
    const ControlRecord& b = add({50, 40, 80, 60});
    select({&a, &b});
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::alignLeft);
    EXPECT_EQ(a.rect, (Rect{50, 0, 100, 20}));
    EXPECT_EQ(b.rect, (Rect{50, 40, 80, 60}));

    change(a, [](ControlRecord& value) { value.rect = {10, 0, 60, 20}; });
    select({&b, &a});
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::alignLeft);
    EXPECT_EQ(b.rect, (Rect{10, 40, 40, 60}));
}

struct AlignCase {
    const char* what;
    ScreenEditor::Arrange operation;
    Rect member;
    Rect expected;
};

class ArrangementToReference : public ScreenEditorFixture,
                               public testing::WithParamInterface<AlignCase> {};

// The reference, selected last, is (200, 300)-(260, 340): 60 wide and 40 high.
TEST_P(ArrangementToReference, ReshapesEveryMemberAndLeavesTheReference) {
    const ControlRecord& member = add(GetParam().member);
    const ControlRecord& reference = add({200, 300, 260, 340});
    select({&member, &reference});
    editor.arrange(QStringLiteral("arrange"), GetParam().operation);
    EXPECT_EQ(member.rect, GetParam().expected);
    EXPECT_EQ(reference.rect, (Rect{200, 300, 260, 340}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrangementToReference,
    testing::Values(
        AlignCase{"Left", &ovra::Arrangement::alignLeft, {0, 0, 50, 20}, {200, 0, 250, 20}},
        AlignCase{"Right", &ovra::Arrangement::alignRight, {0, 0, 50, 20}, {210, 0, 260, 20}},
        AlignCase{"Top", &ovra::Arrangement::alignTop, {0, 0, 50, 20}, {0, 300, 50, 320}},
        AlignCase{"Bottom", &ovra::Arrangement::alignBottom, {0, 0, 50, 20}, {0, 320, 50, 340}},
        AlignCase{
            "MatchHeight", &ovra::Arrangement::matchHeight, {0, 100, 50, 120}, {0, 80, 50, 120}},
        AlignCase{"MatchWidth", &ovra::Arrangement::matchWidth, {5, 5, 50, 20}, {5, 5, 65, 20}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Arranging, ReferenceWithNoHeightDoesNothing) {
    const ControlRecord& a = add({0, 0, 50, 20});
    const ControlRecord& flat = add({100, 30, 150, 30});
    select({&a, &flat});
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::alignLeft);
    EXPECT_EQ(a.rect, (Rect{0, 0, 50, 20}));
}

struct SpreadCase {
    const char* what;
    std::vector<qint32> edges;
    std::vector<qint32> expected;
};

class ArrangementSpread : public ScreenEditorFixture,
                          public testing::WithParamInterface<SpreadCase> {};

TEST_P(ArrangementSpread, HorizontalSpacingTruncates) {
    std::vector<const ControlRecord*> members;
    for (qint32 left : GetParam().edges)
        members.push_back(&add(Rect::fromSize(left, 0, 20, 10)));
    editor.clearSelection();
    for (const ControlRecord* member : members)
        editor.addToSelection(idOf(*member));
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::spreadHorizontally);
    EXPECT_EQ(lefts(members), GetParam().expected);
    for (const ControlRecord* member : members)
        EXPECT_EQ(member->rect.width(), 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrangementSpread,
                         testing::Values(SpreadCase{"Even", {10, 50, 100}, {10, 55, 100}},
                                         SpreadCase{"Truncated", {10, 50, 101}, {10, 55, 100}},
                                         SpreadCase{"Unordered", {100, 10, 50}, {100, 10, 55}},
                                         SpreadCase{"TwoDoNothing", {10, 80}, {10, 80}},
                                         SpreadCase{"HugeLeftEdgesIgnoreTheStartBound",
                                                    {100000, 0, 50},
                                                    {100000, 0, 50000}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Arranging, EqualEdgesPutTheLaterSelectedMemberFirst) {
    const ControlRecord& a = add({10, 0, 30, 10});
    const ControlRecord& b = add({10, 20, 30, 30});
    const ControlRecord& c = add({40, 40, 60, 50});
    select({&a, &b, &c});
    editor.arrange(QStringLiteral("arrange"),
                   &ovra::Arrangement::spreadHorizontally); // order b, a, c: b stays, a moves to 25
    EXPECT_EQ(b.rect.left, 10);
    EXPECT_EQ(a.rect.left, 25);
    EXPECT_EQ(c.rect.left, 40);
}

TEST_F(Arranging, VerticalSpreadUsesBottomEdges) {
    const ControlRecord& a = add({0, 80, 10, 100});
    const ControlRecord& b = add({0, 100, 10, 130});
    const ControlRecord& c = add({0, 150, 10, 200});
    select({&a, &b, &c});
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::spreadVertically);
    EXPECT_EQ(a.rect, (Rect{0, 80, 10, 100}));
    EXPECT_EQ(b.rect, (Rect{0, 120, 10, 150}));
    EXPECT_EQ(c.rect, (Rect{0, 150, 10, 200}));
}

TEST_F(Arranging, SpreadsMoreThanAHundredControls) {
    std::vector<const ControlRecord*> members;
    for (int i = 0; i < 150; ++i)
        members.push_back(&add(Rect::fromSize(i == 149 ? 1490 : i, 0, 5, 5)));
    editor.clearSelection();
    for (const ControlRecord* member : members)
        editor.addToSelection(idOf(*member));
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::spreadHorizontally);
    EXPECT_EQ(members[1]->rect.left, 10);
    EXPECT_EQ(members[149]->rect.left, 1490);
}

TEST_F(Arranging, ExtremeEdgesDoNotOverflow) {
    constexpr qint32 lo = std::numeric_limits<qint32>::min();
    constexpr qint32 hi = std::numeric_limits<qint32>::max();
    const ControlRecord& a = add({lo, lo, lo + 10, lo + 10});
    const ControlRecord& b = add({0, 0, 10, 10});
    const ControlRecord& c = add({hi - 10, hi - 10, hi, hi});
    select({&a, &b, &c});
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::spreadHorizontally);
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::spreadVertically);
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::alignRight);
    editor.arrange(QStringLiteral("arrange"), &ovra::Arrangement::matchHeight);
    // The truncating spacing leaves the last control one pixel short of the largest edge.
    EXPECT_EQ(c.rect.right, hi - 1);
    for (const ControlRecord* member : {&a, &b, &c}) {
        EXPECT_EQ(member->rect.width(), 10);
        EXPECT_LE(member->rect.top, member->rect.bottom);
    }
}

TEST_F(Arranging, GroupIsGivenToEveryMember) {
    const ControlRecord& a = add({0, 0, 10, 10});
    const ControlRecord& b = add({20, 0, 30, 10});
    const ControlRecord& c = add({40, 0, 50, 10});
    select({&a, &b});
    editor.setGroup(QStringLiteral("group"), 4);
    EXPECT_EQ(a.droGroup, 4);
    EXPECT_EQ(b.droGroup, 4);
    EXPECT_EQ(c.droGroup, 0);
    EXPECT_EQ(selected().size(), 2u);
}

TEST_F(Arranging, DeleteRemovesTheSelectionAndKeepsTheOrder) {
    const ControlRecord& a = add({0, 0, 10, 10});
    const ControlRecord& b = add({20, 0, 30, 10});
    const ControlRecord& c = add({40, 0, 50, 10});
    select({&b});
    editor.deleteSelection(QStringLiteral("step"));
    ASSERT_EQ(document.controls().size(), 2u);
    EXPECT_EQ(&document.at(0), &a);
    EXPECT_EQ(&document.at(1), &c);
    editor.deleteSelection(QStringLiteral("step"));
    EXPECT_EQ(document.controls().size(), 2u);
}

TEST_F(Arranging, BitmapsToTopRegroupsTheList) {
    const ControlRecord& l1 = add({0, 0, 10, 10}, 1, ControlKind::Label);
    const ControlRecord& b1 = add({0, 0, 10, 10}, 1, ControlKind::BitmapPicture);
    const ControlRecord& d1 = add({0, 0, 10, 10}, 1, ControlKind::Dro);
    const ControlRecord& hidden = add({0, 0, 10, 10}, 4, ControlKind::BitmapPicture);
    const ControlRecord& b2 = add({0, 0, 10, 10}, 1, ControlKind::BitmapPicture);
    const ControlRecord& persistent = add({0, 0, 10, 10}, 0, ControlKind::Label);
    editor.bitmapsToTop(QStringLiteral("step"));
    EXPECT_EQ(order(),
              (std::vector<const ControlRecord*>{&b1, &b2, &l1, &d1, &hidden, &persistent}));
    EXPECT_FALSE(editor.bitmapsToTop(QStringLiteral("step"))) << "nothing left to move";
}
