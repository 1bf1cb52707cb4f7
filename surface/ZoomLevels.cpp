#include "ZoomLevels.h"

#include <array>

namespace ovra::ZoomLevels {

namespace {
constexpr std::array<qreal, 13> levels{0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0, 1.25,
                                       1.5,  2.0,     3.0, 4.0,     6.0,  8.0};
// Levels compare with a little slack, so 0.3333 counts as one third.
constexpr qreal slack = 1e-6;
} // namespace

qreal above(qreal zoom) {
    for (const qreal level : levels) {
        if (level > zoom + slack)
            return level;
    }
    return largest;
}

qreal below(qreal zoom) {
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
        if (*it < zoom - slack)
            return *it;
    }
    return smallest;
}

} // namespace ovra::ZoomLevels
