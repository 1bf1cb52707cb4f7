#include "FindingMarks.h"

#include "RectTracker.h"
#include "ScreenEditor.h"

#include <QPainter>

#include <algorithm>

namespace ovra {

namespace {

// Whether a rectangle, either way round, may reach into the area: plain comparisons that pass
// over most of a crowded screen before any rectangle is made, on every paint.
bool mayReach(const Rect& rect, const QRectF& area) {
    const auto [left, right] = std::minmax(rect.left, rect.right);
    const auto [top, bottom] = std::minmax(rect.top, rect.bottom);
    return left <= area.right() && right >= area.left() && top <= area.bottom() &&
           bottom >= area.top();
}

} // namespace

// Only the bytes that differ are written: the marks are compared in place, not copied whole.
std::vector<ControlId> FindingMarks::setMarks(const Worst& marks) {
    std::vector<ControlId> changed = worst.differences(marks);
    for (const ControlId control : changed)
        worst.set(control, marks.find(control));
    return changed;
}

// The top-right corner, where no handle of a small control sits.
void FindingMarks::drawMark(QPainter& painter, const QRectF& area, FindingSeverity severity,
                            qreal size) const {
    stamps.draw(painter, area.topRight(), severity, size);
}

// Whichever is shorter is walked: the table of marks, or the shown controls in the exposed area.
void FindingMarks::draw(QPainter& painter, const ScreenEditor& editor, const QRectF& exposed,
                        qreal scale) const {
    if (worst.empty())
        return;
    const qreal size = MarkStamps::markPixels / (scale > 0 ? scale : 1);
    const ScreenSetDocument& document = editor.document;
    const auto& current = editor.currentScreenControls();
    const auto& persistent = editor.persistentControls();
    painter.save();
    painter.setPen(Qt::NoPen);
    if (worst.span() < current.size() + persistent.size()) {
        worst.forEach([&](ControlId control, FindingSeverity severity) {
            const ControlRecord* record = document.find(control);
            if (!record || !editor.isShown(*record) || record->rect.isEmpty())
                return;
            if (const QRectF area(toQRect(record->rect)); area.intersects(exposed))
                drawMark(painter, area, severity, size);
        });
    } else {
        for (const auto* shown : {&current, &persistent}) {
            for (const ScreenEditor::OnScreen& control : *shown) {
                if (!mayReach(control.rect, exposed) || control.rect.isEmpty())
                    continue;
                const QRectF area(toQRect(control.rect));
                if (!area.intersects(exposed))
                    continue;
                const ControlRecord& record = document.at(control.position);
                const auto found = worst.find(document.idAt(control.position));
                if (found && editor.kinds.isKnown(record.kind))
                    drawMark(painter, area, *found, size);
            }
        }
    }
    painter.restore();
}

} // namespace ovra
