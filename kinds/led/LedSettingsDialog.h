#pragma once

#include <QStringList>

#include "SettingsDialog.h"

class QCheckBox;
class QGroupBox;
class QLayout;

namespace ovra {

class IndexedRadioGroup;
class IntegerEdit;
class PositionLockFields;

// The LED's settings: the controller signal it shows, its colour, flashing, red/green mode and
// OEM code. The signal is stored as the position of its button, so the caption order below is
// what the controller reads.
class LedSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit LedSettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);
    // The signal captions, in the order the stored value counts.
    static QStringList signalChoices();
    // The lamp colours, in the order the stored value counts.
    static QStringList colourChoices();

    static constexpr int signalCount = 57;
    static constexpr int oemCodeSignal = 56;

    qint32 functionCode = -1;
    qint32 ledColour = 0;
    qint32 ledFlashing = 0;
    qint32 ledRedGreen = 0;
    qint32 oemCode = 0;

    PositionLockFields& position() { return *fields; }
    IndexedRadioGroup& signalGroup() { return *signalButtons; }
    IndexedRadioGroup& colourGroup() { return *colourButtons; }
    QCheckBox* flashingBox() const { return flashing; }
    QCheckBox* redGreenBox() const { return redGreen; }
    IntegerEdit* oemCodeEdit() const { return oemEdit; }

    void putValuesToControls() override;
    bool takeValuesFromControls() override;

protected:
    bool confirmOk() override;

private:
    QGroupBox* makeSignalFrame();
    QLayout* makeColourRow();
    QLayout* makeOemCodeRow();

    IndexedRadioGroup* signalButtons;
    IndexedRadioGroup* colourButtons;
    QCheckBox* flashing;
    QCheckBox* redGreen;
    IntegerEdit* oemEdit;
    PositionLockFields* fields;
};

} // namespace ovra
