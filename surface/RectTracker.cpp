/*
 * Computes and paints the selection frame of a control: an outline one frame width outside its
 * rectangle and eight square handles. It also maps a pointer position to the handle or body it
 * touches. Every geometry step first normalizes the rectangle, so a Rect with swapped edges gives
 * the same handles. The handleRect overloads place each square from the handlePlaces table, and
 * both hit testing and drawing use them, so what is drawn and what is hit agree. resized and
 * cursorFor serve the drag that follows a hit: the first moves the edges the handle owns, the
 * second picks the pointer shape.
 */
#include "RectTracker.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace ovra {

// QRect(x, y, w, h) puts Qt's inclusive right() at x + w - 1, so passing the exclusive width keeps
// the same pixels: Rect {10, 20, 30, 50} gives QRect(10, 20, 20, 30) with right() 29. Sizes past
// INT_MAX are capped before the narrowing to int.
QRect toQRect(const Rect& rect) {
    const Rect n = rect.normalized();
    return QRect(n.left, n.top, int(std::min<qint64>(n.width(), INT_MAX)),
                 int(std::min<qint64>(n.height(), INT_MAX)));
}

// Takes width and height, not Qt's inclusive right() and bottom().
Rect fromQRect(const QRect& rect) {
    return Rect::fromSize(rect.left(), rect.top(), rect.width(), rect.height());
}

namespace {
// Where a handle sits along one side: before the start, centred, or after the end.
// Centred handles start at a whole unit, as integer division did, so unscaled pixels stay put.
qreal handleStart(qreal low, qreal high, int place, qreal size) {
    // A negative place puts the whole handle before `low`; a positive one starts it at `high`,
    // already the first unit past the exclusive edge.
    if (place < 0)
        return low - size;
    if (place > 0)
        return high;
    // Example: low 10, high 30, size 5 gives 10 + trunc(7.5) = 17, so the handle covers 17 up to
    // 22.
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
    // With the default handle size the frame is 1, so Rect {10, 20, 30, 50} is outlined by
    // QRectF(9, 19, 21, 31): only the left and top are pushed out.
    const qreal frame = RectTracker::frameWidth(handleSize);
    return QRectF(toQRect(rect)).adjusted(-frame, -frame, 0, 0);
}

struct HandlePlace {
    int x;
    int y;
};

// Indexed by the handle, in the order of RectTracker::handles.
constexpr HandlePlace handlePlaces[RectTracker::handles.size()] = {
    {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0},
};
} // namespace

// Rect {10, 20, 30, 50}, size 5, TopRight at place {1, -1}: x starts at the right edge 30, y at 20
// - 5 = 15, giving QRectF(30, 15, 5, 5).
QRectF RectTracker::handleRect(const Rect& rect, Hit handle, qreal handleSize) {
    const Rect n = rect.normalized();
    const HandlePlace place = handlePlaces[std::size_t(handle)];
    const qreal x = handleStart(n.left, n.right, place.x, handleSize);
    const qreal y = handleStart(n.top, n.bottom, place.y, handleSize);
    return QRectF(x, y, handleSize, handleSize);
}

QRect RectTracker::handleRect(const Rect& rect, Hit handle) {
    const QRectF square = handleRect(rect, handle, defaultHandleSize);
    // The qint64 conversion truncates toward zero, and the clamp keeps a square beside a rectangle
    // at the int32 limits representable.
    return QRect(clampToInt32(qint64(square.x())), clampToInt32(qint64(square.y())),
                 defaultHandleSize, defaultHandleSize);
}

RectTracker::Hit RectTracker::hitTest(const Rect& rect, const QPointF& point, qreal handleSize) {
    // isNear allows a whole handle size around the rectangle, which covers every handle, so
    // rejecting here loses no hit.
    if (!isNear(rect, point, handleSize))
        return Hit::Nothing;
    // The first square in `handles` order wins; on a rectangle of width 0 the Top square starts at
    // left - 2 and overlaps the corners, which are tested first.
    for (const Hit handle : handles) {
        if (holds(handleRect(rect, handle, handleSize), point))
            return handle;
    }
    const Rect n = rect.normalized();
    const qreal frame = frameWidth(handleSize);
    // The body reaches one frame width past each edge, half-open; a point beyond that but inside
    // isNear's margin and on no handle gives Nothing.
    if (holds(QRectF(QPointF(n.left - frame, n.top - frame),
                     QPointF(n.right + frame, n.bottom + frame)),
              point))
        return Hit::Body;
    return Hit::Nothing;
}

