/*
 * A settings dialog whose only content is the shared position and lock fields above an OK/Cancel
 * row; putting values into the controls and taking them back is passed straight to those fields.
 */
#include "CMDISet.h"

#include "DialogButtons.h"
#include "PositionLockFields.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace ovra {

CMDISet::CMDISet(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), fields(new PositionLockFields(this, QStringLiteral("位置"))) {
    setWindowTitle(QStringLiteral("设置MDI"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addWidget(makeOkCancelButtons(*this));
}

void CMDISet::putValuesToControls() {
    fields->putValuesToControls();
}

bool CMDISet::takeValuesFromControls() {
    return fields->takeValuesFromControls(runner);
}

} // namespace ovra
