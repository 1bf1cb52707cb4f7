#pragma once

#include "SettingsDialog.h"

namespace ovra {

class PositionLockFields;

// The MDI line's settings: only its position, size and lock.
class MdiSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit MdiSettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);

    PositionLockFields& position() { return *fields; }

    void putValuesToControls() override;
    bool takeValuesFromControls() override;

private:
    PositionLockFields* fields;
};

} // namespace ovra
