#include "PadlockMark.h"

#include <QPainter>

namespace ovra::PadlockMark {

void draw(QPainter& painter, const Rect& rect, qreal pixel) {
    const Rect n = rect.normalized();
    const QRectF body(QPointF(qreal(n.right) - 9 * pixel, qreal(n.top) + 5 * pixel),
                      QSizeF(7 * pixel, 5 * pixel));
    const QRectF shackle(body.left() + 1.5 * pixel, body.top() - 3.5 * pixel, 4 * pixel, 6 * pixel);
    painter.save();
    QPen outline(QColor(40, 40, 40));
    outline.setCosmetic(true);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(shackle, 0, 180 * 16);
    painter.setBrush(QColor(230, 180, 40));
    painter.drawRect(body);
    painter.restore();
}

} // namespace ovra::PadlockMark
