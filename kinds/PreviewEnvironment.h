#pragma once

#include <QHash>
#include <QImage>

#include "BitmapLoader.h"
#include "PreviewFonts.h"
#include "ScreenColours.h"

namespace ovra {

class SimulatedMachine;
struct ScreenSetContext;

// What every preview reads while painting, shared by all previews of one surface: the screen
// colours and code page, the built-in pictures (loaded once), the stacking counter, and the
// machine whose values the controls show when the set runs.
class PreviewEnvironment {
public:
    // `colours` are the document's: the previews draw them as they are at each repaint.
    PreviewEnvironment(const ScreenSetContext& context, const ScreenColours& colours)
        : context(context), colours(colours) {}

    const ScreenSetContext& context;
    const ScreenColours& colours;
    BitmapLoader bitmaps;
    PreviewFonts fonts;
    // While the set runs, the controls show this machine's values; otherwise their samples.
    const SimulatedMachine* machine = nullptr;

    // Built-in pictures by their resource number: 104 splash, 133 default image, 135
    // joystick, 138-140 LED strips, 147 toolpath.
    QImage builtInImage(int resourceId);
    qreal nextTopZ() { return ++topZ; }

private:
    QHash<int, QImage> images;
    qreal topZ = 0;
};

} // namespace ovra
