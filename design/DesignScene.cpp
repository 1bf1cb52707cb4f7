#include "DesignScene.h"

#include "ColourRef.h"
#include "ControlSet.h"
#include "RectTracker.h"
#include "ScreenSetContext.h"

#include <QImage>
#include <QPainter>

namespace ovra {

DesignScene::DesignScene(ControlSet& controls, const ScreenSetContext& context, QObject* parent)
    : QGraphicsScene(parent), controls(controls), context(context) {
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

void DesignScene::drawBackground(QPainter* painter, const QRectF& rect) {
    painter->fillRect(rect, colourFromRef(context.colours.value(ScreenColour::screenBackground)));
}

// Only the outline changes while a drag runs: repaint four thin strips, not the area inside.
void DesignScene::updateOutline(const Rect& rect) {
    const QRectF area = QRectF(toQRect(rect)).adjusted(-2, -2, 2, 2);
    update(QRectF(area.left(), area.top(), area.width(), 4));
    update(QRectF(area.left(), area.bottom() - 4, area.width(), 4));
    update(QRectF(area.left(), area.top(), 4, area.height()));
    update(QRectF(area.right() - 4, area.top(), 4, area.height()));
}

void DesignScene::setDragFeedback(const std::optional<Rect>& rect) {
    if (feedback)
        updateOutline(*feedback);
    feedback = rect;
    if (feedback)
        updateOutline(*feedback);
}

void DesignScene::drawForeground(QPainter* painter, const QRectF& exposed) {
    if (!context.passwordPromptActive) {
        const QRect area = exposed.toAlignedRect();
        for (auto it = controls.controlList.rbegin(); it != controls.controlList.rend(); ++it) {
            const ControlRecord& record = **it;
            const PreviewHandle* preview = controls.previewOf(record);
            if (!controls.isSelected(&record) || !preview || !preview->isVisible())
                continue;
            const QRect reach = toQRect(record.rect)
                                    .adjusted(-RectTracker::handleSize, -RectTracker::handleSize,
                                              RectTracker::handleSize, RectTracker::handleSize);
            if (reach.intersects(area))
                RectTracker::draw(*painter, record.rect);
        }
    }
    if (feedback)
        RectTracker::drawFeedback(*painter, *feedback);
}

QImage DesignScene::renderArea(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    render(&painter, area, area, Qt::IgnoreAspectRatio);
    return image;
}

} // namespace ovra
