#pragma once

#include "Rect.h"

#include <QPoint>
#include <QRect>

#include <algorithm>

class QPainter;

namespace ovra {

// Geometry of the selection frame around a control: a one-pixel frame just outside the
// rectangle and eight 5-pixel handles outside it, offered whatever the control's size.
class RectTracker {
public:
    enum Hit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };
    static constexpr int handleSize = 5;
    static constexpr int handleCount = 8;

    static QRect handleRect(const Rect& rect, int handle);
    // Whether the point lies within reach of the frame or a handle: a cheap first test,
    // inline because hit tests run it for every control.
    static bool isNear(const Rect& rect, const QPoint& point) {
        const qint64 x = point.x();
        const qint64 y = point.y();
        const qint64 left = std::min(rect.left, rect.right);
        const qint64 right = std::max(rect.left, rect.right);
        const qint64 top = std::min(rect.top, rect.bottom);
        const qint64 bottom = std::max(rect.top, rect.bottom);
        return x >= left - handleSize && x < right + handleSize && y >= top - handleSize &&
               y < bottom + handleSize;
    }
    // Handles are tested before the body; the body includes the one-pixel frame.
    static int hitTest(const Rect& rect, const QPoint& point);
    static void draw(QPainter& painter, const Rect& rect);
    // The rectangle after dragging a handle by (dx, dy): only that handle's edges move, and
    // never closer than `minimumSize` to the opposite edge.
    static Rect resized(const Rect& start, int handle, qint64 dx, qint64 dy, int minimumSize = 1);
    // The cursor shape over a hit code.
    static Qt::CursorShape cursorFor(int hitCode);
    // The dotted rectangle shown while a drag is under way.
    static void drawFeedback(QPainter& painter, const Rect& rect);
};

// The one conversion between our exclusive rectangles and Qt's inclusive ones.
QRect toQRect(const Rect& rect);
Rect fromQRect(const QRect& rect);

} // namespace ovra
