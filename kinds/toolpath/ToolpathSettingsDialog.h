#pragma once

#include <QStringList>

#include "SettingsDialog.h"

namespace ovra {

class IndexedRadioGroup;
class PositionLockFields;

// The toolpath display's settings: the plane the controller draws the path in (0 X-Y, 1 X-Z,
// 2 Y-Z, 3 chosen by machine type; -1 none chosen), position, size and lock.
class ToolpathSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit ToolpathSettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);
    // The planes, in the order the stored value counts.
    static QStringList planeChoices();

    qint32 functionCode = -1;

    PositionLockFields& position() { return *fields; }
    IndexedRadioGroup& planeGroup() { return *planes; }

    void putValuesToControls() override;
    bool takeValuesFromControls() override;

private:
    IndexedRadioGroup* planes;
    PositionLockFields* fields;
};

} // namespace ovra
