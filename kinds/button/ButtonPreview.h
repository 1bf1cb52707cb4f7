#pragma once

#include "PreviewItem.h"

#include <QImage>

namespace ovra {

// Buttons and bitmap buttons. A plain button is drawn as a disabled push button with its name;
// a bitmap button shows its image stretched inside a black frame, or its caption in small grey
// letters while it has no image.
class ButtonPreview : public PreviewItem {
public:
    ButtonPreview(const ControlRecord& owner, PreviewEnvironment& environment, bool withBorder,
                  bool bitmapButton);

    // The window text: a plain button's caption.
    void setText(const QByteArray& text) override;
    const QByteArray& windowText() const { return text; }
    void setCaption(const QByteArray& value);
    // The name is relative to the Bitmaps folder of the screen set; callers repaint.
    void setBitmapFile(const QString& name);
    QSize originalSize() const { return bitmap.originalSize(); }
    bool hasImage() const { return bitmap.hasImage; }
    bool usesPicture() const { return bitmap.usesPicture; }

protected:
    void paintClient(QPainter& painter, const QRect& client) override;
    // A push button fills its face; a bitmap button's picture may leave the surface showing.
    bool clientIsOpaque() const override { return !bitmapButton; }

private:
    void paintBitmapButton(QPainter& painter, const QRect& client);

    bool bitmapButton;
    QByteArray text = "None";
    QByteArray captionText = "None";
    LoadedBitmap bitmap;
};

} // namespace ovra
