#include "RectTracker.h"

#include <gtest/gtest.h>

using namespace ovra;

struct HitCase {
    QPoint point;
    int code;
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << "(" << c.point.x() << ", " << c.point.y() << ") hits " << c.code;
}

class TrackerHit : public testing::TestWithParam<HitCase> {};

// Rectangle (100, 100)-(200, 140): handles 5 pixels outside, the body takes the frame.
TEST_P(TrackerHit, HandlesOutsideThenTheBodyWithItsFrame) {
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

struct ScaledHitCase {
    QPointF point;
    int code;
};

void PrintTo(const ScaledHitCase& c, std::ostream* out) {
    *out << "(" << c.point.x() << ", " << c.point.y() << ") hits " << c.code;
}

class TrackerHitAtDoubleScale : public testing::TestWithParam<ScaledHitCase> {};

// The same rectangle seen at scale 2: handles of 2.5 units, a frame of half a unit.
TEST_P(TrackerHitAtDoubleScale, HandlesAndFrameShrinkInSceneUnits) {
    EXPECT_EQ(RectTracker::hitTest(Rect{100, 100, 200, 140}, GetParam().point, 2.5),
              GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackerHitAtDoubleScale,
    testing::Values(ScaledHitCase{{202.25, 142.25}, 2}, ScaledHitCase{{202.75, 142.75}, -1},
                    ScaledHitCase{{97.75, 97.75}, 0}, ScaledHitCase{{97.25, 97.25}, -1},
                    ScaledHitCase{{99.75, 105}, 8}, ScaledHitCase{{99.25, 105}, -1},
                    ScaledHitCase{{200.25, 105}, 8}, ScaledHitCase{{200.75, 105}, -1},
                    ScaledHitCase{{98.5, 119}, 7}, ScaledHitCase{{150, 120}, 8}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RectTracker, HandlesKeepTheirSizeInViewPixels) {
    for (const qreal size : {5.0, 2.5, 5.0 / 3}) {
        const QRectF square = RectTracker::handleRect({100, 100, 200, 140}, 2, size);
        EXPECT_EQ(square, QRectF(200, 140, size, size)) << size;
    }
}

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

void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << "handle " << c.handle << " by (" << c.dx << ", " << c.dy << ")";
}

class TrackerResize : public testing::TestWithParam<ResizeCase> {};

TEST_P(TrackerResize, MovesOnlyTheHandlesEdgesDownToTheMinimum) {
    EXPECT_EQ(
        RectTracker::resized({100, 100, 200, 140}, GetParam().handle, GetParam().dx, GetParam().dy),
        GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackerResize,
                         testing::Values(ResizeCase{0, -10, -5, {90, 95, 200, 140}},
                                         ResizeCase{2, 30, 10, {100, 100, 230, 150}},
                                         ResizeCase{4, 99, 99, {100, 139, 200, 140}},
                                         ResizeCase{5, -500, 7, {100, 100, 101, 140}},
                                         ResizeCase{7, 10, 10, {110, 100, 200, 140}},
                                         ResizeCase{8, 10, 10, {100, 100, 200, 140}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RectTracker, CursorsFollowTheHandle) {
    EXPECT_EQ(RectTracker::cursorFor(0), Qt::SizeFDiagCursor);
    EXPECT_EQ(RectTracker::cursorFor(1), Qt::SizeBDiagCursor);
    EXPECT_EQ(RectTracker::cursorFor(4), Qt::SizeVerCursor);
    EXPECT_EQ(RectTracker::cursorFor(7), Qt::SizeHorCursor);
    EXPECT_EQ(RectTracker::cursorFor(8), Qt::SizeAllCursor);
}
