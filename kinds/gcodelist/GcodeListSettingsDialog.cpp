#include "GcodeListSettingsDialog.h"

#include "DialogButtons.h"
#include "IntegerEdit.h"
#include "PositionLockFields.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ovra {

GcodeListSettingsDialog::GcodeListSettingsDialog(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), edit(new IntegerEdit(this)),
      fields(new PositionLockFields(this)) {
    setWindowTitle(tr("G代码列表设置"));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(tr("行号:"), this));
    countRow->addWidget(edit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(countRow);
    layout->addWidget(fields);
    layout->addWidget(makeOkCancelButtons(*this));
}

void GcodeListSettingsDialog::putValuesToControls() {
    edit->setValue(lineCount);
    fields->putValuesToControls();
}

bool GcodeListSettingsDialog::takeValuesFromControls() {
    // Both numbers are read before either value changes.
    const std::optional<qint32> count = edit->takeValue(runner);
    if (!count || !fields->takeValuesFromControls(runner))
        return false;
    lineCount = *count;
    return true;
}

} // namespace ovra
