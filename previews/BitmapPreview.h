#pragma once

#include "PreviewItem.h"

#include <QImage>

namespace ovra {

// A bitmap picture: its image stretched over the control; the built-in default image until a
// file is given.
class BitmapPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;
    static constexpr int defaultImageId = 133;

    bool hasImage() const { return imagePresent; }
    bool usesPicture() const { return picture; }

protected:
    void paintClient(QPainter& painter, const QRect& client) override;

private:
    QImage fileBitmap;
    bool imagePresent = false;
    bool picture = false;
};

} // namespace ovra
