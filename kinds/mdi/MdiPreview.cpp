#include "MdiPreview.h"

#include "ColourRef.h"
#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "ScreenSetContext.h"

#include <QPainter>

namespace ovra {

void MdiPreview::paintClient(QPainter& painter, const QRect& client) {
    const ScreenColours& colours = environment.colours;
    painter.fillRect(client, colourFromRef(colours.value(ScreenColour::mdiBackground)));
    painter.setFont(
        environment.fonts.atTenthsOfPoint(PreviewPainting::heightFillingTenths(client.height())));
    painter.setPen(colourFromRef(colours.value(ScreenColour::mdiTextColour)));
    // A running MDI line waits for the operator's typing: it shows no sample.
    if (environment.machine)
        return;
    // Centred across, but on the top line: the text is not treated as a single line.
    painter.drawText(client, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(sampleLine));
}

} // namespace ovra
