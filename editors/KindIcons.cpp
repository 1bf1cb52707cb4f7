#include "KindIcons.h"

#include "KindRegistry.h"

#include <QPainter>
#include <QPixmap>

namespace ovra::KindIcons {

namespace {
QPixmap drawn(const QColor& fill, char letter) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(fill.darker(150));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    if (letter) {
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QLatin1Char(letter)));
    }
    return pixmap;
}
} // namespace

QIcon forKind(qint32 kind) {
    if (const KindEntry* entry = KindRegistry::forKind(kind))
        return QIcon(drawn(QColor(entry->icon.fill), entry->icon.letter));
    return QIcon(drawn(Qt::lightGray, 0));
}

} // namespace ovra::KindIcons
