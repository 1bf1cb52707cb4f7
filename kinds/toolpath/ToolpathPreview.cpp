#include "ToolpathPreview.h"

#include "ControlRecord.h"
#include "PreviewEnvironment.h"
#include "PreviewPainting.h"

#include <QPainter>

namespace ovra {

quint64 ToolpathPreview::liveKey() const {
    return environment.machine ? plot.shownKey(*environment.machine) : 0;
}

bool ToolpathPreview::clientIsOpaque() const {
    return !environment.machine;
}

void ToolpathPreview::paintClient(QPainter& painter, const QRect& client) {
    if (environment.machine) {
        plot.draw(painter, client, *environment.machine,
                  ToolpathPlot::viewOfRecord(owner.functionCode));
        return;
    }
    painter.fillRect(client, QColor(255, 255, 128));
    PreviewPainting::stretchImage(painter, client, environment.builtInImage(pictureId));
}

} // namespace ovra
