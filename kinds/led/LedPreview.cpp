#include "LedPreview.h"

#include "PreviewEnvironment.h"
#include "PreviewPainting.h"

namespace ovra {

LedPreview::LedPreview(const ControlRecord& owner, PreviewEnvironment& environment, bool withBorder)
    : PreviewItem(owner, environment, withBorder) {
    setLedBitmap(greenStrip, 16);
}

void LedPreview::setLedBitmap(int id, int width) {
    resourceId = id;
    frameWidth = width;
    strip = environment.builtInImage(id);
    update();
}

void LedPreview::paintClient(QPainter& painter, const QRect& client) {
    const QRect frame(frameSelector * frameWidth, 0, frameWidth, strip.height());
    PreviewPainting::stretchImage(painter, client, strip, frame);
}

} // namespace ovra
