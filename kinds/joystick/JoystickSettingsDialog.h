#pragma once

#include <QStringList>

#include "SettingsDialog.h"

class QGroupBox;

namespace ovra {

class IndexedRadioGroup;
class PositionLockFields;

// The joystick's settings: the axis its horizontal motion drives and the axis its vertical
// motion drives (0 X to 5 C, -1 none chosen), position, size and lock. The same axis in both
// groups is allowed.
class JoystickSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit JoystickSettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);
    // The axes, in the order the stored value counts.
    static QStringList axisChoices();

    qint32 joystickHorizontalAxis = -1;
    qint32 joystickVerticalAxis = -1;

    PositionLockFields& position() { return *fields; }
    IndexedRadioGroup& horizontalGroup() { return *horizontal; }
    IndexedRadioGroup& verticalGroup() { return *vertical; }

    void putValuesToControls() override;
    bool takeValuesFromControls() override;

private:
    QGroupBox* makeAxisFrame(const QString& title, IndexedRadioGroup& axes);

    IndexedRadioGroup* horizontal;
    IndexedRadioGroup* vertical;
    PositionLockFields* fields;
};

} // namespace ovra
