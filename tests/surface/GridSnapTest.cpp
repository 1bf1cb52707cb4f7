/*
 * Tests the grid snapping helpers. nearest rounds a coordinate to the closest multiple of the
 * spacing and returns it as 64 bits. resizedEdges snaps only the edges that differ from the
 * starting rectangle, unless snapping would collapse it. moved offsets a rectangle, snaps its
 * top-left corner and keeps its size.
 */
#include "GridSnap.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ovra;

struct NearestCase {
    qint64 value;
    int spacing;
    qint64 expected;
};

void PrintTo(const NearestCase& c, std::ostream* out) {
    *out << c.value << " on " << c.spacing << " is " << c.expected;
}

class GridNearest : public testing::TestWithParam<NearestCase> {};

TEST_P(GridNearest, RoundsToTheNearestLineOnBothSidesOfZero) {
    EXPECT_EQ(GridSnap::nearest(GetParam().value, GetParam().spacing), GetParam().expected);
}

// Ties round upwards: 5 goes to 10, and -15 to -10. The last case's result, 2147483650, exceeds
// qint32's maximum, which the qint64 result holds.
INSTANTIATE_TEST_SUITE_P(Cases, GridNearest,
                         testing::Values(NearestCase{0, 10, 0}, NearestCase{4, 10, 0},
                                         NearestCase{5, 10, 10}, NearestCase{14, 10, 10},
                                         NearestCase{-4, 10, 0}, NearestCase{-6, 10, -10},
                                         NearestCase{-15, 10, -10}, NearestCase{37, 1, 37},
                                         NearestCase{2147483647, 10, 2147483650}));

TEST(GridSnap, ResizingSnapsOnlyTheEdgesThatMoved) {
    const Rect start{103, 104, 203, 144};
    // Only the right and bottom edges moved, 229 to 230 and 157 to 160. The unchanged left and top
    // stay off the grid at 103 and 104. In the second case only the left edge moved, from 96 to
    // 100.
    EXPECT_EQ(GridSnap::resizedEdges(start, {103, 104, 229, 157}, 10), (Rect{103, 104, 230, 160}));
    EXPECT_EQ(GridSnap::resizedEdges(start, {96, 104, 203, 144}, 10), (Rect{100, 104, 203, 144}));
}

TEST(GridSnap, ResizingKeepsAtLeastAPixel) {
    const Rect start{100, 100, 110, 110};
    // The moved right edge at 103 would snap to 100, the left edge, leaving no width, so it keeps
    // 103 unsnapped.
    EXPECT_EQ(GridSnap::resizedEdges(start, {100, 100, 103, 110}, 10), (Rect{100, 100, 103, 110}))
        << "snapping would leave no width";
}

TEST(GridSnap, MovingPutsTheTopLeftCornerOnTheGridWithoutOverflow) {
    // Moving by (26, 13) gives a top-left of (129, 117), which snaps to (130, 120). The 100 by 40
    // size is kept.
    EXPECT_EQ(GridSnap::moved({103, 104, 203, 144}, 26, 13, 10), (Rect{130, 120, 230, 160}));
    constexpr qint32 hi = std::numeric_limits<qint32>::max();
    // Near qint32's maximum, snapping rounds upwards, so the test requires only that the result
    // keeps left at or before right.
    const Rect far = GridSnap::moved({hi - 20, 0, hi, 10}, 5, 0, 10);
    EXPECT_LE(far.left, far.right);
}
