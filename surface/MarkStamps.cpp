#include "MarkStamps.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace ovra {

namespace {

// Whether scene units are device pixels, shifted by whole pixels only.
bool wholePixelsOneForOne(const QTransform& transform) {
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::trunc(transform.dx()) &&
           transform.dy() == std::trunc(transform.dy());
}

bool isWhole(const QPointF& point) {
    return point.x() == std::trunc(point.x()) && point.y() == std::trunc(point.y());
}

} // namespace

QColor MarkStamps::colourOf(FindingSeverity severity) {
    switch (severity) {
    case FindingSeverity::Error:
        return QColor(220, 30, 30);
    case FindingSeverity::Warning:
        return QColor(240, 190, 0);
    case FindingSeverity::Note:
        break;
    }
    return QColor(40, 120, 220);
}

// The painter comes with no pen.
void MarkStamps::drawTriangle(QPainter& painter, const QPointF& corner, FindingSeverity severity,
                              qreal size) {
    painter.setBrush(colourOf(severity));
    painter.drawPolygon(QPolygonF{corner, corner - QPointF(size, 0), corner + QPointF(0, size)});
}

void MarkStamps::draw(QPainter& painter, const QPointF& corner, FindingSeverity severity,
                      qreal size) {
    if (size != markPixels || !isWhole(corner) || !wholePixelsOneForOne(painter.worldTransform()) ||
        painter.testRenderHint(QPainter::Antialiasing)) {
        drawTriangle(painter, corner, severity, size);
        return;
    }
    painter.drawImage(QPointF(corner.x() - size, corner.y()), stampOf(severity));
}

const QImage& MarkStamps::stampOf(FindingSeverity severity) {
    QImage& stamp = stamps[std::size_t(severity)];
    if (stamp.isNull()) {
        stamp = QImage(int(markPixels), int(markPixels), QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        QPainter painter(&stamp);
        painter.setPen(Qt::NoPen);
        drawTriangle(painter, QPointF(markPixels, 0), severity, markPixels);
    }
    return stamp;
}

} // namespace ovra
