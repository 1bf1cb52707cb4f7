#pragma once

#include <QStringList>

#include "FieldExchange.h"
#include "SettingsDialog.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ovra {

class IndexedRadioGroup;
class IntegerEdit;
class PositionLockFields;
class ScriptEdit;

// Settings of a plain button and of a bitmap button: the function it calls in the controller,
// with its OEM code or G-code line / VB script, its name, its bitmap (bitmap buttons only), its
// hot key, position, size and lock.
class ButtonSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit ButtonSettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);
    // The function captions, in the order the stored value counts.
    static QStringList functionChoices();

    enum Function { OemCodeFunction = 32, RunGCodeFunction = 33, RunVbScriptFunction = 34 };
    static constexpr int functionCount = 35;

    QString bitmapNameConfirmed;
    bool plainButton = false;
    qint32 functionChoice = 0;
    QString bitmapNameShown;
    QString buttonName;
    QString scriptText;
    qint32 oemCode = 0;
    qint32 hotKeyCode = 0;
    PositionLockFields& position() { return *fields; }
    bool originalSize = false;

    // Runs the hot-key capture and returns the code it caught (0 for none).
    std::function<qint32()> captureHotKey;
    // Runs the file browse into the target; true when a file was chosen.
    std::function<bool(QString& target)> browseBitmap;

    void putValuesToControls() override;
    bool takeValuesFromControls() override;

protected:
    QStringList storedTexts() const override { return {buttonName, scriptText, bitmapNameShown}; }

public:
    IndexedRadioGroup& functions() { return *functionGroup; }
    IntegerEdit* oemCodeEdit() const { return oemEdit; }
    ScriptEdit* scriptEdit() const { return script; }
    QLineEdit* buttonNameEdit() const { return nameEdit; }
    QWidget* bitmapPart() const { return bitmapControls; }
    QLineEdit* bitmapNameEdit() const { return bitmapEdit; }
    QPushButton* browseButton() const { return browse; }
    QCheckBox* originalSizeBox() const { return originalSizeCheck; }
    QPushButton* hotKeyButton() const { return hotKey; }
    IntegerEdit* hotKeyEdit() const { return hotKeyField; }
    QPushButton* okButton() const { return ok; }
    QPushButton* cancelButton() const { return cancel; }

protected:
    bool confirmOk() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFunctionPart();
    QWidget* buildBitmapPart();
    QWidget* buildSidePart();
    void showBitmapPartForKind();
    bool takeFields(FieldExchange::OnBadNumber rule);
    void originalSizeClicked(bool checked);
    void setHotKey();
    void browseForBitmap();
    void warnAboutIgnoredCode();

    IndexedRadioGroup* functionGroup;
    IntegerEdit* oemEdit;
    ScriptEdit* script;
    QLineEdit* nameEdit;
    QWidget* bitmapControls;
    QLineEdit* bitmapEdit;
    QPushButton* browse;
    QCheckBox* originalSizeCheck;
    QPushButton* hotKey;
    IntegerEdit* hotKeyField;
    PositionLockFields* fields;
    QPushButton* ok;
    QPushButton* cancel;
};

} // namespace ovra