void RectTracker::draw(QPainter& painter, const Rect& rect, qreal handleSize) {
    drawAll(painter, std::span(&rect, 1), handleSize);
}

void RectTracker::drawAll(QPainter& painter, std::span<const Rect> rects, qreal handleSize) {
    if (rects.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Only the exact default size takes the whole-pixel path; any other handle size draws in
    // fractions.
    if (handleSize == defaultHandleSize)
        drawWholePixelFrames(painter, rects);
    else
        drawScaledFrames(painter, rects, handleSize);
    painter.restore();
}

// In scene units of one pixel every line and square is whole: Qt's whole-pixel rectangles
// take its fast paths, several times quicker than the same in fractions.
void RectTracker::drawWholePixelFrames(QPainter& painter, std::span<const Rect> rects) {
    // Shapes of every rectangle are gathered first so each kind goes out in one drawRects call
    // with one pen and brush setup.
    std::vector<QRect> squares;
    squares.reserve(rects.size() * handles.size());
    for (const Rect& rect : rects) {
        for (const Hit handle : handles)
            squares.push_back(handleRect(rect, handle));
    }
    std::vector<QRect> outlines;
    outlines.reserve(rects.size());
    for (const Rect& rect : rects)
        outlines.push_back(outlineOf(rect, defaultHandleSize).toRect());
    // A pen of width 0 is cosmetic: one device pixel whatever the painter's transform.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(outlines.data(), int(outlines.size()));
    // Squares are filled with no pen, so each covers just its 5 by 5 pixels.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(squares.data(), int(squares.size()));
}

void RectTracker::drawScaledFrames(QPainter& painter, std::span<const Rect> rects,
                                   qreal handleSize) {
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    for (const Rect& rect : rects)
        painter.drawRect(outlineOf(rect, handleSize));
    const QColor black(Qt::black);
    for (const Rect& rect : rects) {
        for (const Hit handle : handles)
            painter.fillRect(handleRect(rect, handle, handleSize), black);
    }
}

} // namespace ovra

namespace ovra {

namespace {
struct MovingEdges {
    bool left, top, right, bottom;
};

// Body and Nothing move no edge, so resized returns the normalized start for them.
MovingEdges edgesOf(RectTracker::Hit handle) {
    switch (handle) {
    case RectTracker::Hit::TopLeft:
        return {true, true, false, false};
    case RectTracker::Hit::TopRight:
        return {false, true, true, false};
    case RectTracker::Hit::BottomRight:
        return {false, false, true, true};
    case RectTracker::Hit::BottomLeft:
        return {true, false, false, true};
    case RectTracker::Hit::Top:
        return {false, true, false, false};
    case RectTracker::Hit::Right:
        return {false, false, true, false};
    case RectTracker::Hit::Bottom:
        return {false, false, false, true};
    case RectTracker::Hit::Left:
        return {true, false, false, false};
    default:
        return {false, false, false, false};
    }
}
} // namespace

// Works in qint64 so adding a delta to an int32 edge cannot overflow before the final clamp. Each
// moving edge stays at least minimumSize from its opposite: Rect {10, 20, 30, 50} dragged by Left
// with dx 25 gives left = min(35, 29) = 29, one unit wide.
Rect RectTracker::resized(const Rect& start, Hit handle, qint64 dx, qint64 dy, int minimumSize) {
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

// Opposite corners share a diagonal cursor because they resize along the same line.
Qt::CursorShape RectTracker::cursorFor(Hit hit) {
    switch (hit) {
    case Hit::TopLeft:
    case Hit::BottomRight:
        return Qt::SizeFDiagCursor;
    case Hit::TopRight:
    case Hit::BottomLeft:
        return Qt::SizeBDiagCursor;
    case Hit::Top:
    case Hit::Bottom:
        return Qt::SizeVerCursor;
    case Hit::Left:
    case Hit::Right:
        return Qt::SizeHorCursor;
    case Hit::Body:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void RectTracker::drawFeedback(QPainter& painter, const Rect& rect, qreal handleSize) {
    const QRectF area = outlineOf(rect, handleSize);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // The solid white line drawn first shows through the gaps of the black dotted one, so the
    // outline shows on light and dark backgrounds.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(area);
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(area);
    painter.restore();
}

} // namespace ovra
