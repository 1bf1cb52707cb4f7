#include "GridSnap.h"

#include <cmath>

namespace ovra::GridSnap {

qint64 nearest(qint64 value, int spacing) {
    if (spacing <= 1)
        return value;
    const qint64 below = value - ((value % spacing) + spacing) % spacing;
    return value - below < spacing - (value - below) ? below : below + spacing;
}

Rect moved(const Rect& start, qint64 dx, qint64 dy, int spacing) {
    const qint64 left = nearest(qint64(start.left) + dx, spacing);
    const qint64 top = nearest(qint64(start.top) + dy, spacing);
    return start.translated(left - start.left, top - start.top);
}

Rect resizedEdges(const Rect& start, const Rect& resized, int spacing) {
    Rect snapped = resized;
    const auto onGrid = [spacing](qint32 edge) { return clampToInt32(nearest(edge, spacing)); };
    if (resized.left != start.left)
        snapped.left = onGrid(resized.left);
    if (resized.right != start.right)
        snapped.right = onGrid(resized.right);
    if (resized.top != start.top)
        snapped.top = onGrid(resized.top);
    if (resized.bottom != start.bottom)
        snapped.bottom = onGrid(resized.bottom);
    if (snapped.width() < 1 || snapped.height() < 1)
        return resized;
    return snapped;
}

} // namespace ovra::GridSnap
