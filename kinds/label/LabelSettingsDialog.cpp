#include "LabelSettingsDialog.h"

#include "DialogButtons.h"
#include "PositionLockFields.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ovra {

LabelSettingsDialog::LabelSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), edit(new QLineEdit(this)),
      fields(new PositionLockFields(this)) {
    setWindowTitle(tr("设置符号标签"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("标签文本:"), this));
    layout->addWidget(edit);
    layout->addWidget(fields);
    layout->addWidget(makeOkCancelButtons(*this));
}

void LabelSettingsDialog::putValuesToControls() {
    edit->setText(labelText);
    fields->putValuesToControls();
}

bool LabelSettingsDialog::takeValuesFromControls() {
    if (!fields->takeValuesFromControls(runner))
        return false;
    labelText = edit->text();
    return true;
}

} // namespace ovra
