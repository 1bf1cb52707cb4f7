#include "PalettePlacement.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ovra {

PalettePlacement PalettePlacement::of(const QWidget& window, const QGraphicsView& view,
                                      const QSize& screenFrameSize) {
    const QWidget& viewport = *view.viewport();
    const QRect shown(viewport.mapToGlobal(QPoint(0, 0)), viewport.size());
    const QRect frame =
        view.mapFromScene(QRectF(QPointF(0, 0), QSizeF(screenFrameSize))).boundingRect();
    QList<QRect> desktops;
    for (const QScreen* screen : QGuiApplication::screens())
        desktops << screen->availableGeometry();
    return PalettePlacement(window.frameGeometry(), shown,
                            QRect(viewport.mapToGlobal(frame.topLeft()), frame.size()) & shown,
                            desktops);
}

std::optional<QPoint> PalettePlacement::placeFor(const QSize& palette) const {
    const QRect inView = view.adjusted(gap, gap, -gap, -gap);
    const QPoint candidates[] = {
        // Inside the view: its top right corner beside the frame, its bottom left one below.
        {inView.right() + 1 - palette.width(), inView.top()},
        {inView.left(), inView.bottom() + 1 - palette.height()},
        // Outside the window: beside its right edge, then its left one.
        {window.right() + 1 + gap, window.top()},
        {window.left() - gap - palette.width(), window.top()},
    };
    for (const QPoint& corner : candidates) {
        const QRect place(corner, palette);
        const bool besideWindow = !place.intersects(window);
        if ((besideWindow || inView.contains(place)) && fits(place))
            return corner;
    }
    return std::nullopt;
}

// On one desktop, whole, and clear of the frame with a little room to spare.
bool PalettePlacement::fits(const QRect& place) const {
    const bool onADesktop =
        std::any_of(desktops.begin(), desktops.end(),
                    [&](const QRect& desktop) { return desktop.contains(place); });
    return onADesktop &&
           (screenFrame.isEmpty() || !place.intersects(screenFrame.adjusted(-gap, -gap, gap, gap)));
}

} // namespace ovra
