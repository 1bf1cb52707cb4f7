/*
 * Computes new places for the selected controls. Each function returns a fresh list in the input's
 * order and leaves the input as it is. The align and match functions reshape each rectangle
 * against the reference through toReference. The spread functions ignore the reference and space
 * one edge through spread. isOffScreen and retrieved serve to bring back controls lying beyond the
 * screen.
 */
#include "Arrangement.h"

#include <algorithm>
#include <numeric>

namespace ovra::Arrangement {

namespace {

template <typename Reshape>
Rects toReference(const Rects& rects, const Rect& reference, Reshape reshape) {
    if (reference.top == reference.bottom)
        return rects;
    Rects placed;
    placed.reserve(rects.size());
    for (const Rect& rect : rects)
        placed.push_back(reshape(rect, reference));
    return placed;
}

// Even spacing of one edge between its smallest and largest value; the division truncates, so
// the last control may end short of the largest edge. On equal edges the later member moves
// first.
template <typename Edge, typename Place> Rects spread(const Rects& rects, Edge edge, Place place) {
    const qint64 n = qint64(rects.size());
    // With two or fewer there is nothing between to space.
    if (n < 3)
        return rects;
    qint64 smallest = 99999;
    qint64 largest = 0;
    for (const Rect& rect : rects) {
        smallest = std::min<qint64>(smallest, edge(rect));
        largest = std::max<qint64>(largest, edge(rect));
    }
    // Example: lefts 10, 40 and 100 give spacing 45, so the result is 10, 55 and 100. Lefts 0, 10
    // and 21 give spacing 10, so the result is 0, 10 and 20.
    const qint64 spacing = (largest - smallest) / (n - 1);
    std::vector<std::size_t> order(rects.size());
    // Filled from the back, the order starts n-1 down to 0, so the stable sort leaves the later
    // member of a tie first.
    std::iota(order.rbegin(), order.rend(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return edge(rects[a]) < edge(rects[b]); });
    Rects placed = rects;
    // The first in the sorted order keeps its place; every other member is moved.
    qint64 position = edge(rects[order.front()]);
    for (std::size_t k = 1; k < order.size(); ++k) {
        position += spacing;
        placed[order[k]] = place(rects[order[k]], position);
    }
    return placed;
}

} // namespace

Rects alignLeft(const Rects& rects, const Rect& reference) {
    return toReference(rects, reference, [](const Rect& r, const Rect& ref) {
        // Moves only the left edge to the reference's and keeps the size.
        return Rect::fromSize(ref.left, r.top, r.width(), r.height());
    });
}

Rects alignRight(const Rects& rects, const Rect& reference) {
    return toReference(rects, reference, [](const Rect& r, const Rect& ref) {
        // Example: a reference right of 300 and a width of 80 give left 220.
        return Rect{clampToInt32(qint64(ref.right) - r.width()), r.top, ref.right, r.bottom};
    });
}

Rects alignTop(const Rects& rects, const Rect& reference) {
    return toReference(rects, reference, [](const Rect& r, const Rect& ref) {
        return Rect::fromSize(r.left, ref.top, r.width(), r.height());
    });
}

Rects alignBottom(const Rects& rects, const Rect& reference) {
    return toReference(rects, reference, [](const Rect& r, const Rect& ref) {
        return Rect{r.left, clampToInt32(qint64(ref.bottom) - r.height()), r.right, ref.bottom};
    });
}

Rects matchHeight(const Rects& rects, const Rect& reference) {
    return toReference(rects, reference, [](const Rect& r, const Rect& ref) {
        // Keeps the bottom edge and moves the top: bottom 200 with a reference height of 50 gives
        // top 150.
        return Rect{r.left, clampToInt32(qint64(r.bottom) - ref.height()), r.right, r.bottom};
    });
}

Rects matchWidth(const Rects& rects, const Rect& reference) {
    return toReference(rects, reference, [](const Rect& r, const Rect& ref) {
        // Keeps the left edge, so the control grows or shrinks to the right.
        return Rect::fromSize(r.left, r.top, ref.width(), r.height());
    });
}

Rects spreadHorizontally(const Rects& rects, const Rect&) {
    return spread(
        rects, [](const Rect& r) { return r.left; },
        [](const Rect& r, qint64 left) {
            return Rect::fromSize(clampToInt32(left), r.top, r.width(), r.height());
        });
}

Rects spreadVertically(const Rects& rects, const Rect&) {
    return spread(
        rects, [](const Rect& r) { return r.bottom; },
        [](const Rect& r, qint64 bottom) {
            // The top follows from the spaced bottom, so the height stays.
            return Rect{r.left, clampToInt32(bottom - r.height()), r.right, clampToInt32(bottom)};
        });
}

bool isOffScreen(const Rect& rect) {
    // Both limits are inclusive: right 1023 is still on screen, and 1024 is off.
    return rect.right > 1023 || rect.bottom > 799;
}

Rect retrieved(const Rect& rect, qint64 n) {
    // n = 1 gives (30, 30) and n = 2 gives (40, 40).
    const qint32 corner = clampToInt32(20 + 10 * n);
    return Rect::fromSize(corner, corner, rect.width(), rect.height());
}

} // namespace ovra::Arrangement
