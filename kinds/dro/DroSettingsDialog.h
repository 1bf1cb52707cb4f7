#pragma once

#include <QStringList>

#include "FieldExchange.h"
#include "SettingsDialog.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace ovra {

class IndexedRadioGroup;
class IntegerEdit;
class PositionLockFields;

// Settings of a DRO: the controller value it reads out, its OEM code, number format, DRO group,
// hot key, position, size and lock.
class DroSettingsDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit DroSettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);
    // The function captions, in the order the stored value counts.
    static QStringList functionChoices();

    enum Function { OemCodeFunction = 12 };
    static constexpr int functionCount = 38;

    qint32 functionChoice = -1;
    qint32 oemCode = 0;
    QString droFormat = QStringLiteral("+0.0000");
    qint32 droGroup = 0;
    qint32 hotKeyCode = 0;
    PositionLockFields& position() { return *fields; }

    // Runs the hot-key capture and returns the code it caught (0 for none).
    std::function<qint32()> captureHotKey;

    void putValuesToControls() override;
    bool takeValuesFromControls() override;

protected:
    QStringList storedTexts() const override { return {droFormat}; }

public:
    IndexedRadioGroup& functions() { return *functionGroup; }
    IntegerEdit* oemCodeEdit() const { return oemEdit; }
    QLineEdit* formatEdit() const { return format; }
    IntegerEdit* groupEdit() const { return group; }
    QPushButton* hotKeyButton() const { return hotKey; }
    IntegerEdit* hotKeyEdit() const { return hotKeyField; }
    QPushButton* okButton() const { return ok; }
    QPushButton* cancelButton() const { return cancel; }

protected:
    bool confirmOk() override;

private:
    QWidget* buildFunctionPart();
    QWidget* buildSidePart();
    bool takeFields(FieldExchange::OnBadNumber rule);
    void setHotKey();

    IndexedRadioGroup* functionGroup;
    IntegerEdit* oemEdit;
    QLineEdit* format;
    IntegerEdit* group;
    QPushButton* hotKey;
    IntegerEdit* hotKeyField;
    PositionLockFields* fields;
    QPushButton* ok;
    QPushButton* cancel;
};

} // namespace ovra
