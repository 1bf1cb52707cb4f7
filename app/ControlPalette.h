#pragma once

#include "PaletteButton.h"

#include <QWidget>

namespace ovra {

// The ten buttons that arm the placement of a control of their kind, or drag it onto the
// surface.
class ControlPalette : public QWidget {
    Q_OBJECT
public:
    explicit ControlPalette(QWidget* parent = nullptr);

    PaletteButton* button(int commandId) const;
    static QList<int> commandIds();

signals:
    void commandTriggered(int commandId);

private:
    int widestCaption() const;
    QList<PaletteButton*> buttons;
};

} // namespace ovra
