/*
 * Paints a button in one of two ways, chosen by the bitmapButton flag fixed at construction: as a
 * disabled push button showing its decoded window text, or as a bitmap face. The three setters
 * only store bytes or load the file and never repaint, so callers repaint after them.
 */
#include "ButtonPreview.h"

#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "ScreenSetContext.h"

#include <QPainter>

namespace ovra {

ButtonPreview::ButtonPreview(const ControlRecord& owner, PreviewEnvironment& environment,
                             bool withBorder, bool bitmapButton)
    : PreviewItem(owner, environment, withBorder), bitmapButton(bitmapButton) {}

void ButtonPreview::setText(const QByteArray& value) {
    text = value;
}

void ButtonPreview::setCaption(const QByteArray& value) {
    captionText = value;
}

void ButtonPreview::setBitmapFile(const QString& name) {
    bitmap = loadBitmapFile(name);
}

void ButtonPreview::paintClient(QPainter& painter, const QRect& client) {
    if (bitmapButton)
        paintBitmapButton(painter, client);
    else
        PreviewPainting::drawDisabledPushButton(painter, client, decoded(text),
                                                environment.fonts.pushButton());
}

void ButtonPreview::paintBitmapButton(QPainter& painter, const QRect& client) {
    if (!bitmap.hasImage) {
        // The font size in tenths of a point is four times the client height in pixels. A
        // 20-pixel-high button gets 80 tenths, that is 8 point, so the caption shrinks and grows
        // with the button.
        painter.setFont(environment.fonts.atTenthsOfPoint(4 * client.height()));
        painter.setPen(QColor(150, 150, 150));
        painter.drawText(client, Qt::AlignLeft | Qt::AlignTop, decoded(captionText));
    }
    if (bitmap.hasImage)
        PreviewPainting::stretchImage(painter, client, bitmap.image);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // The frame is drawn whether or not there is an image. A zero-width pen is Qt's one-pixel
    // cosmetic pen, and the -1 adjustment keeps the right and bottom lines inside the client
    // rectangle.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
}

} // namespace ovra
