/*
 * Int32 rectangle arithmetic done in 64 bits, with results pushed back into range by clamping or
 * saturation.
 */
#include "Rect.h"

#include <algorithm>
#include <limits>

namespace ovra {

qint32 clampToInt32(qint64 value) {
    return qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// Width and height each fit in 33 bits, but their product can reach about 2^64; the magnitudes are
// multiplied unsigned only after checking the product fits qint64, and an inverted rectangle gives
// a negative area.
qint64 Rect::area() const {
    const qint64 w = width();
    const qint64 h = height();
    if (w == 0 || h == 0)
        return 0;
    const bool negative = (w < 0) != (h < 0);
    const quint64 aw = quint64(w < 0 ? -w : w);
    const quint64 ah = quint64(h < 0 ? -h : h);
    const quint64 limit = quint64(std::numeric_limits<qint64>::max());
    if (aw > limit / ah)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    const qint64 magnitude = qint64(aw * ah);
    return negative ? -magnitude : magnitude;
}

bool Rect::contains(const Rect& inner) const {
    return inner.left >= left && inner.top >= top && inner.right <= right && inner.bottom <= bottom;
}

Rect Rect::normalized() const {
    return Rect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

Rect Rect::translated(qint64 dx, qint64 dy) const {
    // Each edge clamps alone, so a rectangle pushed past the int32 edge flattens: left 2147483600
    // and right 2147483640 moved by 100 both become 2147483647.
    return Rect{clampToInt32(left + dx), clampToInt32(top + dy), clampToInt32(right + dx),
                clampToInt32(bottom + dy)};
}

Rect Rect::fromSize(qint32 left, qint32 top, qint64 width, qint64 height) {
    return Rect{left, top, clampToInt32(left + width), clampToInt32(top + height)};
}

} // namespace ovra
