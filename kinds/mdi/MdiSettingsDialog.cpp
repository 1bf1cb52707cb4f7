#include "MdiSettingsDialog.h"

#include "DialogButtons.h"
#include "PositionLockFields.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace ovra {

MdiSettingsDialog::MdiSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), fields(new PositionLockFields(this, tr("位置"))) {
    setWindowTitle(tr("设置MDI"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addWidget(makeOkCancelButtons(*this));
}

void MdiSettingsDialog::putValuesToControls() {
    fields->putValuesToControls();
}

bool MdiSettingsDialog::takeValuesFromControls() {
    return fields->takeValuesFromControls(runner);
}

} // namespace ovra
