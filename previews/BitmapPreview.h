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
    bool hasImage() const { return imagePresent; }
    bool usesPicture() const { return picture; }
    // The pixel size of a BMP-route image; empty otherwise.
    QSize originalSize() const;

protected:
    void paintClient(QPainter& painter, const QRect& client) override;

private:
    QImage fileBitmap;
    bool imagePresent = false;
    bool picture = false;
};

} // namespace ovra
