#pragma once

#include "SettingsDialog.h"

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace ovra {

class PositionLockFields;

// The bitmap picture's settings: its file under the Bitmaps folder, whether it takes the
// image's own size, its position and its lock. There is no cancel button: Escape and the close
// box cancel, but a name that Browse already took stays in the value.
class BitmapSelectDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit BitmapSelectDialog(DialogRunner& runner, QWidget* parent = nullptr);

    QString bitmapName;
    bool originalSize = false;
    // Runs the file browse into its argument; true when a file was chosen.
    std::function<bool(QString&)> browseBitmap;

    PositionLockFields& position() { return *fields; }
    QPlainTextEdit* nameEdit() const { return name; }
    QCheckBox* originalSizeBox() const { return originalBox; }
    QPushButton* browseButton() const { return browse; }

    void putValuesToControls() override;
    bool takeValuesFromControls() override;

protected:
    QStringList storedTexts() const override { return {bitmapName}; }

private:
    void browseClicked();
    void originalSizeClicked(bool checked);

    QPlainTextEdit* name;
    QPushButton* browse;
    QCheckBox* originalBox;
    PositionLockFields* fields;
};

} // namespace ovra
