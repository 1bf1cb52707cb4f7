/*
 * Paints the design surface for a ControlSet: the background uses the screen background colour
 * from the context, and the foreground draws tracker frames on selected controls with visible
 * previews plus an optional drag outline. Handle sizes are divided by the view scale so they stay
 * fixed in device pixels. setDragFeedback stores the outline in feedback and repaints only thin
 * strips around the old and new outlines. fitToControls sizes the scene to the visible controls,
 * with a minimum of 1024 by 768 and a cap of sceneLimit. renderArea draws the scene from its
 * origin into an image.
 */
#include "DesignScene.h"

#include "ColourRef.h"
#include "ControlSet.h"
#include "RectTracker.h"
#include "ScreenSetContext.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace ovra {

DesignScene::DesignScene(ControlSet& controls, const ScreenSetContext& context, QObject* parent)
    : QGraphicsScene(parent), controls(controls), context(context) {
    // Without an index, items are found by a linear search, and there is no index to update when
    // previews move.
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

void DesignScene::drawBackground(QPainter* painter, const QRectF& rect) {
    painter->fillRect(rect, colourFromRef(context.colours.value(ScreenColour::screenBackground)));
}

namespace {
qreal scaleOf(const QTransform& transform) {
    return QStyleOptionGraphicsItem::levelOfDetailFromTransform(transform);
}
} // namespace

// Returns the scene size of one view pixel in the most zoomed-out view, never less than 1. For
// example, a view at scale 0.5 gives 2.
qreal DesignScene::coarsestViewPixel() const {
    qreal pixel = 1;
    for (const QGraphicsView* view : views())
        pixel = std::max(pixel, 1 / scaleOf(view->transform()));
    return pixel;
}

// Only the outline changes while a drag runs: repaint four thin strips, not the area inside.
// The strips are view pixels wide, so they still cover the outline when the view zooms out.
void DesignScene::updateOutline(const Rect& rect) {
    const qreal pixel = coarsestViewPixel();
    const qreal strip = 4 * pixel;
    const QRectF area =
        QRectF(toQRect(rect)).adjusted(-2 * pixel, -2 * pixel, 2 * pixel, 2 * pixel);
    update(QRectF(area.left(), area.top(), area.width(), strip));
    update(QRectF(area.left(), area.bottom() - strip, area.width(), strip));
    update(QRectF(area.left(), area.top(), strip, area.height()));
    update(QRectF(area.right() - strip, area.top(), strip, area.height()));
}

void DesignScene::setDragFeedback(const std::optional<Rect>& rect) {
    // The old outline is repainted before it is replaced, so it is erased. Passing nullopt only
    // erases.
    if (feedback)
        updateOutline(*feedback);
    feedback = rect;
    if (feedback)
        updateOutline(*feedback);
}

// Frames and handles keep their size in device pixels whatever the painter's scale.
void DesignScene::drawForeground(QPainter* painter, const QRectF& exposed) {
    // For example, at scale 2 the handles are half the default size in scene units, which is the
    // default size on screen.
    const qreal handleSize = RectTracker::defaultHandleSize / scaleOf(painter->worldTransform());
    // While the password prompt is up, the frames are skipped but the drag feedback is still
    // drawn.
    if (!context.passwordPromptActive) {
        for (auto it = controls.controlList.rbegin(); it != controls.controlList.rend(); ++it) {
            const ControlRecord& record = **it;
            const PreviewHandle* preview = controls.previewOf(record);
            if (!controls.isSelected(&record) || !preview || !preview->isVisible())
                continue;
            // The rectangle is grown by the handle size, so handles sticking out of the control
            // are drawn even when only they are exposed.
            const QRectF reach = QRectF(toQRect(record.rect))
                                     .adjusted(-handleSize, -handleSize, handleSize, handleSize);
            if (reach.intersects(exposed))
                RectTracker::draw(*painter, record.rect, handleSize);
        }
    }
    if (feedback)
        RectTracker::drawFeedback(*painter, *feedback, handleSize);
}

void DesignScene::fitToControls() {
    qint64 right = 1024;
    qint64 bottom = 768;
    for (const auto& record : controls.controlList) {
        if (!controls.isVisibleOnCurrentScreen(*record))
            continue;
        // Rectangles are normalized first, so one with reversed edges still counts by its larger
        // right and bottom.
        const Rect n = record->rect.normalized();
        right = std::max<qint64>(right, n.right);
        bottom = std::max<qint64>(bottom, n.bottom);
    }
    setSceneRect(0, 0, qreal(std::min<qint64>(right, sceneLimit)),
                 qreal(std::min<qint64>(bottom, sceneLimit)));
}

QImage DesignScene::renderArea(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    // Source and target are the same rectangle from the origin, so one scene unit maps to one
    // image pixel. The white fill shows only where the scene paints nothing.
    render(&painter, area, area, Qt::IgnoreAspectRatio);
    return image;
}

} // namespace ovra
