#include "GcodeListPreview.h"

#include "ColourRef.h"
#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "ScreenSetContext.h"

#include <QPainter>

namespace ovra {

const char* GcodeListPreview::sampleLine(int index) {
    static const char* const lines[sampleLineCount] = {
        "G17",
        "F1200",
        "G1X23.4 Y23.5 Z1.2 ",
        "G2X67.7 Y53.5 Z-1.2 I13.0 J23.4",
        "G1X3.4 Y6.5 Z2 ",
        "G3X2.4 Y .5 I6.7 J3.4 ",
        "M3 ",
        "M98 P1001 Q3",
        "M30",
        "O1001",
        "G1X.4 Y.5 Z-2.2 ",
    };
    return lines[index];
}

void GcodeListPreview::paintClient(QPainter& painter, const QRect& client) {
    const ScreenColours& colours = environment.colours;
    painter.fillRect(client, colourFromRef(colours.value(ScreenColour::gcodeBackground)));
    if (lines == 0)
        return;
    const int lineHeight = client.height() / lines; // truncates toward zero, as on the controller
    // Too short for its lines, or a negative count: only the background.
    if (lineHeight <= 0)
        return;
    painter.setFont(PreviewPainting::gcodeLineFont(lineHeight));
    const int marked = lines / 2;
    painter.fillRect(QRect(client.left(), marked * lineHeight, client.width(), lineHeight),
                     Qt::white);
    painter.setPen(colourFromRef(colours.value(ScreenColour::gcodeTextColour)));
    int index = 0;
    for (int y = 0; y < client.height(); y += lineHeight) {
        const QRect line(client.left(), y, client.width(), lineHeight);
        painter.save();
        painter.setClipRect(line, Qt::IntersectClip); // each line is clipped to its own band
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop,
                         QString::fromLatin1(sampleLine(index)));
        painter.restore();
        index = index + 1 < sampleLineCount ? index + 1 : 1; // "G17" only starts the list
    }
}

} // namespace ovra
