#pragma once

#include "PreviewItem.h"

namespace ovra {

// A joystick: the built-in picture from (3, 3) to the far edges, leaving a 3-pixel strip at
// the left and top unpainted.
class JoystickPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;
    static constexpr int pictureId = 135;

protected:
    void paintClient(QPainter& painter, const QRect& client) override;
};

} // namespace ovra
