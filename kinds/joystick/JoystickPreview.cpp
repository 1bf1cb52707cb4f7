#include "JoystickPreview.h"

#include "PreviewEnvironment.h"
#include "PreviewPainting.h"

namespace ovra {

void JoystickPreview::paintClient(QPainter& painter, const QRect& client) {
    const QRect target(3, 3, client.width() - 3, client.height() - 3);
    PreviewPainting::stretchImage(painter, target, environment.builtInImage(pictureId));
}

} // namespace ovra
