#include "LabelPreview.h"

#include "ColourRef.h"
#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "ScreenSetContext.h"

#include <QPainter>

namespace ovra {

void LabelPreview::paintClient(QPainter& painter, const QRect& client) {
    if (text.isEmpty())
        return;
    painter.setFont(
        environment.fonts.atTenthsOfPoint(PreviewPainting::labelTenths(client.height())));
    painter.setPen(colourFromRef(environment.colours.value(ScreenColour::labelTextColour)));
    painter.drawText(client, Qt::AlignLeft | Qt::AlignTop, decoded(text));
}

} // namespace ovra
