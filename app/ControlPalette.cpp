#include "ControlPalette.h"

#include "Placement.h"

#include <QPushButton>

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
    for (const PlacementRow& row : Placement::rows()) {
        auto* button = new QPushButton(QString::fromUtf8(row.paletteCaption), this);
        button->setGeometry(unitsToX(12), unitsToY(row.paletteY), unitsToX(50), unitsToY(18));
        button->setProperty("commandId", row.commandId);
        button->setFocusPolicy(Qt::NoFocus);
        const int id = row.commandId;
        connect(button, &QPushButton::clicked, this, [this, id] { emit commandTriggered(id); });
        buttons << button;
    }
}

QPushButton* ControlPalette::button(int commandId) const {
    for (QPushButton* button : buttons) {
        if (button->property("commandId").toInt() == commandId)
            return button;
    }
    return nullptr;
}

QList<int> ControlPalette::commandIds() {
    QList<int> ids;
    for (const PlacementRow& row : Placement::rows())
        ids << row.commandId;
    return ids;
}

} // namespace ovra
