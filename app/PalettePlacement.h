#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

class QGraphicsView;
class QWidget;

namespace ovra {

// Where the floating palette goes while the user has not put it anywhere: beside the
// controller's screen drawn on the surface, so that it covers none of it. All rectangles are
// in desktop coordinates.
class PalettePlacement {
public:
    PalettePlacement(const QRect& window, const QRect& view, const QRect& screenFrame,
                     const QList<QRect>& desktops)
        : window(window), view(view), screenFrame(screenFrame), desktops(desktops) {}

    // The places of a main window showing the screen frame of `size` (scene units from the
    // origin) in `view`; only the part of the frame that the view shows counts.
    static PalettePlacement of(const QWidget& window, const QGraphicsView& view,
                               const QSize& screenFrameSize);

    // The top-left corner for a palette whose frame is `palette` large: in the view beside
    // or below the screen frame, else beside the window; nothing when no such place has room.
    std::optional<QPoint> placeFor(const QSize& palette) const;

    static constexpr int gap = 8;

private:
    bool fits(const QRect& place) const;

    QRect window;
    QRect view;
    QRect screenFrame;
    QList<QRect> desktops;
};

} // namespace ovra
