#include "BitmapPreview.h"

#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "ScreenSetContext.h"

namespace ovra {

void BitmapPreview::setBitmapFile(const QString& name) {
    bitmap = loadBitmapFile(name);
}

void BitmapPreview::paintClient(QPainter& painter, const QRect& client) {
    if (!bitmap.hasImage) {
        bitmap.image = environment.builtInImage(defaultImageId);
        bitmap.hasImage = true;
        bitmap.usesPicture = false;
    }
    // A picture that could not be read draws nothing: the surface shows through.
    PreviewPainting::stretchImage(painter, client, bitmap.image);
}

} // namespace ovra
