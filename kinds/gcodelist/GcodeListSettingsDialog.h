#pragma once

#include "SettingsDialog.h"

namespace ovra {

class IntegerEdit;
class PositionLockFields;

// The G-code list's settings: how many program lines it shows, its position, size and lock.
// Any integer is accepted as the line count; the preview copes with the odd ones.
class GcodeListSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit GcodeListSettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);

    qint32 lineCount = 10;

    PositionLockFields& position() { return *fields; }
    IntegerEdit* lineCountEdit() const { return edit; }

    void putValuesToControls() override;
    bool takeValuesFromControls() override;

private:
    IntegerEdit* edit;
    PositionLockFields* fields;
};

} // namespace ovra
