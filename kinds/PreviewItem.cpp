#include "PreviewItem.h"

#include "ControlRecord.h"
#include "PreviewEnvironment.h"
#include "ScreenSetContext.h"

#include <QPainter>

namespace ovra {

PreviewItem::PreviewItem(const ControlRecord& owner, PreviewEnvironment& environment,
                         bool withBorder)
    : owner(owner), environment(environment), withBorder(withBorder) {
    moveTo(owner.rect);
}

PreviewItem::~PreviewItem() {
    if (index)
        index->remove(slot);
}

void PreviewItem::placeIn(PreviewIndex& shownIn) {
    index = &shownIn;
    slot = shownIn.add(*this, *this, rectOnSurface(), zValue(), isVisible());
}

void PreviewItem::moveTo(const Rect& rect) {
    const Rect n = rect.normalized();
    // A window cannot be larger than the int range; clamp what a file may claim.
    size = QSize(int(std::min<qint64>(n.width(), 1 << 24)),
                 int(std::min<qint64>(n.height(), 1 << 24)));
    if (rect.width() < 0 || rect.height() < 0)
        size = QSize(0, 0);
    setPos(rect.left, rect.top);
    if (index)
        index->move(slot, rectOnSurface());
}

// A restack changes many at once, and whoever restacks repaints once for all.
void PreviewItem::raiseToTop() {
    setZValue(environment.nextTopZ());
    if (index)
        index->setZ(slot, zValue());
}

void PreviewItem::setVisible(bool visible) {
    if (visible == QGraphicsItem::isVisible())
        return;
    QGraphicsItem::setVisible(visible);
    if (index)
        index->setVisible(slot, visible);
    repaint();
}

QRect PreviewItem::clientRect() const {
    const QRect all(QPoint(0, 0), size);
    return withBorder ? all.adjusted(1, 1, -1, -1) : all;
}

QRectF PreviewItem::boundingRect() const {
    return QRectF(QPointF(0, 0), QSizeF(size));
}

void PreviewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (size.isEmpty() || coveredForPaint)
        return;
    const QRect client = clientRect();
    if (paintsOnlyInsideClient()) {
        drawBorder(*painter);
        const QTransform around = painter->worldTransform();
        painter->translate(client.topLeft());
        paintClient(*painter, QRect(QPoint(0, 0), client.size()));
        painter->setWorldTransform(around);
        return;
    }
    painter->save();
    drawBorder(*painter);
    painter->setClipRect(client, Qt::IntersectClip);
    painter->translate(client.topLeft());
    paintClient(*painter, QRect(QPoint(0, 0), client.size()));
    painter->restore();
}

void PreviewItem::drawBorder(QPainter& painter) const {
    if (!withBorder)
        return;
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
}

void PreviewItem::repaint() {
    if (index)
        index->repaint(rectOnSurface());
}

QString PreviewItem::decoded(const QByteArray& bytes) const {
    return environment.context.codePage.decode(bytes);
}

} // namespace ovra

namespace ovra {

LoadedBitmap PreviewItem::loadBitmapFile(const QString& name) const {
    return environment.bitmaps.load(environment.context.screenSetFolder, name);
}

void PreviewItem::followMachine() {
    const quint64 key = liveKey();
    if (key == shownLiveKey)
        return;
    shownLiveKey = key;
    repaint();
}

} // namespace ovra
