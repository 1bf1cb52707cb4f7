#include "ToolpathPreview.h"

#include "PreviewEnvironment.h"
#include "PreviewPainting.h"

#include <QPainter>

namespace ovra {

void ToolpathPreview::paintClient(QPainter& painter, const QRect& client) {
    painter.fillRect(client, QColor(255, 255, 128));
    PreviewPainting::stretchImage(painter, client, environment.builtInImage(pictureId));
}

} // namespace ovra
