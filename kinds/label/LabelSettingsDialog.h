#pragma once

#include "SettingsDialog.h"

class QLineEdit;

namespace ovra {

class PositionLockFields;

// The label's settings: its text, position, size and lock. The text is held as Unicode here;
// the caller converts it from and to the record's code page.
class LabelSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit LabelSettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);

    QString labelText = QStringLiteral("Label");

    PositionLockFields& position() { return *fields; }
    QLineEdit* textEdit() const { return edit; }

    void putValuesToControls() override;
    bool takeValuesFromControls() override;

protected:
    QStringList storedTexts() const override { return {labelText}; }

private:
    QLineEdit* edit;
    PositionLockFields* fields;
};

} // namespace ovra
