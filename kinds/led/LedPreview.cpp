#include "LedPreview.h"

#include "ControlRecord.h"
#include "LedSignal.h"
#include "PreviewEnvironment.h"
#include "PreviewPainting.h"
#include "SimulatedMachine.h"

#include <cmath>

namespace ovra {

LedPreview::LedPreview(const ControlRecord& owner, PreviewEnvironment& environment, bool withBorder)
    : PreviewItem(owner, environment, withBorder) {
    setLedBitmap(greenStrip, 16);
}

void LedPreview::setLedBitmap(int id, int width) {
    resourceId = id;
    frameWidth = width;
    strip = environment.builtInImage(id);
}

// While the set runs: the signal's state, blinking at 2 Hz when the LED flashes.
bool LedPreview::lit() const {
    const SimulatedMachine* machine = environment.machine;
    if (!machine)
        return true; // the designer always shows the lit lamp
    const std::optional<LedSignal> signal = ledSignalFromRecord(owner.functionCode);
    const bool active = signal && machine->led(*signal, owner.oemCode);
    if (active && owner.ledFlashing == 1)
        return std::fmod(machine->clock(), flashPeriod) < flashPeriod / 2;
    return active;
}

void LedPreview::paintClient(QPainter& painter, const QRect& client) {
    const bool on = lit();
    // A red/green LED shows green when active and red when not, never the unlit lamp.
    if (environment.machine && owner.ledRedGreen == 1) {
        const QImage lamp = environment.builtInImage(on ? greenStrip : redStrip);
        PreviewPainting::stretchImage(painter, client, lamp,
                                      QRect(0, 0, frameWidth, lamp.height()));
        return;
    }
    const int frameSelector = on ? litFrame : unlitFrame;
    const QRect frame(frameSelector * frameWidth, 0, frameWidth, strip.height());
    PreviewPainting::stretchImage(painter, client, strip, frame);
}

} // namespace ovra
