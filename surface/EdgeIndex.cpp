#include "EdgeIndex.h"

#include <algorithm>
#include <cmath>

namespace ovra {

namespace {
// Centres round down, as the controller's integer arithmetic would.
qint64 middle(qint64 a, qint64 b) {
    const qint64 sum = a + b;
    return sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
}
} // namespace

void EdgeIndex::add(const Rect& rect) {
    const Rect n = rect.normalized();
    xs.insert(xs.end(), {n.left, middle(n.left, n.right), n.right});
    ys.insert(ys.end(), {n.top, middle(n.top, n.bottom), n.bottom});
}

void EdgeIndex::addFrame(const QSize& frame) {
    add(Rect{0, 0, frame.width(), frame.height()});
}

void EdgeIndex::finish() {
    for (std::vector<qint64>* lines : {&xs, &ys}) {
        std::sort(lines->begin(), lines->end());
        lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
    }
}

std::optional<EdgeIndex::Match> EdgeIndex::nearest(const std::vector<qint64>& lines,
                                                   const qint64 (&candidates)[3], qreal tolerance) {
    std::optional<Match> best;
    for (const qint64 candidate : candidates) {
        const auto above = std::lower_bound(lines.begin(), lines.end(), candidate);
        for (auto it : {above, above == lines.begin() ? lines.end() : std::prev(above)}) {
            if (it == lines.end())
                continue;
            const qint64 shift = *it - candidate;
            if (qreal(std::llabs(shift)) > tolerance)
                continue;
            if (!best || std::llabs(shift) < std::llabs(best->shift))
                best = Match{shift, *it};
        }
    }
    return best;
}

std::optional<EdgeIndex::Match> EdgeIndex::matchX(const Rect& dragged, qreal tolerance) const {
    const Rect n = dragged.normalized();
    const qint64 candidates[3] = {n.left, middle(n.left, n.right), n.right};
    return nearest(xs, candidates, tolerance);
}

std::optional<EdgeIndex::Match> EdgeIndex::matchY(const Rect& dragged, qreal tolerance) const {
    const Rect n = dragged.normalized();
    const qint64 candidates[3] = {n.top, middle(n.top, n.bottom), n.bottom};
    return nearest(ys, candidates, tolerance);
}

} // namespace ovra
