#pragma once

#include "Rect.h"

#include <QPointF>
#include <QRect>

#include <algorithm>
#include <array>
#include <span>

class QPainter;

namespace ovra {

// Geometry of the selection frame around a control: a one-pixel frame just outside the
// rectangle and eight 5-pixel handles outside it, offered whatever the control's size.
// Sizes are in scene units: a view scaled by s passes handles of 5/s units to keep them 5 view
// pixels; the frame is one view pixel, a fifth of a handle.
class RectTracker {
public:
    // What a point touches: one of the eight handles, the body with its frame, or nothing.
    enum class Hit {
        TopLeft,
        TopRight,
        BottomRight,
        BottomLeft,
        Top,
        Right,
        Bottom,
        Left,
        Body,
        Nothing,
    };
    static constexpr int defaultHandleSize = 5;
    // The handles in the order they are tested and drawn.
    static constexpr std::array<Hit, 8> handles{Hit::TopLeft,    Hit::TopRight, Hit::BottomRight,
                                                Hit::BottomLeft, Hit::Top,      Hit::Right,
                                                Hit::Bottom,     Hit::Left};

    static QRectF handleRect(const Rect& rect, Hit handle, qreal handleSize);
    // The unscaled handle in whole pixels.
    static QRect handleRect(const Rect& rect, Hit handle);
    // Whether the point lies within reach of the frame or a handle: a cheap first test,
    // inline because hit tests run it for every control.
    static bool isNear(const Rect& rect, const QPointF& point,
                       qreal handleSize = defaultHandleSize) {
        const qreal left = std::min(rect.left, rect.right);
        const qreal right = std::max(rect.left, rect.right);
        const qreal top = std::min(rect.top, rect.bottom);
        const qreal bottom = std::max(rect.top, rect.bottom);
        return point.x() >= left - handleSize && point.x() < right + handleSize &&
               point.y() >= top - handleSize && point.y() < bottom + handleSize;
    }
    // Handles are tested before the body; the body includes the one-pixel frame.
    static Hit hitTest(const Rect& rect, const QPointF& point,
                       qreal handleSize = defaultHandleSize);
    static void draw(QPainter& painter, const Rect& rect, qreal handleSize = defaultHandleSize);
    // The frames of many rectangles at once, as draw() paints each: every outline, then every
    // handle. All are black, so the order between frames changes no pixel, and the painter is
    // set up once instead of once a frame, which a selection of thousands shows.
    static void drawAll(QPainter& painter, std::span<const Rect> rects,
                        qreal handleSize = defaultHandleSize);
    // The rectangle after dragging a handle by (dx, dy): only that handle's edges move, and
    // never closer than `minimumSize` to the opposite edge.
    static Rect resized(const Rect& start, Hit handle, qint64 dx, qint64 dy, int minimumSize = 1);
    // The cursor shape over what a point touches.
    static Qt::CursorShape cursorFor(Hit hit);
    // The dotted rectangle shown while a drag is under way, one frame width outside.
    static void drawFeedback(QPainter& painter, const Rect& rect,
                             qreal handleSize = defaultHandleSize);
    // The frame's width for a handle size: one view pixel.
    static qreal frameWidth(qreal handleSize) { return handleSize / defaultHandleSize; }

private:
    static void drawWholePixelFrames(QPainter& painter, std::span<const Rect> rects);
    static void drawScaledFrames(QPainter& painter, std::span<const Rect> rects, qreal handleSize);
};

// The one conversion between our exclusive rectangles and Qt's inclusive ones.
QRect toQRect(const Rect& rect);
Rect fromQRect(const QRect& rect);

} // namespace ovra
