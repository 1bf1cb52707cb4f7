#pragma once

#include <QHash>
#include <QImage>

#include "BitmapLoader.h"
#include "ScreenColours.h"

namespace ovra {

struct ScreenSetContext;

// What every preview reads while painting, shared by all previews of one surface: the screen
// colours and code page, the built-in pictures (loaded once), and the stacking counter.
class PreviewEnvironment {
public:
    // `colours` are the document's: the previews draw them as they are at each repaint.
    PreviewEnvironment(const ScreenSetContext& context, const ScreenColours& colours)
        : context(context), colours(colours) {}

    const ScreenSetContext& context;
    const ScreenColours& colours;
    BitmapLoader bitmaps;

    // Built-in pictures by their resource number: 104 splash, 133 default image, 135
    // joystick, 138-140 LED strips, 147 toolpath.
    QImage builtInImage(int resourceId);
    qreal nextTopZ() { return ++topZ; }

private:
    QHash<int, QImage> images;
    qreal topZ = 0;
};

} // namespace ovra
