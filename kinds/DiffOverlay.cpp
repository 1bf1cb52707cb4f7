#include "DiffOverlay.h"

#include "RectTracker.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ovra {

namespace {

QPointF centreOf(const Rect& rect) {
    return QPointF((double(rect.left) + double(rect.right)) / 2,
                   (double(rect.top) + double(rect.bottom)) / 2);
}

// Rectangles from files reach any int32: only what lies near the picture is drawn.
QRect onPicture(const QPainter& painter, const Rect& rect) {
    constexpr qint32 margin = 16;
    const qint32 width = painter.device()->width();
    const qint32 height = painter.device()->height();
    return toQRect({qBound(-margin, rect.left, width + margin),
                    qBound(-margin, rect.top, height + margin),
                    qBound(-margin, rect.right, width + margin),
                    qBound(-margin, rect.bottom, height + margin)});
}

} // namespace

bool DiffOverlay::shownOn(const ControlRecord& record, qint32 screen) const {
    return record.screenNumber == screen || record.screenNumber == 0;
}

// Bands drawn inside the rectangle without antialiasing, so each mark keeps one exact colour.
void DiffOverlay::outline(QPainter& painter, const Rect& rect, const QColor& colour) {
    const QRect area = onPicture(painter, rect);
    if (area.isEmpty())
        return;
    const int band = qMin(outlineWidth, qMin(area.width(), area.height()));
    if (band <= 0)
        return;
    painter.fillRect(QRect(area.left(), area.top(), area.width(), band), colour);
    painter.fillRect(QRect(area.left(), area.bottom() - band + 1, area.width(), band), colour);
    painter.fillRect(QRect(area.left(), area.top(), band, area.height()), colour);
    painter.fillRect(QRect(area.right() - band + 1, area.top(), band, area.height()), colour);
}

void DiffOverlay::ghost(QPainter& painter, const Rect& rect) {
    QColor wash = removedColour();
    wash.setAlpha(110);
    painter.fillRect(onPicture(painter, rect), wash);
    outline(painter, rect, removedColour());
}

void DiffOverlay::arrow(QPainter& painter, const Rect& from, const Rect& to) {
    const QPointF start = centreOf(from);
    const QPointF end = centreOf(to);
    const QLineF line(start, end);
    if (line.length() < 1)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen dashed(changedColour(), 2, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(onPicture(painter, from)).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(changedColour(), 2));
    painter.drawLine(line);
    constexpr double head = 12;
    const double angle = std::atan2(start.y() - end.y(), start.x() - end.x());
    QPainterPath tip(end);
    tip.lineTo(end + QPointF(head * std::cos(angle + 0.45), head * std::sin(angle + 0.45)));
    tip.lineTo(end + QPointF(head * std::cos(angle - 0.45), head * std::sin(angle - 0.45)));
    tip.closeSubpath();
    painter.fillPath(tip, changedColour());
    painter.restore();
}

void DiffOverlay::paint(QImage& image, qint32 screen) const {
    QPainter painter(&image);
    for (const SetDiff::Control& control : diff.controls) {
        if (control.change != SetDiff::Control::Change::Removed)
            continue;
        const ControlRecord& record = before[std::size_t(control.before)];
        if (shownOn(record, screen))
            ghost(painter, record.rect);
    }
    for (const SetDiff::Control& control : diff.controls) {
        if (control.change == SetDiff::Control::Change::Removed)
            continue;
        const ControlRecord& record = after[std::size_t(control.after)];
        if (!shownOn(record, screen))
            continue;
        if (control.change == SetDiff::Control::Change::Added) {
            outline(painter, record.rect, addedColour());
            continue;
        }
        const Rect& old = before[std::size_t(control.before)].rect;
        if (old != record.rect)
            arrow(painter, old, record.rect);
        outline(painter, record.rect, changedColour());
    }
}

} // namespace ovra
