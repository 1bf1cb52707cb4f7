#include "ControlPalette.h"

#include "KindRegistry.h"

#include <QFontMetrics>

#include <algorithm>

namespace ovra {

namespace {

// Dialog units of a 9-point dialog font: 6 pixels across per 4 units, 12 down per 8.
int unitsToX(int units) {
    return units * 6 / 4;
}
int unitsToY(int units) {
    return units * 12 / 8;
}
} // namespace

ControlPalette::ControlPalette(QWidget* parent) : QWidget(parent) {
    const int buttonWidth = widestCaption();
    setFixedSize(std::max(unitsToX(75), unitsToX(25) + buttonWidth), unitsToY(263));
    for (const KindEntry& kind : KindRegistry::entries()) {
        auto* button = new PaletteButton(KindRegistry::caption(kind), kind.kind, this);
        button->setGeometry(unitsToX(12), unitsToY(kind.paletteY), buttonWidth, unitsToY(18));
        button->setProperty("commandId", kind.paletteCommand);
        button->setFocusPolicy(Qt::NoFocus);
        const int id = kind.paletteCommand;
        connect(button, &QPushButton::clicked, this, [this, id] { emit commandTriggered(id); });
        buttons << button;
    }
}

// The buttons keep their designed width unless a caption needs more, as longer English
// names do.
int ControlPalette::widestCaption() const {
    const QFontMetrics metrics = fontMetrics();
    int widest = unitsToX(50);
    for (const KindEntry& kind : KindRegistry::entries())
        widest = std::max(widest, metrics.horizontalAdvance(KindRegistry::caption(kind)) + 16);
    return widest;
}

PaletteButton* ControlPalette::button(int commandId) const {
    for (PaletteButton* button : buttons) {
        if (button->property("commandId").toInt() == commandId)
            return button;
    }
    return nullptr;
}

QList<int> ControlPalette::commandIds() {
    QList<int> ids;
    for (const KindEntry& kind : KindRegistry::entries())
        ids << kind.paletteCommand;
    return ids;
}

} // namespace ovra
