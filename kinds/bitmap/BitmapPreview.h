#pragma once

#include "PreviewItem.h"

#include <QImage>

namespace ovra {

// A bitmap picture: its image stretched over the control; the built-in default image until a
// file is given, or when a BMP file cannot be read.
class BitmapPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;
    static constexpr int defaultImageId = 133;

    // The name is relative to the Bitmaps folder of the screen set.
    void setBitmapFile(const QString& name);
    bool hasImage() const { return bitmap.hasImage; }
    bool usesPicture() const { return bitmap.usesPicture; }
    QSize originalSize() const { return bitmap.originalSize(); }

protected:
    void paintClient(QPainter& painter, const QRect& client) override;

private:
    LoadedBitmap bitmap;
};

} // namespace ovra
