#pragma once

#include <QDialog>

namespace ovra {

class DialogRunner;

// Base of the settings dialogs: public values that the caller sets before and reads after the
// modal run, copied into the controls and back. OK takes the controls first and stays open
// when a number does not parse; the kind's own checks come after.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);

    virtual void putValuesToControls() = 0;
    // False, after the framework's message, when a number field does not parse.
    virtual bool takeValuesFromControls() = 0;

    void accept() override;

protected:
    // Runs after the values were taken on OK; false keeps the dialog open.
    virtual bool confirmOk() { return true; }
    // The notice of the button, DRO and LED dialogs: an OEM code given without choosing the
    // OEM function is kept, but the controller ignores it.
    void warnIfOemCodeIgnored(bool oemCodeChosen, qint32 oemCode);

    DialogRunner& runner;

private:
    bool numbersParse();
};

} // namespace ovra
