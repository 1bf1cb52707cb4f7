/*
 * For one paint, flags the previews that lie wholly under some preview that paints its whole area,
 * using setCoveredForPaint, and removes the flags in clear. mark undoes the last marks, then
 * rebuilds the rectangle lists and the corner grid from the shown previews. Only the previews
 * marked last are unflagged, so every paint must pair mark or markNone with clear.
 */
#include "CoveredPreviews.h"

#include "PreviewHandle.h"

#include <QTransform>

#include <cmath>

namespace ovra {

bool CoveredPreviews::appliesAt(const QTransform& transform) {
    const qreal scale = transform.m11();
    // Translation and an equal whole-number scale of 1 or more qualify: a scale of 2 applies,
    // while 1.5, 0.5, unequal axes or any rotation or shear do not.
    return transform.type() <= QTransform::TxScale && scale == transform.m22() && scale >= 1 &&
           scale == std::floor(scale);
}

void CoveredPreviews::mark(const std::vector<PreviewIndex::Shown>& shown) {
    // Earlier marks are undone first, so no preview keeps a flag from a previous paint.
    clear();
    previews.clear();
    rects.clear();
    covers.clear();
    for (const PreviewIndex::Shown& here : shown) {
        // Rounds outward to whole pixels, so a fractional rectangle is treated as the pixels it
        // touches.
        const QRect area = here.rect.toAlignedRect();
        const Rect rect = Rect::fromSize(area.x(), area.y(), area.width(), area.height());
        // An empty rectangle covers nothing. Each cover carries its preview's position in rects.
        if (here.preview->paintsWholeArea() && !rect.isEmpty())
            covers.emplace_back(qsizetype(rects.size()), rect);
        previews.push_back(here.preview);
        rects.push_back(rect);
    }
    leftOut = 0;
    // Without covers nothing is flagged and leftOut stays 0; the grid is not built.
    if (covers.empty())
        return;
    grid.build(rects, covers);
    for (std::size_t i = 0; i < previews.size(); ++i) {
        // A non-negative result names a cover for this preview, which is then flagged and
        // remembered in marked for clear.
        if (grid.coverOf(qsizetype(i), rects[i]) >= 0) {
            previews[i]->setCoveredForPaint(true);
            marked.push_back(previews[i]);
        }
    }
    leftOut = marked.size();
}

void CoveredPreviews::markNone() {
    clear();
    leftOut = 0;
}

void CoveredPreviews::clear() {
    for (PreviewHandle* preview : marked)
        preview->setCoveredForPaint(false);
    marked.clear();
}

} // namespace ovra
