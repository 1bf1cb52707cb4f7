#pragma once

#include "ControlView.h"
#include "SetDiff.h"

#include <QColor>

class QImage;
class QPainter;

namespace ovra {

// Marks on a rendered screen what changed since an older version of the set: added controls
// outlined in green, removed ones as red ghosts where they were, and kept ones that moved,
// changed or were restacked outlined in amber, with the old place dashed and an arrow from it
// when they moved. Only the controls of the screen drawn and the persistent controls are marked.
class DiffOverlay {
public:
    DiffOverlay(const SetDiff& diff, ControlView before, ControlView after)
        : diff(diff), before(before), after(after) {}

    void paint(QImage& image, qint32 screen) const;

    static QColor addedColour() { return QColor(0, 176, 0); }
    static QColor removedColour() { return QColor(220, 0, 0); }
    static QColor changedColour() { return QColor(255, 170, 0); }
    static constexpr int outlineWidth = 3;

private:
    bool shownOn(const ControlRecord& record, qint32 screen) const;
    static void outline(QPainter& painter, const Rect& rect, const QColor& colour);
    static void ghost(QPainter& painter, const Rect& rect);
    static void arrow(QPainter& painter, const Rect& from, const Rect& to);

    const SetDiff& diff;
    ControlView before;
    ControlView after;
};

} // namespace ovra
