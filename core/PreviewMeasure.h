#pragma once

#include <QByteArray>
#include <QString>

namespace ovra {

// What the set checks need to know of how the previews draw: text widths and heights at the
// previews' fonts, and whether the platform's picture reader takes a file. The core has no
// fonts and no image formats besides BMP, so the layer that draws implements this.
class PreviewMeasure {
public:
    virtual ~PreviewMeasure() = default;

    // Width in pixels of a label's text in a label whose client area is this tall.
    virtual int labelTextWidth(const QString& text, int clientHeight) const = 0;
    // Width in pixels of a plain button's caption.
    virtual int buttonCaptionWidth(const QString& text) const = 0;
    // Height in pixels of a capital letter or a digit in the font of a G-code list whose lines
    // are this tall.
    virtual int gcodeGlyphHeight(int lineHeight) const = 0;
    // Whether the picture reader decodes these bytes; only asked for files that are not read
    // as BMP.
    virtual bool pictureDecodes(const QByteArray& bytes, const QString& suffix) const = 0;
};

} // namespace ovra
