#include "CMDISet.h"

#include "PositionLockFields.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

CMDISet::CMDISet(DialogRunner& runner, QWidget* parent)
    : SettingsDialog(runner, parent), fields(new PositionLockFields(this, QStringLiteral("位置"))) {
    setWindowTitle(QStringLiteral("设置MDI"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMDISet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMDISet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addWidget(buttons);
}

void CMDISet::putValuesToControls() {
    fields->putValuesToControls();
}

bool CMDISet::takeValuesFromControls() {
    return fields->takeValuesFromControls(runner);
}

} // namespace ovra
