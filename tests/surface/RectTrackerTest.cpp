/*
 * Tests RectTracker's static helpers for a rectangle's selection frame. hitTest turns a point into
 * one of eight handles, the body or nothing, and takes the handle size in scene units so that zoom
 * can shrink it. handleRect gives each handle's square. resized moves only the edges a handle owns
 * and keeps at least a pixel. cursorFor picks the cursor for a hit. draw and drawAll paint frames,
 * drawAll painting many in one pass.
 */
#include "RectTracker.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace ovra;

using Hit = RectTracker::Hit;

struct HitCase {
    QPoint point;
    Hit code;
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << "(" << c.point.x() << ", " << c.point.y() << ") hits " << int(c.code);
}

class TrackerHit : public testing::TestWithParam<HitCase> {};

// Rectangle (100, 100)-(200, 140): handles 5 pixels outside, the body takes the frame.
TEST_P(TrackerHit, HandlesOutsideThenTheBodyWithItsFrame) {
    EXPECT_EQ(RectTracker::hitTest(Rect{100, 100, 200, 140}, GetParam().point), GetParam().code);
}

// Handles are 5-pixel squares outside the rectangle, for example x 95 to 99 on the left, so 94
// misses. The body reaches one pixel past the left edge and includes x = 200: 99 is body, but 98
// is nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackerHit,
    testing::Values(HitCase{{97, 97}, Hit::TopLeft}, HitCase{{202, 97}, Hit::TopRight},
                    HitCase{{202, 142}, Hit::BottomRight}, HitCase{{97, 142}, Hit::BottomLeft},
                    HitCase{{150, 97}, Hit::Top}, HitCase{{202, 120}, Hit::Right},
                    HitCase{{150, 142}, Hit::Bottom}, HitCase{{97, 120}, Hit::Left},
                    HitCase{{150, 120}, Hit::Body}, HitCase{{99, 105}, Hit::Body},
                    HitCase{{200, 110}, Hit::Body}, HitCase{{98, 110}, Hit::Nothing},
                    HitCase{{300, 300}, Hit::Nothing}, HitCase{{94, 97}, Hit::Nothing}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct ScaledHitCase {
    QPointF point;
    Hit code;
};

void PrintTo(const ScaledHitCase& c, std::ostream* out) {
    *out << "(" << c.point.x() << ", " << c.point.y() << ") hits " << int(c.code);
}

class TrackerHitAtDoubleScale : public testing::TestWithParam<ScaledHitCase> {};

// The same rectangle seen at scale 2: handles of 2.5 units, a frame of half a unit.
TEST_P(TrackerHitAtDoubleScale, HandlesAndFrameShrinkInSceneUnits) {
    // A handle size of 2.5 makes the bottom-right square span 200 to 202.5, so 202.25 hits and
    // 202.75 misses. The body's frame is half a unit wide: 99.5 to 200.5.
    EXPECT_EQ(RectTracker::hitTest(Rect{100, 100, 200, 140}, GetParam().point, 2.5),
              GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackerHitAtDoubleScale,
                         testing::Values(ScaledHitCase{{202.25, 142.25}, Hit::BottomRight},
                                         ScaledHitCase{{202.75, 142.75}, Hit::Nothing},
                                         ScaledHitCase{{97.75, 97.75}, Hit::TopLeft},
                                         ScaledHitCase{{97.25, 97.25}, Hit::Nothing},
                                         ScaledHitCase{{99.75, 105}, Hit::Body},
                                         ScaledHitCase{{99.25, 105}, Hit::Nothing},
                                         ScaledHitCase{{200.25, 105}, Hit::Body},
                                         ScaledHitCase{{200.75, 105}, Hit::Nothing},
                                         ScaledHitCase{{98.5, 119}, Hit::Left},
                                         ScaledHitCase{{150, 120}, Hit::Body}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RectTracker, HandlesKeepTheirSizeInViewPixels) {
    for (const qreal size : {5.0, 2.5, 5.0 / 3}) {
        const QRectF square = RectTracker::handleRect({100, 100, 200, 140}, Hit::BottomRight, size);
        // The bottom-right square starts at the corner (200, 140) whatever its size.
        EXPECT_EQ(square, QRectF(200, 140, size, size)) << size;
    }
}

TEST(RectTracker, OnePixelWideControlStillOffersEightHandles) {
    const Rect thin{50, 50, 51, 90};
    for (const Hit handle : RectTracker::handles) {
        const QRect square = RectTracker::handleRect(thin, handle);
        EXPECT_EQ(square.size(), QSize(5, 5));
        // On a width of one, the top, top-left and top-right squares crowd together. Each square's
        // centre must still resolve to its own handle.
        EXPECT_EQ(RectTracker::hitTest(thin, square.center()), handle) << int(handle);
    }
}

struct ResizeCase {
    Hit handle;
    int dx;
    int dy;
    Rect expected;
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << "handle " << int(c.handle) << " by (" << c.dx << ", " << c.dy << ")";
}

class TrackerResize : public testing::TestWithParam<ResizeCase> {};

TEST_P(TrackerResize, MovesOnlyTheHandlesEdgesDownToTheMinimum) {
    EXPECT_EQ(
        RectTracker::resized({100, 100, 200, 140}, GetParam().handle, GetParam().dx, GetParam().dy),
        GetParam().expected);
}

// Each handle moves only its own edges. Top ignores dx and stops at 139, one pixel above the
// bottom. Right by -500 stops at 101. Body leaves the rectangle unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, TrackerResize,
                         testing::Values(ResizeCase{Hit::TopLeft, -10, -5, {90, 95, 200, 140}},
                                         ResizeCase{Hit::BottomRight, 30, 10, {100, 100, 230, 150}},
                                         ResizeCase{Hit::Top, 99, 99, {100, 139, 200, 140}},
                                         ResizeCase{Hit::Right, -500, 7, {100, 100, 101, 140}},
                                         ResizeCase{Hit::Left, 10, 10, {110, 100, 200, 140}},
                                         ResizeCase{Hit::Body, 10, 10, {100, 100, 200, 140}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RectTracker, CursorsFollowTheHandle) {
    // TopLeft takes the diagonal cursor that runs from top-left to bottom-right, and TopRight the
    // other one.
    EXPECT_EQ(RectTracker::cursorFor(Hit::TopLeft), Qt::SizeFDiagCursor);
    EXPECT_EQ(RectTracker::cursorFor(Hit::TopRight), Qt::SizeBDiagCursor);
    EXPECT_EQ(RectTracker::cursorFor(Hit::Top), Qt::SizeVerCursor);
    EXPECT_EQ(RectTracker::cursorFor(Hit::Left), Qt::SizeHorCursor);
    EXPECT_EQ(RectTracker::cursorFor(Hit::Body), Qt::SizeAllCursor);
    EXPECT_EQ(RectTracker::cursorFor(Hit::Nothing), Qt::ArrowCursor);
}

// Frames drawn together must look as each drawn on its own, in any order, at any zoom: a
// selection of thousands is painted in one pass.
TEST(RectTracker, FramesDrawnTogetherLookAsEachDrawnAlone) {
    // The rectangles overlap and include a 1 by 1 one, one of zero width, and one whose left lies
    // past its right.
    const std::vector<Rect> rects{{10, 10, 60, 30},  {40, 20, 90, 70}, {12, 50, 13, 51},
                                  {70, 5, 110, 25},  {30, 30, 30, 80}, {95, 60, 20, 40},
                                  {60, 90, 120, 118}};
    for (const qreal scale : {1.0, 2.0, 0.5, 1.5}) {
        const auto paint = [&](const auto& drawFrames) {
            QImage image(256, 256, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(scale, scale);
            // Dividing by the scale keeps handles at the default size in view pixels at every
            // zoom.
            drawFrames(painter, RectTracker::defaultHandleSize / scale);
            return image;
        };
        const QImage alone = paint([&](QPainter& painter, qreal handle) {
            for (const Rect& rect : rects)
                RectTracker::draw(painter, rect, handle);
        });
        const QImage together = paint(
            [&](QPainter& painter, qreal handle) { RectTracker::drawAll(painter, rects, handle); });
        // This pixel, 3 view pixels above and left of the first corner, must be painted, so a
        // comparison of two blank images cannot pass.
        EXPECT_NE(alone.pixel(10 * scale - 3, 10 * scale - 3), QColor(Qt::white).rgb()) << scale;
        EXPECT_EQ(together, alone) << "at zoom " << scale;
    }
}

// At the usual zoom the frame is pinned to whole pixels: the outline one pixel outside on the
// left and top and on the first pixel past the body on the right and bottom, handles of five
// pixels beyond it, centred ones starting at a whole pixel.
TEST(RectTracker, AFrameAtTheUsualZoomSitsOnWholePixels) {
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // An unscaled painter is the usual zoom, with the default handle size.
        RectTracker::draw(painter, Rect{10, 10, 60, 30});
    }
    struct Pixel {
        int x, y;
        bool black;
    };
    // The outline runs at x 9 and 60 and at y 9 and 30, with white inside it. The top-left handle
    // covers 5 to 9, and the right-side handles end at x 64. The top-centre handle covers x 32 to
    // 36.
    const Pixel pixels[] = {
        {9, 20, true},   {60, 20, true},  {30, 9, true},  {30, 30, true}, {10, 20, false},
        {59, 20, false}, {61, 25, false}, {5, 5, true},   {4, 4, false},  {32, 5, true},
        {31, 5, false},  {36, 5, true},   {37, 5, false}, {64, 17, true}, {65, 17, false},
        {64, 34, true},  {65, 35, false}, {9, 31, true},  {8, 31, true},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(image.pixel(p.x, p.y) == QColor(Qt::black).rgb(), p.black)
            << "(" << p.x << ", " << p.y << ")";
    }
}
