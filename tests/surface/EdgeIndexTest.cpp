/*
 * Tests the edge index. Each added rectangle, and the frame size, gives vertical and horizontal
 * lines at its two edges and its centre. After finish, matchX and matchY return the line nearest
 * to any of the query rectangle's three lines within the tolerance, or nothing. They also return
 * the shift that carries the query onto that line.
 */
#include "EdgeIndex.h"

#include <gtest/gtest.h>

using namespace ovra;

TEST(EdgeIndex, FindsTheNearestLineOfAnyOfTheThreeWithinTheTolerance) {
    EdgeIndex index;
    index.add({100, 100, 200, 140}); // lines 100, 150, 200 and 100, 120, 140
    index.finish();
    const auto left = index.matchX({97, 0, 127, 10}, 5);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->shift, 3);
    EXPECT_EQ(left->line, 100);
    const auto centre = index.matchX({130, 0, 172, 10}, 5); // centre 151
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->line, 150);
    EXPECT_EQ(centre->shift, -1);
    EXPECT_FALSE(index.matchX({300, 0, 340, 10}, 5));
    EXPECT_FALSE(index.matchY({0, 6, 10, 16}, 5)) << "6 away from 100 is too far";
}

TEST(EdgeIndex, PrefersTheSmallestShiftAndKnowsTheFrame) {
    EdgeIndex index;
    index.add({0, 0, 52, 10});
    // The frame adds lines at its edges and middle: x = 1024, and y = 384 for a height of 768.
    index.addFrame(QSize(1024, 768));
    index.finish();
    const auto match = index.matchX({49, 0, 1021, 10}, 5); // 3 from 52, 3 from 1024
    ASSERT_TRUE(match);
    // Both sides are 3 away, so only the size of the shift is checked.
    EXPECT_EQ(std::llabs(match->shift), 3);
    const auto middle = index.matchY({0, 380, 10, 390}, 5); // 385 is 1 from 384
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->line, 384);
}

TEST(EdgeIndex, AnEmptyIndexMatchesNothing) {
    EdgeIndex index;
    index.finish();
    EXPECT_TRUE(index.empty());
    EXPECT_FALSE(index.matchX({0, 0, 10, 10}, 100));
}
