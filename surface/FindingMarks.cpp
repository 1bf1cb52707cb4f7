#include "FindingMarks.h"

#include "RectTracker.h"
#include "ScreenEditor.h"

#include <QPainter>
#include <QPolygonF>

namespace ovra {

namespace {

constexpr qreal markPixels = 8;

QColor colourOf(FindingSeverity severity) {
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

} // namespace

void FindingMarks::keepWorst(Worst& marks, ControlId control, FindingSeverity severity) {
    const auto [at, inserted] = marks.emplace(control, severity);
    // Error < Warning < Note: the smaller is the worse.
    if (!inserted && int(severity) < int(at->second))
        at->second = severity;
}

void FindingMarks::draw(QPainter& painter, const ScreenEditor& editor, const QRectF& exposed,
                        qreal scale) const {
    if (worst.empty())
        return;
    const qreal size = markPixels / (scale > 0 ? scale : 1);
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const auto& [control, severity] : worst) {
        const ControlRecord* record = editor.document.find(control);
        if (!record || !editor.isShown(*record) || record->rect.isEmpty())
            continue;
        const QRectF area = QRectF(toQRect(record->rect));
        if (!area.intersects(exposed))
            continue;
        // The top-right corner, where no handle of a small control sits.
        const QPointF corner = area.topRight();
        painter.setBrush(colourOf(severity));
        painter.drawPolygon(
            QPolygonF{corner, corner - QPointF(size, 0), corner + QPointF(0, size)});
    }
    painter.restore();
}

} // namespace ovra
