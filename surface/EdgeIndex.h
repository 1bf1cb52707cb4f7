#pragma once

#include "Rect.h"

#include <QSize>

#include <optional>
#include <vector>

namespace ovra {

// The left, centre and right (top, middle and bottom) lines of the controls a drag can line
// up with, sorted once when the drag starts, so each step finds the nearest in log time.
class EdgeIndex {
public:
    void add(const Rect& rect);
    // The screen's own edges and middle lines.
    void addFrame(const QSize& frame);
    void finish();

    struct Match {
        qint64 shift; // to add to the dragged rectangle
        qint64 line;  // the line it now touches
    };
    // The nearest line within `tolerance` of any of the dragged rectangle's three vertical
    // (horizontal) lines, by the smallest shift.
    std::optional<Match> matchX(const Rect& dragged, qreal tolerance) const;
    std::optional<Match> matchY(const Rect& dragged, qreal tolerance) const;
    bool empty() const { return xs.empty() && ys.empty(); }

private:
    static std::optional<Match> nearest(const std::vector<qint64>& lines,
                                        const qint64 (&candidates)[3], qreal tolerance);

    std::vector<qint64> xs;
    std::vector<qint64> ys;
};

} // namespace ovra
