#pragma once

#include <QtGlobal>

namespace ovra::ZoomLevels {

constexpr qreal smallest = 0.25;
constexpr qreal largest = 8.0;

// The next level up or down from any zoom, within the limits.
qreal above(qreal zoom);
qreal below(qreal zoom);

} // namespace ovra::ZoomLevels
