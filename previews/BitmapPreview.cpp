#include "BitmapPreview.h"

#include "PreviewEnvironment.h"
#include "PreviewPainting.h"

namespace ovra {

void BitmapPreview::paintClient(QPainter& painter, const QRect& client) {
    if (!imagePresent) {
        fileBitmap = environment.builtInImage(defaultImageId);
        imagePresent = true;
    }
    PreviewPainting::stretchImage(painter, client, fileBitmap);
}

} // namespace ovra
