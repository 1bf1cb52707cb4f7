/*
 * Paints a DRO preview, putting the value it shows through the stored format string. The value is
 * a fixed sample while designing, or the simulated machine's reading while the set runs. liveKey
 * lets the owner notice when the shown text changes.
 */
#include "DroPreview.h"

#include "ColourRef.h"
#include "ControlRecord.h"
#include "DroCode.h"
#include "DroFormat.h"
#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "ScreenSetContext.h"
#include "SimulatedMachine.h"

#include <QPainter>

namespace ovra {

void DroPreview::setFormat(const QByteArray& text) {
    formatText = text;
}

// The sample in the designer; the machine's value of the DRO's code while the set runs.
double DroPreview::shownValue() const {
    const SimulatedMachine* machine = environment.machine;
    // With no machine attached the preview is in the designer and always shows the sample value.
    if (!machine)
        return DroFormat::sampleValue;
    const std::optional<DroCode> code = droCodeFromRecord(owner.functionCode);
    // A function code that droCodeFromRecord does not map shows 0.0. The OEM code is passed with
    // every code.
    return code ? machine->dro(*code, owner.oemCode) : 0.0;
}

quint64 DroPreview::liveKey() const {
    // The key is the hash of the exact text painted. It changes when the formatted string changes,
    // not merely when the underlying number moves, unless two texts happen to share a hash.
    return qHash(DroFormat::apply(formatText, shownValue()));
}

void DroPreview::paintClient(QPainter& painter, const QRect& client) {
    const ScreenColours& colours = environment.colours;
    // The whole client is filled first, which is what lets clientIsOpaque return true.
    painter.fillRect(client, colourFromRef(colours.value(ScreenColour::droBackground)));
    PreviewPainting::drawBumpEdgeRightBottom(painter, client);
    painter.setFont(
        environment.fonts.atTenthsOfPoint(PreviewPainting::heightFillingTenths(client.height())));
    painter.setPen(colourFromRef(colours.value(ScreenColour::droTextColour)));
    painter.drawText(client, Qt::AlignRight | Qt::AlignTop,
                     decoded(DroFormat::apply(formatText, shownValue())));
}

} // namespace ovra
