#pragma once

#include "SetFinding.h"

#include <QImage>
#include <QPointF>

#include <array>

class QPainter;

namespace ovra {

// The corner triangles of finding marks. A crowded screen shows hundreds, repainted with every
// step of a drag: where the painter maps scene units to whole device pixels one for one, each
// is stamped from a picture made once, with exactly the pixels the triangle would fill.
class MarkStamps {
public:
    static constexpr qreal markPixels = 8;

    // The triangle in the corner of `size` scene units, its right angle at `corner`.
    void draw(QPainter& painter, const QPointF& corner, FindingSeverity severity, qreal size);
    static void drawTriangle(QPainter& painter, const QPointF& corner, FindingSeverity severity,
                             qreal size);
    static QColor colourOf(FindingSeverity severity);

private:
    const QImage& stampOf(FindingSeverity severity);
    std::array<QImage, 3> stamps;
};

} // namespace ovra
