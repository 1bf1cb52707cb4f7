#include "DroPreview.h"

#include "ColourRef.h"
#include "DroFormat.h"
#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "ScreenSetContext.h"

#include <QPainter>

namespace ovra {

void DroPreview::setFormat(const QByteArray& text) {
    formatText = text;
    update();
}

void DroPreview::paintClient(QPainter& painter, const QRect& client) {
    const ScreenColours& colours = environment.colours;
    painter.fillRect(client, colourFromRef(colours.value(ScreenColour::droBackground)));
    PreviewPainting::drawBumpEdgeRightBottom(painter, client);
    painter.setFont(PreviewPainting::pointFont(7 * client.height()));
    painter.setPen(colourFromRef(colours.value(ScreenColour::droTextColour)));
    painter.drawText(client, Qt::AlignRight | Qt::AlignTop, decoded(DroFormat::apply(formatText)));
}

} // namespace ovra
