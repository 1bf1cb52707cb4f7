#include "KeptStylePicture.h"

#include <QPainter>
#include <QWidget>

namespace ovra {

KeptStylePicture::Look KeptStylePicture::baseLook(const QWidget& widget) {
    return {widget.width(),
            widget.height(),
            qint64(widget.devicePixelRatioF() * 1000),
            qint64(reinterpret_cast<quintptr>(widget.style())),
            widget.palette().cacheKey(),
            qint64(widget.layoutDirection())};
}

void KeptStylePicture::paint(QWidget& widget, const QRegion& region, Look look,
                             const std::function<void(QPainter&)>& draw) {
    const qreal ratio = widget.devicePixelRatioF();
    if (picture.isNull() || look != pictureLook) {
        picture = QPixmap(widget.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setPen(QPen(widget.palette().brush(widget.foregroundRole()), 1));
        painter.setBackground(widget.palette().brush(widget.backgroundRole()));
        painter.setFont(widget.font());
        draw(painter);
        pictureLook = std::move(look);
    }
    QPainter painter(&widget);
    for (const QRect& area : region)
        painter.drawPixmap(area, picture,
                           QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

} // namespace ovra
