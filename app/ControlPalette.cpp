#include "ControlPalette.h"

#include "KindRegistry.h"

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
    setFixedSize(unitsToX(75), unitsToY(263));
    for (const KindEntry& kind : KindRegistry::entries()) {
        auto* button = new PaletteButton(KindRegistry::caption(kind), kind.kind, this);
        button->setGeometry(unitsToX(12), unitsToY(kind.paletteY), unitsToX(50), unitsToY(18));
        button->setProperty("commandId", kind.paletteCommand);
        button->setFocusPolicy(Qt::NoFocus);
        const int id = kind.paletteCommand;
        connect(button, &QPushButton::clicked, this, [this, id] { emit commandTriggered(id); });
        buttons << button;
    }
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
