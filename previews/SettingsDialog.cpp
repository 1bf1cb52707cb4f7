#include "SettingsDialog.h"

#include "DialogInteger.h"
#include "DialogRunner.h"
#include "IntegerEdit.h"

namespace ovra {

SettingsDialog::SettingsDialog(DialogRunner& runner, QWidget* parent)
    : QDialog(parent), runner(runner) {}

// Every number is checked before any value is taken: a refused OK followed by Cancel must not
// leave half of the edits in the values, which are copied back however the dialog closes.
bool SettingsDialog::numbersParse() {
    for (IntegerEdit* edit : findChildren<IntegerEdit*>()) {
        if (!parseDialogInteger(edit->text())) {
            edit->takeValue(runner); // shows the message and puts the focus there
            return false;
        }
    }
    return true;
}

void SettingsDialog::warnIfOemCodeIgnored(bool oemCodeChosen, qint32 oemCode) {
    if (!oemCodeChosen && oemCode != 0)
        runner.inform(this,
                      QStringLiteral("You have not checked 'OEM code' so the code value will be "
                                     "ignored"),
                      DialogRunner::applicationTitle());
}

void SettingsDialog::accept() {
    if (!numbersParse() || !takeValuesFromControls() || !confirmOk())
        return;
    QDialog::accept();
}

} // namespace ovra
