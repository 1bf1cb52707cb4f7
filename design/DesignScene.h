#pragma once

#include "Rect.h"

#include <QGraphicsScene>

#include <optional>

namespace ovra {

class ControlSet;
struct ScreenSetContext;

// The design surface in design pixels, shown at any view scale: the screen background below
// the previews and the selection frames above them. Renders without a window, for the tool too.
class DesignScene : public QGraphicsScene {
    Q_OBJECT
public:
    DesignScene(ControlSet& controls, const ScreenSetContext& context, QObject* parent = nullptr);

    // The rectangle of a drag under way, drawn dotted above everything; none when idle.
    void setDragFeedback(const std::optional<Rect>& rect);
    const std::optional<Rect>& dragFeedback() const { return feedback; }

    // Draws the area (0, 0, size) into an image as the surface shows it.
    QImage renderArea(const QSize& size);

    // At least the 1024x768 screen from the origin, grown to hold every control shown but never
    // past `sceneLimit`, so that an absurd rectangle cannot make the surface absurd.
    void fitToControls();
    static constexpr int sceneLimit = 32767;

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void updateOutline(const Rect& rect);
    // Scene units per pixel of the view showing the least detail.
    qreal coarsestViewPixel() const;

    ControlSet& controls;
    const ScreenSetContext& context;
    std::optional<Rect> feedback;
};

} // namespace ovra
