/*
 * Checks RectTracker's static helpers for one rectangle's eight resize handles. hitTest maps a
 * point to a handle number, 8 for the body or -1 for a miss. handleRect gives each handle's
 * square. resized moves only the dragged handle's edges. cursorFor picks the pointer shape. Going
 * by the hit table, handles 0 to 3 are the top-left, top-right, bottom-right and bottom-left
 * corners, and 4 to 7 are the top, right, bottom and left sides.
 */
#include "RectTracker.h"

#include <gtest/gtest.h>

using namespace ovra;

struct HitCase {
    QPoint point;
    int code;
};

class TrackerHit : public testing::TestWithParam<HitCase> {};

// Rectangle (100, 100)-(200, 140): handles 5 pixels outside, the body takes the frame.
TEST_P(TrackerHit, HandlesOutsideThenTheBodyWithItsFrame) {
    // (99, 105) and (200, 110) lie on or one pixel past the edge and still count as body. (98,
    // 110) is two pixels out and not on a handle, so it misses, as does (94, 97), just left of the
    // top-left handle's square.
    EXPECT_EQ(RectTracker::hitTest(Rect{100, 100, 200, 140}, GetParam().point), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackerHit,
                         testing::Values(HitCase{{97, 97}, 0}, HitCase{{202, 97}, 1},
                                         HitCase{{202, 142}, 2}, HitCase{{97, 142}, 3},
                                         HitCase{{150, 97}, 4}, HitCase{{202, 120}, 5},
                                         HitCase{{150, 142}, 6}, HitCase{{97, 120}, 7},
                                         HitCase{{150, 120}, 8}, HitCase{{99, 105}, 8},
                                         HitCase{{200, 110}, 8}, HitCase{{98, 110}, -1},
                                         HitCase{{300, 300}, -1}, HitCase{{94, 97}, -1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The rectangle is narrower than a handle, yet each handle's own centre must still resolve to that
// handle rather than a neighbour.
TEST(RectTracker, OnePixelWideControlStillOffersEightHandles) {
    const Rect thin{50, 50, 51, 90};
    for (int handle = 0; handle < RectTracker::handleCount; ++handle) {
        const QRect square = RectTracker::handleRect(thin, handle);
        EXPECT_EQ(square.size(), QSize(5, 5));
        EXPECT_EQ(RectTracker::hitTest(thin, square.center()), handle) << handle;
    }
}

struct ResizeCase {
    int handle;
    int dx;
    int dy;
    Rect expected;
};

class TrackerResize : public testing::TestWithParam<ResizeCase> {};

TEST_P(TrackerResize, MovesOnlyTheHandlesEdgesDownToTheMinimum) {
    EXPECT_EQ(
        RectTracker::resized({100, 100, 200, 140}, GetParam().handle, GetParam().dx, GetParam().dy),
        GetParam().expected);
}

// Handle 0 moves left and top by (-10, -5). Handle 4 takes only dy: a top of 199 would pass the
// bottom at 140, so it stops at 139. Handle 5 takes only dx and stops the right edge at 101.
// Handle 8, the body, leaves the rectangle unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, TrackerResize,
                         testing::Values(ResizeCase{0, -10, -5, {90, 95, 200, 140}},
                                         ResizeCase{2, 30, 10, {100, 100, 230, 150}},
                                         ResizeCase{4, 99, 99, {100, 139, 200, 140}},
                                         ResizeCase{5, -500, 7, {100, 100, 101, 140}},
                                         ResizeCase{7, 10, 10, {110, 100, 200, 140}},
                                         ResizeCase{8, 10, 10, {100, 100, 200, 140}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The two upper corners get opposite diagonal cursors, side handles get vertical or horizontal
// cursors, and the body gets the move cursor.
TEST(RectTracker, CursorsFollowTheHandle) {
    EXPECT_EQ(RectTracker::cursorFor(0), Qt::SizeFDiagCursor);
    EXPECT_EQ(RectTracker::cursorFor(1), Qt::SizeBDiagCursor);
    EXPECT_EQ(RectTracker::cursorFor(4), Qt::SizeVerCursor);
    EXPECT_EQ(RectTracker::cursorFor(7), Qt::SizeHorCursor);
    EXPECT_EQ(RectTracker::cursorFor(8), Qt::SizeAllCursor);
}
