#pragma once

#include "KindEntry.h"
#include "PaletteButton.h"

#include <QWidget>

namespace ovra {

// One button per kind of the registry, in its order, that arms the placement of a control of
// that kind or drags it onto the surface.
class ControlPalette : public QWidget {
    Q_OBJECT
public:
    explicit ControlPalette(QWidget* parent = nullptr);

    PaletteButton* button(qint32 kind) const;
    const QList<PaletteButton*>& allButtons() const { return buttons; }

signals:
    // A button was clicked: the next click on the surface places its kind.
    void placementChosen(const ovra::KindEntry& kind);

private:
    int widestCaption() const;
    QList<PaletteButton*> buttons;
};

} // namespace ovra
