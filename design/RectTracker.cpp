/*
 * Geometry and drawing of the selection frame in design pixels. Handle positions come from
 * handlePlaces through handleStart, and both hitTest and draw use handleRect, so what is drawn is
 * what is hit. resized moves only the edges a handle owns and keeps a minimum size. The drag
 * feedback draws a white line under a dotted black one so the outline shows on any background.
 */
#include "RectTracker.h"

#include <QPainter>

namespace ovra {

QRect toQRect(const Rect& rect) {
    const Rect n = rect.normalized();
    // Widths and heights beyond int range are cut to INT_MAX; left and top pass through unchanged.
    return QRect(n.left, n.top, int(std::min<qint64>(n.width(), INT_MAX)),
                 int(std::min<qint64>(n.height(), INT_MAX)));
}

Rect fromQRect(const QRect& rect) {
    return Rect::fromSize(rect.left(), rect.top(), rect.width(), rect.height());
}

namespace {
// Where a handle sits along one side: before the start, centred, or after the end.
qint64 handleStart(qint64 low, qint64 high, int place) {
    constexpr int s = RectTracker::handleSize;
    // With low 10, high 30 and size 5, a handle before the start covers 5..9, one after the end
    // covers 30..34, and a centred one starts at 10 + (20 - 5) / 2 = 17.
    if (place < 0)
        return low - s;
    if (place > 0)
        return high;
    return low + (high - low - s) / 2;
}

struct HandlePlace {
    int x;
    int y;
};

// The entries follow the Hit codes 0 to 7: the four corners clockwise from top-left, then the top,
// right, bottom and left midpoints.
constexpr HandlePlace handlePlaces[RectTracker::handleCount] = {
    {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0},
};
} // namespace

QRect RectTracker::handleRect(const Rect& rect, int handle) {
    const Rect n = rect.normalized();
    // handle must lie in 0..handleCount-1, because it indexes the table directly.
    const HandlePlace place = handlePlaces[handle];
    const qint64 x = handleStart(n.left, n.right, place.x);
    const qint64 y = handleStart(n.top, n.bottom, place.y);
    return QRect(clampToInt32(x), clampToInt32(y), handleSize, handleSize);
}

int RectTracker::hitTest(const Rect& rect, const QPoint& point) {
    // isNear rejects far points before any of the eight handle rectangles is built.
    if (!isNear(rect, point))
        return hitNothing;
    // The first match wins, and corners come first. On a 1-pixel-wide rectangle the centred
    // handles overlap the corners, so the corners take the point.
    for (int handle = 0; handle < handleCount; ++handle) {
        if (handleRect(rect, handle).contains(point))
            return handle;
    }
    const Rect n = rect.normalized();
    const qint64 x = point.x();
    const qint64 y = point.y();
    // The frame is drawn at left-1 and at right, so the body test spans exactly those columns and
    // rows.
    if (x >= qint64(n.left) - 1 && x <= n.right && y >= qint64(n.top) - 1 && y <= n.bottom)
        return hitMiddle;
    return hitNothing;
}

void RectTracker::draw(QPainter& painter, const Rect& rect) {
    const QRect body = toQRect(rect);
    painter.save();
    // Without antialiasing the cosmetic pen lands on whole pixels and matches the hit test.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel frame just outside: drawRect of an inclusive rect covers width+1 pixels.
    painter.drawRect(body.adjusted(-1, -1, 0, 0));
    for (int handle = 0; handle < handleCount; ++handle)
        painter.fillRect(handleRect(rect, handle), Qt::black);
    painter.restore();
}

} // namespace ovra

namespace ovra {

namespace {
struct MovingEdges {
    bool left, top, right, bottom;
};

MovingEdges edgesOf(int handle) {
    switch (handle) {
    case RectTracker::hitTopLeft:
        return {true, true, false, false};
    case RectTracker::hitTopRight:
        return {false, true, true, false};
    case RectTracker::hitBottomRight:
        return {false, false, true, true};
    case RectTracker::hitBottomLeft:
        return {true, false, false, true};
    case RectTracker::hitTop:
        return {false, true, false, false};
    case RectTracker::hitRight:
        return {false, false, true, false};
    case RectTracker::hitBottom:
        return {false, false, false, true};
    case RectTracker::hitLeft:
        return {true, false, false, false};
    default:
        return {false, false, false, false};
    }
}
} // namespace

Rect RectTracker::resized(const Rect& start, int handle, qint64 dx, qint64 dy, int minimumSize) {
    const Rect n = start.normalized();
    const MovingEdges edges = edgesOf(handle);
    qint64 left = n.left, top = n.top, right = n.right, bottom = n.bottom;
    // Example: left 10, right 30, left handle, dx = 25 gives min(35, 29) = 29, so the width stays
    // at the minimum of 1.
    if (edges.left)
        left = std::min(left + dx, right - minimumSize);
    if (edges.right)
        right = std::max(right + dx, left + minimumSize);
    if (edges.top)
        top = std::min(top + dy, bottom - minimumSize);
    if (edges.bottom)
        bottom = std::max(bottom + dy, top + minimumSize);
    // Results beyond 32 bits are clamped, not wrapped.
    return Rect{clampToInt32(left), clampToInt32(top), clampToInt32(right), clampToInt32(bottom)};
}

Qt::CursorShape RectTracker::cursorFor(int hitCode) {
    switch (hitCode) {
    case hitTopLeft:
    case hitBottomRight:
        return Qt::SizeFDiagCursor;
    case hitTopRight:
    case hitBottomLeft:
        return Qt::SizeBDiagCursor;
    case hitTop:
    case hitBottom:
        return Qt::SizeVerCursor;
    case hitLeft:
    case hitRight:
        return Qt::SizeHorCursor;
    case hitMiddle:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void RectTracker::drawFeedback(QPainter& painter, const Rect& rect) {
    // This is the same pixel area the frame in draw covers.
    const QRect area = toQRect(rect).adjusted(-1, -1, 0, 0);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(area);
    // The dots are drawn over a solid white line, so the gaps between them show white.
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(area);
    painter.restore();
}

} // namespace ovra
