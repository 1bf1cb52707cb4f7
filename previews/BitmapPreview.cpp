/*
 * Loads a control's bitmap through the environment's bitmap loader and paints it stretched over
 * the control's client area.
 */
#include "BitmapPreview.h"

#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "ScreenSetContext.h"

namespace ovra {

void BitmapPreview::setBitmapFile(const QString& name) {
    const LoadedBitmap loaded =
        environment.bitmaps.load(environment.context.screenSetFolder, name);
    imagePresent = loaded.hasImage;
    picture = loaded.usesPicture;
    fileBitmap = loaded.image;
}

QSize BitmapPreview::originalSize() const {
    // Only an image that was loaded without the picture route reports a size; a picture, or no
    // image, gives an empty QSize.
    return imagePresent && !picture ? fileBitmap.size() : QSize();
}

void BitmapPreview::paintClient(QPainter& painter, const QRect& client) {
    // With no file image, the first paint installs the built-in default and marks it present, so
    // hasImage reports true from then on.
    if (!imagePresent) {
        fileBitmap = environment.builtInImage(defaultImageId);
        imagePresent = true;
        picture = false;
    }
    // A picture that could not be read draws nothing: the surface shows through.
    PreviewPainting::stretchImage(painter, client, fileBitmap);
}

} // namespace ovra
