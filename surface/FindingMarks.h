#pragma once

#include "ControlEdit.h"
#include "MarkStamps.h"
#include "WorstSeverities.h"

#include <QRectF>

#include <vector>

class QPainter;

namespace ovra {

class ScreenEditor;

// Small corner triangles on the controls of the shown screen that the set checks found
// something about: red for errors, yellow for warnings, blue for notes. Drawn over the
// previews by the view, so the scene's items stay as they are.
class FindingMarks {
public:
    using Worst = WorstSeverities;

    // The controls whose mark came, went or changed colour.
    std::vector<ControlId> setMarks(const Worst& marks);
    const Worst& marks() const { return worst; }
    // `scale` is view pixels per scene unit, so that a mark keeps its size at every zoom.
    void draw(QPainter& painter, const ScreenEditor& editor, const QRectF& exposed,
              qreal scale) const;

private:
    void drawMark(QPainter& painter, const QRectF& area, FindingSeverity severity,
                  qreal size) const;
    Worst worst;
    // Made on first use by the painting, which is const.
    mutable MarkStamps stamps;
};

} // namespace ovra
