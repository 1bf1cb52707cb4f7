#include "KindIcons.h"

#include "ControlKind.h"

#include <QPainter>
#include <QPixmap>

namespace ovra::KindIcons {

namespace {
struct Look {
    qint32 kind;
    QColor fill;
    char letter;
};

const Look looks[] = {
    {ControlKind::Dro, QColor(0, 120, 60), 'D'},
    {ControlKind::BitmapPicture, QColor(120, 80, 160), 'P'},
    {ControlKind::Button, QColor(40, 90, 170), 'B'},
    {ControlKind::Joystick, QColor(150, 110, 20), 'J'},
    {ControlKind::Led, QColor(200, 40, 40), 'L'},
    {ControlKind::Label, QColor(90, 90, 90), 'A'},
    {ControlKind::BitmapButton, QColor(30, 140, 160), 'b'},
    {ControlKind::MdiLine, QColor(160, 70, 20), 'M'},
    {ControlKind::GcodeList, QColor(20, 110, 110), 'G'},
    {ControlKind::Toolpath, QColor(60, 60, 140), 'T'},
};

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
    for (const Look& look : looks) {
        if (look.kind == kind)
            return QIcon(drawn(look.fill, look.letter));
    }
    return QIcon(drawn(Qt::lightGray, 0));
}

} // namespace ovra::KindIcons
