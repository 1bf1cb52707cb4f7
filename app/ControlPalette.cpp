#include "ControlPalette.h"

#include "KindRegistry.h"

#include <QFontMetrics>
#include <QVBoxLayout>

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

// The buttons are 18 units high and stand 24 units apart.
constexpr int buttonHeight = 18;
constexpr int buttonGap = 6;
} // namespace

ControlPalette::ControlPalette(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(unitsToX(12), unitsToY(7), unitsToX(13), unitsToY(22));
    column->setSpacing(unitsToY(buttonGap));
    const QSize buttonSize(widestCaption(), unitsToY(buttonHeight));
    for (const KindEntry& kind : KindRegistry::entries()) {
        auto* button = new PaletteButton(KindRegistry::caption(kind), kind, this);
        button->setFixedSize(buttonSize);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, &kind] { emit placementChosen(kind); });
        column->addWidget(button);
        buttons << button;
    }
    setFixedSize(sizeHint());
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

PaletteButton* ControlPalette::button(qint32 kind) const {
    for (PaletteButton* button : buttons) {
        if (button->kind() == kind)
            return button;
    }
    return nullptr;
}

} // namespace ovra
