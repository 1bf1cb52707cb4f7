#include "RectTracker.h"

#include <QPainter>

#include <cmath>

namespace ovra {

QRect toQRect(const Rect& rect) {
    const Rect n = rect.normalized();
    return QRect(n.left, n.top, int(std::min<qint64>(n.width(), INT_MAX)),
                 int(std::min<qint64>(n.height(), INT_MAX)));
}

Rect fromQRect(const QRect& rect) {
    return Rect::fromSize(rect.left(), rect.top(), rect.width(), rect.height());
}

namespace {
// Where a handle sits along one side: before the start, centred, or after the end.
// Centred handles start at a whole unit, as integer division did, so unscaled pixels stay put.
qreal handleStart(qreal low, qreal high, int place, qreal size) {
    if (place < 0)
        return low - size;
    if (place > 0)
        return high;
    return low + std::trunc((high - low - size) / 2);
}

// Half-open, like pixels: QRectF::contains would also take the right and bottom edges.
bool holds(const QRectF& area, const QPointF& point) {
    return point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top() &&
           point.y() < area.bottom();
}

// The body outlined one frame width outside; its right and bottom lines fall on the first
// unit past the body, as drawRect of an inclusive rect does.
QRectF outlineOf(const Rect& rect, qreal handleSize) {
    const qreal frame = RectTracker::frameWidth(handleSize);
    return QRectF(toQRect(rect)).adjusted(-frame, -frame, 0, 0);
}

struct HandlePlace {
    int x;
    int y;
};

constexpr HandlePlace handlePlaces[RectTracker::handleCount] = {
    {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0},
};
} // namespace

QRectF RectTracker::handleRect(const Rect& rect, int handle, qreal handleSize) {
    const Rect n = rect.normalized();
    const HandlePlace place = handlePlaces[handle];
    const qreal x = handleStart(n.left, n.right, place.x, handleSize);
    const qreal y = handleStart(n.top, n.bottom, place.y, handleSize);
    return QRectF(x, y, handleSize, handleSize);
}

QRect RectTracker::handleRect(const Rect& rect, int handle) {
    const QRectF square = handleRect(rect, handle, defaultHandleSize);
    return QRect(clampToInt32(qint64(square.x())), clampToInt32(qint64(square.y())),
                 defaultHandleSize, defaultHandleSize);
}

int RectTracker::hitTest(const Rect& rect, const QPointF& point, qreal handleSize) {
    if (!isNear(rect, point, handleSize))
        return hitNothing;
    for (int handle = 0; handle < handleCount; ++handle) {
        if (holds(handleRect(rect, handle, handleSize), point))
            return handle;
    }
    const Rect n = rect.normalized();
    const qreal frame = frameWidth(handleSize);
    if (holds(QRectF(QPointF(n.left - frame, n.top - frame),
                     QPointF(n.right + frame, n.bottom + frame)),
              point))
        return hitMiddle;
    return hitNothing;
}

void RectTracker::draw(QPainter& painter, const Rect& rect, qreal handleSize) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outlineOf(rect, handleSize));
    for (int handle = 0; handle < handleCount; ++handle)
        painter.fillRect(handleRect(rect, handle, handleSize), Qt::black);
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
    if (edges.left)
        left = std::min(left + dx, right - minimumSize);
    if (edges.right)
        right = std::max(right + dx, left + minimumSize);
    if (edges.top)
        top = std::min(top + dy, bottom - minimumSize);
    if (edges.bottom)
        bottom = std::max(bottom + dy, top + minimumSize);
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

void RectTracker::drawFeedback(QPainter& painter, const Rect& rect, qreal handleSize) {
    const QRectF area = outlineOf(rect, handleSize);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(area);
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(area);
    painter.restore();
}

} // namespace ovra
