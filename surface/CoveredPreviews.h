#pragma once

#include "CornerGrid.h"
#include "PreviewIndex.h"
#include "Rect.h"

#include <vector>

class QTransform;

namespace ovra {

class PreviewHandle;

// The previews to leave unpainted for one paint: those lying wholly under a preview drawn later
// that sets every pixel of its rectangle. Where controls are stacked, an edit then paints the
// layers that show, not every one beneath them. Marks hold from mark() to clear(), one paint.
class CoveredPreviews {
public:
    // Only where a cover's pixels are exactly those of its rectangle: at whole-number zoom.
    static bool appliesAt(const QTransform& transform);

    // `shown` in drawing order, the first drawn first, as the index lists those in the area
    // repainted.
    void mark(const std::vector<PreviewIndex::Shown>& shown);
    // A paint that leaves none out.
    void markNone();
    void clear();
    // How many the last mark() left out, for whoever checks the saving.
    std::size_t lastLeftOut() const { return leftOut; }

private:
    CornerGrid grid;
    std::vector<PreviewHandle*> previews;
    std::vector<Rect> rects;
    std::vector<CornerGrid::Entry> covers;
    std::vector<PreviewHandle*> marked;
    std::size_t leftOut = 0;
};

} // namespace ovra
