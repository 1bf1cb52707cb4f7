#pragma once

#include "ScreenSetData.h"

#include <QImage>

namespace ovra {

struct ScreenSetContext;

// Draws one screen of a screen set, persistent controls included, as the design surface shows
// it, without a window.
class ScreenRenderer {
public:
    static QImage render(ScreenSetData& data, ScreenSetContext& context, qint32 screen,
                         const QSize& size);
};

} // namespace ovra
