#include "SettingsDialog.h"

namespace ovra {

SettingsDialog::SettingsDialog(DialogRunner& runner, QWidget* parent)
    : QDialog(parent), runner(runner) {}

void SettingsDialog::accept() {
    if (!takeValuesFromControls() || !confirmOk())
        return;
    QDialog::accept();
}

} // namespace ovra
