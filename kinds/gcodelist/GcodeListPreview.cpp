#include "GcodeListPreview.h"

#include "ColourRef.h"
#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "ProgramText.h"
#include "ScreenSetContext.h"
#include "SimulatedMachine.h"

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
    painter.setFont(
        environment.fonts.atTenthsOfPoint(PreviewPainting::gcodeLineTenths(lineHeight)));
    const int marked = lines / 2;
    painter.fillRect(QRect(client.left(), marked * lineHeight, client.width(), lineHeight),
                     Qt::white);
    painter.setPen(colourFromRef(colours.value(ScreenColour::gcodeTextColour)));
    int sampleIndex = 0;
    int row = 0;
    for (int y = 0; y < client.height(); y += lineHeight, ++row) {
        const QRect line(client.left(), y, client.width(), lineHeight);
        painter.save();
        painter.setClipRect(line, Qt::IntersectClip); // each line is clipped to its own band
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, rowText(row, marked, sampleIndex));
        painter.restore();
    }
}

quint64 GcodeListPreview::liveKey() const {
    const SimulatedMachine* machine = environment.machine;
    if (!machine)
        return 0;
    return qHashMulti(0, machine->programText(), machine->currentLine());
}

QString GcodeListPreview::rowText(int row, int marked, int& sampleIndex) const {
    const SimulatedMachine* machine = environment.machine;
    if (!machine) {
        const QString text = QString::fromLatin1(sampleLine(sampleIndex));
        sampleIndex = sampleIndex + 1 < sampleLineCount ? sampleIndex + 1 : 1; // "G17" starts
        return text;
    }
    const qint64 index = programLineInRow(*machine, row, marked);
    return index < 0 ? QString() : machine->programText()->displayText(qint32(index));
}

// The current line sits on the band, the lines before it above, as the list scrolls.
qint64 GcodeListPreview::programLineInRow(const SimulatedMachine& machine, int row, int marked) {
    const ProgramText* program = machine.programText();
    if (!program)
        return -1;
    const qint64 index = qint64(machine.currentLine()) - 1 + (row - marked);
    return index >= 0 && index < program->lineCount() ? index : -1;
}

} // namespace ovra
