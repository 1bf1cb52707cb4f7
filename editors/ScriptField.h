#pragma once

#include "PropertyField.h"

namespace ovra {

class ScriptEdit;

// Several lines of script, applied as they are typed; leaving the field ends the step. It
// reports the text as typed; a text equal to the stored one keeps the stored bytes.
class ScriptField : public PropertyField {
    Q_OBJECT
public:
    explicit ScriptField(QWidget* parent = nullptr);

    void showValue(const std::optional<QVariant>& value) override;
    ScriptEdit& scriptEdit() { return *edit; }
    // A stored script as the field shows and reports it: line breaks without carriage returns.
    static QString asTyped(QString script);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged();

    ScriptEdit* edit;
    bool showing = false;
};

} // namespace ovra
